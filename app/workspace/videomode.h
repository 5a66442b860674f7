#pragma once

#include "mvguivideoui.h"

#include <QElapsedTimer>
#include <QSize>
#include <QTimer>
#include <QWidget>

class MvGuiMainWindowBase;
class MvToolBase;

// The panel of the video recording mode: elapsed recording time and video resolution. It owns the
// mode's tool; the camera handler puts the panel into the tool and drives it. GUI thread only.
class VideoMode : public QWidget
{
    Q_OBJECT

public:
    explicit VideoMode(QObject* mainWindow);
    // The tool is not deleted here: it outlives the panel it carries.
    ~VideoMode() override;

    MvToolBase* tool() const { return m_tool; }
    void setResolution(QSize size);
    void setTime(int milliseconds);
    void setTimerRunning(bool run);

    QString timeText() const;
    QString resolutionText() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

public slots:
    void slotGuiExpanded(bool anExpanded);
    void slotToolActivated();
    void updateTimer();

private:
    Ui_MvGuiVideoUi m_ui;
    MvToolBase* m_tool = nullptr;
    // Before the first report the tool shows its panel expanded.
    bool m_expanded = true;
    MvGuiMainWindowBase* m_mainWindow;
    QTimer m_timer;
    QElapsedTimer m_elapsed;
};

// "hh:mm:ss:zzz" with hours not wrapped at 24.
QString formatMilliseconds(int milliseconds);
