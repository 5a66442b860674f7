// The options window's camera settings as the host reaches them: gain, exposure, gamma, the
// percent settings, colour balance, the trigger lists, and the copy of the camera's automatic
// values back into the rows.
#include "camopt.h"
#include "camoptsdk.h"

#include "hostbridgewrap.h"
#include "kitclocale.h"
#include "kitlog.h"
#include "paramrows.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

using namespace camopt;

namespace {

// Two seconds. exposureLimits puts this in place of the camera's own maximum unless the wrapper is
// in acquisition mode 1.
constexpr int32_t kLiveExposureCapUs = 2000000;
// RDW_UPDATENOW repaints before RedrawWindow returns, so the new row texts are on screen when a
// setter comes back.
constexpr UINT kRedrawNow = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN;

// The percent settings, in the order of the Percent enum.
enum Percent { kSaturation, kContrast, kOcularView, kBlackPoint };
// One entry per percent setting. applyPercent reads it to choose the parameter, the failures worth
// logging and whether the option file is touched.
struct PercentSetting
{
    uint32_t id;
    const char* row;
    const char* readFailure; // logged when the current value is unreadable; the set goes ahead
    const char* setFailure;  // logged when the set fails
    bool store;              // the row's new value goes into the option file
    bool hundredth;          // p x 0.01 instead of the parameter's range
};
// Indexed by the Percent enum with no range check, so a new setting needs the same position in the
// enum and in this table.
const PercentSetting kPercent[] = {
    {ParameterIdImageProcessingSaturation, "Saturation", "CCamOpt::SetSaturation failed\n", nullptr, true, false},
    {ParameterIdImageProcessingContrast, "Contrast", "CCamOpt::SetContrast failed\n", nullptr, false, false},
    {ParameterIdImageProcessingColorSkew, "Ocular View", nullptr,
     "CCamOpt::OnTreeItemChanged failed set ParameterIdImageProcessingColorSkew\n", true, false},
    {ParameterIdImageProcessingBlackBalance, "Black Point", nullptr,
     "CCamOpt::OnTreeItemChanged failed set ParameterIdImageProcessingBlackBalance\n", true, true},
};

// Exposure limits in microseconds; the maximum is capped unless the wrapper takes single captures.
struct ExposureLimits
{
    // Equal limits, as with these zeros, make both conversions fall back to the minimum rather
    // than divide by zero.
    int32_t minimumUs = 0, maximumUs = 0;
    double minimumS() const { return minimumUs * 0.000001; }
    double maximumS() const { return maximumUs * 0.000001; }
};

// Asks the camera afresh on each call, because the usable maximum depends on the wrapper's
// acquisition mode at that moment.
ExposureLimits exposureLimits(void* camera, CHostBridgeWrap* wrap)
{
    ExposureLimits limits;
    getInt(camera, ParameterIdImageCaptureExposureTimeUsec, &limits.minimumUs, 1, kQueryMin);
    getInt(camera, ParameterIdImageCaptureExposureTimeUsec, &limits.maximumUs, 1, kQueryMax);
    // A missing wrapper counts as live view, so the two-second maximum applies then as well.
    if (!wrap || wrap->AcqMode() != 1)
        limits.maximumUs = kLiveExposureCapUs;
    return limits;
}

// Along the straight line through the limits, seconds to microseconds and back.
int32_t toMicroseconds(const ExposureLimits& l, double seconds)
{
    // With limits of 100 and 2000000 µs, 0.5 s gives t = 0.4999 / 1.9999, about 0.24996, and 100 +
    // t x 1999900 comes back to 500000 µs.
    const double span = l.maximumS() - l.minimumS();
    const double t = span != 0.0 ? (seconds - l.minimumS()) / span : 0.0;
    // The cast cuts the fraction off. Nothing is clamped here: seconds outside the limits give
    // microseconds outside them.
    return int32_t(l.minimumUs + t * double(l.maximumUs - l.minimumUs));
}

double toSeconds(const ExposureLimits& l, int32_t microseconds)
{
    // The span is taken in microseconds here and in seconds in toMicroseconds; both describe the
    // same line, so the two functions undo each other up to rounding.
    const double span = double(l.maximumUs - l.minimumUs);
    const double t = span != 0.0 ? (microseconds - l.minimumUs) / span : 0.0;
    return l.minimumS() + t * (l.maximumS() - l.minimumS());
}

// Sets a row's value the way the option file writes numbers, without storing it.
void showValue(CXmlParamTree& tree, CParamItem* row, double value)
{
    // A null row is accepted, so callers can pass the result of ItemOf straight in. Six decimals
    // keep single microseconds of a short exposure: 0.000123 s is written as 0.000123.
    if (row)
        tree.ApplyValueText(row, kitFormat("%f", double(float(value))).c_str());
}

// The camera's limits and their description on a number row.
void limitRow(CParamItem* row, double maximum, double minimum, const std::string& description)
{
    // The row must exist, since the description is set on it whatever its class; limits go to
    // number rows alone. Mind the order of the arguments, maximum before minimum.
    if (auto* number = dynamic_cast<CParamItemNumber*>(row))
        number->SetLimits(float(maximum), float(minimum));
    row->SetDescription(description.c_str());
}

// A value the host set: the automatic exposure goes off and the row shows the value.
void hostTakesOver(void* camera, int& exposureControlMode, CXmlParamTree& tree, const char* name, double value)
{
    // The member is what UpdateFromCamera later writes as ExposureMode, so it has to change
    // together with the camera's parameter.
    exposureControlMode = 0;
    setInt(camera, ParameterIdExposureControlMode, 0);
    showValue(tree, tree.ItemOf("Sensor", name), value);
}

// The number a row of "Sensor" shows; false without the row.
bool rowNumber(CXmlParamTree& tree, const char* name, double* value)
{
    // Without the row *value stays as it was, which lets the getters fall through to the last
    // frame or the camera.
    CParamItem* row = tree.ItemOf("Sensor", name);
    if (row)
        *value = kitAtof(tree.ItemValueText(row));
    return row != nullptr;
}

} // namespace

// Clamps the gain to the camera's limits, refreshes the row's limits, then sets the camera. With
// limits 1 and 8 a request for 12 is sent, and shown for a host call, as 8.
bool CCamOpt::SetGain(double gain, CParamItem* row, bool fromHost)
{
    void* camera = m_camera.load();
    if (!has(camera, ParameterIdImageCaptureGain))
        return false;
    double minimum = 0.0, maximum = 0.0;
    gainLimits(camera, ParameterIdImageCaptureGain, &minimum, &maximum,
               "CCamOpt::CCamOpt::GetMinGain failed Vexcam_EParamQueryMin\n",
               "CCamOpt::CCamOpt::GetMaxGain failed Vexcam_EParamQueryMax\n");
    if (gain <= minimum)
        gain = minimum;
    if (gain >= maximum)
        gain = maximum;
    // Done before the camera is set, so the row has current limits even when the set fails.
    if (row)
        limitRow(row, maximum, minimum, kitFormat("Gain adjustment[%0.2f, %0.2f]", minimum, maximum));
    if (!setDouble(camera, ParameterIdImageCaptureGain, gain))
        return KitLog(false, "CCamOpt::SetGain ParameterIdImageCaptureGain failed\n");
    // Reached after a successful set, so a refused gain leaves the automatic exposure and the row
    // alone.
    if (fromHost)
        hostTakesOver(camera, m_exposureControlMode, m_xmltree, "Gain", gain);
    return true;
}

// Looks in up to three places: the row if asked for and present, then the last frame's gain, then
// the camera's parameter.
double CCamOpt::GetGain(bool fromTree)
{
    double gain = 0.0;
    if (fromTree && rowNumber(m_xmltree, "Gain", &gain))
        return gain;
    getDouble(m_camera.load(), ParameterIdImageCaptureGain, &gain);
    // The value that came with a frame replaces the one just queried, as it is the gain that
    // picture was taken with.
    if (m_wrap && m_wrap->LastFrameKnown())
        gain = m_wrap->m_gain;
    return gain;
}

// Sends an exposure given in seconds as whole microseconds. Where the value comes from depends on
// the row: with one, its text decides; without one, the clamped argument does.
bool CCamOpt::SetExposure(double seconds, CParamItem* row, bool fromHost)
{
    void* camera = m_camera.load();
    int32_t current = 0;
    // Serves as a probe: a camera that can't report its exposure is left unchanged. The value read
    // is not used further.
    if (!getInt(camera, ParameterIdImageCaptureExposureTimeUsec, &current))
        return KitLog(false, "CCamOpt::SetExposure failed\n");
    const ExposureLimits limits = exposureLimits(camera, m_wrap);
    seconds = seconds < limits.minimumS() ? limits.minimumS() : std::min(seconds, limits.maximumS());
    if (row) {
        // C2 B5 is the micro sign in UTF-8. The letter s after it is no hex digit, so it ends the
        // escape and needs no split string.
        limitRow(row, limits.maximumS(), limits.minimumS(),
                 kitFormat("Exposure adjustment[%d \xC2\xB5s, %0.2f s]", limits.minimumUs, limits.maximumS()));
        // Read after limitRow, so the text is taken with the new limits already on the row.
        seconds = kitAtof(m_xmltree.ItemValueText(row));
    }
    const bool ok = setInt(camera, ParameterIdImageCaptureExposureTimeUsec, toMicroseconds(limits, seconds));
    if (fromHost)
        hostTakesOver(camera, m_exposureControlMode, m_xmltree, "Exp. time", seconds);
    return ok;
}

// Prefers the row, then the last frame, then the camera, and answers in seconds.
double CCamOpt::GetExposure(bool fromTree)
{
    double seconds = 0.0;
    if (fromTree && rowNumber(m_xmltree, "Exp. time", &seconds))
        return seconds;
    void* camera = m_camera.load();
    int32_t microseconds = 0;
    if (m_wrap && m_wrap->LastFrameKnown())
        microseconds = m_wrap->m_exposureUs;
    else
        getInt(camera, ParameterIdImageCaptureExposureTimeUsec, &microseconds);
    // The cap also applies to reading: in live view a reported 3000000 µs comes back as 2.0 s.
    const ExposureLimits limits = exposureLimits(camera, m_wrap);
    return toSeconds(limits, std::min(microseconds, limits.maximumUs));
}

// The gamma goes to the camera as given, without a range check. The row follows the request, and
// the result tells whether the camera took it.
bool CCamOpt::SetGamma(double gamma, bool updateRow)
{
    const bool ok = setDouble(m_camera.load(), ParameterIdImageProcessingGammaCorrection, gamma);
    if (updateRow)
        showValue(m_xmltree, m_xmltree.ItemOf("Sensor", "Gamma"), gamma);
    return ok;
}

double CCamOpt::GetGamma(bool fromTree)
{
    double gamma = 0.0;
    if (fromTree && rowNumber(m_xmltree, "Gamma", &gamma))
        return gamma;
    // Once a frame has been read its gamma wins, and the camera isn't asked.
    if (m_wrap && m_wrap->LastFrameKnown())
        return m_wrap->m_gamma;
    if (!getDouble(m_camera.load(), ParameterIdImageProcessingGammaCorrection, &gamma))
        KitLog(false, "CCamOpt::GetGamma failed\n");
    return gamma;
}

// Shared path of the four percent setters; `which` must be a value of the Percent enum. The
// percent is turned into the parameter's unit, sent, and then shown in the row as a whole number.
void CCamOpt::applyPercent(int which, int percent, bool updateRow)
{
    const PercentSetting& s = kPercent[which];
    void* camera = m_camera.load();
    // Final for a setting marked hundredth, where 50 becomes 0.5; the others get their value from
    // percentOfRange.
    double value = percent * 0.01;
    if (!s.hundredth) {
        double current = 0.0;
        // A null readFailure skips the read altogether, not just the log line. The value read is
        // used for nothing else.
        if (s.readFailure && !getDouble(camera, s.id, &current))
            KitLog(false, "%s", s.readFailure);
        percentOfRange(camera, s.id, percent, &value);
    }
    if (!setDouble(camera, s.id, value) && s.setFailure)
        KitLog(false, "%s", s.setFailure);
    if (!updateRow)
        return;
    // The row takes the percent, not the converted value, so rowPercent gets back the same number
    // that was passed in.
    if (CParamItem* row = m_xmltree.ItemOf("Sensor", s.row)) {
        m_xmltree.ApplyValueText(row, kitFormat("%d", percent).c_str());
        if (s.store)
            m_xmltree.StoreItemValue(row);
    }
    m_xmltree.RedrawWindow(nullptr, nullptr, kRedrawNow);
}

void CCamOpt::SetSaturation(int percent, bool updateRow) { applyPercent(kSaturation, percent, updateRow); }
void CCamOpt::SetContrast(int percent, bool updateRow) { applyPercent(kContrast, percent, updateRow); }
void CCamOpt::SetOcularView(int percent, bool updateRow) { applyPercent(kOcularView, percent, updateRow); }
void CCamOpt::SetBlackPoint(int percent, bool updateRow) { applyPercent(kBlackPoint, percent, updateRow); }

// A missing row and a row showing 0 both answer 0, and so does text that doesn't start with a
// number.
int CCamOpt::rowPercent(const char* name)
{
    CParamItem* row = m_xmltree.ItemOf("Sensor", name);
    return row ? atoi(m_xmltree.ItemValueText(row)) : 0;
}

// These getters read the rows, not the camera, so a value set with updateRow false doesn't show up
// in them.
int CCamOpt::GetSaturation() { return rowPercent("Saturation"); }
int CCamOpt::GetContrast() { return rowPercent("Contrast"); }
int CCamOpt::GetOcularView() { return rowPercent("Ocular View"); }
int CCamOpt::GetBlackPoint() { return rowPercent("Black Point"); }

// Changes one of three channels. With limits 1 and 3, 50 percent becomes 1 + 2 x 0.01 x 50 = 2.
// The percent itself is not clamped.
bool CCamOpt::SetColorBalance(double percent, int channel)
{
    void* camera = m_camera.load();
    if (channel < 0 || channel > 2 || !has(camera, ParameterIdImageProcessingColorBalance))
        return false;
    double minimum = 0.0, maximum = 0.0;
    if (!getDouble(camera, ParameterIdImageProcessingColorBalance, &minimum, 1, kQueryMin) ||
        !getDouble(camera, ParameterIdImageProcessingColorBalance, &maximum, 1, kQueryMax))
        return false;
    // The parameter is written as a whole array, so the two other channels are read first and sent
    // back unchanged. The comma expression puts the new value in between, and runs only when the
    // read succeeded.
    double values[3] = {};
    if (!getDouble(camera, ParameterIdImageProcessingColorBalance, values, 3, kQueryCurrent) ||
        (values[channel] = minimum + (maximum - minimum) * 0.01 * percent,
         Vexcam_SetDoubleParameterArray(camera, ParameterIdImageProcessingColorBalance, values, 3) < 0))
        return KitLog(false, "CCamOpt::OnTreeItemChanged failed set ParameterIdImageProcessingColorBalance\n");
    return true;
}

// Builds the choices of a trigger row from the values the camera reports and selects the stored
// one. Without a camera the list stays untouched.
bool CCamOpt::fillTriggerList(uint32_t parameter, std::string& list, const char* name, const char* const* texts,
                              int textCount)
{
    void* camera = m_camera.load();
    if (!camera)
        return false;
    list = "Disable";
    std::vector<int32_t> values;
    int32_t count = 0;
    // The first call passes no array and gets the number of values; the second fills an array of
    // that size.
    const bool obtained =
        Vexcam_GetParameterSpec(camera, parameter, nullptr, nullptr, nullptr, nullptr, &count, nullptr) >= 0;
    if (obtained && count > 0) {
        values.resize(size_t(count));
        if (Vexcam_GetParameterSpec(camera, parameter, nullptr, nullptr, nullptr, values.data(), &count, nullptr) < 0)
            values.clear();
        else
            values.resize(size_t(std::max<int32_t>(0, std::min<int32_t>(count, int32_t(values.size())))));
    }
    const int stored = m_xmltree.IntValueOf("Trigger", name);
    // Values start at 1 and texts at 0. Each text brings its own leading comma, so it can be
    // appended straight after "Disable"; a value outside 1 to textCount adds nothing.
    for (int32_t value : values)
        if (value >= 1 && value <= textCount)
            list += texts[value - 1];
    auto* row = dynamic_cast<CParamItemCombo*>(m_xmltree.ItemOf("Sensor/Trigger", name));
    if (row) {
        row->SetTextList(list.c_str(), ",");
        // The first entry is the fallback when the stored value isn't among those reported.
        row->SetValue(0);
        if (obtained)
            for (size_t i = 0; i < values.size(); ++i)
                if (values[i] == stored) {
                    // The index counts camera values. For an input reporting 0, 1 and 3 the list
                    // is Disable, Level High, Edge Rising, and a stored 3 selects index 2, Edge
                    // Rising.
                    row->SetValue(intptr_t(i));
                    break;
                }
    }
    return true;
}

bool CCamOpt::FillTriggerInputList(uint32_t parameter, std::string& list, const char* name)
{
    // The position is the meaning: camera value 1 takes the first text, value 5 the last. The
    // count passed on must match the array.
    static const char* const texts[] = {",Level High", ",Level Low", ",Edge Rising", ",Edge Falling", ",Edge Either"};
    return fillTriggerList(parameter, list, name, texts, 5);
}

bool CCamOpt::FillTriggerOutputList(uint32_t parameter, std::string& list, const char* name)
{
    static const char* const texts[] = {",Set High", ",Set Low", ",Toggle"};
    return fillTriggerList(parameter, list, name, texts, 3);
}

// Compares the camera's current values with those last shown and touches a row only when the
// difference is large enough, so small fluctuations cause no rewriting of the option file.
bool CCamOpt::UpdateFromCamera(bool storeAll)
{
    void* camera = m_camera.load();
    const bool live = m_wrap && m_wrap->LastFrameKnown();
    bool changed = false;
    // A row that exists takes the value and keeps it in the option file.
    auto showStored = [&](const char* group, const char* name, double value) {
        if (CParamItem* row = m_xmltree.ItemOf(group, name)) {
            showValue(m_xmltree, row, value);
            m_xmltree.StoreItemValue(row);
        }
    };

    double gamma = 0.0;
    if (live)
        gamma = m_wrap->m_gamma;
    else if (!getDouble(camera, ParameterIdImageProcessingGammaCorrection, &gamma))
        KitLog(false, "CCamOpt::GetGamma failed\n");
    // The reference moves only when a value is shown, so slow drift adds up: from 1.0, 1.0005 is
    // passed over and 1.002 is shown.
    if (std::fabs(double(float(gamma)) - m_shownGamma) > 0.001) {
        showStored("Sensor", "Gamma", float(gamma));
        m_shownGamma = float(gamma);
        changed = true;
    }

    const double exposure = float(GetExposure(false));
    // The step is in seconds: 0.020 to 0.025 is passed over, 0.020 to 0.040 is shown and stored.
    if (std::fabs(exposure - m_shownExposure) > 0.01) {
        showStored("Sensor", "Exp. time", exposure);
        m_shownExposure = exposure;
        changed = true;
    }

    const double gain = GetGain(false);
    if (std::fabs(gain - m_shownGain) > 0.005) {
        showStored("Sensor", "Gain", gain);
        m_shownGain = gain;
        changed = true;
    }

    // The read refills m_whiteBalance, the array WhiteBalance() sends back whole when one channel
    // is changed by hand.
    if (m_wrap && m_wrap->Bits() == 24 &&
        getDouble(camera, ParameterIdImageProcessingWhiteBalance, m_whiteBalance, 3, kQueryCurrent)) {
        const char* const rows[] = {"BalanceBlue", "BalanceGreen", "BalanceRed"};
        for (int channel = 2; channel >= 0; --channel) {
            const double value = float(m_whiteBalance[channel]);
            CParamItem* row = m_xmltree.ItemOf("WhiteBalance", rows[channel]);
            // Compared exactly, with no tolerance. A missing row leaves the remembered value
            // alone, so the channel is shown once its row exists.
            if (value != m_shownWhiteBalance[channel] && row) {
                showValue(m_xmltree, row, value);
                m_shownWhiteBalance[channel] = value;
                changed = true;
            }
        }
    }

    // Balance values shown above reach the option file here, as the loop above doesn't store them.
    // Rows are written whether or not they changed.
    if (storeAll) {
        const char* const sensorRows[] = {"Exp. time", "Gain", "Saturation", "Contrast", "Gamma", "Black Point"};
        for (const char* name : sensorRows)
            if (CParamItem* row = m_xmltree.ItemOf("Sensor", name))
                m_xmltree.StoreItemValue(row);
        for (const char* name : {"BalanceRed", "BalanceGreen", "BalanceBlue"})
            if (CParamItem* row = m_xmltree.ItemOf("WhiteBalance", name))
                m_xmltree.StoreItemValue(row);
        m_xmltree.SetIntValue("Sensor", "ExposureMode", m_exposureControlMode, true);
    }
    // One repaint covers all the changes of this pass.
    if (changed)
        m_xmltree.RedrawWindow(nullptr, nullptr, kRedrawNow);
    return true;
}
