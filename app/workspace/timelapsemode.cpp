/*
 * Edits a series as three linked numbers, where the duration is about image count times interval,
 * plus an independent start delay. A finished edit in a spin box runs through slotSpinBoxChanged
 * to recalcValues, which reads the boxes into the members, checks them and lets one adjust method
 * derive the third number. The display methods split a member over its boxes and write it to the
 * active device set's record, so showing a value also saves it. Activating the tool loads that
 * record back through the same methods. The delay has no member: its boxes hold it.
 */
#include "timelapsemode.h"
#include "mvdialogs.h"

#include "guilookconstants.h"
#include "mvcustomspinbox.h"
#include "mvdevicesetmanager.h"
#include "mvguimainwindowbase.h"
#include "mvlookhelpers.h"
#include "mvscale.h"
#include "mvtoolbase.h"
#include "rkappsettings.h"
#include "rkappstatus.h"
#include "rkphotodevicedriver.h"
#include "timelapsetrace.h"
#include "videomode.h"

#include <QFrame>
#include <QLabel>
#include <QRadioButton>

#include <algorithm>
#include <climits>

namespace {

// 24 hours in milliseconds. The checks use >=, so a duration of exactly 24 hours is refused too.
constexpr int kDay = 86400000;

// The boxes each radio button fixes.
QPair<int, int> fixedBoxes(int radioId)
{
    switch (radioId) {
    case 0: return {0, 0};
    case 1: return {1, 4};
    case 2: return {5, 7};
    // An empty range: every id is below 1 or above 0, so an unknown radio id leaves all boxes
    // enabled.
    default: return {1, 0};
    }
}

} // namespace

const QString TimeLapseMode::kKeyRecord = QStringLiteral("Timelapse_parameters");

TimeLapseMode::TimeLapseMode(QObject* mainWindow)
    : QWidget(nullptr), m_mainWindow(qobject_cast<MvGuiMainWindowBase*>(mainWindow))
{
    m_ui.setupUi(this);
    // The list position serves as the id here and below, so the form has to list its boxes in
    // SpinBoxId_t order and its buttons as count, duration, interval.
    for (int id = 0; id < m_ui.spinBoxes.size(); ++id) {
        MvCustomSpinBox* box = m_ui.spinBoxes.at(id);
        m_spinBoxes.insert(id, box);
        // editingFinished comes on Enter or focus loss and not from setValue, so the display
        // methods can fill boxes without starting another recalculation.
        connect(box, &QAbstractSpinBox::editingFinished, this, [this, id] { slotSpinBoxChanged(id); });
    }
    for (int id = 0; id < m_ui.radioButtons.size(); ++id) {
        QRadioButton* radio = m_ui.radioButtons.at(id);
        m_radioButtons.insert(id, radio);
        connect(radio, &QAbstractButton::clicked, this, [this, id] { slotRadioButtonClicked(id); });
    }

    const double factor = readScalingFactor();
    scaleWidgetTree(this, factor, true, true);
    for (QFrame* line : qAsConst(m_ui.lines))
        line->setFixedWidth(static_cast<int>(136 * factor));
    setStyleSheet(buildScaledStyleSheet(factor));
    m_ui.infoFrame->setStyleSheet(m_ui.infoFrame->styleSheet()
                                  + QStringLiteral("QFrame {background-color:rgb(83, 83, 83); color:rgb(181, 181, 181);}"));
    m_ui.fitBoxes();

    m_tool = new MvToolBase(m_mainWindow, QStringLiteral("timelapse"), tr("Timelapse"), QStringLiteral("Timelapse"),
                            true);
    m_tool->blockDeactivationByButton(true);
    connect(m_tool, &MvToolBase::guiExpanded, this, &TimeLapseMode::slotGuiExpanded);
    connect(m_tool, &MvToolBase::toolActivated, this, &TimeLapseMode::slotToolActivated);
    connect(m_tool, &MvToolBase::resetButtonClicked, this, &TimeLapseMode::slotResetClicked);
    connect(RkAppSettings::getInstance(), &RkAppSettings::signalProfileAboutToChange, this,
            &TimeLapseMode::updateResolution);
}

TimeLapseMode::~TimeLapseMode()
{
    // Hiding a shown panel in the widget's own destructor takes the focus from a box, which
    // would finish its edit on a panel already taken apart.
    for (MvCustomSpinBox* box : qAsConst(m_ui.spinBoxes))
        disconnect(box, nullptr, this, nullptr);
}

int TimeLapseMode::getDelay() const
{
    return boxValue(DelayMins) * 60000 + boxValue(DelaySecs) * 1000 + boxValue(DelayMSecs);
}

int TimeLapseMode::boxValue(int id) const
{
    return m_spinBoxes.value(id)->value();
}

void TimeLapseMode::writeParameter(const QString& key, const QVariant& value)
{
    // The set's name is looked up on each call, so a value lands in the device set active at that
    // moment.
    RkAppSettings::beginGroup(MvDeviceSetManager::kKeyDeviceSets);
    RkAppSettings::beginGroup(MvDeviceSetManager::getInstance()->getActiveDeviceSetName());
    RkAppSettings::beginGroup(kKeyRecord);
    RkAppSettings::setValue(key, value);
    RkAppSettings::endGroup();
    RkAppSettings::endGroup();
    RkAppSettings::endGroup();
}

QVariant TimeLapseMode::readParameter(const QString& key, const QVariant& defaultValue)
{
    RkAppSettings::beginGroup(MvDeviceSetManager::kKeyDeviceSets);
    RkAppSettings::beginGroup(MvDeviceSetManager::getInstance()->getActiveDeviceSetName());
    RkAppSettings::beginGroup(kKeyRecord);
    const QVariant value = RkAppSettings::value(key, defaultValue);
    RkAppSettings::endGroup();
    RkAppSettings::endGroup();
    RkAppSettings::endGroup();
    return value;
}

// Pads the number through the box's prefix and leaves its value alone: 7 shows as 007 in a
// milliseconds box and as 07 in the others. An empty prefix clears the zeros of an earlier value.
void TimeLapseMode::setZeroPrefix(int id)
{
    MvCustomSpinBox* box = m_spinBoxes.value(id);
    const int value = box->value();
    const bool milliseconds = id == DurationMSecs || id == IntervalMSecs || id == DelayMSecs;
    QString prefix;
    if (milliseconds)
        prefix = value < 10 ? QStringLiteral("00") : value < 100 ? QStringLiteral("0") : QString();
    else
        prefix = value < 10 ? QStringLiteral("0") : QString();
    box->setPrefix(prefix);
}

void TimeLapseMode::displayCount()
{
    m_spinBoxes.value(ImgCount)->setValue(m_imageCount);
    writeParameter(QStringLiteral("ImageCount"), m_imageCount);
}

void TimeLapseMode::displayDuration()
{
    const int d = m_duration;
    // Each part is the total in its unit less what the next larger unit holds: 5025007 gives 1 h,
    // 83 - 60 = 23 min, 5025 - 4980 = 45 s and 7 ms.
    const int values[] = {(d / 3600000) % 24, d / 60000 - (d / 3600000) * 60, d / 1000 - (d / 60000) * 60, d % 1000};
    for (int id = DurationHours; id <= DurationMSecs; ++id) {
        m_spinBoxes.value(id)->setValue(values[id - DurationHours]);
        setZeroPrefix(id);
    }
    writeParameter(QStringLiteral("Duration"), m_duration);
}

void TimeLapseMode::displayInterval()
{
    const int i = m_interval;
    const int values[] = {i / 60000 - (i / 3600000) * 60, i / 1000 - (i / 60000) * 60, i % 1000};
    for (int id = IntervalMins; id <= IntervalMSecs; ++id) {
        m_spinBoxes.value(id)->setValue(values[id - IntervalMins]);
        setZeroPrefix(id);
    }
    writeParameter(QStringLiteral("Interval"), m_interval);
}

void TimeLapseMode::displayDelay(int milliseconds)
{
    const int i = milliseconds;
    const int values[] = {i / 60000 - (i / 3600000) * 60, i / 1000 - (i / 60000) * 60, i % 1000};
    for (int id = DelayMins; id <= DelayMSecs; ++id)
        m_spinBoxes.value(id)->setValue(values[id - DelayMins]);
    // All three boxes must be filled first, because storeDelay computes the stored sum from them;
    // saving inside the loop would mix old and new parts.
    storeDelay();
}

void TimeLapseMode::storeDelay()
{
    for (int id = DelayMins; id <= DelayMSecs; ++id)
        setZeroPrefix(id);
    writeParameter(QStringLiteral("Delay"), getDelay());
}

void TimeLapseMode::showWarning(const char* text)
{
    MvDialogs::information(parentWidget(), QObject::tr("Warning"), QObject::tr(text), QMessageBox::Ok);
}

void TimeLapseMode::slotSpinBoxChanged(int id)
{
    MvCustomSpinBox* box = m_spinBoxes.value(id);
    if (!box)
        return;
    // A warning opened by recalcValues can take the focus from the box, and losing focus emits
    // editingFinished again; blocking its signals keeps that from re-entering this slot.
    // Afterwards the earlier state is put back, not simply false.
    const bool blocked = box->blockSignals(true);
    setZeroPrefix(id);
    recalcValues(static_cast<SpinBoxId_t>(id));
    box->blockSignals(blocked);
}

// Derives the interval by whole-number division, so a rest is dropped: 10000 ms over 3 images
// gives 3333. The count must not be 0, which recalcValues ensures by stopping below 2. A result
// shorter than the exposure is raised to it and reported as false.
bool TimeLapseMode::adjustInterval(int exposure)
{
    bool ok = true;
    m_interval = m_duration / m_imageCount;
    if (m_interval < exposure) {
        showWarning("Duration too low or ImageCount too high!");
        m_interval = exposure;
        ok = false;
    }
    displayInterval();
    return ok;
}

bool TimeLapseMode::adjustDuration()
{
    bool ok = true;
    // 64 bits hold what an int can't: 1000 images every 3000000 ms make 3000000000, above INT_MAX.
    // The member gets the capped value, the check sees the full product.
    const qint64 product = qint64(m_interval) * m_imageCount;
    m_duration = static_cast<int>(std::min<qint64>(product, INT_MAX));
    if (product == 0 || product >= kDay) {
        showWarning("Duration must not exceed 24h!");
        ok = false;
    }
    displayDuration();
    return ok;
}

bool TimeLapseMode::adjustImageCount()
{
    bool ok = true;
    // An interval of 0 counts as 0 images instead of dividing by zero, and then fails the next
    // check. 12000 / 3000 gives 4; 12000 / 7000 gives 1, which is warned about and raised to 2.
    m_imageCount = m_interval > 0 ? m_duration / m_interval : 0;
    if (m_imageCount < 2) {
        showWarning("Duration too low or Interval too high!");
        m_imageCount = 2;
        ok = false;
    }
    displayCount();
    return ok;
}

// Checks count, then duration, then interval, and leaves at the first bad count or duration, so
// the adjust methods never see a count below 2 or a duration of 0. An interval that is too short
// is raised to the exposure and the work goes on.
void TimeLapseMode::recalcValues(SpinBoxId_t id)
{
    m_imageCount = boxValue(ImgCount);
    if (m_imageCount < 2) {
        showWarning("Image count must be greater than 1!");
        m_imageCount = 2;
        displayCount();
        return;
    }
    displayCount();

    const qint64 duration = qint64(boxValue(DurationHours)) * 3600000 + boxValue(DurationMins) * 60000
                            + boxValue(DurationSecs) * 1000 + boxValue(DurationMSecs);
    m_duration = static_cast<int>(duration);
    if (duration == 0 || duration >= kDay) {
        showWarning("Duration must be greater than 0!");
        displayDuration();
        return;
    }
    displayDuration();

    const int exposure = MvDeviceSetManager::getInstance()->getCameraParam(RkPhotoDeviceDriver::Exp).toInt();
    m_interval = boxValue(IntervalMins) * 60000 + boxValue(IntervalSecs) * 1000 + boxValue(IntervalMSecs);
    if (m_interval < exposure) {
        showWarning("Interval must be greater than expTime!");
        m_interval = exposure;
    }
    displayInterval();

    if (id > DelayMSecs)
        return;
    if (id >= DelayMins) {
        storeDelay();
        return;
    }
    // Button ids and the codes of changed share one numbering (0 count, 1 duration, 2 interval),
    // so the branches below can compare them. With no button checked the count is taken as fixed.
    int fixed = 0;
    for (auto it = m_radioButtons.cbegin(); it != m_radioButtons.cend(); ++it) {
        if (it.value()->isChecked())
            fixed = it.key();
    }
    const int changed = id == ImgCount ? 0 : id <= DurationMSecs ? 1 : 2;
    // Stays false if the edited value is also the fixed one, since no branch matches, and the edit
    // then ends in the fallback below. With the count fixed at 4, an interval changed to 4000
    // gives a duration of 16000 and returns.
    bool ok = false;
    if (changed == 0 && fixed == 1) {
        qCDebug(timelapseTrace) << "imgCount changed, duration fixed, adjust interval";
        ok = adjustInterval(exposure);
    } else if (changed == 0 && fixed == 2) {
        qCDebug(timelapseTrace) << "imgCount changed, interval fixed, adjust duration";
        ok = adjustDuration();
    } else if (changed == 1 && fixed == 0) {
        qCDebug(timelapseTrace) << "duration changed, fixed imagecount, adjust interval";
        ok = adjustInterval(exposure);
    } else if (changed == 1 && fixed == 2) {
        qCDebug(timelapseTrace) << "duration changed, fixed interval, adjust image count";
        ok = adjustImageCount();
    } else if (changed == 2 && fixed == 0) {
        qCDebug(timelapseTrace) << "interval changed, fixed imagecount, adjust duration";
        ok = adjustDuration();
    } else if (changed == 2 && fixed == 1) {
        qCDebug(timelapseTrace) << "interval changed, fixed duration, adjust image count";
        ok = adjustImageCount();
    }
    if (ok)
        return;
    // The edit could not be met, so the edited value falls back to a preset one. With 12000 ms
    // fixed and an exposure of 200, a count of 100 would need 120 ms: the interval becomes 200 and
    // the count 2.
    switch (changed) {
    case 0:
        m_imageCount = 2;
        displayCount();
        break;
    case 1:
        m_duration = 12000;
        displayDuration();
        break;
    default:
        m_interval = 3000;
        displayInterval();
        break;
    }
}

void TimeLapseMode::slotRadioButtonClicked(int id)
{
    const QPair<int, int> fixed = fixedBoxes(id);
    // Boxes outside the range are enabled, which also undoes the previous button's lock: button 1
    // locks boxes 1 to 4 and frees 0 and 5 to 10. The delay boxes lie outside each range and stay
    // editable.
    for (auto it = m_spinBoxes.cbegin(); it != m_spinBoxes.cend(); ++it)
        it.value()->setEnabled(it.key() < fixed.first || it.key() > fixed.second);
    writeParameter(QStringLiteral("ButtonChecked"), id);
}

void TimeLapseMode::slotResetClicked()
{
    m_imageCount = 4;
    displayCount();
    m_duration = 12000;
    displayDuration();
    m_interval = 3000;
    displayInterval();
    displayDelay(3000);
    m_radioButtons.value(0)->setChecked(true);
    // setChecked does not emit clicked, so the slot that locks the boxes and stores the id is
    // called by hand.
    slotRadioButtonClicked(0);
}

void TimeLapseMode::slotToolActivated()
{
    // Each display call writes back what was just read, so activating the tool for a device set
    // without a record stores the defaults.
    m_imageCount = readParameter(QStringLiteral("ImageCount"), 4).toInt();
    displayCount();
    m_duration = readParameter(QStringLiteral("Duration"), 12000).toInt();
    displayDuration();
    m_interval = readParameter(QStringLiteral("Interval"), 3000).toInt();
    displayInterval();
    displayDelay(readParameter(QStringLiteral("Delay"), 3000).toInt());
    int id = readParameter(QStringLiteral("ButtonChecked"), 0).toInt();
    // An unknown id would give a null button in the setChecked call below.
    if (!m_radioButtons.contains(id)) {
        RkAppStatus(RkAppStatus::Warning, 0,
                    QStringLiteral("Value of key %1 is invalid!").arg(QStringLiteral("ButtonChecked")),
                    QStringLiteral("TimeLapseMode::slotToolActivated"))
            .logStatus();
        id = 0;
    }
    m_radioButtons.value(id)->setChecked(true);
    slotRadioButtonClicked(id);
    updateResolution();
}

void TimeLapseMode::slotGuiExpanded(bool)
{
    updateResolution();
}

void TimeLapseMode::updateResolution()
{
    MvDeviceSetManager* devices = MvDeviceSetManager::getInstance();
    const QVariant mode = devices->getCameraParam(RkPhotoDeviceDriver::CaptureMode);
    if (!mode.isValid())
        return;
    for (const auto& pair : devices->getResolutionSizes(1)) {
        if (pair.second == mode.toInt()) {
            m_ui.theResolutionValLbl->setText(
                QStringLiteral("%1 x %2").arg(pair.first.width()).arg(pair.first.height()));
            m_ui.fitInfoRows();
            return;
        }
    }
}

void TimeLapseMode::updateInfo(int shotsTaken)
{
    m_ui.theImageLeftValLbl->setText(QString::number(m_imageCount - shotsTaken));
    // Each shot uses up one interval: 12000 ms at 3000 leaves 9000 after one. The rest of a
    // division remains, as 10000 ms with 3 images at 3333 leaves 1 ms after the last.
    m_ui.theTimeLeftValLbl->setText(formatMilliseconds(m_duration - shotsTaken * m_interval));
    m_ui.fitInfoRows();
}

void TimeLapseMode::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_ui.fitInfoRows();
}
