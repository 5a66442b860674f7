#pragma once

#include "rkgsmanipulator.h"

#include <QSize>

class MvGsScaleRuler;

// The scale bar's tool: the 1-2-5 length rule that the status bar, the info band and the bar on
// the image share, the one bar on the image (object 0) and the drop that puts it there.
class MvGsManipScaleRuler : public RkGsManipulator
{
    Q_OBJECT

public:
    static constexpr int kObjectFlags = 1108;
    static const char* const kDragFormat;

    MvGsManipScaleRuler(QObject* parent, QUndoStack* undoStack);

    // The longest 1-2-5 length between the bounds (image pixels) in the current calibration:
    // its pixels, with the number and its unit. 0 when none fits.
    double calcScaleLength(int minPixels, int maxPixels, float& value, QString& unit) const;

    MvGsScaleRuler* getScaleRuler() const;
    MvGsScaleRuler* getDragRuler() const { return m_dragRuler; }

    int getObjectType() override;
    int getGsObjectFlags(RkGsObject* object) override;
    QVariant getCalculatedValue(const QString& name, const RkGsObject* object, QString& unit) override;
    QList<QVariant> getCalculatedValues(const QStringList& names, const RkKernelObjectData* object,
                                        QStringList& units) override;
    const QString getValueNameToDisplay(const RkGsObject* object) override;
    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragLeaveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dropEvent(QGraphicsSceneDragDropEvent* event) override;

    // Recomputes the bar's label.
    void refreshLength(MvGsScaleRuler* ruler);

public slots:
    void slotCurrentResChangedByCamera(QSize oldRes, QSize newRes);
    void slotDeviceSetModified(int aFlags);

private:
    MvGsScaleRuler* m_dragRuler = nullptr;
};
