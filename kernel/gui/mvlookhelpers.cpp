/*
 * Builds the scaled look as text and icons: each builder takes the user's factor, gets the picture
 * suffix from buildScaleSuffix() and fills it into resource paths, so that text sizes and pictures
 * grow together. The functions keep no state, and a result built for one factor does not follow a
 * later change; the caller must build and set it again. fitSpinBoxWidth() instead measures a live
 * widget and relies on the one-pixel focus border that the style sheet here gives spin boxes.
 */
#include "mvlookhelpers.h"

#include "mvscale.h"

#include <QAbstractSpinBox>
#include <QFontMetrics>

namespace {

// %1 font size, %2 picture suffix, %3 menu font size, %4 profile menu indent.
const char kStyleTemplate[] =
    "* { background-color:rgb(98, 98, 98); color: rgb(49, 49, 49); font-family: Segoe UI; font-size: %1px,0.2em; }\n"
    "QToolTip { color: rgb(255,255,255); background-color: rgb(0,0,0); border: 0px; }\n"
    "QDoubleSpinBox { background:transparent; }\n"
    "QDoubleSpinBox:focus { background:white; border: 1px solid black; }\n"
    "QSpinBox { background:transparent; }\n"
    "QSpinBox:focus { background:white; border: 1px solid black; }\n"
    "QFrame { background-color: rgb(69, 69, 69); }\n"
    "QLabel { color: rgb(229, 229, 229); background-color:rgb(98, 98, 98); background: transparent; }\n"
    "QLabel:disabled { color: rgb(170, 170, 170); }\n"
    "QLabel[grayText=\"true\"] { color: rgb(49, 49, 49); }\n"
    "QPushButton { padding-left:4px; padding-top:2px; padding-right:4px; padding-bottom:2px; "
    "border: 1px solid rgb(49, 49, 49); color: rgb(229, 229, 229); background:qlineargradient(x1: 0, y1: 0, "
    "x2: 0, y2: 1, stop: 0 rgb(112, 112, 112), stop: 1 rgb(125, 125, 125)); }\n"
    "QPushButton:pressed { background:qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 rgb(54, 54, 54), "
    "stop: 1 rgb(36, 36, 36)); }\n"
    "QPushButton:on { background:qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 rgb(54, 54, 54), "
    "stop: 1 rgb(36, 36, 36)); }\n"
    "QPushButton:hover:!pressed:!on { background:qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, "
    "stop: 0 rgb(149, 149, 149), stop: 1 rgb(168, 168, 168)); }\n"
    "QPushButton:disabled { color: rgb(170, 170, 170); }\n"
    "QSlider::groove:horizontal { image: url(:/morvaleresources/groovebar%2.png);}\n"
    "QSlider::groove:horizontal:disabled { image: url(:/morvaleresources/groovebar%2.png);}\n"
    "QSlider::handle:horizontal { image: url(:/morvaleresources/slider%2.png);}\n"
    "QToolButton { border: 0px; }\n"
    "QToolButton::menu-button { image: url(:/morvaleresources/drop-down-normal%2.png); "
    "subcontrol-origin: content; subcontrol-position: right center;}\n"
    "QToolButton::menu-button:hover { image: url(:/morvaleresources/drop-down-hover%2.png); "
    "subcontrol-origin: content; subcontrol-position: right center;}\n"
    "QRadioButton::indicator::checked { image: url(:/morvaleresources/radio-on%2.png);}\n"
    "QRadioButton::indicator::unchecked { image: url(:/morvaleresources/radio-off%2.png);}\n"
    "QComboBox::drop-down { image: url(:/morvaleresources/drop-down%2.png);}\n"
    "QComboBox::down-arrow { image: url(:/morvaleresources/drop-up-normal%2.png);}\n"
    "QComboBox::down-arrow:on { image: url(:/morvaleresources/drop-up-hover%2.png);}\n"
    "QComboBox::down-arrow:hover { image: url(:/morvaleresources/drop-up-hover%2.png);}\n"
    "QComboBox { background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #818384, stop: 0.4 #747577, "
    "stop: 0.5 #646768, stop: 1.0 #555859); border: 0px solid #313131; margin: 0px }\n"
    "QListView { background: white; background-color: white; }\n"
    "QListView::item:selected { color: white; border-top: 1px rgb(29,146,236); background: "
    "qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, stop:0 rgb(29,146,236),stop:0.5 rgb(65,167,243),"
    "stop:0.7 rgb(65,167,243), stop:1 rgb(26,131,212)); border-bottom: 1px rgb(26,131,212); }\n"
    "QMenu { font-family: Segoe UI; font-size: %3px,0.2em; border: 1px; color: rgb(67, 67, 67); "
    "background-color: rgb(248, 248, 248); border:1px solid rgb(83,83,83); }\n"
    "QMenu::item { padding: 2px 20px 2px 2px; }\n"
    "QMenu[profile=\"true\"]::item { padding: 2px 20px 2px %4px; }\n"
    "QMenu::separator { margin: 0px 0px 0px 0px; color: rgb(210, 210, 210); }\n"
    "QMenu::item:selected { border-color: darkblue; background: #41A7F3; color: rgb(255, 255, 255);  }\n"
    "QMenu::item:disabled { color: rgb(150,150,150); }\n"
    "QMenu::indicator:checked { subcontrol-position: right center; subcontrol-origin: padding; "
    "image: url(:/morvaleresources/check-normal%2.png);}\n"
    "QMenuBar { font-family: Segoe UI; font-size: %3px,0.2em; padding-left:-5px; spacing: 8px; "
    "background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgb(120,120,120), "
    "stop:1 rgb(200,200,200)); border-bottom-width: 1px; border-bottom-color: rgb(26,131,212); }\n"
    "QMenuBar::item { padding: 1px 4px; background: transparent; border-radius: 0px;  }\n"
    "QMenuBar::item:selected { background: qconicalgradient(cx:0, cy:0.5, angle: 90, fx:0.5, fy:0.5, "
    "stop:0 rgb(29,146,236), stop:1 rgb(65, 167,243));color:rgb(255,255,255); }\n";

// Six significant digits hide binary rounding (1.1 * 12 gives "13.2"), and QString::number()
// writes a decimal point in any locale, as a style sheet needs.
QString number(double value)
{
    return QString::number(value, 'g', 6);
}

} // namespace

// One arg() call with four strings fills all places in a single pass, so their order must match %1
// to %4. For 1.25 they are "15", "-125", "18.75" and "25"; for 1.0 they are "12", an empty suffix,
// "15" and "20".
QString buildScaledStyleSheet(double factor)
{
    return QString::fromLatin1(kStyleTemplate)
        .arg(number(factor * 12), buildScaleSuffix(factor), number(factor * 15), number(factor * 20));
}

QList<MvToolIconFile> toolIconFiles(double factor, const QString& iconName, const QString& resourcePrefix)
{
    const QString suffix = buildScaleSuffix(factor);
    // Factor 1.5 with icon "zoom" and prefix "res" gives ":/res/zoom-normal-150.png"; below 1.25
    // it is ":/res/zoom-normal.png".
    const auto path = [&](const char* kind) {
        return QStringLiteral(":/%1/%2-%3%4.png").arg(resourcePrefix, iconName, QLatin1String(kind), suffix);
    };
    // On is the checked state. A checked button shows "active" with or without the pointer, an
    // unchecked one changes to "hover", and a disabled one shows "deactive" either way. Without
    // the disabled entries QIcon would derive a greyed picture of its own.
    return {
        {path("normal"), QIcon::Normal, QIcon::Off},
        {path("active"), QIcon::Normal, QIcon::On},
        {path("deactive"), QIcon::Disabled, QIcon::Off},
        {path("deactive"), QIcon::Disabled, QIcon::On},
        {path("active"), QIcon::Active, QIcon::On},
        {path("hover"), QIcon::Active, QIcon::Off},
    };
}

QIcon buildToolIcon(double factor, const QString& iconName, const QString& resourcePrefix)
{
    QIcon icon;
    // The empty size leaves it to QIcon to use each picture's own size.
    for (const MvToolIconFile& file : toolIconFiles(factor, iconName, resourcePrefix))
        icon.addFile(file.path, QSize(), file.mode, file.state);
    return icon;
}

// arg() replaces every occurrence of a marker, so one name and one suffix serve both rules: "help"
// at 2.0 gives help-normal-200.png and help-hover-200.png. Unlike the tool icons, the resource
// prefix is fixed.
QString buildLabelImageStyle(const QString& iconName, double factor)
{
    return QStringLiteral("QLabel {image: url(:/morvaleresources/%1-normal%2.png); } "
                          "QLabel::hover {image: url(:/morvaleresources/%1-hover%2.png);}")
        .arg(iconName, buildScaleSuffix(factor));
}

void fitSpinBoxWidth(QAbstractSpinBox* box, const QString& widest)
{
    // Two pixels of line-edit margin on each side; the focus style draws a one-pixel border.
    constexpr int kEditMargins = 4;
    constexpr int kFocusBorder = 2;
    // Applies the style sheet's font first; before polishing, fontMetrics() could still measure
    // another font and the width would be wrong.
    box->ensurePolished();
    // The border's room is kept even while the box is unfocused, so the text is not squeezed when
    // the focus comes: a 30-pixel text needs 36, or 34 when the box cannot take the focus.
    const int margins = kEditMargins + (box->focusPolicy() == Qt::NoFocus ? 0 : kFocusBorder);
    // A fixed width does not follow later font changes; call again after restyling.
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(widest) + margins);
}
