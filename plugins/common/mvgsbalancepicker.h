#pragma once

#include "rkgsmanipulator.h"

#include <QPointF>
#include <QRect>

class QGraphicsPixmapItem;
class QGraphicsRectItem;
class QGraphicsSimpleTextItem;

// The pipette of the camera panels: a loupe with the pixel values follows the cursor, a release
// reports a small square around the pick. The camera panels say where the cursor comes from,
// whether the camera shows grey and who hears of the end.
class MvGsBalancePicker : public RkGsManipulator
{
    Q_OBJECT
public:
    MvGsBalancePicker(QObject* parent, QUndoStack* undoStack);
    ~MvGsBalancePicker() override;

    int getObjectType() override { return 0; }
    void activate() override;
    void deactivate() override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void keyPressEvent(QKeyEvent*) override {}
    void keyReleaseEvent(QKeyEvent*) override {}
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;

    QGraphicsPixmapItem* loupe() const { return theLoupe; }
    QGraphicsRectItem* valueBox() const { return theValueBox; }
    int loupeSize() const { return theLoupeSize; }
    bool boxRight() const { return theBoxRight; }
    bool below() const { return theBelow; }
    // The letter (0-2) and value (3-5) texts of the R, G and B rows.
    QGraphicsSimpleTextItem* rowText(int index) const;

signals:
    void signalWBFinished(const QRect&);

public slots:
    void slotFrameReadyInKernel(qint64);

protected:
    // The cursor picture for the scaling factor.
    virtual QString cursorPath(double scale) const = 0;
    virtual bool isGrayscale() const = 0;
    // Called by deactivate once the loupe is gone.
    virtual void pickerDeactivated() = 0;

private:
    void removeLoupe();
    void refresh(const QPointF& pos);
    void placeLoupe(const QPointF& pos);
    void setValueText(QGraphicsSimpleTextItem* text, float value, int y);

    QGraphicsPixmapItem* theLoupe = nullptr;
    int theLoupeSize = 40;
    bool theBoxRight = false;
    bool theBelow = false;
    QPointF theLastPos;
    QGraphicsSimpleTextItem* theRValue = nullptr;
    QGraphicsSimpleTextItem* theRLetter = nullptr;
    QGraphicsSimpleTextItem* theGValue = nullptr;
    QGraphicsSimpleTextItem* theGLetter = nullptr;
    QGraphicsSimpleTextItem* theBValue = nullptr;
    QGraphicsSimpleTextItem* theBLetter = nullptr;
    QGraphicsRectItem* theValueBox = nullptr;
    QRect theTextRow;
    int theBaselineOffset = 0;
};
