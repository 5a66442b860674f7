#pragma once

#include "nucleon_export.h"

#include <QWidget>

#include <memory>

class RkFilterManipulator;
class RkGuiImageFilterUI;

// The panel of one filter instance in the filter tool box: "Animation" ("On", "Reset"), "Filter On"
// and below them the filter's own controls. Its check boxes and button act through the filter's
// manipulator. GUI thread only.
class NUCLEON_EXPORT RkGuiImageFilter : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMinimumWidth = 230;
    static constexpr int kMinimumHeight = 188;

    explicit RkGuiImageFilter(QWidget* parent = nullptr, const char* name = nullptr,
                              Qt::WindowFlags flags = Qt::WindowFlags());
    ~RkGuiImageFilter() override;

    // Each only once: the control widget goes into row 1 across all columns.
    void setFilterWidget(QWidget* widget);
    void setManipulator(RkFilterManipulator* manipulator, int index);
    // Without emitting the boxes' signals.
    void setAnimationOn(bool on);
    void setFilterOn(bool on);

    QWidget* getFilterWidget() const { return m_filterWidget; }
    RkFilterManipulator* getManipulator() const { return m_manipulator; }
    int getFilterIndex() const { return m_filterIndex; }
    bool isAnimationOn() const;

public slots:
    void slotGuiControlsChanged();

private slots:
    virtual void languageChange();
    void slotFilterOnToggled(bool aOn);
    void slotAnimOnToggled(bool aOn);
    void slotAnimResetClicked();
    void slotFrameReadyStopInKernel(qint64 aFrame);
    void slotPlayoutStartedInKernel(qint64 aFrame);
    void slotMediaLoadedInKernel();

private:
    // At least 230 x 188, or the minimum size hint when that is larger.
    void resizeToMinimum();
    // The "Animation" group only makes sense for video files.
    void enableAnimationForMedium();

    QWidget* m_filterWidget = nullptr;
    RkFilterManipulator* m_manipulator = nullptr;
    int m_filterIndex = -1;
    std::unique_ptr<RkGuiImageFilterUI> m_form;
};
