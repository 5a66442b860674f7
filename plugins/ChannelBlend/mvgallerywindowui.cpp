/*
 * Creates the widgets of the preview panel and arranges them in one column: a scroll button, the
 * strip, a second scroll button, the preview and a status bar. Two helpers make the buttons that
 * share settings. Sizes are unscaled base values, which the window's constructor scales once setup
 * is done. Texts are set in a separate step that needs the widgets to exist, and the status
 * buttons are connected to the form's slots at the very end.
 */
#include "mvfiltersarea.h"
#include "mvgallerytoolbutton.h"
#include "mvgallerywindow.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGraphicsView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>

namespace
{

// Makes a button as wide as the strip. The form becomes its Qt parent and so receives the mouse
// events that the button ignores.
MvGalleryToolButton* scrollButton(QWidget* form, const char* name, const char* icon)
{
    auto* button = new MvGalleryToolButton(form);
    button->setObjectName(name);
    button->setFixedSize(166, 12);
    button->setIcon(QIcon(icon));
    button->setCheckable(false);
    // A held button keeps emitting pressed, starting after 250 ms, so the strip scrolls on without
    // further clicks.
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(250);
    button->setAutoRaise(true);
    button->setArrowType(Qt::NoArrow);
    return button;
}

// Sets no icon; the trash button gets its pictures from a style sheet in the window's constructor.
QToolButton* statusButton(QWidget* parent, const char* name, int iconSide, bool enabled)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setEnabled(enabled);
    button->setFixedSize(18, 18);
    button->setIconSize(QSize(iconSide, iconSide));
    button->setAutoRaise(true);
    return button;
}

} // namespace

void MvGalleryWindowUi::setupUi(QWidget* form)
{
    form->setObjectName("MvGalleryWindowUi");
    form->resize(180, 790);
    form->setMaximumWidth(180);
    form->setStyleSheet("background-color: rgb(69, 69, 69);");
    gridLayout = new QGridLayout(form);
    gridLayout->setObjectName("gridLayout");
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);

    theTopTB = scrollButton(form, "theTopTB", ":/channelblend/arrow-up.png");
    gridLayout->addWidget(theTopTB, 0, 0);

    theFiltersArea = new MvFiltersArea(form);
    theFiltersArea->setObjectName("theFiltersArea");
    theFiltersArea->setFixedWidth(166);
    theFiltersArea->setStyleSheet("background-color: rgb(69, 69, 69);\ncolor: rgb(200, 200, 200);");
    theFiltersArea->setFrameShape(QFrame::NoFrame);
    gridLayout->addWidget(theFiltersArea, 1, 0);
    // No other row is given a stretch factor, so the strip takes up the extra height when the
    // window grows.
    gridLayout->setRowStretch(1, 10);

    theBottomTB = scrollButton(form, "theBottomTB", ":/channelblend/arrow-down.png");
    gridLayout->addWidget(theBottomTB, 2, 0);

    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName("horizontalLayout_2");
    horizontalLayout_2->setSpacing(0);
    horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
    thePreviewLB = new QLabel(form);
    thePreviewLB->setObjectName("thePreviewLB");
    // An empty label used as a left margin: 5 + 156 for the preview makes 161 of the 166 pixels,
    // which leaves 5 for the label on the right.
    thePreviewLB->setFixedWidth(5);
    horizontalLayout_2->addWidget(thePreviewLB);
    thePreviewGV = new QGraphicsView(form);
    thePreviewGV->setObjectName("thePreviewGV");
    // The ratio 156 / 117 = 1.333 lies just under the 1.334 limit in renderPreview. A wider view
    // would make it stretch narrow images instead of centring them.
    thePreviewGV->setFixedSize(156, 117);
    thePreviewGV->setStyleSheet("background-color: rgb(69, 69, 69); font: 8pt \"Segoe UI\";");
    thePreviewGV->setFrameShape(QFrame::NoFrame);
    // Scroll bars would cover part of a picture that is as large as the view.
    thePreviewGV->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    thePreviewGV->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalLayout_2->addWidget(thePreviewGV);
    label = new QLabel(form);
    label->setObjectName("label");
    horizontalLayout_2->addWidget(label);
    gridLayout->addLayout(horizontalLayout_2, 3, 0);

    theFRStatusBar = new QFrame(form);
    theFRStatusBar->setObjectName("theFRStatusBar");
    theFRStatusBar->setFixedHeight(40);
    theFRStatusBar->setMaximumWidth(166);
    theFRStatusBar->setStyleSheet("background-color: rgb(69, 69, 69);\ncolor: rgb(0, 0, 0);");
    theFRStatusBar->setFrameShape(QFrame::NoFrame);
    horizontalLayout = new QHBoxLayout(theFRStatusBar);
    horizontalLayout->setObjectName("horizontalLayout");
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    // The expanding spacer pushes the buttons to the right edge.
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    theTrashTB = statusButton(theFRStatusBar, "theTrashTB", 18, true);
    horizontalLayout->addWidget(theTrashTB);
    theEraseTB = statusButton(theFRStatusBar, "theEraseTB", 24, false);
    horizontalLayout->addWidget(theEraseTB);
    gridLayout->addWidget(theFRStatusBar, 4, 0, 1, 2);
    gridLayout->addItem(new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 4, 2);

    // Writes through the widget pointers, so it has to follow their creation.
    retranslateUi(form);
    // Connected by name because form is a plain QWidget pointer, whose type does not declare these
    // slots. Qt looks the names up at run time, so renaming a slot still compiles but breaks the
    // connection with just a warning.
    QObject::connect(theTrashTB, SIGNAL(clicked()), form, SLOT(slotTrash()));
    QObject::connect(theEraseTB, SIGNAL(clicked()), form, SLOT(slotErase()));
}

void MvGalleryWindowUi::retranslateUi(QWidget* form)
{
    // The context string is part of the lookup key, so translations must be filed under the same
    // name.
    const auto tr = [](const char* text) { return QCoreApplication::translate("MvGalleryWindowUi", text); };
    form->setWindowTitle(tr("Form"));
    theTopTB->setText(tr("..."));
    theBottomTB->setText(tr("..."));
    thePreviewLB->setText(QString());
    label->setText(QString());
    theTrashTB->setToolTip(tr("Remove selected filter"));
    theTrashTB->setStatusTip(tr("Remove selected filter"));
    theEraseTB->setToolTip(tr("clear selected image"));
    theEraseTB->setStatusTip(tr("clear selected image"));
}
