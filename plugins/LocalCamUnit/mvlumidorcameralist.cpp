/*
 * Asks the SDK for the cameras it finds and turns their GUIDs into a model, a serial and a device
 * index, which form the returned map and the driver's name parameters. Enumeration fills a working
 * map of GUIDs first and publishes a copy under the mutex at its end, so a lookup from the SDK's
 * thread never meets a half-filled map. With a profile, two settings groups stay open for the
 * whole enumeration and are closed only after the last camera.
 */
#include "mvlumidorcameralist.h"

#include "mvlumidordevice.h"

#include "rkappsettings.h"
#include "settingsnames.h"
#include "vexcamcalls.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kMaxCameras = 16;
constexpr int kGuidBytes = 128;

// Model and serial of a GUID "<class>::<model>::<serial part>".
void splitGuid(const QString& guid, QString& model, QString& serial)
{
    // "a::B::c-12:34" gives model B and serial 34, because a colon is looked for before a hyphen;
    // "a::B::c-12" gives serial 12.
    const QStringList parts = guid.split(QStringLiteral("::"));
    if (parts.size() < 3) {
        model = guid;
        serial.clear();
        return;
    }
    model = parts.at(1);
    const QString& serialPart = parts.at(2);
    int cut = serialPart.lastIndexOf(QLatin1Char(':'));
    if (cut < 0)
        cut = serialPart.lastIndexOf(QLatin1Char('-'));
    serial = cut < 0 ? serialPart : serialPart.mid(cut + 1);
}

// Decimal, else the last seven characters as hexadecimal, else the list position.
int deviceIndexOf(const QString& serial, int position)
{
    bool ok = false;
    int index = serial.toInt(&ok);
    if (ok)
        return index;
    // Seven hexadecimal digits are at most 0x0FFFFFFF, which fits a positive int. "12AB" is not
    // decimal and becomes 0x012AB, 4779. An empty serial reads as 0x0 and gives index 0, not the
    // position.
    index = (QStringLiteral("0x0") + serial.right(7)).toInt(&ok, 16);
    return ok ? index : position;
}

} // namespace

QMap<QString, QString> MvLumidorCameraList::readCameraAliases()
{
    QMap<QString, QString> aliases;
    RkAppSettings::beginGroup(QStringLiteral("LumidorCamera"));
    if (RkAppSettings::childGroups().contains(QStringLiteral("Aliases"))) {
        RkAppSettings::beginGroup(QStringLiteral("Aliases"));
        // The profile stores alias = model, so the pairs are turned round here; of two aliases for
        // one model, the one read last wins.
        for (const QString& key : RkAppSettings::childKeys()) {
            const QString model = RkAppSettings::value(key, QString()).toString();
            if (!model.isEmpty())
                aliases.insert(model, key);
        }
        RkAppSettings::endGroup();
    }
    RkAppSettings::endGroup();
    return aliases;
}

QMap<QString, int> MvLumidorCameraList::enumeratePhotoDevices()
{
    const QString source = QStringLiteral("MvLumidorDevice::enumeratePhotoDevices");
    // Until the new copy is published below, findGuidIndex answers -1 for any GUID.
    clearCameraGuids();
    const bool withProfile = RkAppSettings::getProfile() != nullptr;
    QMap<QString, QString> aliases;
    QStringList modelsWithDefaults;
    if (withProfile) {
        aliases = readCameraAliases();
        // These two groups are still open in the camera loop, so the FriendlyName lookup there is
        // relative to "LumidorCamera/defaults".
        RkAppSettings::beginGroup(QStringLiteral("LumidorCamera"));
        RkAppSettings::beginGroup(QStringLiteral("defaults"));
        modelsWithDefaults = RkAppSettings::childGroups();
    }

    char guids[kMaxCameras][kGuidBytes];
    std::memset(guids, 0, sizeof guids);
    // Goes in as the capacity of the array and comes back as the SDK's count; the clamp below
    // keeps the loop inside the array.
    int32_t count = kMaxCameras;
    const RkAppStatus status =
        m_device.checkSdkResult(vexcam().findCameras(guids, &count, nullptr), QStringLiteral("Vexcam_FindCameras"));
    if (status.isError())
        m_device.reportDeviceError(source, status);
    count = std::max(0, std::min<int32_t>(count, kMaxCameras));
    if (RkAppSettings::isDebugMessages())
        RkAppStatus::logMessage(QString::number(count) + QStringLiteral(" Lumidor cameras found."));

    QMap<QString, int> result;
    for (int p = 0; p < count; ++p) {
        // A GUID need not be terminated: at most its 128 bytes count.
        const QByteArray raw(guids[p], int(qstrnlen(guids[p], kGuidBytes)));
        const QString guid = QString::fromLatin1(raw);
        QString model;
        QString serial;
        splitGuid(guid, model, serial);
        // From here on the alias stands for the model: in the filter, the map key and the name
        // parameters.
        model = aliases.value(model, model);
        int index = deviceIndexOf(serial, p);
        if (RkAppSettings::isDebugMessages())
            RkAppStatus::logMessage(QStringLiteral("Found camera %1, guid name - %2").arg(p).arg(guid));
        // An empty list, as without a profile, lets every model through.
        if (!modelsWithDefaults.isEmpty() && !modelsWithDefaults.contains(model))
            continue;
        const QList<int> taken = result.values();
        // Two serials can lead to the same index. With 5 and 9 taken, another 5 becomes 10, one
        // above the highest, so it cannot meet an index given out before.
        if (taken.contains(index))
            index = std::max(0, *std::max_element(taken.cbegin(), taken.cend())) + 1;
        result.insert(model + QLatin1Char('_') + serial, index);

        // Parameters left from an earlier enumeration keep their values; only missing ones are
        // added.
        if (!m_device.hasParam(index, RkPhotoDeviceDriver::TypeName))
            m_device.addParam(index, RkPhotoDeviceDriver::TypeName, QStringLiteral("type_name"), QVariant::String,
                              model, -1);
        if (!m_device.hasParam(index, RkPhotoDeviceDriver::FriendlyName)) {
            QString friendly = model;
            bool safe = false;
            const QString group = withProfile ? safeNameComponent(model, source, &safe) : QString();
            if (safe && !group.isEmpty()) {
                RkAppSettings::beginGroup(group);
                friendly = RkAppSettings::value(QStringLiteral("FriendlyName"), model).toString();
                RkAppSettings::endGroup();
            }
            m_device.addParam(index, RkPhotoDeviceDriver::FriendlyName, QStringLiteral("FriendlyName"),
                              QVariant::String, friendly, -1);
        }
        if (!m_device.hasParam(index, RkPhotoDeviceDriver::SerialNum))
            m_device.addParam(index, RkPhotoDeviceDriver::SerialNum, QStringLiteral("serial_num"), QVariant::String,
                              serial, -1);
        // All 128 bytes are kept, not just the text, so a GUID without a terminator survives
        // whole.
        QByteArray stored(kGuidBytes, '\0');
        std::memcpy(stored.data(), guids[p], kGuidBytes);
        m_cameraGuids.insert(index, stored);
    }
    // A device whose GUID was not found this time loses its parameters.
    for (int device : m_device.getDevicesWithParams()) {
        if (!m_cameraGuids.contains(device))
            m_device.clearParameters(device);
    }
    {
        std::lock_guard<std::mutex> locker(m_guidCopyLock);
        m_guidCopy = m_cameraGuids;
    }
    // Set after the copy is in place, so a thread that sees true can already look GUIDs up.
    m_enumerated.store(true);
    if (withProfile) {
        RkAppSettings::endGroup();
        RkAppSettings::endGroup();
    }
    return result;
}

void MvLumidorCameraList::clearCameraGuids()
{
    m_cameraGuids.clear();
    std::lock_guard<std::mutex> locker(m_guidCopyLock);
    m_guidCopy.clear();
}

int MvLumidorCameraList::findGuidIndex(const char* guid) const
{
    std::lock_guard<std::mutex> locker(m_guidCopyLock);
    for (auto it = m_guidCopy.cbegin(); it != m_guidCopy.cend(); ++it) {
        // The comparison ends at a terminator or at 128 bytes, the size of a stored entry, so it
        // never reads past one.
        if (qstrncmp(it.value().constData(), guid, 128) == 0)
            return it.key();
    }
    return -1;
}
