/*
 * Registers a kernel type with its parameter descriptor and gives the subclasses their common
 * event handling. The draw button and the editor's override manipulator are kept in step from both
 * sides: toggling the button sets or restores the override, while activate() and deactivate() set
 * the button with its signals blocked. Hover events create, show, move and hide one local
 * magnifier. Items finished by a subclass reach the kernel through pushCreate().
 */
#include "mvgsmanipannotation.h"

#include "irkkernelimage.h"
#include "mvgsobject.h"
#include "mvguiannotationtool.h"
#include "mvmagnifiersettings.h"
#include "rkgseditor.h"
#include "rkkerneldata.h"
#include "rkkernelobjectdata.h"
#include "rkkernelobjectdatadescr.h"
#include "rkmediainfo.h"
#include "rkobjectcommands.h"
#include "rksignalcenter.h"

#include <QEvent>
#include <QGraphicsSceneHoverEvent>
#include <QPixmap>
#include <QSignalBlocker>
#include <QToolButton>

MvGsManipAnnotation::MvGsManipAnnotation(MvToolBase* tool, MvGuiAnnotationTool* panel, QUndoStack* undoStack,
                                         int type, const QList<ExtraParam>& extra, QToolButton* drawButton)
    : RkGsManipulator(nullptr, undoStack)
    , m_tool(tool)
    , m_panel(panel)
    , m_drawButton(drawButton)
    , m_magnifier(new MvMagnifierSettings(this))
    , m_toolCursor(QPixmap(QStringLiteral(":/ArrowCursor.png")), 7, 24)
    , m_type(type)
{
    // A refused type leaves m_descriptor null, which is what isRegistered() tests.
    if (!m_kernelData->registerObjectType(this, type))
        return;
    // The extras are numbered on from the five common parameters, starting at 5: three extras take
    // 5 to 7 and make a count of 8.
    auto* descriptor = new RkKernelObjectDataDescr(type, 5 + extra.size());
    descriptor->addDefaultParamsDescr();
    for (const ExtraParam& param : extra)
        descriptor->addParamDescr(param.index, QLatin1String(param.name), param.type, param.keyframeType);
    // A refused descriptor still belongs to this constructor and is deleted here. m_descriptor is
    // set only after acceptance, so isRegistered() stands for both registrations.
    if (!m_kernelData->registerDataDescriptor(descriptor, type)) {
        delete descriptor;
        return;
    }
    m_descriptor = descriptor;
}

void MvGsManipAnnotation::connectKernelSignals()
{
    // The connections are made by name because most of these slots are declared in the subclasses.
    // Qt looks them up in the object's current meta-object, so this must be called from the
    // subclass's constructor body; during the base constructor the slots would not be found.
    connect(m_signalCenter, SIGNAL(signalObjectShowValue(int, int, QString)), this,
            SLOT(slotObjectShowValueInKernel(int, int, QString)));
    connect(m_signalCenter, SIGNAL(signalObjectRemoved(int, int)), this, SLOT(slotObjectRemovedInKernel(int, int)));
    connect(m_signalCenter, SIGNAL(signalObjectCreated(int, int, const RkKernelObjectData*)), this,
            SLOT(slotObjectCreatedInKernel(int, int, const RkKernelObjectData*)));
    connect(m_signalCenter, SIGNAL(signalObjectChanged(int, int, const RkKernelObjectData*)), this,
            SLOT(slotObjectChangedInKernel(int, int, const RkKernelObjectData*)));
    connect(m_signalCenter, SIGNAL(signalCurrentResChangedByCamera(QSize, QSize)), this,
            SLOT(slotCurrentResChangedByCameraInKernel(QSize, QSize)));
    connect(m_editor, SIGNAL(signalCurrentObjectChanged(const RkGsObject*)), this,
            SLOT(slotCurrentObjectChangedInEditor(const RkGsObject*)));
    m_panel->installEventFilter(this);
    connect(m_drawButton, SIGNAL(toggled(bool)), this, SLOT(slotDrawButtonToggled(bool)));
}

int MvGsManipAnnotation::getGsObjectFlags(RkGsObject*)
{
    return kDefaultGsObjectFlags;
}

QPoint MvGsManipAnnotation::limitTopLeft() const
{
    // Without an image the offset is (0, 0) and positions pass unshifted.
    const iRKKernelImage* image = m_kernelData->getImage();
    return image ? image->getLimit().topLeft() : QPoint(0, 0);
}

QVariant MvGsManipAnnotation::value(const RkParamKeyframeVector& values, const char* name) const
{
    return m_descriptor->getValue(values, QLatin1String(name));
}

int MvGsManipAnnotation::nextIndex() const
{
    // Gaps are not filled: keys 1 and 4 give 5. An empty map starts at 1.
    return m_objects.isEmpty() ? 1 : m_objects.lastKey() + 1;
}

void MvGsManipAnnotation::pushCreate(MvGsObject* item, int index, const RkParamKeyframeVector& values)
{
    // The caller has already put the item into m_objects under this index, so a creation signal
    // for it finds the index taken and no second item is built.
    auto* object = new RkKernelObjectData(values, m_descriptor->getKeyframeTypes(), 0);
    pushBlocked(new CmdCreateObject(m_type, index, object));
    changeAnimationGsObject(item, m_kernelData->getMediaInfo().isVideoFile(), false, false);
}

void MvGsManipAnnotation::activate()
{
    m_editor->setCursor(m_toolCursor);
    // Unblocked, the toggle would run slotDrawButtonToggled() and set the override again from
    // inside activate().
    const QSignalBlocker block(m_drawButton);
    m_drawButton->setChecked(true);
}

void MvGsManipAnnotation::deactivate()
{
    {
        // Unblocked, unchecking could make the editor restore the override from inside
        // deactivate().
        const QSignalBlocker block(m_drawButton);
        m_drawButton->setChecked(false);
    }
    if (isLocalMagnifier())
        removeLocalMagnifier();
}

bool MvGsManipAnnotation::eventFilter(QObject* watched, QEvent* event)
{
    // A disabled panel (a buddy image, a video) ends drawing.
    if (watched == m_panel && event->type() == QEvent::EnabledChange && !m_panel->isEnabled()
        && m_editor->getOverrideManipulator() == this) {
        m_editor->restoreOverrideManipulator();
        return true;
    }
    return RkGsManipulator::eventFilter(watched, event);
}

void MvGsManipAnnotation::createMagnifierAt(const QPointF& position)
{
    createLocalMagnifier(position, m_magnifier->size(), m_magnifier->scale(), true, true, m_magnifier->offset());
}

void MvGsManipAnnotation::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    // Leaving merely hides the magnifier, so it is created on the first entry or after something
    // has removed it.
    if (isLocalMagnifier())
        showLocalMagnifier(true);
    else
        createMagnifierAt(event->pos());
    event->accept();
}

void MvGsManipAnnotation::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    showLocalMagnifier(false);
    event->accept();
}

void MvGsManipAnnotation::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    if (isLocalMagnifier()) {
        QPointF centre = event->pos();
        updateLocalMagnifier(centre, event->scenePos(), QSize());
    }
    event->accept();
}

const QCursor& MvGsManipAnnotation::getCursor() const
{
    return m_toolCursor;
}

void MvGsManipAnnotation::slotFrameReadyStopInKernel(qlonglong aFrame)
{
    if (slotsBlocked())
        return;
    // The last argument decides the extent: true refreshes all objects of the subclass, false the
    // animated ones alone.
    recreateGraphicsObjects(limitTopLeft(), aFrame, theCurrentViewAnimated);
}

void MvGsManipAnnotation::slotDrawButtonToggled(bool aToggled)
{
    // Unchecking restores the override only if this manipulator holds it, so another one that has
    // taken over meanwhile stays in place.
    if (aToggled)
        m_editor->setOverrideManipulator(this);
    else if (m_editor->getOverrideManipulator() == this)
        m_editor->restoreOverrideManipulator();
}
