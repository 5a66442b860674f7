#pragma once

// Measuring layer over a zoomed camera image: marker points set and dragged by the user, a
// cross-hair, distance and angle labels in calibrated units, a caption for a frame, and the
// calibration that turns pixels into lengths (from the points and a typed length, or from one
// stored in the profile). Positions are window positions plus 8 pixels per scroll unit.
#include "afxwin.h"
#include "gdi.h"

#include <vector>

struct MeasurePoint
{
    CString name;
    POINT position;
    BYTE selected;
    int index;
};

class CMeasureOverlay
{
public:
    enum LabelFlags { kLabels = 0x1, kOpaqueText = 0x4 };

    CMeasureOverlay() = default;
    virtual ~CMeasureOverlay() = default;

    // The drawing primitives: nothing here, the window utility draws them.
    virtual void DrawOutline(HDC, int, int, int, int) {}
    virtual void DrawLabel(HDC, const RECT&, int, int, LPCSTR) {}

    void SetPosition(int x, int y);
    void SetPrevious(int x, int y) { m_previous = POINT{x, y}; }
    POINT Position() const { return m_current; }
    POINT Previous() const { return m_previous; }
    void SetLabelFlags(int flags) { m_labelFlags = flags; }
    void SetMarkerColours(COLORREF selected, COLORREF normal);
    void SetLineColour(COLORREF colour) { m_lineColour = colour; }
    void SetScale(double scale) { m_scale = scale; }
    double Scale() const { return m_scale; }

    int PointCount() const { return int(m_points.size()); }
    MeasurePoint* PointAt(int index);
    MeasurePoint* FirstSelected();
    // Nothing when the first selected point lies closer than 10 pixels in both axes.
    void AddPoint(int x, int y);
    int TrackPoints(int x, int y, bool hitTest);
    void DeletePoints(bool all);
    void PointsBounds(RECT* bounds) const;
    double SegmentLength(int i) const;
    float SegmentAngle(int i) const;

    // Drawn with R2_NOTXORPEN: drawing it twice restores the picture.
    void DrawCrossHair(HDC dc, CWnd* window, int x, int y);
    void DrawMarker(HDC dc, int x, int y, bool selected);
    void DrawPoints(HDC dc, int offsetX, int offsetY);
    // Returns the frame's aspect ratio (at least 1), or -1 without a caption.
    double DrawFrameCaption(HDC dc, CWnd* window, RECT frame);
    void DrawTarget(HDC dc, const RECT& rect);

    // Asks for the length the points span; returns it (0 when none was given).
    int CalibrateFromPoints(CWnd* window, LPCSTR title, LPCSTR prompt);
    // Asks which stored calibration to use; returns its length (0 when none was chosen).
    int CalibrateFromProfile(LPCSTR title);

protected:
    POINT m_current{-1, -1};
    POINT m_previous{-1, -1};
    std::vector<MeasurePoint> m_points;
    double m_scale = 1.0;
    int m_labelFlags = kLabels;
    COLORREF m_normalColour = 0x0000B4;
    COLORREF m_selectedColour = 0x0000FF;
    COLORREF m_lineColour = 0x00FFFF;

private:
    void drawSegmentLabel(HDC dc, POINT p, POINT q);
};
