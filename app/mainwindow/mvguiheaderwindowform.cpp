/*
 * Creates the header's widgets and layouts in code and gives them their texts. setupUi() fills one
 * horizontal row with a label, a fixed bar of three buttons and a stack of three pages, using
 * small helpers that set the object names and common defaults. It ends with retranslateUi(), which
 * needs the labels and buttons to exist already. The widgets belong to their Qt parents, so the
 * struct holds plain pointers and deletes nothing.
 */
#include "mvguiheaderwindowform.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QToolButton>

namespace {

// The form is no QObject and has no tr() of its own. The context string is part of the lookup, so
// changing it would lose the translations filed under it.
QString tr(const char* text)
{
    return QCoreApplication::translate("MvGuiHeaderWindowUi", text);
}

QHBoxLayout* makeLayout(QWidget* parent, const char* name)
{
    // A layout built with a parent is installed on that widget at once. One built without a parent
    // must be added to another layout, as makeMessagePage() does with its inner one.
    auto* layout = parent ? new QHBoxLayout(parent) : new QHBoxLayout;
    layout->setObjectName(QLatin1String(name));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

QToolButton* makeButton(QWidget* parent, const char* name)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    // Equal minimum and maximum sizes fix the button at 36 x 24; three of them without spacing
    // fill the 108 pixels of theFRRecBar.
    button->setMinimumSize(36, 24);
    button->setMaximumSize(36, 24);
    button->setIconSize(QSize(36, 24));
    return button;
}

QLabel* makeLabel(QWidget* parent, const char* name, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(alignment);
    return label;
}

QSpacerItem* makeSpacer(int width)
{
    // The width is only the preferred one: the expanding policy lets the gap grow when the row has
    // room to spare.
    return new QSpacerItem(width, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

// A page whose outer layout holds an inner one with the page's right-aligned message.
QLabel* makeMessagePage(QWidget* page, const char* outerName, const char* innerName, const char* labelName,
                        QHBoxLayout*& outer, QHBoxLayout*& inner)
{
    // Both layouts go back through the reference parameters, so the form's own fields receive
    // them.
    outer = makeLayout(page, outerName);
    inner = makeLayout(nullptr, innerName);
    outer->addLayout(inner);
    QLabel* label = makeLabel(page, labelName, Qt::AlignRight | Qt::AlignVCenter);
    inner->addWidget(label);
    return label;
}

} // namespace

void MvGuiHeaderWindowForm::setupUi(QWidget* header)
{
    // A name the caller has set is kept. The style sheet below selects by the name
    // MvGuiHeaderWindowUi, so the background colour applies only under that name.
    if (header->objectName().isEmpty())
        header->setObjectName(QStringLiteral("MvGuiHeaderWindowUi"));
    header->resize(709, 40);
    header->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    header->setMinimumHeight(40);
    header->setMaximumHeight(40);
    header->setStyleSheet(QStringLiteral("QWidget#MvGuiHeaderWindowUi{background-color: rgb(69,69,69);}"));

    horizLayout = makeLayout(header, "horizLayout");
    // Of the fixed height of 40, the margins of 8 above and below leave 24, exactly the height of
    // a button.
    horizLayout->setContentsMargins(2, 8, 8, 8);

    m_morvaleTrademarkImageLbl = makeLabel(header, "m_morvaleTrademarkImageLbl");
    // The label and the stack both have stretch 1 and the bar has 0, so the two sides share the
    // spare width and keep the bar near the middle. At a width of 709, the margins leave 699 and
    // the bar takes 108, so 591 remain to share.
    horizLayout->addWidget(m_morvaleTrademarkImageLbl, 1);

    theFRRecBar = new QFrame(header);
    theFRRecBar->setObjectName(QStringLiteral("theFRRecBar"));
    theFRRecBar->setFixedSize(108, 24);
    theFRRecBar->setFrameShape(QFrame::NoFrame);
    theFRRecBar->setFrameShadow(QFrame::Raised);
    headerLayout = makeLayout(theFRRecBar, "headerLayout");
    m_moveButton = makeButton(theFRRecBar, "m_moveButton");
    m_recStopLiveButton = makeButton(theFRRecBar, "m_recStopLiveButton");
    m_fitToScreenButton = makeButton(theFRRecBar, "m_fitToScreenButton");
    headerLayout->addWidget(m_moveButton);
    headerLayout->addWidget(m_recStopLiveButton);
    headerLayout->addWidget(m_fitToScreenButton);
    horizLayout->addWidget(theFRRecBar, 0);

    theStWStack = new QStackedWidget(header);
    theStWStack->setObjectName(QStringLiteral("theStWStack"));
    theStWStack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    // Created without a parent: addWidget() on the stack below makes the stack its owner, and the
    // same goes for the other two pages.
    theLiveWidget = new QWidget;
    theLiveWidget->setObjectName(QStringLiteral("theLiveWidget"));
    theLiveFpsLayout = makeLayout(theLiveWidget, "theLiveFpsLayout");
    m_liveFpsLabel = makeLabel(theLiveWidget, "m_liveFpsLabel", Qt::AlignRight | Qt::AlignVCenter);
    m_liveFpsValue = makeLabel(theLiveWidget, "m_liveFpsValue");
    m_zoomLabel = makeLabel(theLiveWidget, "m_zoomLabel");
    m_zoomValue = makeLabel(theLiveWidget, "m_zoomValue");
    theLiveFpsLayout->addWidget(m_liveFpsLabel);
    theLiveFpsLayout->addItem(makeSpacer(4));
    theLiveFpsLayout->addWidget(m_liveFpsValue);
    theLiveFpsLayout->addItem(makeSpacer(12));
    theLiveFpsLayout->addWidget(m_zoomLabel);
    theLiveFpsLayout->addItem(makeSpacer(4));
    theLiveFpsLayout->addWidget(m_zoomValue);
    theStWStack->addWidget(theLiveWidget);

    theRecWidget = new QWidget;
    theRecWidget->setObjectName(QStringLiteral("theRecWidget"));
    theRecLabel = makeMessagePage(theRecWidget, "horizontalLayout", "theRecLayout", "theRecLabel", horizontalLayout,
                                  theRecLayout);
    theRecLabel->setWordWrap(true);
    theStWStack->addWidget(theRecWidget);

    theOffLineWidget = new QWidget;
    theOffLineWidget->setObjectName(QStringLiteral("theOffLineWidget"));
    theOffLineLabel = makeMessagePage(theOffLineWidget, "horizontalLayout_2", "theOffLineLayout", "theOffLineLabel",
                                      horizontalLayout_2, theOffLineLayout);
    theStWStack->addWidget(theOffLineWidget);

    horizLayout->addWidget(theStWStack, 1, Qt::AlignRight | Qt::AlignVCenter);
    // Indexes follow the order of the addWidget() calls: live is 0, recording 1, offline 2. The
    // stack therefore starts on the recording page, whose label has no text yet; inserting a page
    // earlier would shift these numbers.
    theStWStack->setCurrentIndex(1);

    retranslateUi(header);
}

// May run again after a change of language, since it only sets texts. It then also puts the zoom
// value back to "100%", which stays until the header's next scale change writes the real one.
void MvGuiHeaderWindowForm::retranslateUi(QWidget*)
{
    m_moveButton->setToolTip(tr("Magnifier/Selection/Hand Tool"));
    m_moveButton->setStatusTip(tr("Magnifier/Selection/Hand Tool"));
    m_recStopLiveButton->setToolTip(tr("Rec/Live"));
    m_recStopLiveButton->setStatusTip(tr("Rec/Live"));
    m_fitToScreenButton->setToolTip(tr("Fit to screen/1:1"));
    m_fitToScreenButton->setStatusTip(tr("Fit to screen/1:1"));
    m_liveFpsLabel->setText(tr("Live (fps)"));
    m_zoomLabel->setText(tr("Zoom"));
    m_zoomValue->setText(tr("100%"));
    theOffLineLabel->setText(tr("Offline"));
}
