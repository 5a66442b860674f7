#pragma once

#include <QPointF>
#include <QRectF>

class RkImage;
class RkPixEngine;

// Follows one square template through the reduced grey frames of the live panorama: two strip
// searches per frame instead of one over the whole frame, a fresh template near a border or after
// a drift. Lives in the tracking thread.
class MvFrameTracker
{
public:
    enum State : int { Still = 1, Moving = 2, Lost = 4 };
    // Borders a new template must keep away from.
    enum Border : int { Left = 1, Right = 2, Top = 4, Bottom = 8 };
    static constexpr int kMaxCorners = 25;

    // What the last template choice asked the corner detector for.
    struct CornerRequest
    {
        int count = 0;
        double minDistance = 0;
    };

    MvFrameTracker();
    ~MvFrameTracker();
    MvFrameTracker(const MvFrameTracker&) = delete;
    MvFrameTracker& operator=(const MvFrameTracker&) = delete;

    // One grey frame: drops the template first when asked, picks one when there is none, then
    // follows it. The frame's region is reset on return.
    void processFrame(RkImage* grey, bool dropTemplate);

    int state() const { return m_state; }
    QRectF previous() const { return m_previous; }
    QRectF current() const { return m_current; }
    QRectF reference() const { return m_reference; }
    bool hasTemplate() const { return m_template != nullptr; }
    CornerRequest lastCornerRequest() const { return m_request; }

private:
    void chooseTemplate(RkImage* grey, int excluded);
    void cutTemplate(RkImage* grey);
    bool match(RkImage* grey, QPointF& found);
    void track(RkImage* grey);
    void loseTemplate();

    RkPixEngine* m_engine;
    RkImage* m_template = nullptr;
    QPointF m_corners[kMaxCorners];
    int m_state = Lost;
    QRectF m_previous, m_current, m_reference;
    int m_stillCount = 0;
    bool m_newTemplate = false;
    CornerRequest m_request;
};
