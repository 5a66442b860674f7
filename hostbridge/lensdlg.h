#pragma once

// The bridge's preview window: the newest frame either magnified (a zoom rectangle of the frame
// at the frame's own pixel size, with a navigator thumbnail) or fitted into the window, with a
// magnifier, colour read-out, histograms and cross-hairs over it; controls in the status bar.
#include "buffereddc.h"
#include "captionbar.h"
#include "mfcslider.h"
#include "mfcstatusbar.h"
#include "windowutil.h"

#include <string>

// The frame (fw x fh) scaled into the client rectangle with its aspect ratio kept, centred.
RECT FitRect(const RECT& client, int fw, int fh);
// 255 bands from one colour to the other, top to bottom (vertical) or left to right; the part of
// the bands inside `skip`, when given, is left as it is (a picture covers it next).
void GradientFill(HDC dc, const RECT& rect, COLORREF from, COLORREF to, bool vertical, const RECT* skip = nullptr);

class CLensDlg : public CDialog
{
public:
    enum { IDD = 206 };
    enum : UINT { kFitButton = 1151, kStyleList = 1071, kZoomSlider = 1371 };
    static constexpr UINT_PTR kLayoutTimer = 111;
    static constexpr int kStatusHeight = 28;
    static constexpr int kLensBox = 180;
    // Right clicks show the colour panel this long while the magnifier is off.
    static constexpr DWORD kColourPanelMs = 8000;
    // Mouse and joystick tracking at most this often, across all previews.
    static constexpr DWORD kTrackIntervalMs = 33;
    static constexpr int kViewStyles = 7;

    struct ChannelPlot
    {
        double bins[256];
        double maximum;
        double y;
        double scale;
        POINT last;
    };

    CLensDlg();
    ~CLensDlg() override;

    // Loads the settings, creates the modeless window under the desktop and places it.
    BOOL Create(UINT templateId, CWnd* owner) override;
    void SetFrameGeometry(int width, int height, int left, int top, int right, int bottom, int centreX, int centreY,
                          double scale);
    // Null reuses the last source.
    void UpdateFromSource(HDC source);
    // flags: the key flags of WM_MOUSEMOVE, -1 joystick pan (point is a step), -2 joystick zoom.
    void TrackPoint(POINT point, int flags);
    void OnFitToggle();
    void SetFitMode(bool fit);
    void SetCameraName(LPCSTR text) { m_strCameraName = text ? text : ""; }
    void Relayout();
    void SaveSettings();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Read by the owner and by tests.
    const RECT& FrameRect() const { return m_rcFrame; }
    const RECT& ZoomRect() const { return m_rcZoom; }
    const RECT& NavigatorRect() const { return m_rcNavigator; }
    const RECT& ViewRect() const { return m_rcView; }
    const RECT& PictureRect() const { return m_rcClient; }
    const RECT& FitRectangle() const { return m_rcFit; }
    POINT Centre() const { return m_ptCentre; }
    POINT InZoom() const { return m_ptInZoom; }
    int Zoom() const { return m_nZoom; }
    int ViewStyle() const { return m_nViewStyle; }
    bool FitWindow() const { return m_bFitWindow != 0; }
    bool FullScreen() const { return m_bFullScreen != 0; }
    const ChannelPlot& Channel(int k) const { return m_plot[k]; }
    const std::string& ColourName() const { return m_strColourName; }
    const std::string& CameraName() const { return m_strCameraName; }
    CCJStatusBar* StatusBar() const { return m_pStatusBar; }
    CSliderCtrl& Slider() { return m_slider; }
    CComboBox& StyleList() { return m_styleList; }
    CButton& FitButton() { return m_fitButton; }
    CCaptionBar& SizeLabel() { return m_sizeLabel; }
    // The magnifier box's top-left corner for the mouse position (it stays inside the picture).
    POINT LensBoxOrigin() const;
    int Red() const { return m_nRed; }
    int Green() const { return m_nGreen; }
    int Blue() const { return m_nBlue; }
    int Brightness() const { return m_nBright; }

    // Set directly by the owner.
    BYTE m_bMagnifier = 0;
    BYTE m_nLensShape = 0;
    BYTE m_bDebug = 0;
    // Frame position under the cursor, clamped to the frame.
    POINT m_ptImage{};
    DWORD m_dwRightClickTick = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override;
    int OnCreate(CREATESTRUCTA* create) override;
    void OnDestroy() override;
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual void OnPaint();

private:
    // Window handlers.
    void onSize(int cx, int cy);
    BOOL onEraseBackground();
    void onMinMaxInfo(LPARAM info);
    void onWheel(int delta);
    void onLeftDown(POINT point);
    void onLeftUp(POINT point);
    void onRightDown();
    void onDoubleClick();
    void onMiddleDown();
    void onTimer(UINT_PTR id);
    void raiseOwner();
    void cleanUp();
    int styleBit() const;
    void computeHistograms(const DIBSECTION& section, int cx, int cy);
    void smoothHistograms();

    // Painting.
    void SampleColour(HDC dc, int x, int y);
    void DrawLensOverlay(HDC dc);
    void DrawNavigator(HDC dc);
    void DrawColourPanel(HDC dc, int x, int y);
    void DrawDebugPanel(HDC dc, int x, int y);
    void DrawNamePanel(HDC dc, int x, int y);
    void DrawPlots(HDC dc, const RECT& rect, int style);
    // Copies the 180-wide picture area at (x, y) into surface A and returns its DC, set for white
    // text (on black when opaque).
    HDC panelSurface(HDC dc, int x, int y, int height, int backgroundMode);

    CBufferedDC m_surfaceA;
    CBufferedDC m_surfaceB;
    CBufferedDC m_lens;
    CBufferedDC m_navigator;
    CBufferedDC m_paintSurface;
    CCJStatusBar* m_pStatusBar = nullptr;
    CWindowUtil m_util;
    CButton m_fitButton;
    CCaptionBar m_sizeLabel;
    CComboBox m_styleList;
    CSliderCtrl m_slider;
    ChannelPlot m_plot[4];
    CFont m_font[4];

    RECT m_rcFrame{};
    RECT m_rcZoom{};
    RECT m_rcNavigator{};
    RECT m_rcView{};
    RECT m_rcClient{};
    RECT m_rcFit{};
    POINT m_ptCentre{};
    POINT m_ptMouse{};
    POINT m_ptInZoom{};
    POINT m_ptLastDrag{};
    SIZE m_szPan{};
    float m_fZoomW = 0.0f;
    float m_fZoomH = 0.0f;
    double m_dScale = 1.0;
    HDC m_hSource = nullptr;

    int m_nZoom = 100;
    int m_nViewStyle = 0;
    BYTE m_bFitWindow = 1;
    BYTE m_bFullScreen = 0;
    BYTE m_bNavDrag = 0;
    BYTE m_bImageDrag = 0;
    int m_nRed = 0;
    int m_nGreen = 0;
    int m_nBlue = 0;
    int m_nBright = 0;
    std::string m_strColourName;
    std::string m_strCameraName;
    HWND m_hOwner = nullptr;
};
