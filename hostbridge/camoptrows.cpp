// The options window's row handler: every committed change of a row, and every row during
// SetAllParams, reaches the camera here by the row's caption.
#include "camopt.h"
#include "camoptsdk.h"

#include "hostbridgewrap.h"
#include "kitclocale.h"
#include "kitlog.h"
#include "paramrows.h"

#include <cstdlib>
#include <cstring>

using namespace camopt;

namespace {

// Rows that only pass their value to one parameter.
enum class Send { Int, Flag, ScaledInt, ScaledFloat };
struct SimpleRow
{
    const char* caption;
    uint32_t id;
    Send send;
    double scale;
    const char* failure;
};

const SimpleRow kSimpleRows[] = {
    {"Space", ParameterIdImageProcessingColorSpace, Send::Flag, 1.0,
     "CCamOpt::OnTreeItemChanged failed set ParameterIdImageProcessingColorSpace\n"},
    {"Sharpness", ParameterIdImageProcessingSharpness, Send::ScaledFloat, 0.01,
     "CCamOpt::OnTreeItemChanged failed set ParameterIdImageProcessingSharpness\n"},
    {"Black Point", ParameterIdImageProcessingBlackBalance, Send::ScaledInt, 0.01,
     "CCamOpt::OnTreeItemChanged failed set ParameterIdImageProcessingBlackBalance\n"},
    {"KeepBrightness", ParameterIdImageProcessingColorBalKeepBrightness, Send::Int, 1.0,
     "CCamOpt::OnTreeItemChanged failed set ParameterIdImageProcessingColorBalKeepBrightness\n"},
    {"Enable", ParameterIdImageProcessingHighDynamicRange, Send::Int, 1.0,
     "CCamOpt::OnTreeItemChanged failed set ParameterIdImageProcessingHighDynamicRange\n"},
    {"Weight", ParameterIdImageProcessingHdrWeight, Send::ScaledFloat, 0.02,
     "CCamOpt::OnTreeItemChanged failed set ParameterIdImageProcessingHdrWeight\n"},
    {"HdrGamma", ParameterIdImageProcessingHdrColorGamma, Send::ScaledFloat, 0.02,
     "CCamOpt::OnTreeItemChanged failed set ParameterIdImageProcessingHdrColorGamma\n"},
    {"FieldSize", ParameterIdImageProcessingHdrSmoothFieldSize, Send::Int, 1.0,
     "CCamOpt::OnTreeItemChanged failed set ParameterIdImageProcessingHdrSmoothFieldSize\n"},
    {"InputMode", ParameterIdImageCaptureTriggerInputMode, Send::Int, 1.0,
     "CCamOpt::OnTreeItemChanged failed set ParameterIdImageCaptureTriggerInputMode\n"},
    {"OutputModeT1", ParameterIdImageCaptureTriggerOutputModeT1, Send::Int, 1.0,
     "CCamOpt::OnTreeItemChanged failed set ParameterIdImageCaptureTriggerOutputModeT1\n"},
    {"OutputModeT2", ParameterIdImageCaptureTriggerOutputModeT2, Send::Int, 1.0,
     "CCamOpt::OnTreeItemChanged failed set ParameterIdImageCaptureTriggerOutputModeT2\n"},
    {"OutputModeT3", ParameterIdImageCaptureTriggerOutputModeT3, Send::Int, 1.0,
     "CCamOpt::OnTreeItemChanged failed set ParameterIdImageCaptureTriggerOutputModeT3\n"},
    {"MaxBrightness", ParameterIdExposureControlBrightnessPercentage, Send::Int, 1.0,
     "CCamOpt::OnTreeItemChanged failed set ParameterIdExposureControlBrightnessPercentage)\n"},
    {"CtrlMode", ParameterIdImageProcessingContNoiseFilterCtrlMode, Send::Int, 1.0,
     "CCamOpt::OnTreeItemChanged ParameterIdImageProcessingContNoiseFilterCtrlMode\n"},
    {"Level", ParameterIdImageProcessingContNoiseFilterLevel, Send::Int, 1.0,
     "CCamOpt::OnTreeItemChanged ParameterIdImageProcessingContNoiseFilterLevel\n"},
    {"Quality", ParameterIdImageProcessingContNoiseFilterQuality, Send::Int, 1.0,
     "CCamOpt::OnTreeItemChanged ParameterIdImageProcessingContNoiseFilterQuality\n"},
};

const char* const kShadingCaptions[] = {"WhiteMode", "BlackMode", "Reset White", "Reset Black",  "SaveWhite",
                                        "LoadWhite", "White shading", "Black shading", "SaveBlack", "LoadBlack"};

bool isOneOf(const CString& caption, const char* const* list, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (caption == list[i])
            return true;
    return false;
}

} // namespace

// Whether the camera has the row's parameter; a row whose parameter is missing is unlisted.
static bool availableFor(void* camera, CParamItem* item, uint32_t id)
{
    if (has(camera, id))
        return true;
    item->SetUnlisted(1);
    return false;
}

// The value text of a row of any kind: list rows give their position, check boxes 0 or 1.
static CString textOf(CXmlParamTree& tree, CParamItem* item) { return tree.ItemValueText(item); }

bool CCamOpt::applySimpleRow(CParamItem* item, const CString& caption)
{
    const SimpleRow* row = nullptr;
    for (const SimpleRow& candidate : kSimpleRows)
        if (caption == candidate.caption)
            row = &candidate;
    if (!row)
        return false;
    void* camera = m_camera.load();
    if (!availableFor(camera, item, row->id))
        return true;
    const CString text = textOf(m_xmltree, item);
    const int number = atoi(text);
    if (row->id == ParameterIdImageProcessingContNoiseFilterCtrlMode)
        if (CParamItem* quality = m_xmltree.ItemOf("NoiseFilter", "Quality"))
            quality->SetUnlisted(number != 0);
    bool ok = false;
    switch (row->send) {
    case Send::Int:
        ok = setInt(camera, row->id, number);
        break;
    case Send::Flag:
        ok = setInt(camera, row->id, number != 0 ? 1 : 0);
        break;
    case Send::ScaledInt:
        ok = setDouble(camera, row->id, number * row->scale);
        break;
    case Send::ScaledFloat:
        ok = setDouble(camera, row->id, double(float(kitAtof(text))) * row->scale);
        break;
    }
    if (!ok)
        KitLog(false, "%s", row->failure);
    if (row->id == ParameterIdImageProcessingContNoiseFilterLevel && number == 0 &&
        Vexcam_Ioctl(camera, 0x400, nullptr, 0, nullptr, nullptr) < 0)
        KitLog(false, "CCamOpt::OnTreeItemChanged Vexcam_IoctlResetContNoiseFilter\n");
    return true;
}

LRESULT CCamOpt::OnTreeItemChanged(NMHDR* notification)
{
    LRESULT reply = 1;
    CParamItem* item = notification ? reinterpret_cast<ParamTreeNotify*>(notification)->item : nullptr;
    if (!item)
        return reply;
    const CString caption = item->Caption();
    const bool selected = item->Selected();
    void* camera = m_camera.load();

    if (item->Checked()) {
        m_resetCaption = caption.str();
        m_resetGroup = item->Parent() ? item->Parent()->Caption().str() : std::string();
        m_xmltree.ApplyValueText(item, m_xmltree.DefaultOf(m_resetGroup.c_str(), m_resetCaption.c_str()));
        SetTimer(kResetCheckTimer, 333);
        SetTimer(kExposureModeTimer, 0);
    }
    if (selected) {
        if (m_wrap && m_wrap->m_verbose)
            KitSpeak(0, "%s Selected", static_cast<LPCSTR>(caption));
        m_modified = m_xmltree.StoreItemValue(item);
    }

    const CString text = textOf(m_xmltree, item);
    const int number = atoi(text);
    const double real = kitAtof(text);
    const char* const balanceRows[] = {"BalanceBlue", "BalanceGreen", "BalanceRed"};
    const char* const colourRows[] = {"CBBlue", "CBGreen", "CBRed"};

    if (caption == "Ocular View") {
        if (availableFor(camera, item, ParameterIdImageProcessingColorSkew)) {
            item->SetUnlisted(0);
            SetOcularView(number, false);
        }
    } else if (caption == "Gamma") {
        if (availableFor(camera, item, ParameterIdImageProcessingGammaCorrection))
            SetGamma(real, false);
    } else if (caption == "Saturation") {
        if (availableFor(camera, item, ParameterIdImageProcessingSaturation)) {
            item->SetUnlisted(0);
            SetSaturation(number, false);
        }
    } else if (caption == "Contrast") {
        if (availableFor(camera, item, ParameterIdImageProcessingContrast))
            SetContrast(number, false);
    } else if (caption == "Black Pipette") {
        if (availableFor(camera, item, ParameterIdImageProcessingBlackBalance) && selected) {
            const COLORREF colour = COLORREF(item->Value());
            const int level = (2 * int(GetRValue(colour)) + int(GetBValue(colour))) / 3;
            if (!setDouble(camera, ParameterIdImageProcessingBlackBalance, level / 255.0))
                KitLog(false, "CCamOpt::OnTreeItemChanged failed set ParameterIdImageProcessingBlackBalance\n");
        }
    } else if (applySimpleRow(item, caption)) {
    } else if (caption == "CBRed" || caption == "CBGreen" || caption == "CBBlue") {
        for (int channel = 0; channel < 3; ++channel)
            if (caption == colourRows[channel])
                SetColorBalance(real, channel);
    } else if (caption == "Once White balance") {
        if (selected)
            OnceWhiteBalance();
    } else if (caption == "BalanceMode") {
        WhiteBalanceMode(number);
    } else if (caption == "BalanceRed" || caption == "BalanceGreen" || caption == "BalanceBlue") {
        for (int channel = 0; channel < 3; ++channel)
            if (caption == balanceRows[channel])
                WhiteBalance(real, item, channel);
    } else if (caption == "Debug") {
        const bool on = number != 0;
        if (m_wrap)
            m_wrap->m_verbose = on;
        m_lens.m_bDebug = on;
        if (selected) {
            StopLive();
            FindCameras();
            SetTimer(kApplyAllTimer, 0);
            StartLive(false);
        }
    } else if (caption == "Logging") {
        if (m_wrap)
            m_wrap->Loggin(number != 0);
    } else if (caption == "ExposureAlgo") {
        if (availableFor(camera, item, ParameterIdExposureControlMode) &&
            !setInt(camera, ParameterIdExposureControlAlgorithm, number != 0 ? 5 : 4))
            KitLog(false, "CCamOpt::OnTreeItemChanged failed Vexcam_SetIntParameter [%s] = %d\n",
                   static_cast<LPCSTR>(caption), 0);
    } else if (caption == "Automatic Setup") {
        if (selected)
            AutomaticSetup();
    } else if (caption == "One Shot Exp. time") {
        if (selected)
            OneShotExpouser();
    } else if (caption == "ExposureMode") {
        UpdateExposureMode(number);
    } else if (caption == "Intensity") {
        ApplyIntensity(number);
    } else if (caption == "Exp. time") {
        if (selected)
            SetTimer(kExposureModeTimer, 0);
        if (availableFor(camera, item, ParameterIdImageCaptureExposureTimeUsec))
            SetExposure(real, item, false);
    } else if (caption == "MaxAutoExposure") {
        if (availableFor(camera, item, ParameterIdExposureControlExposureLimits)) {
            int32_t minimum = 0, maximum = 0;
            getInt(camera, ParameterIdExposureControlExposureLimits, &minimum, 1, kQueryMin);
            getInt(camera, ParameterIdExposureControlExposureLimits, &maximum, 1, kQueryMax);
            if (auto* number = dynamic_cast<CParamItemNumber*>(item))
                number->SetLimits(float(maximum), float(minimum));
            const int32_t value = int32_t(real);
            if (!setInt(camera, ParameterIdExposureControlExposureLimits, value))
                KitLog(false, "CCamOpt::OnTreeItemChanged failed Vexcam_SetIntParameter [%s] = %d\n",
                       static_cast<LPCSTR>(caption), value);
        }
    } else if (caption == "Gain") {
        if (selected)
            SetTimer(kExposureModeTimer, 0);
        if (!SetGain(real, item, false))
            item->SetUnlisted(1);
    } else if (caption == "MaxAutoGain") {
        if (availableFor(camera, item, ParameterIdExposureControlGainLimits)) {
            double minimum = 0.0, maximum = 0.0;
            gainLimits(camera, ParameterIdExposureControlGainLimits, &minimum, &maximum,
                       "CCamOpt::CCamOpt::GetMinMaxGain failed Vexcam_EParamQueryMin\n",
                       "CCamOpt::CCamOpt::GetMinMaxGain failed Vexcam_EParamQueryMax\n");
            if (auto* number = dynamic_cast<CParamItemNumber*>(item))
                number->SetLimits(float(maximum), float(minimum));
            if (!setDouble(camera, ParameterIdExposureControlGainLimits, real))
                KitLog(false, "CCamOpt::OnTreeItemChanged failed Vexcam_SetIntParameter [%s] = %0.1f\n",
                       static_cast<LPCSTR>(caption), real);
        }
    } else if (isOneOf(caption, kShadingCaptions, std::size(kShadingCaptions))) {
        ShadingRow(item, selected);
    } else if (caption == "Gray Mode" || caption == "Live" || caption == "Capture shot" || caption == "Roi" ||
               caption == "Fast capture" || caption == "Minimize gain") {
        reply = onFormatItem(item, caption, selected);
    } else if (caption == "Camera") {
        if (selected)
            SetActiveGuid("");
        if (!SelCam(item))
            reply = -1;
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    item->SetSelected(false);
    return reply;
}

BOOL CCamOpt::ApplyItem(CParamTree*, CParamItem* item, void* dialog)
{
    ParamTreeNotify notification{};
    notification.item = item;
    return BOOL(static_cast<CCamOpt*>(dialog)->OnTreeItemChanged(&notification.hdr));
}

bool CCamOpt::SetAllParams()
{
    m_xmltree.EnableWindow(FALSE);
    if (m_cameraCount != 0) {
        m_xmltree.ForEachItem(m_xmltree.RootItem(), &CCamOpt::ApplyItem, this);
        m_modified = 0;
        m_xmltree.EnableWindow(TRUE);
    }
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    return true;
}
