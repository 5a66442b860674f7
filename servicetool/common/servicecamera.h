#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The service tool's camera: the process's SDK session and the one real camera it works on.
// The program and every service plug-in compile this class themselves, so the field order is the
// contract between them; plug-ins get a reference to the program's owning handle.
class ServiceCamera
{
public:
    struct Image
    {
        int width = 0;
        int height = 0;
        std::vector<uint16_t> pixels; // width * height samples, row by row
    };

    // ok (set to false by the caller) becomes true only when a camera was opened.
    static std::unique_ptr<ServiceCamera> create(bool& ok);
    explicit ServiceCamera(bool& ok);
    ~ServiceCamera();
    ServiceCamera(const ServiceCamera&) = delete;
    ServiceCamera& operator=(const ServiceCamera&) = delete;

    void setDisconnectCallback(std::function<void()> callback);

    QString cameraCaption();
    QString sdkVersionText();
    QString cameraName();
    // One still image; the empty image on any failure.
    Image grabImage(int exposureUs, double gain);
    // (major, minor); (0, 0) without a camera or on any failure.
    std::pair<int, int> firmwareVersion();
    QByteArray readBlemishData();
    bool writeBlemishData(const QByteArray& table);

    // The version text of a firmware-information answer (zero-terminated inside it at byte 16),
    // parsed; (0, 0) when the text runs to the answer's end.
    static std::pair<int, int> versionFromAnswer(const char* answer, size_t size);
    // "<digit>.<digits>" to (major, minor); (0, 0) for anything else.
    static std::pair<int, int> parseFirmwareVersion(const std::string& text);
    // A camera identifier whose class part is not "SynthCam" (or a prefix of it).
    static bool isRealCameraIdentifier(const char* identifier);

    int32_t lastResult = 0;
    void* cameraHandle = nullptr;
    std::function<void()> disconnectCallback;

private:
    static void onDeviceEvent(const char identifier[128], int32_t event, void* userData);
    void findAndOpenCamera(bool& ok);
    int32_t store(int32_t result)
    {
        lastResult = result;
        return result;
    }
    QString stringParameter(uint32_t id, bool& ok);
};
