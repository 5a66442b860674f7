/*
 * Builds the widgets and style sheets the camera panels have in common and wraps their access to
 * the driver. Each access function asks the driver for currentDevice() on every call, so the
 * panels hold no device number of their own. A null driver turns into an empty value, 0 or false,
 * and a value sent to it is dropped.
 */
#include "lumidorpanelparts.h"

#include "lumidorpaneldriver.h"
#include "mvcustomspinbox.h"
#include "mvpanelform.h"
#include "mvscale.h"
#include "mvtoolbase.h"
#include "myslider.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>

Q_LOGGING_CATEGORY(cameraPanelTrace, "kestrix.camerapanels", QtInfoMsg)

namespace lumidorpanel {

MySlider* makeSlider(QWidget* panel, const char* name, int tickInterval)
{
    auto* slider = new MySlider(panel);
    slider->setObjectName(QLatin1String(name));
    slider->setMinimumHeight(15);
    slider->setMaximumSize(136, 15);
    slider->setPageStep(1);
    if (tickInterval >= 0) {
        slider->setTickPosition(QSlider::TicksBelow);
        slider->setTickInterval(tickInterval);
    }
    return slider;
}

MvCustomDoubleSpinBox* makeDoubleBox(QWidget* panel, const char* name, int decimals)
{
    auto* box = new MvCustomDoubleSpinBox(panel);
    box->setObjectName(QLatin1String(name));
    box->setFrame(false);
    box->setAlignment(Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    box->setDecimals(decimals);
    box->setSuffix(QString());
    return box;
}

QFrame* makeSeparator(QWidget* panel, const char* name)
{
    QFrame* line = mvpanelform::makeLine(panel, name);
    line->setMaximumWidth(138);
    return line;
}

QLabel* makeGrayLabel(QWidget* panel, const char* name)
{
    auto* label = new QLabel(panel);
    label->setObjectName(QLatin1String(name));
    label->setProperty("grayText", true);
    return label;
}

// The grid has no parent, so the caller must add it to a layout. The expanding spacer in column 1
// pushes the value to the right edge.
QGridLayout* makeBlock(const char* name, QWidget* title, QWidget* value, QWidget* slider)
{
    auto* grid = new QGridLayout();
    grid->setObjectName(QLatin1String(name));
    grid->addWidget(title, 0, 0);
    grid->addItem(new QSpacerItem(20, 10, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    grid->addWidget(value, 0, 2, Qt::AlignVCenter);
    grid->addWidget(slider, 1, 0, 1, 3);
    return grid;
}

QString toolButtonStyle(const QString& picture, double factor)
{
    const QString base = QStringLiteral(":/morvaleresources/") + picture;
    const QString suffix = buildScaleSuffix(factor) + QStringLiteral(".png");
    return QStringLiteral("QToolButton { border: none; height: %1px; background: url(%2-normal%3); } "
                          "QToolButton:checked, QToolButton:pressed { image: url(%2-active%3); } "
                          "QToolButton:hover { background: url(%2-hover%3); } "
                          "QToolButton:disabled { image: url(%2-disabled%3); }")
        .arg(int(24 * factor))
        .arg(base, suffix);
}

QString grooveStyle(const QString& picture, double factor)
{
    const QString suffix = buildScaleSuffix(factor);
    return QStringLiteral("QSlider::groove:horizontal { border-image: url(:/morvaleresources/%1%2.png); } "
                          "QSlider::groove:horizontal:disabled { border-image: "
                          "url(:/morvaleresources/lumidorbar%2.png); }")
        .arg(picture, suffix);
}

QVariant param(LumidorPanelDriver* driver, int id)
{
    if (!driver)
        return QVariant();
    return driver->getCameraParam(driver->currentDevice(), id);
}

double paramMin(LumidorPanelDriver* driver, int id)
{
    if (!driver)
        return 0.0;
    return driver->getParamMinMax(driver->currentDevice(), id).first.toDouble();
}

// Without a driver both bounds are 0, so a caller that tests min < max sees an empty range and
// skips its scaling or clamping.
double paramMax(LumidorPanelDriver* driver, int id)
{
    if (!driver)
        return 0.0;
    return driver->getParamMinMax(driver->currentDevice(), id).second.toDouble();
}

bool hasParam(LumidorPanelDriver* driver, int id)
{
    return driver && driver->hasParam(driver->currentDevice(), id);
}

void setParam(LumidorPanelDriver* driver, int id, const QVariant& value)
{
    if (driver)
        driver->setCameraParam(driver->currentDevice(), id, value);
}

int truncInRange(double value, int lo, int hi)
{
    // Negated on purpose: every comparison with NaN is false, so "value <= lo" would let NaN
    // through to the int conversion. In [0, 100], 99.9 gives 99 and 100.4 gives 100.
    if (!(value > lo))
        return lo;
    if (value >= hi)
        return hi;
    return int(value);
}

void setParamQuietly(LumidorPanelDriver* driver, int id, const QVariant& value)
{
    if (!driver)
        return;
    // The block covers all receivers of the driver, but only for this call. Restoring the old
    // state instead of false keeps a block that a caller had already set.
    const bool old = driver->blockSignals(true);
    setParam(driver, id, value);
    driver->blockSignals(old);
}

MvToolBase* toolShowing(const QWidget* panel)
{
    for (MvToolBase* tool : MvToolBase::getToolsList()) {
        if (tool->getGuiWidget() == panel)
            return tool;
    }
    return nullptr;
}

} // namespace lumidorpanel
