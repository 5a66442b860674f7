#pragma once

#include "mvhistogramdata.h"

#include <previewstyle.h>

#include <QList>
#include <QPointF>
#include <QWidget>

class MvGuiMainWindowBase;
class MvToolBase;
class RkImage;
class RkPhotoDevice;
struct MvGuiHistogramPanelUi;

// The histogram of the medium's thumbnail as red, green and blue (or grey) curves, the tone curve
// of the gamma, and the readout of the pixel under the pointer. Works only while shown.
class MvGuiHistogram : public QWidget
{
    Q_OBJECT

public:
    MvGuiHistogram(MvGuiHistogramPanelUi* form, MvGuiMainWindowBase* mainWindow, MvToolBase* tool,
                   QWidget* parent = nullptr);

    void setActivated(bool activated) { m_activated = activated; }
    // The three channels' counts of the image, resampled to the drawing width.
    void computeHistogram(const RkImage* image);
    void resampleHistogram();
    // The readout of the pixel at the scene position.
    void showPixelValues(const QPointF& scenePos);

    // Read by the tests.
    const MvHistogramData& data() const { return m_data; }
    double gamma() const { return m_gamma; }
    bool isGreyDisplay() const;
    bool hasNoCurves() const { return m_noCurves; }
    bool isProcessedMode() const { return m_processed; }
    bool isHovering() const { return m_hovering; }

public slots:
    void slotFrameReadyInKernel(qint64 aFrame);
    void slotProcessedFrameReadyInKernel(qint64 aFrame);
    void slotMediaLoadedInKernel();
    void slotPreviewSettingsChangedInKernel(PreviewStyle aStyle, const QColor& aColor);
    void slotCameraStateChanged(int aFlags);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectFrames(bool on);
    // Connects the frame signals of the current mode and takes the current frame's histogram.
    void followFrames();
    // The global cursor position in scene coordinates of the editor's first view.
    QPointF mapFromGlobalToScene() const;
    void readMediaGamma();
    // Sizes the three value boxes to the widest value of samples up to full.
    void fitReadouts(int full);
    void drawCurve(class QPainter& painter, int channel, const QRect& area, double scale) const;
    void drawGammaCurve(class QPainter& painter, const QRect& area) const;

    MvHistogramData m_data;
    bool m_processed = false;
    double m_gamma = 0;
    bool m_noCurves = true;
    MvGuiMainWindowBase* m_mainWindow;
    MvToolBase* m_tool;
    MvGuiHistogramPanelUi* m_form;
    RkPhotoDevice* m_camera = nullptr;
    bool m_activated = false;
    double m_scaling;
    bool m_hovering = false;
    bool m_monochrome = false;
    // The largest sample the boxes are sized for; 0 before the first readout.
    int m_readoutFull = 0;
};
