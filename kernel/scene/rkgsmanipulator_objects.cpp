// What the manipulator base changes in the kernel: removing objects, setting their parameters,
// animation and the keyframe clipboard, objects from contours and from stored XML.
#include "rkgsmanipulator.h"

#include "irkkernelimage.h"
#include "rkanimationcommands.h"
#include "rkgseditor.h"
#include "rkgsobject.h"
#include "rkkerneldata.h"
#include "rkkernelobjectdata.h"
#include "rkkernelobjectdatadescr.h"
#include "rkobjectcommands.h"
#include "rkundomacro.h"
#include "rkpixengine.h"

#include <QColor>
#include <QDomElement>
#include <QGraphicsScene>
#include <QUndoStack>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

const QString kPosName = QStringLiteral("pos");

QColor toColor(const QVariant& value)
{
    return value.canConvert<QColor>() ? value.value<QColor>() : QColor();
}

// The registry rebuilds stored objects through the manipulators from the moment the kernel loads.
[[maybe_unused]] const bool theObjectBuilderInstalled = [] {
    // The constant exists only so that its initialiser runs while the statics of this module are
    // set up.
    RkKernelData::setObjectBuilder(
        [](RkGsManipulator* manipulator, const QDomElement& element, QProgressDialog* progress) {
            manipulator->constructDataObject(element, progress);
        });
    return true;
}();

} // namespace

// Takes an object out of the kernel, m_objects and the editor, in that order. Objects of another
// type, being moved or without FlagRemovable are left alone without a message.
void RkGsManipulator::removeGsObject(RkGsObject* object)
{
    if (!object || object->type() != getObjectType() || object->isMoving() || object->isNodeMoving())
        return;
    if (!(getGsObjectFlags(object) & FlagRemovable))
        return;
    const int index = getObjectIdx(object);
    // The same index serves the command and m_objects, so both lists must stay in step. An object
    // without an index skips this but is still detached from the editor and deleted.
    if (index >= 0) {
        pushBlocked(new CmdRemoveObject(getObjectType(), index));
        m_objects.remove(index);
    }
    if (m_editor->getCurrentObject() == object)
        m_editor->setCurrentObject(nullptr, true);
    m_editor->removeFromSelection(object);
    // Deferred to the event loop, since the object may still be on the call stack, for example in
    // its own event handler.
    object->deleteLater();
}

void RkGsManipulator::setGsObjectParamValue(RkGsObject* object, unsigned index, const QVariant& value)
{
    RkKernelObjectData* data = kernelObjectOf(object);
    // An index beyond the parameters has no slot to write, animated or not.
    if (!data || index >= unsigned(data->getSize()))
        return;
    const qint64 frame = m_kernelData->getCurrentFrame();
    // Only without animation does an equal value mean no change. With animation, writing the same
    // value still sends a keyframe for the current frame.
    if (!data->isAnimated()) {
        const RkParamKeyframe current = data->getKeyframe(index, frame);
        if (!current.isNull() && current.getValue() == value)
            return;
    }

    bool sceneChanged = true;
    switch (index) {
    case ParamVisible:
        if (value.toBool()) {
            // An object hidden by default through ParamHidden refuses to become visible, and no
            // command is sent.
            const RkParamKeyframeVector defaults = data->getDefaultKeyframes();
            if (unsigned(defaults.getSize()) > ParamHidden && !defaults[ParamHidden].isNull()
                && defaults[ParamHidden].getValue().toBool())
                return;
        }
        object->setVisible(value.toBool());
        break;
    case ParamColor:
        object->setColor(toColor(value));
        break;
    case ParamPos:
        object->setPos(value.toPointF());
        break;
    case ParamHidden:
        object->setAlwaysHidden(value.toBool());
        break;
    default:
        sceneChanged = false;
        break;
    }

    RkParamKeyframeVector values(getObjectType(), data->getSize());
    // Only this slot of the vector is filled. The frame is -1 when the object is not animated, so
    // the value is not tied to a frame.
    values[index] = RkParamKeyframe(data->isAnimated() ? frame : -1, value);
    auto* command = new CmdChangeObject(getObjectType(), getObjectIdx(object), values, false);
    if (sceneChanged)
        pushBlocked(command);
    else
        pushCommand(command);
    if (m_editor->scene())
        m_editor->scene()->update(QRectF());
}

// Runs three independent steps: switch animation on or off, show or hide it, and reset it. The
// first two push nothing when the state already matches.
void RkGsManipulator::changeAnimationGsObject(RkGsObject* object, bool animated, bool reset, bool showAnimation)
{
    RkKernelObjectData* data = kernelObjectOf(object);
    if (!data)
        return;
    const int type = getObjectType();
    const int index = getObjectIdx(object);
    const qint64 frame = m_kernelData->getCurrentFrame();

    // Keyframes at the current frame for every parameter that has no animation yet.
    const auto pushInitialKeyframes = [&]() {
        const RkKernelObjectDataDescr* descriptor = m_kernelData->getDataDescriptor(type);
        if (!descriptor)
            return;
        const RkParamKeyframeVector defaults = data->getDefaultKeyframes();
        RkParamKeyframeVector values = descriptor->createKeyframeVector();
        bool any = false;
        for (int i = 0; i < data->getSize() && i < values.getSize(); ++i) {
            // Parameters that have keyframes keep them, and those without a default have no value
            // to start from.
            if (!data->isAnimationEmpty(i) || defaults[unsigned(i)].isNull())
                continue;
            values[unsigned(i)] = RkParamKeyframe(frame, defaults[unsigned(i)].getValue());
            any = true;
        }
        if (any)
            pushBlocked(new CmdChangeObject(type, index, values, false));
    };

    if (animated != data->isAnimated()) {
        // The macro lives until the end of the block, so the switch and the keyframes that follow
        // it are grouped as one undo step.
        RkUndoMacro macro(m_undoStack, tr("Initialize animation"));
        pushBlocked(new CmdSwitchAnimation(type, index, animated));
        if (animated)
            pushInitialKeyframes();
    }
    if (showAnimation != data->isAnimationVisible())
        pushBlocked(new CmdShowAnimation(type, index, showAnimation));
    if (reset) {
        RkUndoMacro macro(m_undoStack, tr("Reset animation"));
        // Every parameter is cleared first, so that pushInitialKeyframes finds them empty. A reset
        // at frame 40 thus leaves a parameter that has a default with one keyframe, at 40.
        for (int i = 0; i < data->getSize(); ++i)
            pushBlocked(new CmdSetAnimation(type, index, i, KeyframeList()));
        pushInitialKeyframes();
    }
}

void RkGsManipulator::copyAnimKeyframes(const RkGsObject* object, const QPoint&)
{
    // Cleared before the checks, so a failed copy leaves an empty clipboard rather than old
    // keyframes.
    theClipboardKeyframes.clear();
    const RkKernelObjectDataDescr* descriptor = m_kernelData->getDataDescriptor(getObjectType());
    const RkKernelObjectData* data = kernelObjectOf(object);
    if (!descriptor || !data)
        return;
    const KeyframeList& keyframes = descriptor->getAnimation(data, kPosName);
    // The first entry is not copied, so at least two are needed. A list of four whose third entry
    // is null puts the second and the fourth on the clipboard.
    if (keyframes.size() < 2)
        return;
    for (auto it = std::next(keyframes.begin()); it != keyframes.end(); ++it) {
        if (!it->isNull())
            theClipboardKeyframes.push_back(*it);
    }
}

void RkGsManipulator::pasteAnimKeyframes(const RkGsObject* object, const QPoint&)
{
    const RkKernelObjectDataDescr* descriptor = m_kernelData->getDataDescriptor(getObjectType());
    const RkKernelObjectData* data = kernelObjectOf(object);
    if (!descriptor || !data || descriptor->getParamIndex(kPosName) < 0)
        return;
    const int type = getObjectType();
    const int index = getObjectIdx(object);
    RkUndoMacro macro(m_undoStack, tr("Setting animation"));
    // Replaces the position animation as a whole, so an empty clipboard clears it. Animation is
    // switched on only after the keyframes have been sent.
    pushBlocked(new CmdSetAnimation(type, index, descriptor->getParamIndex(kPosName), theClipboardKeyframes));
    if (!data->isAnimated())
        pushBlocked(new CmdSwitchAnimation(type, index, true));
}

// Searches the current image for a contour at the point and returns it in the point's own
// coordinates. Failure is reported through the sequence's failed flag, which findAndCreate checks.
RkCVSequence RkGsManipulator::createContourSequence(QPoint point, int* a, int* b)
{
    RkCVSequence sequence;
    iRKKernelImage* image = m_kernelData->getImage();
    if (!image) {
        sequence.setFailed(true);
        return sequence;
    }
    const bool processed = m_kernelData->isSegmentedPreview() || m_kernelData->isOverlayPreview();
    const iRKKernelImage::ProxyData proxy = image->getCurrentImage(processed);
    if (!proxy.image) {
        sequence.setFailed(true);
        return sequence;
    }
    // Maps to the proxy's pixels and rounds to the nearest, halves upward: point 301, offset 100
    // and scale 0.5 give 100.5, hence pixel 101.
    const int x = int(std::floor((point.x() - proxy.offset.x()) * proxy.scale + 0.5));
    const int y = int(std::floor((point.y() - proxy.offset.y()) * proxy.scale + 0.5));
    const int bound = std::max(proxy.image->getWidth(), proxy.image->getHeight());
    RkPixEngine::getInstance()->findContour(&sequence, proxy.image, x, y, 5, bound, a, b, false);
    if (!sequence.isFailed()) {
        // Undoes the mapping above in reverse order: scale back first, then add the offset, which
        // is in unscaled units.
        sequence.scale(1.0 / proxy.scale);
        sequence.setOffset(sequence.getOffset() + QPointF(proxy.offset));
    }
    return sequence;
}

// The index matters only when modifying and the name only when creating; a failed search changes
// nothing.
void RkGsManipulator::findAndCreate(QPoint point, bool modify, int index, int* a, int* b, QString name)
{
    const RkCVSequence sequence = createContourSequence(point, a, b);
    if (sequence.isFailed())
        return;
    if (modify)
        modifyObjectFromContour(sequence, index);
    else
        createObjectFromContour(sequence, name);
}

RkParamKeyframeVector RkGsManipulator::createKeyframesFromContour(RkGsObject* object, const RkCVSequence& sequence,
                                                                  qint64 frame)
{
    const RkKernelObjectDataDescr* descriptor = m_kernelData->getDataDescriptor(getObjectType());
    ParamDescr pos;
    // The position is written as a QPoint below, so another type, a missing parameter or an object
    // without an index yields an empty vector.
    if (!descriptor || !descriptor->getParamDescr(kPosName, pos) || pos.type != QMetaType::QPoint
        || getObjectIdx(object) < 0)
        return RkParamKeyframeVector();
    RkParamKeyframeVector values = descriptor->createKeyframeVector();
    descriptor->setValue(values, kPosName, (sequence.getOffset() + sequence.getReferencePoint()).toPoint());
    values.setFrameNumber(frame);
    return values;
}

void RkGsManipulator::constructDataObject(const QDomElement& element, QProgressDialog* progress)
{
    const int type = getObjectType();
    const RkKernelObjectDataDescr* descriptor = m_kernelData->getDataDescriptor(type);
    if (!descriptor)
        return;
    int index = -1;
    RkKernelObjectData* data = descriptor->createObjectDataFromXML(element, index, progress);
    if (!data)
        return;
    auto* command = new CmdCreateObject(type, index, data);
    // An index that is taken already would leave the stored object with nobody to delete it.
    if (!command->isCommandOk()) {
        delete command;
        delete data;
        return;
    }
    // Reached only with an accepted command, so neither it nor the data may be deleted here any
    // more.
    pushCommand(command);
}
