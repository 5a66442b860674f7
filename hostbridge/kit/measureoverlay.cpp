#include "measureoverlay.h"
#include "gdiselected.h"
#include "inputbox.h"
#include "runningstats.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr double kDegrees = 180.0 / 3.14159265358979323846;
constexpr int kScrollUnit = 8;
constexpr const char* kCalibSections[4] = {"CalibPosMaxX", "CalibPosMinX", "CalibPosMaxY", "CalibPosMinY"};

POINT scrollOffset(CWnd* window)
{
    return POINT{kScrollUnit * window->GetScrollPos(SB_HORZ), kScrollUnit * window->GetScrollPos(SB_VERT)};
}

void line(HDC dc, int x0, int y0, int x1, int y1)
{
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
}

double distance(double dx, double dy) { return KitRoot(dx * dx + dy * dy); }

} // namespace

void CMeasureOverlay::SetPosition(int x, int y)
{
    m_previous = m_current;
    m_current = POINT{x, y};
}

void CMeasureOverlay::SetMarkerColours(COLORREF selected, COLORREF normal)
{
    m_selectedColour = selected;
    m_normalColour = normal;
}

MeasurePoint* CMeasureOverlay::PointAt(int index)
{
    return index >= 0 && index < PointCount() ? &m_points[size_t(index)] : nullptr;
}

MeasurePoint* CMeasureOverlay::FirstSelected()
{
    for (MeasurePoint& p : m_points)
        if (p.selected)
            return &p;
    return nullptr;
}

void CMeasureOverlay::AddPoint(int x, int y)
{
    if (const MeasurePoint* selected = FirstSelected())
        if (std::abs(selected->position.x - x) < 10 && std::abs(selected->position.y - y) < 10)
            return; // the click meant that point
    m_points.push_back(MeasurePoint{CString(), POINT{x, y}, 1, PointCount()});
}

int CMeasureOverlay::TrackPoints(int x, int y, bool hitTest)
{
    for (MeasurePoint& p : m_points) {
        if (hitTest)
            p.selected = std::abs(x - p.position.x) <= 9 && std::abs(y - p.position.y) <= 9;
        if (p.selected)
            p.position = POINT{x, y};
    }
    return PointCount();
}

void CMeasureOverlay::DeletePoints(bool all)
{
    if (all) {
        m_points.clear();
        return;
    }
    for (auto it = m_points.begin(); it != m_points.end(); ++it)
        if (it->selected) {
            m_points.erase(it);
            return;
        }
}

void CMeasureOverlay::PointsBounds(RECT* bounds) const
{
    RECT r{9999999, 9999999, -9999999, -9999999};
    for (const MeasurePoint& p : m_points) {
        r.left = std::min(r.left, p.position.x);
        r.top = std::min(r.top, p.position.y);
        r.right = std::max(r.right, p.position.x);
        r.bottom = std::max(r.bottom, p.position.y);
    }
    *bounds = RECT{r.left - 33, r.top - 33, r.right + 33 + 66, r.bottom + 33};
}

double CMeasureOverlay::SegmentLength(int i) const
{
    if (i <= 0 || i >= PointCount())
        return 0.0;
    const POINT a = m_points[size_t(i - 1)].position, b = m_points[size_t(i)].position;
    return distance(b.x - a.x, b.y - a.y) * m_scale;
}

float CMeasureOverlay::SegmentAngle(int i) const
{
    if (i <= 0 || i >= PointCount())
        return 0.0f;
    const POINT a = m_points[size_t(i - 1)].position, b = m_points[size_t(i)].position;
    return float(std::atan2(std::abs(double(b.y - a.y)), std::abs(double(b.x - a.x))) * kDegrees);
}

void CMeasureOverlay::DrawCrossHair(HDC dc, CWnd* window, int x, int y)
{
    if (x < 0 || y < 0) {
        x = m_current.x;
        y = m_current.y;
    }
    RECT client;
    window->GetClientRect(&client);
    const POINT scroll = scrollOffset(window);
    const int oldMode = SetROP2(dc, R2_NOTXORPEN);
    line(dc, x, 0, x, client.bottom + scroll.y);
    line(dc, 0, y, client.right + scroll.x, y);
    SetROP2(dc, oldMode);
}

void CMeasureOverlay::DrawMarker(HDC dc, int x, int y, bool selected)
{
    Selected pen(dc, CreatePen(PS_SOLID, selected ? 3 : 1, selected ? m_selectedColour : m_normalColour));
    line(dc, x - 10, y, x - 4, y);
    line(dc, x + 4, y, x + 10, y);
    line(dc, x, y - 10, x, y - 4);
    line(dc, x, y + 4, x, y + 10);
}

void CMeasureOverlay::drawSegmentLabel(HDC dc, POINT p, POINT q)
{
    const int dx = std::abs(p.x - q.x), dy = std::abs(p.y - q.y);
    const double length = distance(dx, dy);
    const bool rises = (p.y < q.y && p.x > q.x) || (q.y < p.y && q.x > p.x);
    // Two points on one spot have no direction: angle 0 rather than asin(0 / 0).
    double angle = length > 0 ? std::asin(dy / length) * kDegrees : 0.0;
    if (!rises)
        angle = -angle;
    char text[96];
    snprintf(text, sizeof text, "%0.1f[\xB5m][%0.1f\xB0]", length * m_scale, angle);
    Selected font(dc, CreateFontA(12, 9, int(angle * 10), 0, 1, 0, 0, 0, 0, 0, 0, 0, 32, "Currier"));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, m_lineColour);
    SIZE extent{};
    GetTextExtentPoint32A(dc, text, int(strlen(text)), &extent);
    int y = std::min(p.y, q.y) + dy / 2;
    if (length < extent.cx)
        y += int(extent.cx - length);
    TextOutA(dc, std::min(p.x, q.x) + dx / 2, y, text, int(strlen(text)));
}

void CMeasureOverlay::DrawPoints(HDC dc, int offsetX, int offsetY)
{
    if (!dc || m_points.empty())
        return;
    const int count = PointCount();
    for (int i = 0; i < count; ++i) {
        const MeasurePoint& point = m_points[size_t(i)];
        const POINT p{point.position.x - offsetX, point.position.y - offsetY};
        DrawMarker(dc, p.x, p.y, point.selected != 0);
        if (m_labelFlags)
            SetBkMode(dc, (m_labelFlags & kOpaqueText) ? OPAQUE : TRANSPARENT);
        if (!(m_labelFlags & kLabels))
            continue;
        char coordinates[32];
        snprintf(coordinates, sizeof coordinates, "%d:%d", p.x + offsetX, p.y + offsetY);
        {
            Selected font(dc, CreateFontA(12, 8, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 32, "Currier"));
            SetTextColor(dc, point.selected ? m_selectedColour : m_normalColour);
            SetBkColor(dc, RGB(0, 0, 0));
            TextOutA(dc, p.x + 10, p.y - 14, coordinates, int(strlen(coordinates)));
        }
        if (count < 2)
            continue;
        const POINT partner = m_points[size_t(i == 0 ? 1 : i - 1)].position;
        const POINT q{partner.x - offsetX, partner.y - offsetY};
        drawSegmentLabel(dc, p, q);
        Selected pen(dc, CreatePen(PS_SOLID, 1, m_lineColour));
        line(dc, q.x, q.y, p.x, p.y);
    }
}

double CMeasureOverlay::DrawFrameCaption(HDC dc, CWnd* window, RECT r)
{
    double result = -1.0;
    const POINT scroll = scrollOffset(window);
    OffsetRect(&r, -scroll.x, -scroll.y);
    Selected pen(dc, CreatePen(PS_SOLID, 1, m_lineColour));
    if (!m_labelFlags)
        return result;
    if (m_labelFlags & kLabels) {
        Selected font(dc, CreateFontA(12, 9, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, "Arial"));
        const double w = (r.right - r.left) * m_scale, h = (r.bottom - r.top) * m_scale;
        result = std::max(w / h, h / w);
        char text[128];
        snprintf(text, sizeof text, "[%0.0fX%0.0f] D[%0.0f] F[1:%0.1f]", w, h, (w + h) / 2, result);
        const int length = int(strlen(text));
        RECT box = r.top >= 24 ? RECT{r.left, r.top - 12, r.right, r.top} : RECT{r.left, r.top, r.right, r.top + 12};
        TEXTMETRICA metrics{};
        GetTextMetricsA(dc, &metrics);
        const int textWidth = length * metrics.tmAveCharWidth;
        if (r.right - r.left < textWidth) {
            const int grow = (textWidth - (r.right - r.left)) / 2;
            box.left -= grow;
            box.right += grow;
        }
        box.left -= 48;
        box.right += 48;
        DrawTextA(dc, text, length, &box, DT_CENTER);
    }
    DrawOutline(dc, r.left, r.top, r.right, r.bottom);
    return result;
}

void CMeasureOverlay::DrawTarget(HDC dc, const RECT& r)
{
    Selected pen(dc, CreatePen(PS_SOLID, 1, 0x00BEFF));
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    line(dc, r.left, cy, cx - 33, cy);
    line(dc, cx + 33, cy, r.right, cy);
    line(dc, cx, r.top, cx, cy - 33);
    line(dc, cx, cy + 33, cx, r.bottom);
    DrawOutline(dc, cx - 33, cy - 33, cx + 33, cy + 33);
    line(dc, cx - 8, cy, cx + 8, cy);
    line(dc, cx, cy - 8, cx, cy + 8);
    SetBkMode(dc, OPAQUE);
}

int CMeasureOverlay::CalibrateFromPoints(CWnd* window, LPCSTR title, LPCSTR prompt)
{
    if (!window)
        return 0;
    char answer[80];
    CInputBox(title, prompt, answer, int(sizeof answer), 1);
    if (!answer[0])
        return 0;
    const int n = atoi(answer);
    const POINT scroll = scrollOffset(window);
    int maxX = 0, maxY = 0, minX = 268435455, minY = 268435455;
    for (const MeasurePoint& p : m_points) {
        const int x = p.position.x - scroll.x, y = p.position.y - scroll.y;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    const double d = distance(double(maxX) - minX, double(maxY) - minY);
    if (d != 0)
        m_scale = n / d;
    const int values[4] = {maxX, minX, maxY, minY};
    for (int i = 0; i < 4; ++i)
        AfxGetApp()->WriteProfileInt(kCalibSections[i], answer, values[i]);
    return n;
}

int CMeasureOverlay::CalibrateFromProfile(LPCSTR title)
{
    char answer[80];
    CInputBox(title, "", answer, int(sizeof answer), 0);
    if (!answer[0])
        return 0;
    const int n = atoi(answer);
    int values[4];
    for (int i = 0; i < 4; ++i)
        values[i] = int(AfxGetApp()->GetProfileInt(kCalibSections[i], answer, -1));
    const double d = distance(std::abs(double(values[2]) - values[3]), std::abs(double(values[0]) - values[1]));
    if (d != 0)
        m_scale = n / d;
    return n;
}
