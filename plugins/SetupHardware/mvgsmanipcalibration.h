#pragma once

#include "rkgsmanipulator.h"

#include <QCursor>
#include <QSize>
#include <QString>

class MvGsCalibration;
class MvGuiMainWindowBase;
class QUndoStack;

// Routes the image editor's pointer input while an objective is calibrated: the user draws a
// horizontal ruler over a structure of known size (two clicks or one drag, a magnifying glass
// following the pointer) and enters that size; the objective's micrometres per pixel are stored in
// the device library and the objective becomes the current one.
class MvGsManipCalibration : public RkGsManipulator
{
    Q_OBJECT

public:
    MvGsManipCalibration(MvGuiMainWindowBase* mainWindow, QUndoStack* undoStack);
    ~MvGsManipCalibration() override;

    int getObjectType() override { return 66561; }
    int getGsObjectFlags(RkGsObject* object) override;
    void activate() override;
    void deactivate() override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    void removeGsObject(RkGsObject* object) override;
    const QCursor& getCursor() const override { return theGlassCursor; }

    void startCalibration(const QString& objective);
    void finishCalibration(double pixelLength);

    MvGsCalibration* ruler() const { return theRuler; }
    bool isStartFixed() const { return theStartFixed; }

private:
    void createRuler();
    void styleRuler();
    void deleteRuler();
    void createMagnifier(QPointF center);
    void updateMagnifier(QPointF center, QPointF scenePos);
    // Moves the start, or the end once the start is fixed.
    void followPointer(QPointF at, bool fixStart);
    // The size the user entered in micrometres; negative when the text is no number.
    static double enteredSize(const QString& text, double unitFactor);

    QCursor theGlassCursor;
    MvGsCalibration* theRuler = nullptr;
    MvGuiMainWindowBase* theMainWindow;
    QUndoStack* theUndoStack;
    double thePixelLength = 0.0;
    QString theObjective;
    bool theStartFixed = false;
    QSize theGlassSize;
    double theGlassScale;
};
