/*
 * Opens a picture source for a path and wraps a camera module as one such source. OpenImageSource
 * classifies the path, creates the matching object and has it load the path, with one retry on an
 * empty camera image if that fails. For a camera, CreateFor stores the host window, flag and
 * buffer count, Load uses them to open the module and builds a header for its frames, and GetFrame
 * draws a frame through that header. Destroy releases both camera and header, and since
 * Dib::Create can reach it, Load has to hide the camera while it resizes the picture.
 */
#include "camimage.h"

#include "avi.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const int kShowOptions = 8;

bool isFolder(const std::string& path)
{
    struct stat info;
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Markers are matched on the lower-cased path; whether it is a folder is asked of the path as
// given, since file names here are case-sensitive.
int kindOfPath(const std::string& path, const std::string& lower)
{
    // The network-address test here is for short texts only: a long file path with three dots is
    // still a file.
    const bool network = lower.size() <= 21 && KitIsNetworkAddress(lower.c_str());
    if (!network && KitHasModuleMarker(lower.c_str()))
        return KitSourceModule;
    if (contains(lower, ".avi") || contains(lower, ".mpg"))
        return KitSourceAvi;
    if (isFolder(path))
        return KitSourceFolder;
    if (contains(lower, ".seq"))
        return KitSourceSequence;
    return KitSourceCamera;
}

// Returns a created source that the caller owns, or null after deleting one that could not be
// created. Folders, modules and unrecognised paths all become a CCamImage.
Dib* makeSource(int kind, const KitSourceArgs& args)
{
    if (kind == KitSourceAvi || kind == KitSourceSequence) {
        Dib* source = kind == KitSourceAvi ? new Avi : new Dib;
        if (source->Create(args.width, args.height, args.bits))
            return source;
        delete source;
        return nullptr;
    }
    CCamImage* camera = new CCamImage;
    if (camera->CreateFor(args.width, args.height, args.bits, args.host, args.flag, args.buffers))
        return camera;
    delete camera;
    return nullptr;
}

} // namespace

CCamImage::~CCamImage()
{
    ReleaseCamera(m_camera);
    free(m_cameraHeader);
}

bool CCamImage::Acquire()
{
    m_timer.Update();
    return true;
}

bool CCamImage::QueryOption(int host, int left, int top, int right, int bottom, int code, int value)
{
    if (!m_camera)
        return false;
    return m_camera->ComInfo(reinterpret_cast<HWND>(intptr_t(host)), RECT{left, top, right, bottom},
                             uint32_t(code), value);
}

bool CCamImage::Create(int width, int height, int bits, int host, int flag, int buffers)
{
    return CreateFor(width, height, bits, reinterpret_cast<HWND>(intptr_t(host)), flag, buffers);
}

// Takes the window as a real handle, so makeSource need not pass it through the int parameter of
// Create. The stored host, flag and buffers survive Destroy and are read later by Load.
bool CCamImage::CreateFor(int width, int height, int bits, HWND host, int flag, int buffers)
{
    Destroy();
    m_host = host;
    m_flag = flag;
    m_buffers = buffers;
    return Dib::Create(width, height, bits);
}

void CCamImage::Destroy()
{
    Dib::Destroy();
    ReleaseCamera(m_camera);
    free(m_cameraHeader);
    // Cleared because the destructor and Load free this pointer again.
    m_cameraHeader = nullptr;
}

void CCamImage::ResetTimer() { m_timer.Reset(); }

bool CCamImage::Load(const char* path)
{
    ReleaseCamera(m_camera);
    // Finding no camera is no failure of the load: the source stays as the picture already
    // created, and the methods below check m_camera before using it.
    if (!CreateCamera(&m_camera, m_host, m_flag, path, m_width, m_height, m_buffers, m_bpp))
        return true;
    int width = 0, height = 0, bits = 0;
    m_camera->GetDimension(&width, &height, &bits);
    if (width != m_width || height != m_height || bits != m_bpp) {
        // Recreating the picture must not release the camera just opened.
        CKitCamera* camera = m_camera;
        m_camera = nullptr;
        const bool created = Dib::Create(width, height, bits);
        m_camera = camera;
        if (!created)
            return false;
    }
    const int colours = bits == 8 ? 256 : 0;
    free(m_cameraHeader);
    // Room for 256 palette entries is reserved at any depth, though only 8-bit pictures fill and
    // announce them.
    m_cameraHeader = static_cast<BITMAPINFOHEADER*>(calloc(1, sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD)));
    if (!m_cameraHeader)
        return false;
    m_cameraHeader->biSize = sizeof(BITMAPINFOHEADER);
    m_cameraHeader->biWidth = width;
    m_cameraHeader->biHeight = height;
    m_cameraHeader->biPlanes = 1;
    m_cameraHeader->biBitCount = WORD(bits);
    m_cameraHeader->biCompression = BI_RGB;
    // Multiplied in 64 bits so the product cannot overflow an int on the way: 1920 x 1080 at 24
    // bits gives 6220800.
    m_cameraHeader->biSizeImage = DWORD(int64_t(width) * height * (bits / 8));
    m_cameraHeader->biClrUsed = DWORD(colours);
    RGBQUAD* palette = reinterpret_cast<RGBQUAD*>(m_cameraHeader + 1);
    // A grey ramp, in which pixel value 128 shows as (128, 128, 128).
    for (int i = 0; i < colours; ++i)
        palette[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
    // Started last, once the header that GetFrame draws with is complete.
    m_camera->Start(true);
    return true;
}

int CCamImage::Command(int code)
{
    // For code -5, where an AVI source answers its stream length, a camera answers a very large
    // number, as live pictures have no last frame.
    if (code == 4 || code == 10 || code == -5)
        return 0x0FFFFFFF;
    return code == -20 ? 1 : 0;
}

// INT_MAX asks for the module's current picture number. Mode 1 returns the module's pixels without
// drawing them into this image; other modes do both. The pointer belongs to the module, not to the
// caller.
uint8_t* CCamImage::GetFrame(int n, int mode)
{
    if (!m_camera)
        return nullptr;
    if (n == INT_MAX)
        n = m_camera->GetPicNum();
    uint8_t* pixels = m_camera->GetFrame(n);
    if (mode != 1)
        DrawPacked(m_cameraHeader, pixels);
    return pixels;
}

// The module's own answer comes first, then the header left from the last camera opened, then the
// size of the picture.
void CCamImage::GetSize(int* width, int* height, int* bits)
{
    if (m_camera) {
        m_camera->GetDimension(width, height, bits);
    } else if (m_cameraHeader) {
        *width = m_cameraHeader->biWidth;
        *height = std::abs(m_cameraHeader->biHeight);
        *bits = m_cameraHeader->biBitCount;
    } else {
        Dib::GetSize(width, height, bits);
    }
}

int CCamImage::FrameIndex() { return m_camera ? m_camera->GetPicNum() : 0; }
bool CCamImage::SetFrameIndex(int n) { return m_camera && m_camera->SetPicNum(n); }
bool CCamImage::SetFrozen(bool frozen) { return m_camera && m_camera->SetTrigger(frozen); }

bool CCamImage::ToggleOptions()
{
    if (m_camera)
        m_camera->ComInfo(nullptr, RECT{0, 0, 0, 0}, kShowOptions, 0);
    return true;
}

int CCamImage::CameraText(int n) { return m_camera ? m_camera->GetText(n) : 0; }

void CCamImage::StopCamera()
{
    if (m_camera)
        m_camera->Stop();
}

bool CCamImage::StartCamera(bool reset) { return m_camera && m_camera->Start(reset); }
bool CCamImage::CameraIsLive() { return m_camera && m_camera->IsLive(); }

// Writes *source only on success and does not release what it pointed to before. The caller owns
// the result and gives it back through CloseImageSource.
bool OpenImageSource(Dib** source, const char* path, const KitSourceArgs& args)
{
    if (!source)
        return false;
    std::string lower(path ? path : "");
    // The cast to unsigned char matters: tolower is undefined for the negative values a plain char
    // can hold in non-ASCII names.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(tolower(c)); });
    const int kind = kindOfPath(path ? path : "", lower);
    Dib* made = makeSource(kind, args);
    if (made && made->Load(path ? path : "")) {
        made->SetSourceKind(kind);
        *source = made;
        return true;
    }
    CloseImageSource(made);
    // An empty path is not tried a second time.
    if (lower.empty())
        return false;
    return OpenImageSource(source, "", args);
}

// Takes the pointer by reference and nulls it, so a second call does nothing.
void CloseImageSource(Dib*& source)
{
    if (!source)
        return;
    source->Destroy();
    delete source;
    source = nullptr;
}
