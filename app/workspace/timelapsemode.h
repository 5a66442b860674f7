#pragma once

#include "mvguitimelapseui.h"

#include <QMap>
#include <QString>
#include <QVariant>
#include <QWidget>

class MvCustomSpinBox;
class MvGuiMainWindowBase;
class MvToolBase;
class QRadioButton;

// The "Timelapse" tool panel: image count, duration, interval and start delay of a series, one of
// the first three fixed by a radio button and derived from the other two. Values are checked
// against each other, 24 hours and the exposure time and stored per device set. GUI thread only.
class TimeLapseMode : public QWidget
{
    Q_OBJECT

public:
    enum SpinBoxId_t {
        ImgCount = 0,
        DurationHours,
        DurationMins,
        DurationSecs,
        DurationMSecs,
        IntervalMins,
        IntervalSecs,
        IntervalMSecs,
        DelayMins,
        DelaySecs,
        DelayMSecs
    };

    explicit TimeLapseMode(QObject* mainWindow);
    ~TimeLapseMode() override;

    MvToolBase* tool() const { return m_tool; }
    int getImageCount() const { return m_imageCount; }
    int getDuration() const { return m_duration; }
    int getInterval() const { return m_interval; }
    int getDelay() const;
    // Shows the images and time left after that many shots.
    void updateInfo(int shotsTaken);

    MvCustomSpinBox* spinBox(SpinBoxId_t id) const { return m_spinBoxes.value(id); }
    QRadioButton* radioButton(int id) const { return m_radioButtons.value(id); }
    const Ui_MvGuiTimeLapseUi& form() const { return m_ui; }

    static const QString kKeyRecord;
    // One key of the active device set's record; each call enters and leaves the three groups.
    static void writeParameter(const QString& key, const QVariant& value);
    static QVariant readParameter(const QString& key, const QVariant& defaultValue = QVariant());

public slots:
    void slotGuiExpanded(bool);
    void slotToolActivated();
    void slotResetClicked();
    void slotRadioButtonClicked(int id);
    void slotSpinBoxChanged(int id);
    void recalcValues(SpinBoxId_t id);
    void updateResolution();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void displayCount();
    void displayDuration();
    void displayInterval();
    void displayDelay(int milliseconds);
    void storeDelay();
    void setZeroPrefix(int id);
    int boxValue(int id) const;
    bool adjustInterval(int exposure);
    bool adjustDuration();
    bool adjustImageCount();
    void showWarning(const char* text);

    Ui_MvGuiTimeLapseUi m_ui;
    MvGuiMainWindowBase* m_mainWindow;
    MvToolBase* m_tool = nullptr;
    int m_imageCount = 4;
    int m_duration = 12000;
    int m_interval = 3000;
    QMap<int, MvCustomSpinBox*> m_spinBoxes;
    QMap<int, QRadioButton*> m_radioButtons;
};
