#pragma once

#include "nucleon_export.h"
#include "rkcalibdata.h"

#include <QGraphicsObject>
#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QList>
#include <QMap>
#include <QRect>
#include <QRectF>
#include <QSize>

class EditorWindow;
class QGraphicsRectItem;
class QGraphicsView;
class QTimer;
class QUndoStack;
class RkGsManipulator;
class RkGsObject;
class RkImage;

// The one graphics item over the image: it draws the current kernel image at the view's zoom, is
// the parent of the scene objects, and hands every scene input to exactly one object
// manipulator (forced, else override, else normal). It also keeps the selection, the current
// object and the manipulators' hot keys and special keys. A process-wide singleton, created on
// first use; GUI thread only.
class NUCLEON_EXPORT RkGsEditor : public QGraphicsObject
{
    Q_OBJECT

public:
    // What paint composes: the plain image, the image with its mask overlaid, the segmented
    // (processed) image, or the image with the segmented image overlaid.
    enum ImageType : int { ImagePlain = 0, ImageMask = 1, ImageSegmented = 2, ImageOverlay = 3 };

    static RkGsEditor* getInstance();
    ~RkGsEditor() override;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    // The device pixels of `view` beneath the editor's picture whose background the view may hand
    // over (takeBackground); empty where a paint of the editor might not fill them all itself.
    QRect pictureArea(const QGraphicsView* view) const;
    // The view's background of `area` on `device`, painted by the editor's next paint there: it
    // fills what its opaque picture leaves, so a live frame is not drawn over a fill of itself.
    void takeBackground(const QPaintDevice* device, const QRect& area, const QColor& colour);
    // Scene objects count from layer 3000 up; other child items always count.
    QRectF childrenBoundingRect() const;
    // The child items that are scene objects, in child order.
    QList<RkGsObject*> getAllChildGsObjects() const;
    bool isGsObjectFound(const RkGsObject* object) const;

    // Type -1 keeps the stored type; with reload the next paint composes afresh.
    void refreshImage(int imageType, bool reload);
    void setScale(double scale);
    void scrollEditorBy(const QPointF& delta);
    void moveBy(double dx, double dy);
    void setPos(const QPointF& pos);
    void setPos(double x, double y);

    void addEditorWindow();
    void removeEditorWindow();
    EditorWindow* getEditorWindow() const { return m_editorWindow; }
    QGraphicsRectItem* getEditorWindowFrame() const;
    void setEditorWindowFixedSize(const QSize& size);
    void setEditorWindowVariableSize(bool variable);

    void setManipulator(const RkGsManipulator* manipulator);
    void setOverrideManipulator(const RkGsManipulator* manipulator);
    void restoreOverrideManipulator();
    void setForcedManipulator(const RkGsManipulator* manipulator);
    // Forgets every key and role of the manipulator, without activating or deactivating anything.
    void deregisterManipulator(const RkGsManipulator* manipulator);
    RkGsManipulator* getManipulator() const { return m_manipulator; }
    RkGsManipulator* getOverrideManipulator() const { return m_overrideManipulator; }
    RkGsManipulator* getForcedManipulator() const { return m_forcedManipulator; }
    RkGsManipulator* getActiveManipulator() const;
    // False when the key is taken; the first registration stays.
    bool registerManipulatorHotKey(const RkGsManipulator* manipulator, int key);
    bool registerManipulatorSpecialKey(const RkGsManipulator* manipulator, int key);

    void setCurrentObject(RkGsObject* object, bool keepSelection);
    RkGsObject* getCurrentObject() const { return m_currentObject; }
    void addToSelection(RkGsObject* object);
    void addToSelection(const QList<RkGsObject*>& objects);
    void removeFromSelection(RkGsObject* object);
    void removeFromSelection(const QList<RkGsObject*>& objects);
    void clearSelection();
    const QList<RkGsObject*>& getSelectedObjects() const { return m_selection; }

    // Asks each scene object's manipulator to remove it, with the filter pipe's input blocked.
    void removeAllGsObjects();

    void setUndoStack(QUndoStack* undoStack) { m_undoStack = undoStack; }
    QUndoStack* getUndoStack() const { return m_undoStack; }

signals:
    void signalCurrentObjectChanged(const RkGsObject* aGsObj);
    void signalEditorScrolledBy(const QPointF& aDelta);
    // Carries the selection as it was before the change.
    void signalSelectionChanged(QList<RkGsObject*>& aPrevSelection);

public slots:
    void slotShowAllGsItems();
    void slotHideAllGsItems();
    void slotDeleteAllGsItems();

protected:
    bool sceneEvent(QEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    void wheelEvent(QGraphicsSceneWheelEvent* event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dragLeaveEvent(QGraphicsSceneDragDropEvent* event) override;
    void dropEvent(QGraphicsSceneDragDropEvent* event) override;

private slots:
    void slotCalibrationChangedInKernel(const QString& aName, const RkCalibData& aData);

private:
    RkGsEditor();

    // Override, else normal manipulator.
    RkGsManipulator* getFallbackManipulator() const;
    // Ends the forced manipulator when there is a fallback to return to.
    void endForcedManipulator();
    void shortcutOverride(QKeyEvent* event);
    void keyRelease(QKeyEvent* event);
    // Updates the whole scene after an accepted event.
    void finishEvent(QEvent* event);
    void takeFocus(QWidget* viewport);
    void giveUpFocus();
    // Exclusive objects may only be selected alone; an object without manipulator is one.
    static bool isExclusive(RkGsObject* object);
    static bool isSelectable(RkGsObject* object);
    void setCurrentKeepingSelection(RkGsObject* object);
    // The size of the kernel image's whole display area (image and buddy).
    QSize displaySize() const;
    void updateEditorWindowFrame();
    void discardViewImage();
    // The picture of the visible part, composed from the kernel image's fragments; into `device`
    // (the painted device's pixels under it) where given and the picture allows.
    void composeViewImage(const QRect& part, double scale, const QSize& size, QImage* device);
    // `source`'s region reduced into the picture drawn, of `channels` and `depth` as composed, or
    // into `device` where given and the reduction takes it.
    void showReduced(const RkImage* source, int channels, int depth, const QSize& size, QImage* device);
    // A paint at the next refresh of the screen: frames that come faster replace the one not yet
    // drawn instead of each being composed.
    void schedulePaint();
    QGraphicsView* paintingView(const QPainter* painter) const;
    // Opens an undo macro on the editor's stack (when there is one) for the "all items" slots.
    void applyToAllItems(const char* macroText, bool visible);

    EditorWindow* m_editorWindow = nullptr;
    RkGsManipulator* m_manipulator = nullptr;
    RkGsManipulator* m_overrideManipulator = nullptr;
    RkGsManipulator* m_forcedManipulator = nullptr;
    RkGsObject* m_currentObject = nullptr;
    QList<RkGsObject*> m_selection;
    QMap<int, RkGsManipulator*> m_hotKeys;
    QMap<int, RkGsManipulator*> m_specialKeys;
    QUndoStack* m_undoStack = nullptr;
    bool m_dragAccepted = false;
    int m_imageType = ImagePlain;
    QRectF m_boundingRect;
    // The composed picture, its buffers kept while the format stays; valid until a reload.
    RkImage* m_viewImage = nullptr;
    QImage m_viewQImage;
    bool m_viewValid = false;
    // The last composition went straight into a painted device: the kept picture does not hold it.
    bool m_viewOnDevice = false;
    // The pending composition is of a live frame played out, which its document keeps until the
    // next frame's refresh: only such a picture may go straight into the device, as a later paint
    // of the same picture composes the same frame anew.
    bool m_composingLiveFrame = false;
    bool m_playoutFrameComing = false;
    // The background handed over by the view, for the paint on that device.
    const QPaintDevice* m_backgroundDevice = nullptr;
    QRect m_background;
    QColor m_backgroundColour;
    QElapsedTimer m_lastPaint;
    QTimer* m_paintPacer = nullptr;
    double m_viewImageScale = 0.0;
    QRectF m_viewImageSceneRect;
    QRect m_viewImagePaintRect;
    bool m_releaseInProgress = false;
    bool m_moveInProgress = false;
    bool m_windowVariableSize = false;

    static RkGsEditor* theInstance;
};

// The optional clipping window around the editor: a frame rectangle whose shape clips the editor.
class NUCLEON_EXPORT EditorWindow : public QGraphicsObject
{
    Q_OBJECT

public:
    EditorWindow();

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    QGraphicsRectItem* getFrame() const { return m_frame; }
    // The frame rectangle, centred on (0, 0), with the frame item at its half size.
    void setFrameRect(const QRectF& rect);

protected:
    bool sceneEvent(QEvent* event) override;

private:
    QGraphicsRectItem* m_frame;
};
