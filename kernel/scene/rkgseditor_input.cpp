// Input routing of the scene editor: mouse, wheel, hover, context menu, gestures, keys, drag and
// drop, and the switching between normal, override and forced manipulator.
#include "rkgseditor.h"

#include "rkappstatus.h"
#include "rkgsmanipulator.h"
#include "rksignalcenter.h"

#include <QGestureEvent>
#include <QGraphicsScene>
#include <QGraphicsSceneEvent>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>

namespace {

const QString kUriListFormat = QStringLiteral("text/uri-list");

RkGsManipulator* mutableManipulator(const RkGsManipulator* manipulator)
{
    // The editor activates and routes input to the manipulators it is given.
    return const_cast<RkGsManipulator*>(manipulator);
}

} // namespace

// Input handlers ask for this on each event instead of keeping a pointer, since a manipulator may
// switch roles while handling one. With a forced, an override and a normal manipulator all set,
// the forced one is returned; once it ends, the override; once that is restored, the normal one.
RkGsManipulator* RkGsEditor::getActiveManipulator() const
{
    return m_forcedManipulator ? m_forcedManipulator : getFallbackManipulator();
}

RkGsManipulator* RkGsEditor::getFallbackManipulator() const
{
    return m_overrideManipulator ? m_overrideManipulator : m_manipulator;
}

// Null is ignored. While a manipulator is forced, the given one is only deactivated and not
// stored, so the caller's choice does not take effect later either. Otherwise it also ends an
// override.
void RkGsEditor::setManipulator(const RkGsManipulator* given)
{
    RkGsManipulator* manipulator = mutableManipulator(given);
    if (!manipulator)
        return;
    if (m_forcedManipulator) {
        manipulator->deactivate();
        return;
    }
    // With an override in place the normal manipulator was already deactivated when the override
    // came in, so only the override is deactivated here. Its pointer is cleared first, so a
    // restoreOverrideManipulator call made from its deactivate returns at once.
    if (RkGsManipulator* override = m_overrideManipulator) {
        m_overrideManipulator = nullptr;
        override->deactivate();
    } else if (m_manipulator) {
        m_manipulator->deactivate();
    }
    manipulator->activate();
    // Stored only after activate, so during that call getManipulator still returns the previous
    // manipulator.
    m_manipulator = manipulator;
}

// An override needs a normal manipulator to return to, so without one the call does nothing.
// Overrides do not stack: a second one replaces the first, and restoreOverrideManipulator then
// goes back to the normal manipulator, not to the first override.
void RkGsEditor::setOverrideManipulator(const RkGsManipulator* given)
{
    RkGsManipulator* manipulator = mutableManipulator(given);
    if (!manipulator || !m_manipulator)
        return;
    if (m_forcedManipulator) {
        manipulator->deactivate();
        return;
    }
    RkGsManipulator* previous = m_overrideManipulator ? m_overrideManipulator : m_manipulator;
    m_overrideManipulator = manipulator;
    previous->deactivate();
    manipulator->activate();
}

void RkGsEditor::restoreOverrideManipulator()
{
    if (!m_manipulator || !m_overrideManipulator)
        return;
    RkGsManipulator* override = m_overrideManipulator;
    m_overrideManipulator = nullptr;
    override->deactivate();
    // Under a forced manipulator the normal one must stay inactive. It is activated when the
    // forced one ends, because with the override cleared it is now the fallback.
    if (!m_forcedManipulator)
        m_manipulator->activate();
}

// Non-null starts a forced manipulator, null ends it. The first one wins: further calls are
// ignored until it has ended, which also absorbs the repeated presses of a held hot key. Forcing
// the manipulator that is already the fallback does nothing.
void RkGsEditor::setForcedManipulator(const RkGsManipulator* given)
{
    RkGsManipulator* manipulator = mutableManipulator(given);
    RkGsManipulator* fallback = getFallbackManipulator();
    if (manipulator) {
        if (m_forcedManipulator || manipulator == fallback)
            return;
        if (fallback)
            fallback->deactivate();
        manipulator->activate();
        m_forcedManipulator = manipulator;
        return;
    }
    // Without a fallback the forced manipulator stays, so that input still has a receiver.
    if (!fallback)
        return;
    if (m_forcedManipulator)
        m_forcedManipulator->deactivate();
    fallback->activate();
    m_forcedManipulator = nullptr;
}

void RkGsEditor::endForcedManipulator()
{
    RkGsManipulator* fallback = getFallbackManipulator();
    if (!m_forcedManipulator || !fallback)
        return;
    m_forcedManipulator->deactivate();
    fallback->activate();
    // Cleared last, so a setManipulator or setOverrideManipulator call made from the deactivate or
    // activate above still meets the forced branch and stores nothing.
    m_forcedManipulator = nullptr;
}

// The pointer is only compared, never dereferenced. If the normal manipulator goes while an
// override is set, the override stays active and restoreOverrideManipulator has nothing to return
// to.
void RkGsEditor::deregisterManipulator(const RkGsManipulator* manipulator)
{
    for (QMap<int, RkGsManipulator*>* keys : {&m_hotKeys, &m_specialKeys}) {
        for (auto it = keys->begin(); it != keys->end();) {
            // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
            if (it.value() == manipulator)
                it = keys->erase(it);
            else
                ++it;
        }
    }
    if (m_manipulator == manipulator)
        m_manipulator = nullptr;
    if (m_overrideManipulator == manipulator)
        m_overrideManipulator = nullptr;
    if (m_forcedManipulator == manipulator)
        m_forcedManipulator = nullptr;
}

// Hot keys and special keys are separate maps, so one key may be in both; on a press the hot key
// is looked up first and the special key is then not reached.
bool RkGsEditor::registerManipulatorHotKey(const RkGsManipulator* manipulator, int key)
{
    if (!manipulator || m_hotKeys.contains(key))
        return false;
    m_hotKeys.insert(key, mutableManipulator(manipulator));
    return true;
}

bool RkGsEditor::registerManipulatorSpecialKey(const RkGsManipulator* manipulator, int key)
{
    if (!manipulator || m_specialKeys.contains(key))
        return false;
    m_specialKeys.insert(key, mutableManipulator(manipulator));
    return true;
}

// A null rectangle makes QGraphicsScene update everything. The scene is tested here as well
// because mouseMoveEvent routes without testing it.
void RkGsEditor::finishEvent(QEvent* event)
{
    if (event->isAccepted() && scene())
        scene()->update(QRectF());
}

void RkGsEditor::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // Qt hands the event over already accepted. Ignoring it first means that it ends accepted only
    // if the manipulator took it; an ignored press goes on to items beneath and brings no mouse
    // grab.
    event->ignore();
    RkGsManipulator* manipulator = getActiveManipulator();
    if (!scene() || !manipulator)
        return;
    manipulator->mousePressEvent(event);
    finishEvent(event);
}

void RkGsEditor::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    event->ignore();
    RkGsManipulator* manipulator = getActiveManipulator();
    if (!scene() || !manipulator)
        return;
    m_releaseInProgress = true;
    manipulator->mouseReleaseEvent(event);
    m_releaseInProgress = false;
    finishEvent(event);
}

void RkGsEditor::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    // A manipulator that turns the event loop during a release or a move gets no nested move.
    if (m_releaseInProgress || m_moveInProgress) {
        event->accept();
        return;
    }
    event->ignore();
    RkGsManipulator* manipulator = getActiveManipulator();
    if (!manipulator)
        return;
    m_moveInProgress = true;
    manipulator->mouseMoveEvent(event);
    m_moveInProgress = false;
    finishEvent(event);
}

void RkGsEditor::wheelEvent(QGraphicsSceneWheelEvent* event)
{
    event->ignore();
    RkGsManipulator* manipulator = getActiveManipulator();
    if (!scene() || !manipulator)
        return;
    manipulator->wheelEvent(event);
    finishEvent(event);
}

void RkGsEditor::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    event->ignore();
    if (m_forcedManipulator) {
        m_forcedManipulator->mouseDoubleClickEvent(event);
        // Accepting the double click completes the forced manipulator's work and hands control
        // back. The fallback does not get this event, only the ones after it.
        if (event->isAccepted())
            endForcedManipulator();
    } else if (RkGsManipulator* fallback = getFallbackManipulator()) {
        fallback->mouseDoubleClickEvent(event);
    }
    finishEvent(event);
}

void RkGsEditor::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    event->ignore();
    if (m_forcedManipulator) {
        m_forcedManipulator->contextMenuEvent(event);
        if (event->isAccepted())
            endForcedManipulator();
    } else if (RkGsManipulator* fallback = getFallbackManipulator()) {
        fallback->contextMenuEvent(event);
    }
    finishEvent(event);
}

void RkGsEditor::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    takeFocus(event->widget());
    if (RkGsManipulator* manipulator = getActiveManipulator())
        manipulator->hoverEnterEvent(event);
}

void RkGsEditor::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    event->ignore();
    if (RkGsManipulator* manipulator = getActiveManipulator())
        manipulator->hoverMoveEvent(event);
}

void RkGsEditor::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    giveUpFocus();
    if (m_forcedManipulator) {
        m_forcedManipulator->hoverLeaveEvent(event);
        // Focus has been given up, so the release of a held hot key may not arrive here; the
        // forced manipulator is therefore ended now. The fallback, active again, then gets the
        // leave event too.
        endForcedManipulator();
    }
    if (RkGsManipulator* fallback = getFallbackManipulator())
        fallback->hoverLeaveEvent(event);
}

// Key events need both focuses: the view's among the widgets and the editor's within the scene.
// Scene events carry the viewport as their widget, hence the comparison with viewport().
void RkGsEditor::takeFocus(QWidget* viewport)
{
    if (QGraphicsScene* graphicsScene = scene()) {
        for (QGraphicsView* view : graphicsScene->views()) {
            if (view->viewport() == viewport) {
                if (!view->hasFocus())
                    view->setFocus(Qt::ActiveWindowFocusReason);
                break;
            }
        }
    }
    setFocus(Qt::OtherFocusReason);
}

void RkGsEditor::giveUpFocus()
{
    if (QGraphicsScene* graphicsScene = scene()) {
        for (QGraphicsView* view : graphicsScene->views()) {
            if (view->hasFocus())
                view->clearFocus();
        }
    }
    clearFocus();
}

// Key presses reach the manipulators through ShortcutOverride, which Qt sends before it looks for
// a matching shortcut; accepting it keeps that shortcut from firing.
bool RkGsEditor::sceneEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        shortcutOverride(static_cast<QKeyEvent*>(event));
        break;
    case QEvent::KeyRelease:
        keyRelease(static_cast<QKeyEvent*>(event));
        break;
    case QEvent::Gesture:
        if (RkGsManipulator* manipulator = getActiveManipulator())
            manipulator->gestureEvent(static_cast<QGestureEvent*>(event));
        break;
    default:
        break;
    }
    return QGraphicsItem::sceneEvent(event);
}

void RkGsEditor::keyReleaseEvent(QKeyEvent*)
{
    // Releases are routed from sceneEvent; the acceptance they ended with stays.
}

void RkGsEditor::shortcutOverride(QKeyEvent* event)
{
    // Both tests below compare the whole modifier set: Ctrl+S returns, while Ctrl+Shift+S goes on
    // to the manipulators. Pressing Ctrl itself also goes on, so it can serve as a hot or special
    // key.
    const int key = event->key();
    // Ctrl with a letter stays the application's shortcut, Alt with a letter the menus' own key.
    if (event->modifiers() == Qt::ControlModifier && key != Qt::Key_Control)
        return;
    if (event->modifiers() == Qt::AltModifier && key >= Qt::Key_A && key <= Qt::Key_Z)
        return;
    if (RkGsManipulator* hot = m_hotKeys.value(key)) {
        setForcedManipulator(hot);
        return;
    }
    event->ignore();
    RkGsManipulator* fallback = getFallbackManipulator();
    if (fallback)
        fallback->keyPressEvent(event);
    RkGsManipulator* special = m_specialKeys.value(key);
    // The special key's manipulator is a second choice, asked only if the fallback declined, and
    // not when it is the fallback, which would see the press twice.
    if (!event->isAccepted() && special && special != fallback)
        special->keyPressEvent(event);
    finishEvent(event);
}

void RkGsEditor::keyRelease(QKeyEvent* event)
{
    // A held key may send repeated releases; acting on them would end the forced manipulator while
    // the key is still down.
    if (event->isAutoRepeat())
        return;
    const int key = event->key();
    // The release of any registered hot key ends the forced manipulator, not just the key that
    // started it.
    if (m_forcedManipulator && m_hotKeys.contains(key)) {
        endForcedManipulator();
        return;
    }
    event->ignore();
    // Unlike a press, a release goes to both the override and the normal manipulator, so a key
    // pressed before the override came in still gets its release to the normal one.
    if (m_overrideManipulator)
        m_overrideManipulator->keyReleaseEvent(event);
    if (m_manipulator)
        m_manipulator->keyReleaseEvent(event);
    RkGsManipulator* special = m_specialKeys.value(key);
    if (!event->isAccepted() && special && special != m_overrideManipulator && special != m_manipulator)
        special->keyReleaseEvent(event);
    finishEvent(event);
}

void RkGsEditor::dragEnterEvent(QGraphicsSceneDragDropEvent* event)
{
    takeFocus(event->widget());
    event->ignore();
    if (RkGsManipulator* manipulator = getActiveManipulator())
        manipulator->dragEnterEvent(event);
    if (event->isAccepted()) {
        // Set on each path of an enter, this flag decides for the whole drag whether moves are
        // passed on and a drop is considered. A file list is accepted even if the manipulator
        // declined, as dropEvent can turn it into a load request.
        m_dragAccepted = true;
    } else if (event->mimeData() && event->mimeData()->hasFormat(kUriListFormat)) {
        event->accept();
        m_dragAccepted = true;
    } else {
        m_dragAccepted = false;
    }
}

void RkGsEditor::dragMoveEvent(QGraphicsSceneDragDropEvent* event)
{
    if (!m_dragAccepted) {
        event->ignore();
        return;
    }
    if (RkGsManipulator* manipulator = getActiveManipulator())
        manipulator->dragMoveEvent(event);
}

void RkGsEditor::dragLeaveEvent(QGraphicsSceneDragDropEvent* event)
{
    giveUpFocus();
    if (RkGsManipulator* manipulator = getActiveManipulator())
        manipulator->dragLeaveEvent(event);
}

void RkGsEditor::dropEvent(QGraphicsSceneDragDropEvent* event)
{
    event->ignore();
    if (!m_dragAccepted)
        return;
    if (RkGsManipulator* manipulator = getActiveManipulator()) {
        manipulator->dropEvent(event);
        if (event->isAccepted())
            return;
    }
    const QMimeData* data = event->mimeData();
    if (!data || !data->hasFormat(kUriListFormat))
        return;
    // Only the first entry of the list, and only a local file, becomes a load request.
    const QString list = QString::fromUtf8(data->data(kUriListFormat));
    const QUrl url(list.section(QLatin1Char('\n'), 0, 0).trimmed());
    if (url.isLocalFile()) {
        bool handled = false;
        RkAppStatus status;
        RkSignalCenter::getInstance()->emitSignalMediaLoadRequest(url.toLocalFile(), true, handled, status);
    }
    // Reached for every list the manipulator left: a web address is accepted without a load
    // request, and handled and status are not consulted.
    event->accept();
}
