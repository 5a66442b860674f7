#pragma once

// A camera module as an image source: the module's frames drawn into a Dib, its options window
// and counters reached through the source's operations. OpenImageSource picks the kind of source
// for a path (camera module, AVI file, folder, sequence, anything else).
#include "dib.h"
#include "kitcamera.h"

class CCamImage : public Dib
{
public:
    CCamImage() = default;
    ~CCamImage() override;

    bool Acquire() override;
    bool QueryOption(int host, int left, int top, int right, int bottom, int code, int value) override;
    // The fourth argument is the host window as a number (see CreateFor).
    bool Create(int width, int height, int bits, int host = 0, int flag = 0, int buffers = 0) override;
    void Destroy() override;
    void ResetTimer() override;
    bool Load(const char* path) override;
    int Command(int code) override;
    uint8_t* GetFrame(int n, int mode) override;
    void GetSize(int* width, int* height, int* bits) override;
    int FrameIndex() override;
    bool SetFrameIndex(int n) override;
    bool SetFrozen(bool frozen) override;

    bool CreateFor(int width, int height, int bits, HWND host, int flag, int buffers);
    // Shows or hides the camera's options window; true.
    bool ToggleOptions();
    int CameraText(int n);
    void StopCamera();
    bool StartCamera(bool reset);
    bool CameraIsLive();

    CKitCamera* Camera() { return m_camera; }
    const BITMAPINFOHEADER* CameraHeader() const { return m_cameraHeader; }

private:
    CKitCamera* m_camera = nullptr;
    BITMAPINFOHEADER* m_cameraHeader = nullptr;
    HWND m_host = nullptr;
    int m_flag = 0;
    int m_buffers = 1;
};

// The six creation arguments: width, height, bits, host window, flag, number of frame buffers.
struct KitSourceArgs
{
    int width = 0;
    int height = 0;
    int bits = 0;
    HWND host = nullptr;
    int flag = 0;
    int buffers = 1;
};

// Kinds stored in the source (Dib::SourceKind).
enum KitSourceKind { KitSourceAvi = 1, KitSourceCamera = 2, KitSourceFolder = 3, KitSourceSequence = 4,
                     KitSourceModule = 5 };

// Falls back to an empty camera image (kind 2) when the path's source does not open.
bool OpenImageSource(Dib** source, const char* path, const KitSourceArgs& args);
void CloseImageSource(Dib*& source);
