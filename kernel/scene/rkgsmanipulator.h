#pragma once

#include "framedata.h"
#include "mvclock.h"
#include "nucleon_export.h"
#include "rkcalibdata.h"
#include "rkcvsequence.h"
#include "rkparamkeyframe.h"
#include "rkparamkeyframevector.h"

#include <QCursor>
#include <QIcon>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <list>

class QDomElement;
class QGestureEvent;
class QGraphicsPixmapItem;
class QGraphicsSceneContextMenuEvent;
class QGraphicsSceneDragDropEvent;
class QGraphicsSceneHoverEvent;
class QGraphicsSceneMouseEvent;
class QGraphicsSceneWheelEvent;
class QKeyEvent;
class QProgressDialog;
class QTimer;
class QUndoCommand;
class QUndoStack;
class RkGsEditor;
class RkGsObject;
class RkKernelData;
class RkKernelObjectData;
class RkSignalCenter;

// Base of every object tool. One manipulator owns one kernel object type (its object type id is
// also the item type of its scene objects and the key it is registered under) and the scene
// objects that show the kernel objects of that type. While the scene editor routes input to it,
// it turns the input into scene objects and undo commands, and it mirrors kernel changes back
// onto its objects. It also holds the one local magnifier of the process. GUI thread only.
class NUCLEON_EXPORT RkGsManipulator : public QObject
{
    Q_OBJECT

public:
    // Bits of getGsObjectFlags.
    enum GsObjectFlag : int {
        FlagRemovable = 0x10,
        FlagBurnIntoSnapshot = 0x200,
        FlagSelectable = 0x400,
        FlagExclusive = 0x800
    };
    static constexpr int kDefaultGsObjectFlags = 0x49D;
    // Parameters every kernel object has.
    enum CommonParam : unsigned { ParamVisible = 0, ParamColor = 1, ParamDisplayValue = 2, ParamPos = 3, ParamHidden = 4 };

    using CustomActions = std::list<QPair<QString, int>>;
    using KeyframeList = RkParamKeyframeList;

    RkGsManipulator(QObject* parent, QUndoStack* undoStack);
    // Does not deregister from the editor.
    ~RkGsManipulator() override;

    virtual int getObjectType() = 0;
    virtual int getGsObjectFlags(RkGsObject* object);
    virtual CustomActions getCustomActions();
    virtual QStringList getAnimatedValueNames();
    virtual QStringList getObjectTypeNames();
    virtual QString getObjectTypeName(int type) const;
    virtual const QIcon& getIconSet(const QString& name);
    virtual const QIcon& getAutoCreationIconSet(const QString& name);
    virtual QVariant getCalculatedValue(const QString& name, const RkGsObject* object, QString& unit);
    virtual QString getCalculatedValueAsString(const QString& name, const RkKernelObjectData* object);
    virtual QString getCalculatedValueAsString(const QString& name, const RkGsObject* object);
    virtual QList<QVariant> getCalculatedValues(const QStringList& names, const RkKernelObjectData* object,
                                                QStringList& units);
    virtual KeyframeList getAnimation(const QString& name, int index, QString& unit);
    virtual bool allObjectsNeedRecalc();
    virtual const QString getValueNameToDisplay(const RkGsObject* object);
    virtual RkGsObject* getGsObject(int index);
    virtual void activate();
    virtual void deactivate();
    virtual void mousePressEvent(QGraphicsSceneMouseEvent* event);
    virtual void mouseReleaseEvent(QGraphicsSceneMouseEvent* event);
    virtual void mouseMoveEvent(QGraphicsSceneMouseEvent* event);
    virtual void contextMenuEvent(QGraphicsSceneContextMenuEvent* event);
    virtual void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event);
    virtual void wheelEvent(QGraphicsSceneWheelEvent* event);
    virtual void keyPressEvent(QKeyEvent* event);
    virtual void keyReleaseEvent(QKeyEvent* event);
    virtual void dragEnterEvent(QGraphicsSceneDragDropEvent* event);
    virtual void dragMoveEvent(QGraphicsSceneDragDropEvent* event);
    virtual void dragLeaveEvent(QGraphicsSceneDragDropEvent* event);
    virtual void dropEvent(QGraphicsSceneDragDropEvent* event);
    virtual void hoverEnterEvent(QGraphicsSceneHoverEvent* event);
    virtual void hoverLeaveEvent(QGraphicsSceneHoverEvent* event);
    virtual void hoverMoveEvent(QGraphicsSceneHoverEvent* event);
    virtual void gestureEvent(QGestureEvent* event);
    virtual void recreateGraphicsObjects(QPoint offset, qint64 frame, bool recalc);
    virtual void gsObjectChangedShape(RkGsObject* object);
    virtual void updateDisplayValue(RkGsObject* object, const QString& name, bool fromKernel, bool repaint);
    virtual void contextRemoveGsObject(RkGsObject* object);
    virtual void removeGsObject(RkGsObject* object);
    virtual void setGsObjectParamValue(RkGsObject* object, unsigned index, const QVariant& value);
    virtual void setGsObjectParamValue(RkGsObject* object, const QString& name, const QVariant& value);
    virtual void changeAnimationGsObject(RkGsObject* object, bool animated, bool reset, bool showAnimation);
    virtual void editGsObject(RkGsObject* object, QPoint point);
    virtual void actionOnGsObject(RkGsObject* object, QPoint point, int action);
    virtual RkParamKeyframeVector createKeyframesFromContour(RkGsObject* object, const RkCVSequence& sequence,
                                                             qint64 frame);
    virtual int createObjectFromContour(const RkCVSequence& sequence, QString name);
    virtual void modifyObjectFromContour(const RkCVSequence& sequence, int index);
    virtual void copyAnimKeyframes(const RkGsObject* object, const QPoint& point);
    virtual void pasteAnimKeyframes(const RkGsObject* object, const QPoint& point);
    virtual const QCursor& getCursor() const;

    const QMap<int, RkGsObject*>& getGsObjects() const { return m_objects; }
    // The object's kernel index; -1 when it is not one of this manipulator's objects.
    int getObjectIdx(const RkGsObject* object) const;
    const QString& getObjectName(int index) const;
    // The parameter of the object's kernel object at the kernel's current frame; invalid when
    // there is none.
    QVariant getGsObjectParamValue(const RkGsObject* object, const QString& name) const;
    QVariant getGsObjectParamValue(const RkGsObject* object, unsigned index) const;
    QStringList getValueNames() const { return m_valueNames; }
    bool isObjectAnimated(const RkGsObject* object) const;
    bool isObjectAnimationVisible(const RkGsObject* object) const;
    void setValueNameToDisplay(RkGsObject* object, const QString& name);
    QList<QVariant> getCalculatedValues(const QStringList& names, int index, QStringList& units);
    // Rebuilds a stored object of this type through the type's data descriptor.
    void constructDataObject(const QDomElement& element, QProgressDialog* progress);
    // Traces the contour around the point and creates an object from it (or modifies one).
    void findAndCreate(QPoint point, bool modify, int index, int* a, int* b, QString name);

    static KeyframeList& getClipboardKeyframes() { return theClipboardKeyframes; }
    static bool isClipboardKeyframes() { return !theClipboardKeyframes.empty(); }
    static QString& getLastUsedValueName() { return theLastUsedValueName; }

    // Local magnifier. `center` is in the editor's coordinates.
    void createLocalMagnifier(QPointF center, QSize size, double magnScale, bool autoHide, bool fixedCenter,
                              QPoint offset);
    void removeLocalMagnifier();
    static bool isLocalMagnifier() { return theMagnifierPixmap != nullptr; }
    static void showLocalMagnifier(bool visible);
    // `center` is read and written; an invalid size keeps the stored one.
    static void updateLocalMagnifier(QPointF& center, QPointF scenePos, QSize size);

public slots:
    void slotCalibrationChangedInKernel(const QString& aName, const RkCalibData& aData);
    void slotObjectRemovedInKernel(int aType, int aIdx);
    void slotObjectShowValueInKernel(int aType, int aIdx, const QString& aValName);
    void slotCurrentViewInKernel(int aType, int aIdx);
    void slotGetImageFragmentCompleted(FrameData aFrame, bool& aTaken);
    static void slotStillDetectorTimeout();
    static void slotFrameReadyPlayoutForMagnifier(qlonglong aFrame);

protected:
    void blockKernelSlots(bool block) { m_kernelSlotsBlocked = block; }
    bool slotsBlocked() const { return m_kernelSlotsBlocked; }
    // Pushes the command with the kernel slots blocked, so the kernel's echo is ignored.
    void pushBlocked(QUndoCommand* command);
    void pushCommand(QUndoCommand* command);
    RkCVSequence createContourSequence(QPoint point, int* a, int* b);
    // The kernel object behind one of this manipulator's objects; null otherwise.
    RkKernelObjectData* kernelObjectOf(const RkGsObject* object) const;
    // A focus value above 100 is divided by 100 until it is 100 or less.
    static double scaleFocusValue(double focus);

    RkGsEditor* m_editor;
    QUndoStack* m_undoStack;
    RkSignalCenter* m_signalCenter;
    RkKernelData* m_kernelData;
    QStringList m_valueNames;
    QIcon m_icon;
    QMap<int, RkGsObject*> m_objects;
    QCursor m_cursor;
    bool m_kernelSlotsBlocked = false;

    static KeyframeList theClipboardKeyframes;
    static QString theLastUsedValueName;
    static bool theCurrentViewAnimated;

    static QGraphicsPixmapItem* theMagnifierPixmap;
    static bool theMagnifierVisible;
    static bool theMagnifierAutoHide;
    static bool theMagnifierFixedCenter;
    static double theMagnifierMagnScale;
    static QSize theMagnifierSizeSt;
    static QPointF theMagnifierOffset;
    static QPointF theMagnifierCenter;
    static QPointF theMagnifierSceneCenter;
    static QPointF theLastScenePos;
    static QPointF theDistFromCenterPx;
    static double theDistance;
    static MvClock theSpeedTimer;
    static int theSpeedTreshHi;
    static int theSpeedTreshLo;
    static QTimer* theStillDetector;
    static int theMaxFocus;
    static int theLastFragmentRequestId;
    static QCursor theStoredCursor;

private:
    static void createLocalMagnifierStatic(RkGsManipulator* manipulator, QPointF center, QSize size,
                                           double magnScale, bool autoHide, bool fixedCenter, QPoint offset);
    static void removeLocalMagnifierStatic();
    static void getImageFragmentCompleted(FrameData frame, bool& taken);
    // True when the offset leaves the mouse under the magnifier.
    static bool magnifierCoversCursor();
};
