/*
 * Carries user actions on filter instances into undo commands and keeps the tool box panels
 * matched to the kernel. An action changes the panels itself and pushes its commands with the
 * kernel slots blocked; on a later undo or redo the slots are open and make the matching panel
 * changes from the signals. m_panels maps a filter index to its panel, and the same index names
 * the kernel object and the image filter. Tool box positions are passed on as pipe positions, so
 * both orders must stay equal. initManipulator has to run before filters can be created.
 */
#include "rkfiltermanipulator.h"

#include "rkanimationcommands.h"
#include "rkfiltercommands.h"
#include "rkguiimagefilter.h"
#include "rkimagefilter.h"
#include "rkimagefilterpipe.h"
#include "rkkerneldata.h"
#include "rkkernelobjectdata.h"
#include "rkkernelobjectdatadescr.h"
#include "rkobjectcommands.h"
#include "rkundomacro.h"
#include "rksignalcenter.h"

#include <QDomElement>
#include <QToolBox>
#include <QUndoStack>

namespace {

constexpr unsigned kFilterOnParam = 0;

// A null keyframe counts as off, so an object without a value for the parameter shows an unticked
// box.
bool filterOnAt(const RkKernelObjectData* object, qint64 frame)
{
    const RkParamKeyframe keyframe = object->getKeyframe(kFilterOnParam, frame);
    return !keyframe.isNull() && keyframe.getValue().toBool();
}

} // namespace

RkFilterManipulator::RkFilterManipulator(QObject* parent)
    : QObject(parent), m_signalCenter(RkSignalCenter::getInstance()), m_kernelData(RkKernelData::getInstance())
{
}

// The panels belong to the tool box.
RkFilterManipulator::~RkFilterManipulator() = default;

// Call this once per manipulator: a second call would connect the slots again and signals would be
// handled twice. An override has to call this version, or undo and redo no longer reach the
// panels.
void RkFilterManipulator::initManipulator(QToolBox* toolBox)
{
    m_toolBox = toolBox;
    connect(m_signalCenter, &RkSignalCenter::signalObjectRemoved, this,
            &RkFilterManipulator::slotObjectRemovedInKernel);
    connect(m_signalCenter, &RkSignalCenter::signalFilterInserted, this,
            &RkFilterManipulator::slotFilterInsertedInKernel);
    connect(m_signalCenter, &RkSignalCenter::signalObjectChanged, this,
            &RkFilterManipulator::slotObjectChangedInKernel);
    connect(m_signalCenter, &RkSignalCenter::signalObjectCreated, this,
            &RkFilterManipulator::slotObjectCreatedInKernel);
    connect(m_signalCenter, &RkSignalCenter::signalFilterRemoved, this,
            &RkFilterManipulator::slotFilterRemovedInKernel);
    connect(m_signalCenter, &RkSignalCenter::signalFilterMoved, this, &RkFilterManipulator::slotFilterMovedInKernel);
    connect(m_signalCenter, &RkSignalCenter::signalFrameReadyStop, this,
            &RkFilterManipulator::slotFrameReadyStopInKernel);
}

void RkFilterManipulator::setUndoStack(QUndoStack* undoStack)
{
    m_undoStack = undoStack;
}

const QIcon& RkFilterManipulator::getFilterIconSet() const
{
    return m_filterIcon;
}

QString RkFilterManipulator::getFilterName(const RkImageFilter*)
{
    return QString();
}

QString RkFilterManipulator::getFilterName(int)
{
    return QString();
}

RkGuiImageFilter* RkFilterManipulator::getFilterGui(int index)
{
    // value() leaves the map untouched for an unknown index, where operator[] would add a null
    // panel.
    return m_panels.value(index, nullptr);
}

// Searches by value, since the map is keyed by index. The result -1 also tells removeFilter and
// moveFilter that the panel is not one of this manipulator's.
int RkFilterManipulator::getFilterIdx(const RkGuiImageFilter* panel) const
{
    for (auto it = m_panels.cbegin(); it != m_panels.cend(); ++it) {
        if (it.value() == panel)
            return it.key();
    }
    return -1;
}

QString RkFilterManipulator::itemText(int index)
{
    return getFilterName(index) + QStringLiteral(" (") + QString::number(index) + QLatin1Char(')');
}

void RkFilterManipulator::insertItem(int position, RkGuiImageFilter* panel)
{
    // The label takes its number from the panel, so setManipulator must have run before. A
    // position outside the tool box's range appends the item.
    m_toolBox->insertItem(position, panel, getFilterIconSet(), itemText(panel->getFilterIndex()));
    m_toolBox->setCurrentWidget(panel);
}

RkGuiImageFilter* RkFilterManipulator::createPanel(int index)
{
    auto* panel = new RkGuiImageFilter(m_toolBox);
    // At this point the panel has no manipulator and its index is still -1, so changes that the
    // new controls report through slotGuiControlsChanged while being built are ignored.
    QWidget* controls = createFilterWidget(panel);
    if (!controls) {
        delete panel;
        return nullptr;
    }
    panel->setFilterWidget(controls);
    panel->setManipulator(this, index);
    return panel;
}

// Both setters keep the boxes' signals quiet, so showing kernel state does not push new commands.
void RkFilterManipulator::showObjectState(RkGuiImageFilter* panel, const RkKernelObjectData* object, qint64 frame)
{
    panel->setAnimationOn(object->isAnimated());
    panel->setFilterOn(filterOnAt(object, frame));
}

// QUndoStack::push runs redo() at once, so the slots ignore signals raised during it and the
// caller must update the panels itself. The earlier flag is put back instead of false, which lets
// a caller hold the block over several pushes. Takes ownership of the command; with no stack it is
// deleted without having run.
void RkFilterManipulator::pushBlocked(QUndoCommand* command)
{
    const bool wasBlocked = m_slotsBlocked;
    m_slotsBlocked = true;
    if (m_undoStack)
        m_undoStack->push(command);
    else
        delete command;
    m_slotsBlocked = wasBlocked;
}

bool RkFilterManipulator::createFilter(int position)
{
    // QMap keeps its keys sorted, so lastKey is the highest index in use: with panels 1, 2 and 5
    // the new filter gets 6, and gaps are not filled.
    const int index = m_panels.isEmpty() ? 1 : m_panels.lastKey() + 1;
    RkImageFilter* filter = createImageFilter(index);
    if (!filter)
        return false;
    const RkKernelObjectDataDescr* descriptor = m_kernelData->getDataDescriptor(m_filterType);
    if (!m_toolBox || !descriptor) {
        delete filter;
        return false;
    }
    RkGuiImageFilter* panel = createPanel(index);
    if (!panel) {
        delete filter;
        return false;
    }
    RkParamKeyframeVector values = descriptor->createKeyframeVector();
    // The last step that can refuse. Nothing is registered or pushed yet, so only the filter and
    // the panel have to be deleted.
    if (!initFilterParameters(descriptor, values, position)) {
        delete filter;
        delete panel;
        return false;
    }
    m_panels.insert(index, panel);
    auto* object = new RkKernelObjectData(values, descriptor->getKeyframeTypes(), 0);

    const bool wasBlocked = m_slotsBlocked;
    m_slotsBlocked = true;
    {
        // The object is created before the filter enters the pipe. A redo repeats that order, so
        // the panel built by slotObjectCreatedInKernel exists when slotFilterInsertedInKernel
        // looks for it; an undo runs backwards and takes the item out before the panel is deleted.
        // The macro ends at the inner brace, while the slots are still blocked.
        RkUndoMacro macro(m_undoStack, tr("Insert filter"));
        pushBlocked(new CmdCreateObject(m_filterType, index, object));
        updateFilterGui(index, object);
        insertItem(position, panel);
        pushBlocked(new CmdInsertFilter(filter, position));
    }
    m_slotsBlocked = wasBlocked;
    return true;
}

void RkFilterManipulator::constructDataObject(const QDomElement& element)
{
    const RkKernelObjectDataDescr* descriptor = m_kernelData->getDataDescriptor(m_filterType);
    if (!descriptor || !m_toolBox)
        return;
    int index = -1;
    RkKernelObjectData* object = descriptor->createObjectDataFromXML(element, index, nullptr);
    if (!object)
        return;
    // A stored index that is taken already cannot be rebuilt without losing one of the two.
    if (m_panels.contains(index) || m_kernelData->getObject(m_filterType, index)) {
        delete object;
        return;
    }
    RkImageFilter* filter = createImageFilter(index);
    RkGuiImageFilter* panel = filter ? createPanel(index) : nullptr;
    if (!panel) {
        // The filter may be null here, in which case the delete has no effect; this branch covers
        // a missing filter as well as a missing panel.
        delete filter;
        delete object;
        return;
    }
    m_panels.insert(index, panel);
    const bool wasBlocked = m_slotsBlocked;
    m_slotsBlocked = true;
    pushBlocked(new CmdCreateObject(m_filterType, index, object));
    updateFilterGui(index, object);
    panel->setAnimationOn(object->isAnimated());
    // The box follows the default keyframes here, not the value at the current frame; the size
    // test keeps the access to parameter 0 within the vector.
    const RkParamKeyframeVector defaults = object->getDefaultKeyframes();
    panel->setFilterOn(defaults.getSize() > 0 && !defaults[kFilterOnParam].isNull()
                       && defaults[kFilterOnParam].getValue().toBool());
    m_toolBox->addItem(panel, getFilterIconSet(), itemText(index));
    // The filter count as position appends to the pipe, which matches addItem at the end of the
    // tool box.
    pushBlocked(new CmdInsertFilter(filter, m_kernelData->getImageFilterPipe()->getFilterCount()));
    m_slotsBlocked = wasBlocked;
}

void RkFilterManipulator::removeFilter(RkGuiImageFilter* panel)
{
    const int index = getFilterIdx(panel);
    if (index < 0)
        return;
    const bool wasBlocked = m_slotsBlocked;
    m_slotsBlocked = true;
    {
        RkUndoMacro macro(m_undoStack, tr("Remove filter"));
        // Has to be read while the panel is still in the tool box; afterwards indexOf gives -1.
        const int position = m_toolBox ? m_toolBox->indexOf(panel) : -1;
        pushBlocked(new CmdRemoveFilter(position));
        // removeItem takes the page out but does not delete the widget, hence the delete that
        // follows.
        if (m_toolBox && position >= 0)
            m_toolBox->removeItem(position);
        delete panel;
        m_panels.remove(index);
        // Comes last so that an undo brings back the object and its panel first, and the filter's
        // insertion then finds the panel.
        pushBlocked(new CmdRemoveObject(m_filterType, index));
    }
    m_slotsBlocked = wasBlocked;
}

void RkFilterManipulator::moveFilter(RkGuiImageFilter* panel, RkGuiImageFilter* after)
{
    if (panel == after || getFilterIdx(panel) < 0 || !m_toolBox)
        return;
    const int from = m_toolBox->indexOf(panel);
    // Counted with the panel still in place. With A, B, C and A moved behind C, from is 0 and to
    // is 3; after the removal C is at 1, so the panel goes back in at 2. Moving C behind A gives
    // from 2, to 1 and place 1.
    const int to = after ? m_toolBox->indexOf(after) + 1 : 0;
    pushBlocked(new CmdMoveFilter(from, to));
    m_toolBox->removeItem(from);
    // After taking the panel out, `after` stands one place earlier when it followed the panel.
    const int place = after ? m_toolBox->indexOf(after) + 1 : 0;
    insertItem(place, panel);
}

void RkFilterManipulator::enableFilter(int index, bool on)
{
    const RkKernelObjectData* object = index < 0 ? nullptr : m_kernelData->getObject(m_filterType, index);
    // Pushing only real changes keeps steps without effect off the undo stack.
    if (!object || filterOnAt(object, m_kernelData->getCurrentFrame()) == on)
        return;
    pushBlocked(new CmdEnableFilter(m_filterType, index, on));
}

void RkFilterManipulator::changeFilterAnimationState(int index, bool on, bool reset)
{
    const RkKernelObjectData* object = index < 0 ? nullptr : m_kernelData->getObject(m_filterType, index);
    if (!object)
        return;
    if (on != object->isAnimated()) {
        // The switch and its first keyframes share one macro, so a single undo takes back both.
        RkUndoMacro macro(m_undoStack, tr("Initialize animation"));
        pushBlocked(new CmdSwitchAnimation(m_filterType, index, on));
        if (on)
            pushInitialKeyframes(index);
        updateFilterGui(index, object);
    }
    if (reset) {
        RkUndoMacro macro(m_undoStack, tr("Reset animation"));
        // An empty list clears a parameter's animation. pushInitialKeyframes then finds the
        // parameters empty and starts each one that has a default again with one keyframe at the
        // current frame.
        for (int i = 0; i < object->getSize(); ++i)
            pushBlocked(new CmdSetAnimation(m_filterType, index, i, RkParamKeyframeList()));
        // Asked afresh, because the block above may just have switched the animation.
        if (object->isAnimated())
            pushInitialKeyframes(index);
        updateFilterGui(index, object);
    }
}

void RkFilterManipulator::pushInitialKeyframes(int index)
{
    const RkKernelObjectData* object = m_kernelData->getObject(m_filterType, index);
    const RkKernelObjectDataDescr* descriptor = m_kernelData->getDataDescriptor(m_filterType);
    if (!object || !descriptor)
        return;
    const qint64 frame = m_kernelData->getCurrentFrame();
    const RkParamKeyframeVector defaults = object->getDefaultKeyframes();
    RkParamKeyframeVector values = descriptor->createKeyframeVector();
    bool any = false;
    for (int i = 0; i < object->getSize(); ++i) {
        // Parameters that already have keyframes keep them; those without a default have no value
        // to start from.
        if (!object->isAnimationEmpty(i) || defaults[unsigned(i)].isNull())
            continue;
        // setKeyframe stands before `any` so that it is called for each remaining parameter; the
        // other way round, || would skip it after the first success.
        any = descriptor->setKeyframe(values, descriptor->getParamName(i), frame, defaults[unsigned(i)].getValue())
            || any;
    }
    if (any)
        pushBlocked(new CmdChangeObject(m_filterType, index, values, false));
}

void RkFilterManipulator::slotObjectRemovedInKernel(int aType, int aIdx)
{
    if (!isOwnSignal(aType) || !m_panels.contains(aIdx))
        return;
    // take() removes the entry before the delete, so the map does not keep a dead pointer. The
    // item may be gone already when the filter's removal was signalled first.
    RkGuiImageFilter* panel = m_panels.take(aIdx);
    if (m_toolBox && m_toolBox->indexOf(panel) >= 0)
        m_toolBox->removeItem(m_toolBox->indexOf(panel));
    delete panel;
}

void RkFilterManipulator::slotObjectCreatedInKernel(int aType, int aIdx, const RkKernelObjectData* aData)
{
    if (!isOwnSignal(aType) || !aData || m_panels.contains(aIdx))
        return;
    RkGuiImageFilter* panel = createPanel(aIdx);
    if (!panel)
        return;
    // The panel is only registered here and not yet shown in the tool box: its place becomes known
    // when slotFilterInsertedInKernel brings the position.
    m_panels.insert(aIdx, panel);
    showObjectState(panel, aData, m_kernelData->getCurrentFrame());
    updateFilterGui(aIdx, aData);
}

void RkFilterManipulator::slotObjectChangedInKernel(int aType, int aIdx, const RkKernelObjectData* aData)
{
    RkGuiImageFilter* panel = m_panels.value(aIdx, nullptr);
    if (!isOwnSignal(aType) || !panel || !aData)
        return;
    showObjectState(panel, aData, m_kernelData->getCurrentFrame());
    updateFilterGui(aIdx, aData);
}

void RkFilterManipulator::slotFilterInsertedInKernel(const RkImageFilter* aFilter, int aPosition)
{
    if (!aFilter || !isOwnSignal(aFilter->getFilterType()) || !m_toolBox)
        return;
    if (RkGuiImageFilter* panel = m_panels.value(aFilter->getFilterIndex(), nullptr))
        insertItem(aPosition, panel);
}

void RkFilterManipulator::slotFilterRemovedInKernel(const RkImageFilter* aFilter, int)
{
    if (!aFilter || !isOwnSignal(aFilter->getFilterType()) || !m_toolBox)
        return;
    // The panel stays in m_panels, so that a later insertion can show it again or
    // slotObjectRemovedInKernel can delete it.
    RkGuiImageFilter* panel = m_panels.value(aFilter->getFilterIndex(), nullptr);
    if (panel && m_toolBox->indexOf(panel) >= 0)
        m_toolBox->removeItem(m_toolBox->indexOf(panel));
}

void RkFilterManipulator::slotFilterMovedInKernel(const RkImageFilter* aFilter, int, int)
{
    if (!aFilter || !isOwnSignal(aFilter->getFilterType()) || !m_toolBox)
        return;
    RkGuiImageFilter* panel = m_panels.value(aFilter->getFilterIndex(), nullptr);
    if (!panel || m_toolBox->indexOf(panel) < 0)
        return;
    m_toolBox->removeItem(m_toolBox->indexOf(panel));
    // The pipe is asked for the final place, because a target position counted before the removal
    // can be one too high once the panel has been taken out.
    insertItem(m_kernelData->getImageFilterPipe()->getFilterPosition(aFilter), panel);
}

void RkFilterManipulator::slotFrameReadyStopInKernel(qint64 aFrame)
{
    // This signal carries no filter type, so isOwnSignal does not fit and the block is tested
    // directly.
    if (m_slotsBlocked)
        return;
    for (auto it = m_panels.cbegin(); it != m_panels.cend(); ++it) {
        const RkKernelObjectData* object = m_kernelData->getObject(m_filterType, it.key());
        // Without animation the values do not follow the frame, so those panels need no refresh
        // here.
        if (!object || !object->isAnimated())
            continue;
        it.value()->setFilterOn(filterOnAt(object, aFrame));
        updateFilterGui(it.key(), object);
    }
}
