// The scene editor as an item: singleton, geometry, editor window, scale and scrolling, image
// refresh and the "all items" actions.
#include "rkgseditor.h"

#include "irkkernelimage.h"
#include "mvgsobject.h"
#include "rkgsmanipulator.h"
#include "rkgsobject.h"
#include "rkimage.h"
#include "rkimagefilterpipe.h"
#include "rkeditorrefresh.h"
#include "rkkerneldata.h"
#include "rksignalcenter.h"
#include "rkundomacro.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QPen>
#include <QScreen>
#include <QTimer>
#include <QUndoStack>

#include <algorithm>
#include <cmath>

RkGsEditor* RkGsEditor::theInstance = nullptr;

namespace {

// The refresh the paints keep to when the screen does not tell its own.
constexpr double kFallbackRefreshHz = 60.0;

// The image document asks for refreshes through its handler: the editor answers them from the
// moment the kernel loads.
[[maybe_unused]] const bool theRefreshHandlerInstalled = [] {
    // The editor is looked up at each request, so loading the library only registers the handler
    // and does not create the editor.
    setEditorRefreshHandler([](int imageType, bool reload) {
        RkGsEditor::getInstance()->refreshImage(imageType, reload);
    });
    return true;
}();

} // namespace

RkGsEditor* RkGsEditor::getInstance()
{
    if (!theInstance)
        theInstance = new RkGsEditor();
    return theInstance;
}

RkGsEditor::RkGsEditor()
{
    setZValue(0);
    setFlag(QGraphicsItem::ItemIsFocusable);
    setAcceptHoverEvents(true);
    setAcceptDrops(true);
    m_paintPacer = new QTimer(this);
    m_paintPacer->setSingleShot(true);
    m_paintPacer->setTimerType(Qt::PreciseTimer);
    connect(m_paintPacer, &QTimer::timeout, this, [this] { update(); });
    // A played-out live frame asks for its refresh right after this.
    connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalFrameReadyPlayout, this,
            [this](qint64) { m_playoutFrameComing = true; });
}

RkGsEditor::~RkGsEditor()
{
    delete m_viewImage;
    // Clearing the pointer lets the next getInstance() build a new editor instead of returning a
    // deleted one.
    if (theInstance == this)
        theInstance = nullptr;
}

QRectF RkGsEditor::boundingRect() const
{
    return m_boundingRect;
}

QRectF RkGsEditor::childrenBoundingRect() const
{
    QRectF united;
    for (QGraphicsItem* child : childItems()) {
        // Scene objects below LayerHigh are left out; child items that are no RkGsObject count.
        const RkGsObject* object = RkGsObject::fromItem(child);
        if (object && object->getLayer() < RkGsObject::LayerHigh)
            continue;
        united |= child->boundingRect();
    }
    return united;
}

QList<RkGsObject*> RkGsEditor::getAllChildGsObjects() const
{
    QList<RkGsObject*> objects;
    for (QGraphicsItem* child : childItems()) {
        if (RkGsObject* object = RkGsObject::fromItem(child))
            objects.append(object);
    }
    return objects;
}

bool RkGsEditor::isGsObjectFound(const RkGsObject* object) const
{
    // The pointer is only compared, not followed, so this can be asked about an object that may be
    // gone. Null gives false.
    return object && getAllChildGsObjects().contains(const_cast<RkGsObject*>(object));
}

QSize RkGsEditor::displaySize() const
{
    const iRKKernelImage* image = RkKernelData::getInstance()->getImage();
    if (!image)
        return QSize();
    // The two areas count as one picture: 640 by 480 with a buddy area of the same size to its
    // right gives 1280 by 480.
    return image->getImageArea().united(image->getBuddyArea()).size();
}

void RkGsEditor::discardViewImage()
{
    // Only the description of the cached view is reset; the image object itself stays allocated.
    m_viewValid = false;
    m_viewImageScale = 0.0;
    m_viewImageSceneRect = QRectF();
    m_viewImagePaintRect = QRect();
}

void RkGsEditor::refreshImage(int imageType, bool reload)
{
    // The value -1 stands for the type shown now.
    if (imageType == -1)
        imageType = m_imageType;
    // Has to run before m_imageType is overwritten, as the comparison needs the old type.
    if (reload && (m_viewValid || imageType != m_imageType))
        discardViewImage();
    if (reload)
        m_composingLiveFrame = m_playoutFrameComing;
    // Cleared by a refresh without reload too, so one played-out frame marks no more than the next
    // refresh.
    m_playoutFrameComing = false;
    m_imageType = imageType;
    if (!reload)
        return;
    const QSize size = displaySize();
    if (size != m_boundingRect.size().toSize()) {
        // Qt has to hear of the change while boundingRect() still returns the old rectangle. The
        // labels are placed again afterwards, because they are kept inside this new one.
        prepareGeometryChange();
        m_boundingRect = QRectF(QPointF(0, 0), QSizeF(size));
        updateEditorWindowFrame();
        for (RkGsObject* object : getAllChildGsObjects()) {
            if (auto* labelled = qobject_cast<MvGsObject*>(object))
                labelled->keepLabelInside();
        }
    }
    schedulePaint();
}

void RkGsEditor::schedulePaint()
{
    // A paint already waiting will show this change too, so bursts of refreshes collapse into one.
    if (m_paintPacer->isActive())
        return;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double hz = screen && screen->refreshRate() >= 1.0 ? screen->refreshRate() : kFallbackRefreshHz;
    const qint64 refreshMs = qint64(std::ceil(1000.0 / hz));
    // At 60 Hz the interval rounds up to 17 ms: 5 ms after the last paint the timer waits another
    // 12, and after 17 or more, or with no paint yet, the update is immediate.
    const qint64 since = m_lastPaint.isValid() ? m_lastPaint.elapsed() : refreshMs;
    if (since >= refreshMs)
        update();
    else
        m_paintPacer->start(int(refreshMs - since));
}

void RkGsEditor::setScale(double scale)
{
    if (m_editorWindow && !m_windowVariableSize) {
        // In a window of fixed size the scale is raised until the image fills the frame: 320 over
        // an image width of 200 gives at least 1.6. The height is tested with the scale already
        // raised, so the final scale satisfies both. An empty image is skipped to avoid dividing
        // by zero.
        const QRectF frame = m_editorWindow->getFrame()->rect();
        const QSizeF image = m_boundingRect.size();
        if (frame.width() > image.width() * scale && image.width() > 0)
            scale = frame.width() / image.width();
        if (frame.height() > image.height() * scale && image.height() > 0)
            scale = frame.height() / image.height();
    }
    QGraphicsObject::setScale(scale);
    if (QGraphicsScene* graphicsScene = scene()) {
        // Goes through the whole scene, not only the editor's children, and after the base class
        // has taken the new scale.
        for (QGraphicsItem* item : graphicsScene->items(Qt::DescendingOrder)) {
            if (RkGsObject* object = RkGsObject::fromItem(item))
                object->adjustScale(scale);
        }
    }
    updateEditorWindowFrame();
}

void RkGsEditor::scrollEditorBy(const QPointF& delta)
{
    if (!m_editorWindow) {
        emit signalEditorScrolledBy(delta);
        return;
    }
    // The frame update may limit the move, so the signal carries the distance really covered,
    // which is zero when the image already stands at its edge. Without a window nothing moves here
    // and the signal passes on the request.
    const QPointF before = pos();
    QGraphicsObject::moveBy(delta.x() * scale(), delta.y() * scale());
    updateEditorWindowFrame();
    emit signalEditorScrolledBy(pos() - before);
}

void RkGsEditor::moveBy(double dx, double dy)
{
    QGraphicsObject::moveBy(dx, dy);
    updateEditorWindowFrame();
}

void RkGsEditor::setPos(const QPointF& pos)
{
    // The base class is named explicitly, since a plain setPos() would call this method again
    // without end.
    QGraphicsObject::setPos(pos);
    updateEditorWindowFrame();
}

void RkGsEditor::setPos(double x, double y)
{
    setPos(QPointF(x, y));
}

void RkGsEditor::addEditorWindow()
{
    QGraphicsScene* graphicsScene = scene();
    if (m_editorWindow || !graphicsScene)
        return;
    m_editorWindow = new EditorWindow();
    graphicsScene->addItem(m_editorWindow);
    m_editorWindow->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    m_editorWindow->setZValue(3000);
    // As a child of the window the editor is clipped to the window's rectangle, which is how the
    // frame limits the visible part of the image.
    setParentItem(m_editorWindow);
    updateEditorWindowFrame();
}

void RkGsEditor::removeEditorWindow()
{
    if (!m_editorWindow)
        return;
    EditorWindow* window = m_editorWindow;
    // Cleared first, so code reached from here on sees no window. The editor is then detached
    // before the window is deleted, because a graphics item deletes its children with it.
    m_editorWindow = nullptr;
    QGraphicsScene* graphicsScene = window->scene();
    setParentItem(nullptr);
    if (graphicsScene)
        graphicsScene->removeItem(window);
    delete window;
}

QGraphicsRectItem* RkGsEditor::getEditorWindowFrame() const
{
    return m_editorWindow ? m_editorWindow->getFrame() : nullptr;
}

void RkGsEditor::setEditorWindowFixedSize(const QSize& size)
{
    m_windowVariableSize = false;
    if (m_editorWindow)
        m_editorWindow->setFrameRect(QRectF(QPointF(0, 0), QSizeF(size)));
    // The size just set is an upper limit: this call cuts it down to the scaled image if that is
    // smaller.
    updateEditorWindowFrame();
}

void RkGsEditor::setEditorWindowVariableSize(bool variable)
{
    m_windowVariableSize = variable;
    updateEditorWindowFrame();
}

void RkGsEditor::updateEditorWindowFrame()
{
    if (!m_editorWindow)
        return;
    const QSizeF scaled = m_boundingRect.size() * scale();
    QRectF rect = m_editorWindow->getFrame()->rect();
    if (m_windowVariableSize) {
        rect.setSize(scaled);
        // Calls the base class because the editor's own setPos() comes back into this method.
        QGraphicsObject::setPos(0, 0);
    } else {
        rect.setSize(rect.size().boundedTo(scaled));
        QPointF at = pos();
        // Keeps the image covering the frame: 800 pixels wide in a frame of 320, x may run from
        // -480 to 0, so -600 becomes -480 and 10 becomes 0.
        at.setX(std::min(at.x(), 0.0));
        at.setY(std::min(at.y(), 0.0));
        if (rect.width() > scaled.width() + at.x())
            at.setX(rect.width() - scaled.width());
        if (rect.height() > scaled.height() + at.y())
            at.setY(rect.height() - scaled.height());
        QGraphicsObject::setPos(at);
    }
    rect.moveCenter(QPointF(0, 0));
    m_editorWindow->setFrameRect(rect);
    update();
}

void RkGsEditor::applyToAllItems(const char* macroText, bool visible)
{
    // Held until the function returns, so it spans all the changes made in the loop.
    const RkUndoMacro macro(m_undoStack, tr(macroText));
    if (QGraphicsScene* graphicsScene = scene()) {
        for (QGraphicsItem* item : graphicsScene->items()) {
            RkGsObject* object = RkGsObject::fromItem(item);
            if (!object || !object->getParentManipulator())
                continue;
            // Objects already visible are skipped when showing; when hiding, the value is set on
            // hidden ones as well.
            if (visible && object->isVisible())
                continue;
            object->getParentManipulator()->setGsObjectParamValue(object, RkGsManipulator::ParamVisible,
                                                                  QVariant(visible));
        }
    }
}

void RkGsEditor::slotShowAllGsItems()
{
    applyToAllItems(QT_TR_NOOP("Show all items"), true);
}

void RkGsEditor::slotHideAllGsItems()
{
    applyToAllItems(QT_TR_NOOP("Hide all items"), false);
}

void RkGsEditor::slotDeleteAllGsItems()
{
    const RkUndoMacro macro(m_undoStack, tr("Delete all items"));
    removeAllGsObjects();
}

void RkGsEditor::removeAllGsObjects()
{
    RkImageFilterPipe* pipe = RkKernelData::getInstance()->getImageFilterPipe();
    // Input stays blocked for the whole removal. The loop has no return in it, so the matching
    // call at the end is reached.
    pipe->blockInput(true);
    // Removing one object may remove others: the list is read again after each removal, and an
    // object that refuses to go is not asked twice.
    QList<RkGsObject*> asked;
    // Ends once each object still present has been asked. One without a manipulator is noted as
    // asked and stays.
    for (;;) {
        RkGsObject* next = nullptr;
        for (RkGsObject* object : getAllChildGsObjects()) {
            if (!asked.contains(object)) {
                next = object;
                break;
            }
        }
        if (!next)
            break;
        asked.append(next);
        if (RkGsManipulator* manipulator = next->getParentManipulator())
            manipulator->removeGsObject(next);
    }
    pipe->blockInput(false);
}

void RkGsEditor::slotCalibrationChangedInKernel(const QString&, const RkCalibData&)
{
}

EditorWindow::EditorWindow() : m_frame(new QGraphicsRectItem(0, 0, 320, 240, this))
{
    m_frame->setPen(Qt::NoPen);
    m_frame->setBrush(Qt::NoBrush);
    m_frame->setZValue(3000);
}

QRectF EditorWindow::boundingRect() const
{
    const QRectF frame = m_frame->rect();
    // The frame's rectangle may be centred on zero, but the window's own area starts at its
    // origin, so only the size is taken over.
    return QRectF(0, 0, frame.width(), frame.height());
}

void EditorWindow::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*)
{
}

void EditorWindow::setFrameRect(const QRectF& rect)
{
    // Needed because boundingRect() is derived from the frame that changes next.
    prepareGeometryChange();
    m_frame->setRect(rect);
    // Offsets a rectangle centred on zero: 320 by 240 starts at (-160, -120), and the position
    // (160, 120) makes it cover (0, 0) to (320, 240) in the window.
    m_frame->setPos(rect.width() * 0.5, rect.height() * 0.5);
}

bool EditorWindow::sceneEvent(QEvent* event)
{
    return QGraphicsItem::sceneEvent(event);
}
