#pragma once

#include <QRectF>

class RkImage;

// The focus window of the z-stack frame thread: a square on the strongest corner of the grey
// frame, and whether the contrast in it moved markedly since it was chosen.
class MvZStackFocus
{
public:
    static constexpr int kMaxCorners = 25;

    // 25, or 25 / (width / 500) when width / 500 is above 1.
    static int cornerLimit(int width);
    // int(width x 0.1).
    static int windowSide(int width);

    // Chooses a window when there is none, then checks the change; returns the state.
    int analyse(RkImage* grey);
    // Empties the window, so the next frame gets a new one.
    void resetWindow() { m_window = QRectF(); }

    int state() const { return m_state; }
    const QRectF& window() const { return m_window; }
    double reference() const { return m_reference; }

private:
    void chooseWindow(RkImage* grey);
    void checkChange(RkImage* grey);

    int m_state = 4;
    QRectF m_window;
    double m_reference = 0;
    QPointF m_corners[kMaxCorners];
};

// Standard deviation of channel 0 in the rectangle, in 8-bit units (0 on failure).
double windowContrast(RkImage* image, const QRect& rect);
