// The kernel's media state: the clean state, a new medium from an image, and the kernel's part of
// the packet's custom data element (objects, filters, calibration).
#include "rkimagetools.h"

#include "rkcalibrationcommands.h"
#include "rkfiltermanipulator.h"
#include "rkgseditor.h"
#include "rkguiimagefilter.h"
#include "rkimage.h"
#include "rkimagefilter.h"
#include "rkimagefilterpipe.h"
#include "rkkerneldata.h"
#include "rkkernelimage.h"
#include "rkmetadata.h"
#include "rksignalcenter.h"

#include <QDateTime>
#include <QDomDocument>
#include <QDomElement>
#include <QUndoStack>
#include <QVector>

#include <memory>

namespace {

// Empties the kernel for a new medium, installs an image as that medium, and turns kernel objects,
// filters and calibration into packet elements and back. Object families are written by type with
// the filters last in pipe order, and reading follows the document, so the written order decides
// the order in which filters are created again. The pipe's input is blocked while objects or
// filters are removed. Calibration changes run as commands on an undo stack that may be null.
const QString kFamily = QStringLiteral("Family");
const QString kObject = QStringLiteral("Object");
const QString kType = QStringLiteral("Type");

// The writer, the reader and the filter test all find the element by this name.
QString objectsElementName()
{
    return RkMetadata::theCustomDataNSPrefix + QStringLiteral("Objects");
}

// Blocks the filter pipe's input while the kernel's state is exchanged.
class BlockedPipeInput
{
public:
    // The pipe must not be null and must outlive the guard; input is released on every way out of
    // the scope.
    explicit BlockedPipeInput(RkImageFilterPipe* pipe) : m_pipe(pipe) { m_pipe->blockInput(true); }
    ~BlockedPipeInput() { m_pipe->blockInput(false); }
    BlockedPipeInput(const BlockedPipeInput&) = delete;
    BlockedPipeInput& operator=(const BlockedPipeInput&) = delete;

private:
    RkImageFilterPipe* m_pipe;
};

} // namespace

void RkImageTools::setUndoStack(QUndoStack* undoStack)
{
    m_undoStack = undoStack;
}

// Takes ownership of the command. QUndoStack::push() also executes it at once; without a stack it
// is deleted unexecuted, so the change does not take place.
void RkImageTools::pushCommand(QUndoCommand* command)
{
    if (m_undoStack)
        m_undoStack->push(command);
    else
        delete command;
}

void RkImageTools::setImageAsNewMedia(RkImage* image, const QPointF& umPerPixel, double gamma, const QString& name)
{
    // The image is owned from the first line on, so a null or empty one is dealt with by the early
    // return, before anything is announced or cleared.
    std::unique_ptr<RkImage> owned(image);
    if (!image || image->isNull())
        return;
    RkMediaInfo info = RkMediaInfo::createImageInfo(image->getQSize(), gamma, QString());
    info.setParameter(RkMediaInfo::ParamMediaType, int(RkMediaInfo::MediaImage));
    info.setParameter(RkMediaInfo::ParamName, name);
    info.setParameter(RkMediaInfo::ParamCreateDate, QDateTime::currentDateTime());
    info.setUmPerPixel(umPerPixel.x(), umPerPixel.y());
    bool cleanedUp = false;
    RkSignalCenter::getInstance()->emitSignalNewMediaReady(info, cleanedUp);
    makeCleanState();

    auto* kernelImage =
        new RKKernelImage(image->getWidth(), image->getHeight(), image->getChannelNum(), image->getBitDepth());
    kernelImage->initialize(Qt::white, false);
    m_kernelData->setImage(kernelImage);
    kernelImage->enableConnections(true, 0);
    kernelImage->update(image, QPoint(0, 0), true);
    // The image pointer dangles from here on; the remaining steps use only info.
    owned.reset();
    m_kernelData->setMediaInfo(info);
    emitMediaLoaded();
}

void RkImageTools::makeCleanState()
{
    // The connections are not enabled again in this method: setImageAsNewMedia() and
    // slotMediaLoadRequest() install a new kernel image afterwards and connect that one.
    clearSceneObjects();
    iRKKernelImage* kernelImage = m_kernelData->getImage();
    const bool live = kernelImage && !kernelImage->isNull();
    if (live)
        kernelImage->enableConnections(false, 0);
    // Lives to the end of the method, so the image's reset() still runs with the input blocked.
    const BlockedPipeInput blocked(m_kernelData->getImageFilterPipe());
    // Cleared before the objects, so that no command of the old medium can be undone onto a kernel
    // that no longer holds its data.
    if (m_undoStack)
        m_undoStack->clear();
    m_kernelData->clearObjects(false);
    if (live)
        kernelImage->reset();
}

void RkImageTools::clearSceneObjects()
{
    RkGsEditor::getInstance()->removeAllGsObjects();
}

void RkImageTools::clearFilters()
{
    iRKKernelImage* kernelImage = m_kernelData->getImage();
    const bool live = kernelImage && !kernelImage->isNull();
    if (live)
        kernelImage->enableConnections(false, 0);
    RkImageFilterPipe* pipe = m_kernelData->getImageFilterPipe();
    {
        const BlockedPipeInput blocked(pipe);
        pipe->clearImageQueues();
        // Each filter leaves through its own manipulator; one without stays where it is.
        QVector<const RkImageFilter*> filters;
        // Collected first because removal shifts the pipe: with A, B, C, removing A at 0 moves B
        // to 0 while the index goes on to 1, and B would be skipped.
        for (int i = 0; i < pipe->getFilterCount(); ++i)
            filters << pipe->getFilter(i);
        for (const RkImageFilter* filter : filters) {
            RkFilterManipulator* manipulator = m_kernelData->getFilterManipulator(filter->getFilterType());
            if (RkGuiImageFilter* panel = manipulator ? manipulator->getFilterGui(filter->getFilterIndex()) : nullptr)
                manipulator->removeFilter(panel);
        }
    }
    // The inner block has ended, so the pipe accepts input again before the image is reconnected.
    if (live)
        kernelImage->enableConnections(true, 0);
}

bool RkImageTools::areFiltersInMetadata(const QDomNode& custom)
{
    // Without a custom or objects element this is a null element; the loop then does not run and
    // the answer is false.
    const QDomElement objects = custom.firstChildElement(objectsElementName());
    for (QDomElement family = objects.firstChildElement(); !family.isNull(); family = family.nextSiblingElement()) {
        bool ok = false;
        const int type = family.attribute(kType).toInt(&ok, 10);
        // A filter family without children does not count, so it does not make a load clear the
        // current filters.
        if (ok && m_kernelData->getFilterManipulator(type) && family.hasChildNodes())
            return true;
    }
    return false;
}

QString RkImageTools::codeMetadata(bool withoutObjects)
{
    QDomDocument packet = m_kernelData->getMediaInfo().exportToXMP();
    QDomElement custom = RkMetadata::getCustomDataElement(packet, false);
    // When objects are not wanted, an objects element already in the packet is left as it is.
    if (!withoutObjects && !custom.isNull()) {
        const QString name = objectsElementName();
        // Searches from the start after each removal, since a removed node no longer leads to its
        // siblings.
        for (QDomElement old = custom.firstChildElement(name); !old.isNull(); old = custom.firstChildElement(name))
            custom.removeChild(old);
        QDomElement objects = packet.createElement(name);

        const auto appendFamily = [&](int type, const QList<QPair<int, RkKernelObjectData*>>& members) {
            QDomElement family = packet.createElement(kFamily);
            family.setAttribute(kType, type);
            for (const auto& [index, data] : members) {
                QDomElement object = packet.createElement(kObject);
                m_kernelData->createXMLFromObjectData(index, data, packet, object, nullptr);
                // Nothing written (no descriptor): nothing to keep.
                if (object.hasAttributes() || object.hasChildNodes())
                    family.appendChild(object);
            }
            // Appended even when no member wrote anything, which is why areFiltersInMetadata()
            // asks for children.
            objects.appendChild(family);
        };

        // Filters come last, in the order of the pipe.
        const RkImageFilterPipe* pipe = m_kernelData->getImageFilterPipe();
        // One slot per pipe position; a null pointer marks a filter for which no kernel object was
        // found.
        QVector<QPair<int, RkKernelObjectData*>> filterObjects(pipe->getFilterCount(), {-1, nullptr});
        const QMap<int, RkKernelData::ObjectMap>& all = m_kernelData->getObjects();
        for (auto type = all.cbegin(); type != all.cend(); ++type) {
            if (m_kernelData->getFilterManipulator(type.key())) {
                for (auto object = type->cbegin(); object != type->cend(); ++object) {
                    // Index and type together identify a filter. For a pipe of types 5, 7, 5 the
                    // map yields type 5 first, filling slots 0 and 2, then type 7 fills slot 1,
                    // and the output is again 5, 7, 5.
                    for (int position = 0; position < filterObjects.size(); ++position) {
                        const RkImageFilter* filter = pipe->getFilter(position);
                        if (filter && filter->getFilterIndex() == object.key() && filter->getFilterType() == type.key())
                            filterObjects[position] = {type.key(), object.value()};
                    }
                }
                // Filters are written from their slots below; appending them here as well would
                // store them twice.
                continue;
            }
            QList<QPair<int, RkKernelObjectData*>> members;
            for (auto object = type->cbegin(); object != type->cend(); ++object)
                members.append({object.key(), object.value()});
            appendFamily(type.key(), members);
        }
        // Each filter gets a family of its own, because one family per type could not express an
        // order such as 5, 7, 5.
        for (const auto& [type, data] : filterObjects) {
            if (data)
                appendFamily(type, {{m_kernelData->getObjectIdx(data), data}});
        }
        custom.appendChild(objects);
    }
    // Receivers may still change the packet, as it becomes text only afterwards; custom can be a
    // null element here.
    RkSignalCenter::getInstance()->emitSignalMetadataAboutToSave(packet, custom);
    return packet.toString(1);
}

// Returns whether an objects element was present; the calibration is applied in either case.
bool RkImageTools::decodeCustomMetadata(const QDomNode& custom)
{
    const QDomElement element = custom.toElement();
    QString name = element.firstChildElement(QStringLiteral("Calibration")).text();
    if (name.isEmpty())
        name = tr("None");
    QString unit = element.firstChildElement(QStringLiteral("Unit")).text();
    if (unit.isEmpty())
        unit = tr("pix");
    const double value = element.firstChildElement(QStringLiteral("CalibFrW")).text().toDouble();

    // Values that agree to a thousandth name the same calibration.
    const QMap<QString, RkCalibData>& calibrations = m_kernelData->getCalibrations();
    const auto known = calibrations.constFind(name);
    // int() truncates: 1.2341 and 1.2349 both give 1234 and match, while 1.2351 gives 1235 and
    // does not.
    if (known != calibrations.constEnd() && known->unit == unit
        && int(value * 1000) == int(known->frameWidth * 1000)) {
        pushCommand(new CmdCurrentCalibration(name));
    } else if (value != 0 && !unit.isEmpty()) {
        // Created before it is selected, since the second command refers to it by name only. A
        // value of 0, which missing or unreadable text also yields, leaves the current calibration
        // alone.
        pushCommand(new CmdCreateCalibration(name, RkCalibData(value, unit, 0)));
        pushCommand(new CmdCurrentCalibration(name));
    }

    const QDomElement objects = element.firstChildElement(objectsElementName());
    if (objects.isNull())
        return false;
    for (QDomElement family = objects.firstChildElement(); !family.isNull(); family = family.nextSiblingElement()) {
        bool ok = false;
        const int type = family.attribute(kType).toInt(&ok, 10);
        if (!ok)
            continue;
        for (QDomNode node = family.firstChild(); !node.isNull(); node = node.nextSibling()) {
            // Comments and text between the objects become null elements and are passed over.
            const QDomElement object = node.toElement();
            if (!object.isNull())
                m_kernelData->createObjectDataFromXML(type, object, nullptr);
        }
    }
    // True even when no family had a valid type and no object was created.
    return true;
}
