#pragma once

// The bridge's camera options window: a modeless dialog the wrapper thread creates once and keeps
// while it runs. It owns the camera handle, shows every camera setting as a row of its parameter
// tree, and offers a menu, a toolbar, a status bar, the preview window and the game pad. The
// camera work behind the rows, formats, shading, automatic setup and option files lives in
// operations declared here and defined in files of their own.
#include "afxwin.h"
#include "captionbar.h"
#include "joypadinput.h"
#include "lensdlg.h"
#include "xmlparamtree.h"

#include <atomic>
#include <cstdint>
#include <string>

class CHostBridgeWrap;

class CCamOpt : public CDialog
{
public:
    enum { IDD = 6002 };
    enum : UINT {
        kTreeId = 1101,
        kTabsId = 1040,
        kToolBarId = 6014,
        kMenuId = 6005,
        kAboutId = 6047,
    };
    // Command ids of menu 6005 and toolbar 6014.
    enum : UINT {
        ID_FILE_LOAD = 32773,
        ID_FILE_SAVE = 57603,
        ID_FILE_SAVEAS = 32772,
        ID_SAVE_IMAGE_AS = 32797,
        ID_EXIT = 32790,
        ID_SET_DEFAULTS = 32776,
        ID_GET_DEFAULTS = 32777,
        ID_START_STOP = 32783,
        ID_CAPTURE = 32795,
        ID_GREY_BALANCE = 32803,
        ID_GRAY_COLOR = 32787,
        ID_SHOW_PREVIEW = 32794,
        ID_MAGNIFIER = 32805,
        ID_ABOUT = 32807,
    };
    // Timers; 118, 133 and 135 are periodic, the others kill themselves before they act.
    enum : UINT_PTR {
        kPickTimer = 116,
        kSetupTimer = 117,
        kLiveTimer = 118,
        kApplyAllTimer = 119,
        kBalanceTimer = 129,
        kExposureModeTimer = 130,
        kResetCheckTimer = 131,
        kPendingFileTimer = 132,
        kStatusTimer = 133,
        kPreviewTimer = 135,
    };
    static constexpr UINT kWaitCursor = 32514;
    // Posted by the wrapper's Start and Stop, which may run in a host's thread.
    static constexpr UINT kLiveStateMessage = WM_USER + 120;
    // Sent by the wrapper's ComInfo from a host's thread: the command runs here, on the wrapper thread.
    static constexpr UINT kComInfoMessage = WM_USER + 121;
    // Posted by OnDeviceEvent, which runs in the SDK's camera-list thread; owns a std::string.
    static constexpr UINT kDeviceEventMessage = WM_USER + 122;

    // One image mode of the camera.
    struct FormatEntry
    {
        int captureKind;
        char text[128];
        int modeIndex;
        int listPosition;
        int scan;
        int bits[2];
        int acqMode;
        int width;
        int height;
    };

    CCamOpt(CWnd* parent, CHostBridgeWrap* wrap, const std::string& settingsPath);
    ~CCamOpt() override;

    // What the wrapper uses.
    void* Camera() const { return m_camera; }
    void OnDeviceEvent(const char* guid);
    // The live button follows the capture thread's state (from any thread).
    void SetLiveButton(bool running);
    bool LiveButtonRunning() const { return m_liveRunning; }
    bool Visible() const { return IsWindowVisible() != 0; }

    // Live view through the wrapper, with the timers that follow it.
    bool StartLive(bool resetCounter);
    void StopLive();
    void StartUiCam();
    void StopUiCam();
    void HidePreview();
    // Starts timer 117, which runs the automatic setup.
    void RequestAutomaticSetup();
    void SetToolState(int image, UINT menuId, UINT firstIcon, UINT secondIcon, bool firstFlag);

    // Camera operations the window calls (rows, formats, shading, setup, files).
    bool Load(const std::string& path);
    void FindCameras();
    bool SetAllParams();
    bool ChangeRes(int index, int format);
    LRESULT OnTreeItemChanged(NMHDR* notification);
    bool UpdateFromCamera(bool storeAll);
    void OnFileSave();
    void OnFileSaveas();
    void OnFileLoad();
    void OnSaveImageAs();
    void OnCameraCapture();
    void SetGrayMode(bool grey);
    bool SaveImage(const std::string& path);
    void OnGreyPick();
    void ApplyGreyPick();
    void EndGreyPick();
    bool AutomaticSetup();
    bool UpdateExposureMode(int mode);
    bool WhiteBalanceMode(int position);
    void LoadPendingFile();

    // Rows and their camera settings.
    static BOOL ApplyItem(CParamTree* tree, CParamItem* item, void* dialog);
    bool SetGain(double gain, CParamItem* row = nullptr, bool fromHost = true);
    double GetGain(bool fromTree = false);
    bool SetExposure(double seconds, CParamItem* row = nullptr, bool fromHost = true);
    double GetExposure(bool fromTree = false);
    bool SetGamma(double gamma, bool updateRow);
    double GetGamma(bool fromTree = false);
    void SetSaturation(int percent, bool updateRow);
    void SetContrast(int percent, bool updateRow);
    void SetBlackPoint(int percent, bool updateRow);
    void SetOcularView(int percent, bool updateRow);
    int GetSaturation();
    int GetContrast();
    int GetBlackPoint();
    int GetOcularView();
    bool SetColorBalance(double percent, int channel);
    bool FillTriggerInputList(uint32_t parameter, std::string& list, const char* name);
    bool FillTriggerOutputList(uint32_t parameter, std::string& list, const char* name);

    // Image formats, single capture and saving.
    void ListImageModes();
    int BuildFormatLists();
    int FindFormat(int width, int height, int scanClass, bool live) const;
    int FormatIndexOf(int position, bool live) const;
    const std::string& FormatList(bool live) const { return live ? m_liveList : m_captureList; }
    const char* ActiveFormatString(bool live);
    bool SetLiveString(const char* text);
    bool SetScanString(const char* text);
    int SetBitdepth(int format);
    bool MemoryTest(int width, int height, int bits);
    void FindRoi(int32_t region[4]);
    void SetFastCapture(bool on);
    void SetMinimizeGain(bool on);
    bool GetFastCapture();
    bool GetMinimizeGain();
    const FormatEntry& Format(int index) const { return m_formats[index]; }
    const std::string& RoiList() const { return m_roiList; }
    int LiveFormatIndex() const { return m_liveFormat; }
    int CaptureFormatIndex() const { return m_captureFormat; }
    // The progress window of a running single capture, or null.
    HWND CaptureProgressWindow() const { return m_captureProgress; }

    // Shading references, white balance and the grey-balance pick. ShadingRow handles the rows
    // "WhiteMode", "BlackMode" and the shading commands; false when the row is none of them.
    bool ShadingRow(CParamItem* item, bool selected);
    bool CreateShading(int kind);
    bool LoadReference(const std::string& path, int reference);
    bool SaveReference(const std::string& path, int reference);
    bool WhiteBalance(double value, CParamItem* row, int channel);
    bool OnceWhiteBalance();

    // Automatic setup and exposure control.
    bool OneShotExpouser();
    bool ApplyIntensity(int percent);
    bool SetIntensity(int percent);
    int GetIntensity();

    // Option files and camera selection.
    bool SelCam(CParamItem* row);
    bool SelectCam(const char* guid);
    std::string CameraNameOfGuid(const std::string& guid);
    std::string GetCameraName();
    std::string GetActiveGuid();
    void SetActiveGuid(const std::string& guid);
    int IndexOfGuid(const std::string& guid);

    // Read by tests and the demo.
    CXmlParamTree& Tree() { return m_xmltree; }
    CLensDlg& Preview() { return m_lens; }
    CCJStatusBar* StatusBar() const { return m_pStatusBar; }
    CToolBar& ToolBar() { return m_toolBar; }
    CCaptionBar& CaptionBar() { return m_captionBar; }
    BCMenu& Menu() { return m_menu; }
    CInfoTip& InfoTip() { return m_infoTip; }
    CJoyPadInput& JoyPad() { return m_joyPad; }
    const std::string& SettingsPath() const { return m_settingsPath; }
    unsigned CameraCount() const { return m_cameraCount; }
    bool PreviewWanted() const { return m_previewWanted != 0; }
    bool Modified() const { return m_modified != 0; }
    void SetModified(bool modified) { m_modified = modified; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnInitDialog() override;
    // Enter never closes the window.
    void OnOK() override {}
    int OnCreate(CREATESTRUCTA* create) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    static int OnJoystick(BYTE* buffer, UINT size, void* context, CJoyPadInput* reader);
    static void joystickCallback(BYTE* buffer, UINT size, void* context, CJoyPadInput* reader);
    void onSize(int cx, int cy);
    void onMinMaxInfo(MINMAXINFO* info);
    bool onSysCommand(WPARAM command);
    void onTimer(UINT_PTR id);
    void refreshTree();
    void onShowWindow(bool shown);
    void onActivate();
    void onMenuSelect(UINT item, UINT flags, HMENU menu);
    LRESULT onNotify(NMHDR* header);
    void onClose();
    void Delete();
    void togglePreview();
    void toggleMagnifier();
    void showAbout();
    void setButtonEnabled(UINT id, bool enabled);
    void redrawAll();
    void joystick(CJoyPadInput* reader);
    // Shading, setup and file helpers.
    void deviceEvent(const std::string& guid);
    bool shadingMode(CParamItem* item, bool white, bool selected);
    bool shadingCommand(const std::string& caption, CParamItem* item);
    bool runJob(const char* caption, bool setup, int32_t record[5]);
    // "<folder of optionFile><camera name><suffix>", the name made safe for a path.
    std::string cameraFilePath(const std::string& optionFile, const std::string& suffix) const;
    void showSettingsPath();
    LRESULT onFormatItem(CParamItem* item, const CString& caption, bool selected);
    bool applySimpleRow(CParamItem* item, const CString& caption);
    bool fillTriggerList(uint32_t parameter, std::string& list, const char* name, const char* const* texts,
                         int textCount);
    void applyPercent(int which, int percent, bool updateRow);
    int rowPercent(const char* name);
    bool addFormat(int index, bool live, int& count, int& extremeWidth, int& defaultPosition);
    bool setFormatString(const char* text, bool live);
    void setDeviceFlag(const char* name, BYTE& flag, bool on);
    bool deviceFlag(const char* name, BYTE& flag);
    int selectedPosition(const char* group, const char* name);

    CJoyPadInput m_joyPad;
    CLensDlg m_lens;
    CXmlParamTree m_xmltree;
    CHostBridgeWrap* m_wrap;
    CCJStatusBar* m_pStatusBar = nullptr;
    CToolBar m_toolBar;
    CCaptionBar m_captionBar;
    CFont m_dialogFont;
    BCMenu m_menu;
    std::string m_settingsPath;
    std::string m_pendingFile;
    std::string m_captureList;
    std::string m_liveList;
    std::string m_roiList;
    std::string m_cameraName;
    std::string m_triggerInputList;
    std::string m_unusedList;
    std::string m_triggerOutputList[3];
    std::string m_resetCaption;
    std::string m_resetGroup;
    BYTE m_init = 0;
    int m_exposureControlMode = 0;
    int m_whiteBalanceMode = 1;
    std::atomic<void*> m_camera{nullptr};
    char m_guids[16][128] = {};
    FormatEntry m_formats[16] = {};
    CInfoTip m_infoTip;
    HCURSOR m_cursor = nullptr;
    int m_lastPreviewPicture = -1;
    unsigned m_cameraCount = 15;
    int m_whiteShadingMode = 0;
    int m_blackShadingMode = 0;
    int m_captureFormat = 0;
    int m_liveFormat = 0;
    int m_defaultLivePosition = 0;
    BYTE m_previewWanted = 0;
    BYTE m_fastCapture = 0;
    BYTE m_pickMode = 0;
    BYTE m_minimizeGain = 0;
    BYTE m_modified = 0;
    BYTE m_setupPending = 0;
    double m_shownGain = 1.0;
    double m_shownGamma = 0.45;
    double m_shownExposure = 1.0;
    double m_whiteBalance[3] = {0.0, 0.0, 0.0};
    double m_whiteBalanceMin = 1.0;
    double m_whiteBalanceMax = 1.0;
    double m_shownWhiteBalance[3] = {1.0, 1.0, 1.0};
    std::string m_activeFormat;
    std::atomic<HWND> m_captureProgress{nullptr};

    // The live button's state as the capture thread last reported it.
    std::atomic<bool> m_liveRunning{false};
    // Joystick: one toggle per action word, and the last axis values.
    bool m_joyToggle[6] = {true, true, true, true, true, true};
    bool m_joyFirst = true;
    int m_joyX1 = 0, m_joyY1 = 0, m_joyX2 = 0, m_joyY2 = 0;
};
