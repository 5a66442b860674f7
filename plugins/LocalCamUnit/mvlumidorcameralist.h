#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include <atomic>
#include <mutex>

class MvLumidorDevice;

// The cameras the SDK reaches: their GUIDs by device index, and the copy the SDK's thread looks
// them up in. GUI thread, except findGuidIndex and isEnumerated.
class MvLumidorCameraList
{
public:
    explicit MvLumidorCameraList(MvLumidorDevice& device) : m_device(device) {}

    QMap<QString, int> enumeratePhotoDevices();
    // Model name -> alias.
    static QMap<QString, QString> readCameraAliases();
    void clearCameraGuids();
    int findGuidIndex(const char* guid) const;
    bool isEnumerated() const { return m_enumerated.load(); }

    bool contains(int device) const { return m_cameraGuids.contains(device); }
    QByteArray guid(int device) const { return m_cameraGuids.value(device); }
    QList<int> devices() const { return m_cameraGuids.keys(); }

private:
    MvLumidorDevice& m_device;
    std::atomic<bool> m_enumerated{false};
    QMap<int, QByteArray> m_cameraGuids;
    // The SDK thread looks GUIDs up here, never in m_cameraGuids: enumeration publishes a copy.
    // A standard mutex, as the SDK's own threads use, so the thread sanitizer follows the hand-over.
    mutable std::mutex m_guidCopyLock;
    QMap<int, QByteArray> m_guidCopy;
};
