/*
 * Stores the kernel objects in one map per type, beside registries that name the manipulator and
 * descriptor for a type. Registering a type creates its empty map, and the presence of that map is
 * what marks the type as taken. Lookups by type and index are direct; the way back from an object
 * first tries a noted place and walks the maps only if that fails. Writing XML goes through the
 * descriptors, reading it through the manipulators.
 */
#include "rkkerneldata.h"

#include "rkfiltermanipulator.h"
#include "rkimagefilterpipe.h"
#include "rkkernelimage.h"
#include "rkkernelobjectdata.h"
#include "rkkernelobjectdatadescr.h"
#include "rkshowncalibration.h"

#include <QCoreApplication>

#include <algorithm>

RkKernelData* RkKernelData::theInstance = nullptr;
RkKernelData::ObjectBuilder RkKernelData::theObjectBuilder = nullptr;

namespace {

// Every manipulator once, ordered by the first (lowest) type it is registered for; the map
// iterates its types in ascending order.
template <class Manipulator>
std::list<Manipulator*> distinctInTypeOrder(const QMap<int, Manipulator*>& types)
{
    std::list<Manipulator*> list;
    for (Manipulator* manipulator : types) {
        // A manipulator registered for types 3 and 9 is added at 3 and skipped at 9.
        if (std::find(list.begin(), list.end(), manipulator) == list.end())
            list.push_back(manipulator);
    }
    return list;
}

} // namespace

RkKernelData* RkKernelData::getInstance()
{
    if (!theInstance)
        theInstance = new RkKernelData;
    return theInstance;
}

// The shutdown routine is a plain function without captures, so it reaches the pipe through
// theInstance, which getInstance sets once this constructor has returned.
RkKernelData::RkKernelData()
{
    // isNullMap recognises this map by its key -1, so no real object may be stored under that
    // index.
    m_nullMap.insert(-1, nullptr);
    m_image = new RKKernelImage;
    m_pipe = new RkImageFilterPipe(nullptr, nullptr);
    // The pipe's threads post to the application object: they end before it does, in every
    // program that holds the kernel data.
    qAddPostRoutine([] { theInstance->m_pipe->stopThreads(); });
}

bool RkKernelData::registerObjectType(RkGsManipulator* manipulator, int type)
{
    // Both registries share this test, so a type belongs either to an object manipulator or to a
    // filter manipulator, not to both.
    if (!manipulator || isTypeRegistered(type))
        return false;
    m_objects.insert(type, ObjectMap());
    m_objectTypes.insert(type, manipulator);
    return true;
}

bool RkKernelData::registerFilterType(RkFilterManipulator* manipulator, int type)
{
    if (!manipulator || isTypeRegistered(type))
        return false;
    m_objects.insert(type, ObjectMap());
    m_filterTypes.insert(type, manipulator);
    return true;
}

bool RkKernelData::registerDataDescriptor(RkKernelObjectDataDescr* descriptor, int type)
{
    // The first descriptor of a type stays. The type itself need not be registered yet.
    if (m_descriptors.contains(type))
        return false;
    m_descriptors.insert(type, descriptor);
    return true;
}

RkGsManipulator* RkKernelData::getGsManipulator(int type) const
{
    return m_objectTypes.value(type, nullptr);
}

RkGsManipulator* RkKernelData::getGsManipulator(const RkKernelObjectData* object) const
{
    return getGsManipulator(findObjectType(object));
}

RkFilterManipulator* RkKernelData::getFilterManipulator(int type) const
{
    return m_filterTypes.value(type, nullptr);
}

RkFilterManipulator* RkKernelData::getFilterManipulator(const RkKernelObjectData* object) const
{
    return getFilterManipulator(findObjectType(object));
}

std::list<RkGsManipulator*> RkKernelData::getGsManipulatorList() const
{
    return distinctInTypeOrder(m_objectTypes);
}

std::list<RkFilterManipulator*> RkKernelData::getFilterManipulatorList() const
{
    return distinctInTypeOrder(m_filterTypes);
}

const RkKernelObjectDataDescr* RkKernelData::getDataDescriptor(int type) const
{
    return m_descriptors.value(type, nullptr);
}

// The lock covers the lookup, not the caller's later use of the map. Test the result with
// isNullMap before inserting: the null map is one shared object, so an entry added to it would
// appear under every unknown type.
RkKernelData::ObjectMap& RkKernelData::getObjectsOfType(int type)
{
    RkSharedLocker locker(&m_lock);
    const auto found = m_objects.find(type);
    return found == m_objects.end() ? m_nullMap : found.value();
}

RkKernelObjectData* RkKernelData::getObject(int type, int index)
{
    RkSharedLocker locker(&m_lock);
    const auto found = m_objects.constFind(type);
    return found == m_objects.constEnd() ? nullptr : found.value().value(index, nullptr);
}

int RkKernelData::findObjectType(const RkKernelObjectData* object) const
{
    if (!object)
        return -1;
    Place place{};
    if (knownPlace(object, place))
        return place.type;
    for (auto type = m_objects.constBegin(); type != m_objects.constEnd(); ++type) {
        for (RkKernelObjectData* stored : type.value()) {
            if (stored == object)
                return type.key();
        }
    }
    return -1;
}

// Indices are unique only within a type, so the result identifies an object only together with its
// type.
int RkKernelData::getObjectIdx(const RkKernelObjectData* object) const
{
    if (!object)
        return -1;
    Place place{};
    if (knownPlace(object, place))
        return place.index;
    for (const ObjectMap& map : m_objects) {
        for (auto entry = map.constBegin(); entry != map.constEnd(); ++entry) {
            if (entry.value() == object)
                return entry.key();
        }
    }
    return -1;
}

void RkKernelData::notePlace(const RkKernelObjectData* object, int type, int index)
{
    QMutexLocker locker(&m_placesLock);
    // Replaces an earlier note, so an object that moves keeps a single place.
    m_places.insert(object, Place{type, index});
}

void RkKernelData::forgetPlace(const RkKernelObjectData* object)
{
    QMutexLocker locker(&m_placesLock);
    m_places.remove(object);
}

bool RkKernelData::knownPlace(const RkKernelObjectData* object, Place& place) const
{
    QMutexLocker locker(&m_placesLock);
    const auto noted = m_places.constFind(object);
    if (noted == m_places.constEnd())
        return false;
    const auto map = m_objects.constFind(noted->type);
    // A note is only a hint. If it says type 7, index 2, but another object now lies there, the
    // answer is false and the caller walks the maps.
    if (map == m_objects.constEnd() || map->value(noted->index, nullptr) != object)
        return false;
    place = *noted;
    return true;
}

void RkKernelData::clearObjects(bool includeFilterObjects)
{
    {
        QMutexLocker locker(&m_placesLock);
        // Notes of filter objects go too, even when those objects are kept; they are then found by
        // the walk.
        m_places.clear();
    }
    for (auto type = m_objects.begin(); type != m_objects.end(); ++type) {
        if (!includeFilterObjects && m_filterTypes.contains(type.key()))
            continue;
        qDeleteAll(type.value());
        // qDeleteAll leaves the dead pointers in the map, so it has to be emptied straight after.
        type.value().clear();
    }
    // The view may name an object that has just been deleted, so it is reset to none.
    m_viewType = -1;
    m_viewIndex = -1;
}

RkCalibData RkKernelData::getCurrentCalibData(QString& name) const
{
    const auto found = m_calibrations.constFind(m_currentCalibration);
    if (found == m_calibrations.constEnd())
        return RkCalibData(0, QStringLiteral("pix"), 0);
    name = m_currentCalibration;
    return found.value();
}

QSize RkKernelData::getCurrentImageSize() const
{
    // The image made in the constructor may still be null in content, so both the pointer and
    // isNull are tested.
    if (m_image && !m_image->isNull())
        return m_image->getSize();
    return m_mediaInfo.getParameter(RkMediaInfo::ParamSize).toSize();
}

void RkKernelData::setImage(iRKKernelImage* image)
{
    // Setting the current image again must end here, or the delete below would destroy the image
    // being kept.
    if (image == m_image)
        return;
    // The new picture is not a live frame.
    RkShownCalibration::endLiveFrames();
    delete m_image;
    m_image = image;
}

void RkKernelData::createXMLFromObjectData(int index, RkKernelObjectData* object, QDomDocument& document,
                                           QDomElement& objectElement, QProgressDialog* progress) const
{
    if (!object)
        return;
    // The object's own getType picks the descriptor, not the type under which it is stored.
    if (const RkKernelObjectDataDescr* descriptor = getDataDescriptor(object->getType()))
        descriptor->createXMLFromObjectData(index, object, document, objectElement, progress);
}

void RkKernelData::createObjectDataFromXML(int type, const QDomElement& objectElement, QProgressDialog* progress)
{
    if (RkGsManipulator* manipulator = getGsManipulator(type)) {
        // Without an installed builder the element is skipped; the filter manipulator is tried
        // only when the type has no object manipulator.
        if (theObjectBuilder)
            theObjectBuilder(manipulator, objectElement, progress);
    } else if (RkFilterManipulator* filterManipulator = getFilterManipulator(type))
        filterManipulator->constructDataObject(objectElement);
}

void RkKernelData::setObjectBuilder(ObjectBuilder builder)
{
    theObjectBuilder = builder;
}

void RkKernelData::getCurrentView(int& type, int& index) const
{
    type = m_viewType;
    index = m_viewIndex;
}

void RkKernelData::setCurrentView(int type, int index)
{
    m_viewType = type;
    m_viewIndex = index;
}

void RkKernelData::setSettingsFlag(FlagSettings flag, bool on)
{
    if (on)
        m_settingsFlags |= flag;
    else
        m_settingsFlags &= ~unsigned(flag);
}
