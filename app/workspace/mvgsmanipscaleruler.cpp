/*
 * Manages the single scale ruler of an image, whose length stands for a round number in a
 * calibrated unit. A drag carrying kDragFormat creates a preview in m_dragRuler, moves it with the
 * cursor, and either deletes it on leaving or hands it to m_objects under key 0 on dropping.
 * calcScaleLength() does the fitting for the drag, the displayed value and a changed device set,
 * while a new camera resolution only scales position and length.
 */
#include "mvgsmanipscaleruler.h"

#include "irkkernelimage.h"
#include "mvdevicesetmanager.h"
#include "mvgsscaleruler.h"
#include "rkappsettings.h"
#include "rkgseditor.h"
#include "rkkerneldata.h"
#include "rkshowncalibration.h"
#include "rksignalcenter.h"

#include <QGraphicsSceneDragDropEvent>
#include <QMimeData>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kRecalcFlags = 0x68C;
// Largest first, so the first number that fits is also the largest.
constexpr int kLadderNumbers[] = {500, 200, 100, 50, 20, 10, 5, 2, 1};

struct LengthUnit
{
    double micrometres;
    const char* name;
};

// From the largest unit down; "u" stands for the micro sign.
constexpr LengthUnit kMetric[] = {{1000000, "m"}, {10000, "cm"}, {1000, "mm"}, {1, "um"}, {0.001, "nm"}};
// The search in calcScaleLength() counts on five entries in either table.
constexpr LengthUnit kImperial[] = {{304800, "ft"}, {25400, "inch"}, {25.4, "mil"}, {1, "um"}, {0.001, "nm"}};

QString unitText(const char* name)
{
    return qstrcmp(name, "um") == 0 ? QString(QChar(0x00B5)) + QLatin1Char('m') : QString::fromLatin1(name);
}

} // namespace

const char* const MvGsManipScaleRuler::kDragFormat = "ScaleDrag";

MvGsManipScaleRuler::MvGsManipScaleRuler(QObject* parent, QUndoStack* undoStack) : RkGsManipulator(parent, undoStack)
{
    m_valueNames << tr("Length");
    connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalCurrentResChangedByCamera, this,
            &MvGsManipScaleRuler::slotCurrentResChangedByCamera);
    connect(MvDeviceSetManager::getInstance(), &MvDeviceSetManager::signalDeviceSetModified, this,
            &MvGsManipScaleRuler::slotDeviceSetModified);
    m_kernelData->registerObjectType(this, MvGsScaleRuler::kType);
}

// Finds the first ladder number, from the largest unit down, whose length fits between the two
// pixel widths, and returns that length in whole pixels. At 0.5 um per pixel, 100 to 210 pixels
// are 50 to 105 um: the units above um offer no fit, 100 um does, and the result is 200 pixels.
// With no fit, value and result are 0 and unit is emptied; when the width in um is not positive,
// unit is left untouched.
double MvGsManipScaleRuler::calcScaleLength(int minPixels, int maxPixels, float& value, QString& unit) const
{
    const bool metric =
        RkAppSettings::value(QStringLiteral("RulerUnit"), QStringLiteral("metric")).toString().toLower()
        == QLatin1String("metric");
    // The picture shown: live frames over a captured medium have the live calibration.
    const double umMax = RkShownCalibration::umForPixels(maxPixels, 0).width();
    const double umMin = RkShownCalibration::umForPixels(minPixels, 0).width();
    if (umMax <= 0) {
        value = 0;
        return 0;
    }
    const LengthUnit* ladder = metric ? kMetric : kImperial;
    for (int u = 0; u < 5; ++u) {
        const double perUnit = ladder[u].micrometres;
        for (int n : kLadderNumbers) {
            if (umMin / perUnit <= n && n <= umMax / perUnit) {
                value = float(n);
                unit = unitText(ladder[u].name);
                const double umPerPixel = RkShownCalibration::umForPixels(1, 0).width();
                return std::floor(n * perUnit / umPerPixel + 0.5);
            }
        }
    }
    value = 0;
    unit.clear();
    return 0;
}

MvGsScaleRuler* MvGsManipScaleRuler::getScaleRuler() const
{
    return static_cast<MvGsScaleRuler*>(m_objects.value(0, nullptr));
}

int MvGsManipScaleRuler::getObjectType()
{
    return MvGsScaleRuler::kType;
}

int MvGsManipScaleRuler::getGsObjectFlags(RkGsObject*)
{
    return kObjectFlags;
}

QVariant MvGsManipScaleRuler::getCalculatedValue(const QString& name, const RkGsObject* object, QString& unit)
{
    if (name != m_valueNames.first() || !object || object->type() != MvGsScaleRuler::kType)
        return QVariant();
    MvGsScaleRuler* ruler = getScaleRuler();
    // The preview has a value only while no ruler is placed.
    if (object != ruler && (ruler || object != m_dragRuler))
        return QVariant();
    // Repeats the fit around the present length to recover its number. The 5 percent on top keeps
    // a length that was rounded down from losing it: 200 pixels search 105 to 210, and at 0.5 um
    // per pixel find 100 um again.
    const double x = 1.05 * static_cast<const MvGsScaleRuler*>(object)->getLength();
    float value = 0;
    calcScaleLength(int(0.5 * x), int(x), value, unit);
    return QVariant(value);
}

QList<QVariant> MvGsManipScaleRuler::getCalculatedValues(const QStringList&, const RkKernelObjectData*, QStringList&)
{
    return {};
}

const QString MvGsManipScaleRuler::getValueNameToDisplay(const RkGsObject* object)
{
    return object && object->type() == MvGsScaleRuler::kType ? m_valueNames.first() : QString();
}

void MvGsManipScaleRuler::refreshLength(MvGsScaleRuler* ruler)
{
    updateDisplayValue(ruler, m_valueNames.first(), false, true);
}

void MvGsManipScaleRuler::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
    if (getScaleRuler()) {
        event->ignore();
        return;
    }
    iRKKernelImage* image = m_kernelData->getImage();
    if (!image)
        return;
    if (image->isBuddyImage() || !event->mimeData() || !event->mimeData()->hasFormat(QLatin1String(kDragFormat))) {
        event->ignore();
        return;
    }
    const QSize size = image->getSize();
    // A hundredth of the shorter side, but at least 14: 4000 by 3000 gives 30, 1200 by 900 gives
    // 14.
    const double fontPixels = std::max(14.0, std::min(size.width(), size.height()) / 100.0);
    // A preview may be left from an earlier enter that no leave or drop followed.
    delete m_dragRuler;
    m_dragRuler = new MvGsScaleRuler(this, m_editor, tr("Scale ruler"), fontPixels);
    // The drag data is a pixel width as decimal text; 200 makes the fit below search 100 to 210
    // pixels.
    const int dragged = event->mimeData()->data(QLatin1String(kDragFormat)).toInt();
    const bool whiteOnBlack =
        RkAppSettings::value(QStringLiteral("SB_Description"), QStringLiteral("WhiteOnBlack")).toString().toLower()
        == QLatin1String("whiteonblack");
    m_dragRuler->setColor(whiteOnBlack ? QColor(QStringLiteral("white")) : QColor(QStringLiteral("black")));
    m_dragRuler->setPenStyle(Qt::SolidLine, 4);
    float value = 0;
    QString unit;
    const int length = int(calcScaleLength(dragged / 2, int(1.05 * dragged), value, unit));
    m_dragRuler->setLength(length);
    // Shifted left by half the length so that the cursor holds the ruler at its middle, as
    // dragMoveEvent() does too.
    const QPointF at(event->scenePos().x() - length / 2, event->scenePos().y());
    m_dragRuler->setPos(m_editor->mapFromScene(at));
    m_dragRuler->adjustScale(m_editor->scale());
    refreshLength(m_dragRuler);
    event->accept();
}

void MvGsManipScaleRuler::dragMoveEvent(QGraphicsSceneDragDropEvent* event)
{
    if (!m_dragRuler || getScaleRuler() || !event->mimeData()
        || !event->mimeData()->hasFormat(QLatin1String(kDragFormat))) {
        event->ignore();
        return;
    }
    const QPointF at(event->scenePos().x() - 0.5 * m_dragRuler->getLength(), event->scenePos().y());
    m_dragRuler->setPos(m_editor->mapFromScene(at));
    m_editor->update(QRectF());
    event->accept();
}

void MvGsManipScaleRuler::dragLeaveEvent(QGraphicsSceneDragDropEvent* event)
{
    if (m_dragRuler) {
        delete m_dragRuler;
        m_dragRuler = nullptr;
        m_editor->update(QRectF());
    }
    event->accept();
}

void MvGsManipScaleRuler::dropEvent(QGraphicsSceneDragDropEvent* event)
{
    if (getScaleRuler() || !m_dragRuler || !event->mimeData()
        || !event->mimeData()->hasFormat(QLatin1String(kDragFormat))) {
        event->ignore();
        return;
    }
    // m_objects takes over the ruler; clearing m_dragRuler keeps later drag events from deleting
    // it. It stays where the last drag event put it.
    m_objects.insert(0, m_dragRuler);
    m_dragRuler = nullptr;
    m_kernelData->setSavedState(false);
    event->accept();
}

void MvGsManipScaleRuler::slotCurrentResChangedByCamera(QSize oldRes, QSize newRes)
{
    MvGsScaleRuler* ruler = getScaleRuler();
    // An empty old size gives no factor.
    if (!ruler || oldRes.width() <= 0)
        return;
    // Only the widths count: going from 2000 to 1000 gives 0.5, so a ruler at (400, 100) with
    // length 300 moves to (200, 50) with length 150.
    const double factor = double(newRes.width()) / oldRes.width();
    ruler->setPos(ruler->pos() * factor);
    ruler->setLength(std::floor(ruler->getLength() * factor + 0.5));
    refreshLength(ruler);
}

// Refits the ruler to a new calibration near its old width. A length of 200 at 0.4 um per pixel
// searches 100 to 210 pixels, that is 40 to 84 um, finds 50 um and becomes 125 pixels. The fitted
// value and unit are dropped here; refreshLength() updates the display once the new length is set.
void MvGsManipScaleRuler::slotDeviceSetModified(int aFlags)
{
    MvGsScaleRuler* ruler = getScaleRuler();
    if (!ruler || !(aFlags & kRecalcFlags))
        return;
    float value = 0;
    QString unit;
    const double length = ruler->getLength();
    ruler->setLength(calcScaleLength(int(0.5 * length), int(1.05 * length), value, unit));
    ruler->update();
    refreshLength(ruler);
}
