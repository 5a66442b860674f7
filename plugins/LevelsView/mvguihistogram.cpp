/*
 * Counts the picture on display into a histogram, paints it with the gamma curve on top, and shows
 * the pixel under the mouse in the panel's spin boxes. Frame signals are connected only while the
 * widget is shown, from the plain or the processed source as m_processed says. A frame leads to
 * computeHistogram, which counts the thumbnail, resamples it to the widget's width and asks for a
 * repaint. Mouse positions come in through an event filter on RkGsEditor, and m_hovering decides
 * whether they give values or blanks.
 */
#include "mvguihistogram.h"

#include "mvguihistogrampanelui.h"

#include <irkkernelimage.h>
#include <mvdevicesetmanager.h>
#include <mvlookhelpers.h>
#include <mvscale.h>
#include <mvtoolbase.h>
#include <rkgseditor.h>
#include <rkimage.h>
#include <rkkerneldata.h>
#include <rkmediainfo.h>
#include <rksignalcenter.h>

#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QLabel>
#include <QPainter>
#include <QPolygon>
#include <QSignalBlocker>
#include <QSpinBox>


namespace {

// Numbers passed to getCameraParam. ParamCaps is read as a bit field, of which only 0x80 is
// tested.
enum CameraParam : int { ParamCaps = 3, ParamGamma = 18, ParamGreyMode = 21 };
constexpr int kMediaLiveStream = 51;
constexpr int kMediaNone = 100;

// Read afresh on each call. A missing parameter converts to 0, which matches neither constant.
int mediaType()
{
    return RkKernelData::getInstance()->getMediaInfo().getParameter(RkMediaInfo::ParamMediaType).toInt();
}

} // namespace

MvGuiHistogram::MvGuiHistogram(MvGuiHistogramPanelUi* form, MvGuiMainWindowBase* mainWindow, MvToolBase* tool,
                               QWidget* parent)
    : QWidget(parent), m_mainWindow(mainWindow), m_tool(tool), m_form(form), m_scaling(readScalingFactor())
{
    setObjectName(QStringLiteral("HistogramUi"));
    // The margins set next are not scaled: at factor 1 the drawing area is 130 by 64, at factor
    // 1.5 it is 205 by 106.
    setFixedSize(int(m_scaling * 150), int(m_scaling * 84));
    setContentsMargins(10, 10, 10, 10);
    setPalette(QPalette());
    setToolTip(tr("Histogram"));
    setStatusTip(tr("Histogram"));
    RkSignalCenter* center = RkSignalCenter::getInstance();
    connect(center, &RkSignalCenter::signalPreviewSettingsChanged, this,
            &MvGuiHistogram::slotPreviewSettingsChangedInKernel);
    connect(center, &RkSignalCenter::signalMediaLoaded, this, &MvGuiHistogram::slotMediaLoadedInKernel);
    connect(MvDeviceSetManager::getInstance(), &MvDeviceSetManager::signalCameraStateChanged, this,
            &MvGuiHistogram::slotCameraStateChanged);
    // A spin box shows this text in place of its minimum value; showPixelValues counts on it when
    // it writes -1 to blank a box.
    for (QSpinBox* box : {form->theRedSB, form->theGreenSB, form->theBlueSB})
        box->setSpecialValueText(QStringLiteral(" "));
}

// Grey data decides by itself, even without a camera. Otherwise the camera has the say, through
// its grey mode or its monochrome flag, and without one the display is in colour.
bool MvGuiHistogram::isGreyDisplay() const
{
    if (m_data.isGrey())
        return true;
    if (!m_camera)
        return false;
    return MvDeviceSetManager::getInstance()->getCameraParam(ParamGreyMode).toBool() || m_monochrome;
}

// Drops all three connections before making new ones, so repeated calls never connect a slot twice
// and a change of m_processed leaves no link to the former source.
void MvGuiHistogram::connectFrames(bool on)
{
    RkSignalCenter* center = RkSignalCenter::getInstance();
    disconnect(center, &RkSignalCenter::signalProcessedFrameReady, this, &MvGuiHistogram::slotProcessedFrameReadyInKernel);
    disconnect(center, &RkSignalCenter::signalFrameReadyPlayout, this, &MvGuiHistogram::slotFrameReadyInKernel);
    disconnect(center, &RkSignalCenter::signalFrameReadyStop, this, &MvGuiHistogram::slotFrameReadyInKernel);
    if (!on)
        return;
    if (m_processed) {
        connect(center, &RkSignalCenter::signalProcessedFrameReady, this, &MvGuiHistogram::slotProcessedFrameReadyInKernel);
    } else {
        connect(center, &RkSignalCenter::signalFrameReadyPlayout, this, &MvGuiHistogram::slotFrameReadyInKernel);
        connect(center, &RkSignalCenter::signalFrameReadyStop, this, &MvGuiHistogram::slotFrameReadyInKernel);
    }
}

// Frames that arrived while the widget was hidden were not counted, so the current one is fetched
// at once.
void MvGuiHistogram::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    followFrames();
    RkGsEditor::getInstance()->installEventFilter(this);
    showPixelValues(QPointF(0, 0));
}

void MvGuiHistogram::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    connectFrames(false);
    RkGsEditor::getInstance()->removeEventFilter(this);
    // With the filter removed no leave event can arrive any more, so the flag is reset by hand;
    // the next call then blanks the readouts.
    m_hovering = false;
    showPixelValues(QPointF(0, 0));
}

// The medium stores the inverse of the exponent used here: 0.5 gives 2.0. A missing or tiny value
// gives 0, which avoids the division and tells paintEvent to draw no gamma curve.
void MvGuiHistogram::readMediaGamma()
{
    const double stored = RkKernelData::getInstance()->getMediaInfo().getParameter(RkMediaInfo::ParamGamma).toDouble();
    m_gamma = stored < 1e-4 ? 0.0 : 1.0 / stored;
}

void MvGuiHistogram::slotFrameReadyInKernel(qint64)
{
    // A live camera reports its gamma directly, without the inversion used for a medium. It has to
    // be set before computeHistogram, which derives the curve from it.
    if (mediaType() == kMediaLiveStream)
        m_gamma = MvDeviceSetManager::getInstance()->getCameraParam(ParamGamma).toDouble();
    else
        readMediaGamma();
    if (iRKKernelImage* image = RkKernelData::getInstance()->getImage())
        computeHistogram(image->getThumbnail(false));
    // The picture changes under a resting mouse without any mouse event, so the position is taken
    // from the cursor.
    showPixelValues(mapFromGlobalToScene());
}

// Takes the processed thumbnail and leaves m_gamma at its last value.
void MvGuiHistogram::slotProcessedFrameReadyInKernel(qint64)
{
    if (iRKKernelImage* image = RkKernelData::getInstance()->getImage())
        computeHistogram(image->getThumbnail(true));
    showPixelValues(mapFromGlobalToScene());
}

void MvGuiHistogram::slotMediaLoadedInKernel()
{
    m_noCurves = true;
    m_data.forgetGamma();
    const int type = mediaType();
    // Live view publishes no medium of its own: with a camera active there is always a picture.
    const bool nothingShown = type == kMediaNone && !MvDeviceSetManager::getInstance()->getActiveCamera();
    if (nothingShown) {
        m_tool->setEnabled(false, false);
        // Keeps toolActivated from reaching the plug-in, whose slot would take this forced switch
        // for the user's choice and overwrite m_activated. The remembered state can then be
        // restored with the next medium.
        const QSignalBlocker block(m_tool);
        m_tool->slotActivate(false);
    } else {
        m_tool->setEnabled(true, false);
        const QSignalBlocker block(m_tool);
        m_tool->slotActivate(m_activated);
    }
    // For a live stream the gamma is left to slotFrameReadyInKernel, which asks the camera.
    if (type != kMediaLiveStream)
        readMediaGamma();
    if (!nothingShown)
        m_noCurves = false;
    RkKernelData* kernel = RkKernelData::getInstance();
    // Segmented and overlay previews are left out here, since this call counts the unprocessed
    // thumbnail.
    if (!kernel->isSegmentedPreview() && !kernel->isOverlayPreview())
        if (iRKKernelImage* image = kernel->getImage())
            computeHistogram(image->getThumbnail(false));
    update();
}

void MvGuiHistogram::slotPreviewSettingsChangedInKernel(PreviewStyle aStyle, const QColor&)
{
    // Recorded even while hidden; showEvent then picks the right source through followFrames.
    m_processed = aStyle != PreviewPlain;
    if (isVisible())
        followFrames();
}

// Connects for the frames to come and calls the matching slot by hand for the present one, so a
// paused picture is counted too.
void MvGuiHistogram::followFrames()
{
    connectFrames(true);
    const qint64 frame = RkKernelData::getInstance()->getCurrentFrame();
    if (m_processed)
        slotProcessedFrameReadyInKernel(frame);
    else
        slotFrameReadyInKernel(frame);
}

void MvGuiHistogram::slotCameraStateChanged(int aFlags)
{
    MvDeviceSetManager* devices = MvDeviceSetManager::getInstance();
    m_monochrome = (devices->getCameraParam(ParamCaps).toInt() & 0x80) != 0;
    if (aFlags & 1) {
        m_noCurves = false;
        // isGreyDisplay looks at the data first, so a grey flag left from the previous picture
        // would hide the camera's colours.
        m_data.clearGrey();
        m_camera = devices->getActiveCamera();
        update();
    } else {
        m_camera = nullptr;
    }
}

void MvGuiHistogram::computeHistogram(const RkImage* image)
{
    // A missing or null thumbnail keeps the last histogram.
    if (!m_data.count(image))
        return;
    resampleHistogram();
    update();
}

// Needs m_gamma to be up to date. The columns follow the current contents width, 130 of them at
// factor 1.
void MvGuiHistogram::resampleHistogram()
{
    m_data.resample(contentsRect().width());
    m_data.computeGammaCurve(m_gamma);
}

void MvGuiHistogram::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    const QRect area = contentsRect();
    // Only shrinks: with a height of 64, a peak of 640 gives 0.1, while a peak of 40 is drawn as
    // it is. The colour channels share the factor, so their heights stay comparable.
    const double scale = m_data.largest() > area.height() ? double(area.height()) / m_data.largest() : 1.0;
    if (!m_noCurves && m_data.columns() > 0) {
        if (isGreyDisplay()) {
            painter.setPen(QPen(QColor(49, 49, 49), 1.5));
            drawCurve(painter, 0, area, scale);
        } else {
            const QColor colours[3] = {QColor(245, 32, 8), QColor(0, 181, 78), QColor(52, 42, 149)};
            for (int c = 0; c < 3; ++c) {
                painter.setPen(QPen(colours[c], 1.5));
                drawCurve(painter, c, area, scale);
            }
        }
        if (m_gamma > 0) {
            painter.setPen(QPen(QColor(153, 155, 156), 1.5));
            drawGammaCurve(painter, area);
        }
    }
    // QRect::bottom() is top + height - 1, so the 1 puts the base line just under the last row. It
    // is drawn even when there are no curves.
    const int bottom = area.bottom() + 1;
    painter.setPen(QPen(Qt::black, 1.5));
    painter.drawLine(area.left(), bottom, area.right(), bottom);
}

void MvGuiHistogram::drawCurve(QPainter& painter, int channel, const QRect& area, double scale) const
{
    const int bottom = area.bottom() + 1;
    // The columns date from the last resampling, so the smaller number keeps the curve inside the
    // area if the width has changed since.
    const int columns = qMin(m_data.columns(), area.width());
    QPolygon polygon;
    polygon.reserve(columns + 2);
    for (int j = 0; j < columns; ++j)
        polygon << QPoint(area.left() + j, int(bottom - scale * m_data.columnValue(channel, j)));
    // Closes the outline along the base line; paintEvent has set no brush, so nothing is filled.
    polygon << QPoint(area.right(), bottom) << QPoint(area.left(), bottom);
    painter.drawPolygon(polygon);
}

// Spreads 256 curve values over the area's width, collecting fractions of a column in carried. At
// width 130 a step is about 0.51, so k = 1 draws nothing and k = 2 moves one column with curve[2].
// At width 768 a step is 3: two columns run level at the old height, then one column leads to the
// new value.
void MvGuiHistogram::drawGammaCurve(QPainter& painter, const QRect& area) const
{
    const int bottom = area.bottom() + 1;
    const int h = area.height();
    const double scale = m_data.largestGamma() > h ? double(h) / m_data.largestGamma() : 1.0;
    const quint32* curve = m_data.gammaCurve();
    const double step = area.width() / 256.0;
    QPolygon polygon;
    int x = area.left();
    int y = int(bottom - scale * curve[0]);
    polygon << QPoint(x, y);
    double carried = 0;
    for (int k = 1; k < 256; ++k) {
        carried += step;
        if (carried - 1 >= 1) {
            const int run = int(carried - 1);
            x += run;
            polygon << QPoint(x, y);
            carried -= run;
        }
        if (carried >= 1) {
            const int advance = int(carried);
            x += advance;
            y = int(bottom - scale * curve[k]);
            polygon << QPoint(x, y);
            carried -= advance;
        }
    }
    polygon << QPoint(area.right(), bottom) << QPoint(area.left(), bottom);
    painter.drawPolygon(polygon);
}

// Uses the first view of the editor's scene and gives the origin when there is no scene or view
// yet.
QPointF MvGuiHistogram::mapFromGlobalToScene() const
{
    RkGsEditor* editor = RkGsEditor::getInstance();
    if (!editor->scene() || editor->scene()->views().isEmpty())
        return QPointF();
    QGraphicsView* view = editor->scene()->views().first();
    return view->mapToScene(view->viewport()->mapFromGlobal(QCursor::pos()));
}

void MvGuiHistogram::showPixelValues(const QPointF& scenePos)
{
    const bool grey = isGreyDisplay();
    m_form->theRedSB->setSuffix(grey ? QString() : QStringLiteral(","));
    m_form->theColorTypeLB->setText(grey ? tr("G:") : tr("RGB:"));
    const int bits = RkKernelData::getInstance()->getMediaInfo().getParameter(RkMediaInfo::ParamBitsPerSample).toInt();
    // 16 bits for one channel or 48 for three mean 16-bit samples; other depths, a missing one
    // included, are shown on the 0 to 255 scale.
    const double full = bits == 16 || bits == 48 ? 65535.0 : 255.0;
    fitReadouts(int(full));
    iRKKernelImage* image = RkKernelData::getInstance()->getImage();
    // The -1 leaves the boxes blank when the mouse is outside the picture or there is none.
    if (!m_hovering || !image) {
        for (QSpinBox* box : {m_form->theRedSB, m_form->theGreenSB, m_form->theBlueSB})
            box->setValue(-1);
        return;
    }
    const QPointF p = RkGsEditor::getInstance()->mapFromScene(scenePos);
    float r = 0, g = 0, b = 0;
    image->getDataAt(int(p.x()), int(p.y()), r, g, b, false, 1);
    // Rounded: the samples come back as single-precision fractions.
    m_form->theRedSB->setValue(int(full * r + 0.5));
    // A grey picture needs one number, so the red box carries it and the other two go blank.
    m_form->theGreenSB->setValue(grey ? -1 : int(full * g + 0.5));
    m_form->theBlueSB->setValue(grey ? -1 : int(full * b + 0.5));
}

void MvGuiHistogram::fitReadouts(int full)
{
    // Sized for the largest sample of the medium's depth, the three values fit the tool column
    // beside the caption for 8-bit media; sized for the boxes' whole range they would not.
    if (full == m_readoutFull)
        return;
    // Remembered because showPixelValues calls this for each mouse move, while the widths change
    // only with the depth.
    m_readoutFull = full;
    const QString widest = QString::number(full);
    const QString comma = QStringLiteral(",");
    // Measured with the comma, as in "255,", even though a grey picture drops it, so the width
    // stays the same in both modes.
    fitSpinBoxWidth(m_form->theRedSB, widest + comma);
    fitSpinBoxWidth(m_form->theGreenSB, widest + comma);
    fitSpinBoxWidth(m_form->theBlueSB, widest);
}

// Active between showEvent and hideEvent. It only watches: the base class returns false, so the
// editor still handles the events itself.
bool MvGuiHistogram::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::GraphicsSceneMouseMove:
        showPixelValues(static_cast<QGraphicsSceneMouseEvent*>(event)->scenePos());
        break;
    case QEvent::GraphicsSceneHoverMove:
        showPixelValues(static_cast<QGraphicsSceneHoverEvent*>(event)->scenePos());
        break;
    case QEvent::GraphicsSceneHoverEnter:
        // Set before showPixelValues, which would otherwise blank the boxes.
        m_hovering = true;
        showPixelValues(QPointF(0, 0));
        break;
    case QEvent::GraphicsSceneHoverLeave:
        m_hovering = false;
        showPixelValues(QPointF(0, 0));
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
