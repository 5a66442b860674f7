#include "mvguitoolbarform.h"

#include "qshadowcheckbox.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

template <typename Layout>
Layout* makeLayout(QWidget* parent, const char* name, int left = 0, int top = 0, int right = 0, int bottom = 0)
{
    auto* layout = parent ? new Layout(parent) : new Layout;
    layout->setObjectName(QLatin1String(name));
    layout->setSpacing(0);
    layout->setContentsMargins(left, top, right, bottom);
    return layout;
}

QFrame* makeFrame(QWidget* parent, const char* name)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    return frame;
}

QFrame* makeLine(QWidget* parent, const char* name)
{
    QFrame* line = makeFrame(parent, name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QToolButton* makeArrowButton(QWidget* parent, const char* name)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setMinimumHeight(12);
    button->setMaximumHeight(12);
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(250);
    return button;
}

} // namespace

void MvGuiToolBarForm::setupUi(QWidget* toolBar)
{
    toolBar->setObjectName(QStringLiteral("MvGuiToolBarUi"));
    toolBar->resize(495, 478);
    verticalLayout_6 = makeLayout<QVBoxLayout>(toolBar, "verticalLayout_6");

    theFRToolbarContents = makeFrame(toolBar, "theFRToolbarContents");
    theFRToolbarContents->setFrameShape(QFrame::NoFrame);
    toolbarFrameLayout = makeLayout<QVBoxLayout>(theFRToolbarContents, "toolbarFrameLayout");

    // Mode buttons and tool-button grid.
    frame = makeFrame(theFRToolbarContents, "frame");
    horizontalLayout_2 = makeLayout<QHBoxLayout>(frame, "horizontalLayout_2", 16);
    verticalLayout_3 = makeLayout<QVBoxLayout>(nullptr, "verticalLayout_3");
    theFrTools = makeFrame(frame, "theFrTools");
    verticalLayout = makeLayout<QVBoxLayout>(theFrTools, "verticalLayout", 0, 0, 12, 0);
    theFRModeButtons = makeFrame(theFrTools, "theFRModeButtons");
    theFRModeButtons->setMinimumHeight(30);
    theLyModeButtons = makeLayout<QHBoxLayout>(theFRModeButtons, "theLyModeButtons", 0, 8, 0, 8);
    verticalLayout->addWidget(theFRModeButtons);
    toolBarline3 = makeLine(theFrTools, "toolBarline3");
    verticalLayout->addWidget(toolBarline3);
    theFRToolButtons = makeFrame(theFrTools, "theFRToolButtons");
    theFRToolButtons->setMinimumSize(152, 30);
    theLyToolButtons = makeLayout<QGridLayout>(theFRToolButtons, "theLyToolButtons", 1, 8, 0, 8);
    theLyToolButtons->setSpacing(8);
    verticalLayout->addWidget(theFRToolButtons);
    toolBarline2 = makeLine(theFrTools, "toolBarline2");
    verticalLayout->addWidget(toolBarline2);
    verticalLayout_3->addWidget(theFrTools);
    horizontalLayout_2->addLayout(verticalLayout_3);
    toolbarFrameLayout->addWidget(frame);

    theTBUp = makeArrowButton(theFRToolbarContents, "theTBUp");
    toolbarFrameLayout->addWidget(theTBUp);

    // Fold column and the scrollable column of tool panels.
    frame_3 = makeFrame(theFRToolbarContents, "frame_3");
    horizontalLayout_3 = makeLayout<QHBoxLayout>(frame_3, "horizontalLayout_3");
    verticalLayout_7 = makeLayout<QVBoxLayout>(nullptr, "verticalLayout_7");
    theTBLeft = new QToolButton(frame_3);
    theTBLeft->setObjectName(QStringLiteral("theTBLeft"));
    theTBLeft->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    verticalLayout_7->addWidget(theTBLeft);
    horizontalLayout_3->addLayout(verticalLayout_7);
    verticalLayout_4 = makeLayout<QVBoxLayout>(nullptr, "verticalLayout_4");
    theScAToolScroll = new QScrollArea(frame_3);
    theScAToolScroll->setObjectName(QStringLiteral("theScAToolScroll"));
    theScAToolScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    theScAToolScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    theScAToolScroll->setWidgetResizable(true);
    theWTools = new QWidget;
    theWTools->setObjectName(QStringLiteral("theWTools"));
    theWTools->setGeometry(0, 0, 475, 16);
    theLyTools = makeLayout<QVBoxLayout>(theWTools, "theLyTools", 0, 0, 12, 0);
    theLyTools->addItem(new QSpacerItem(0, 13, QSizePolicy::Minimum, QSizePolicy::Fixed));
    theScAToolScroll->setWidget(theWTools);
    verticalLayout_4->addWidget(theScAToolScroll);
    horizontalLayout_3->addLayout(verticalLayout_4, 25);
    toolbarFrameLayout->addWidget(frame_3, 7);

    theTBDown = makeArrowButton(theFRToolbarContents, "theTBDown");
    toolbarFrameLayout->addWidget(theTBDown);

    // Help panel.
    frame_2 = makeFrame(theFRToolbarContents, "frame_2");
    frame_2->setFixedHeight(112);
    horizontalLayout_4 = makeLayout<QHBoxLayout>(frame_2, "horizontalLayout_4", 16);
    verticalLayout_5 = makeLayout<QVBoxLayout>(nullptr, "verticalLayout_5");
    theFrHelpPanel = makeFrame(frame_2, "theFrHelpPanel");
    verticalLayout_2 = makeLayout<QVBoxLayout>(theFrHelpPanel, "verticalLayout_2", 0, 0, 12, 0);
    verticalLayout_2->addItem(new QSpacerItem(10, 8, QSizePolicy::Minimum, QSizePolicy::Fixed));
    toolBarline1 = makeLine(theFrHelpPanel, "toolBarline1");
    verticalLayout_2->addWidget(toolBarline1);
    theLBHelp = new QLabel(theFrHelpPanel);
    theLBHelp->setObjectName(QStringLiteral("theLBHelp"));
    theLBHelp->setFixedWidth(152);
    theLBHelp->setMinimumHeight(100);
    theLBHelp->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    theLBHelp->setWordWrap(true);
    verticalLayout_2->addWidget(theLBHelp);
    verticalLayout_5->addWidget(theFrHelpPanel);
    horizontalLayout_4->addLayout(verticalLayout_5);
    toolbarFrameLayout->addWidget(frame_2, 2);

    // Help bar.
    theFRHelpBar = makeFrame(theFRToolbarContents, "theFRHelpBar");
    theFRHelpBar->setFixedHeight(40);
    theFRHelpBar->setMinimumWidth(164);
    horizontalLayout = makeLayout<QHBoxLayout>(theFRHelpBar, "horizontalLayout", 16, 4, 0, 0);
    helpcheckBox = new QShadowCheckBox(theFRHelpBar);
    helpcheckBox->setObjectName(QStringLiteral("helpcheckBox"));
    horizontalLayout->addWidget(helpcheckBox, 0, Qt::AlignLeft);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    toolbarFrameLayout->addWidget(theFRHelpBar);

    verticalLayout_6->addWidget(theFRToolbarContents);
    retranslateUi(toolBar);
}

void MvGuiToolBarForm::retranslateUi(QWidget* toolBar)
{
    toolBar->setWindowTitle(QString());
    theTBLeft->setToolTip(QCoreApplication::translate("MvGuiToolBarUi", "Open / Collapse Toolbar"));
    helpcheckBox->setText(QCoreApplication::translate("MvGuiToolBarUi", "Help"));
}
