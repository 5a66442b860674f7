/*
 * Turns one Media Foundation sample into an upright 8-bit R, G, B image. A stack object maps the
 * sample's memory and keeps it locked until the function returns, so the converters can read
 * straight from the buffer. Planar 4:2:0 codes are resolved into plane pointers for the pixel
 * engine, while other codes go to the packed-row converter. Channel order, pixel aspect and row
 * order are then settled on the result, which the caller owns.
 */
#include "rkmfsampleimage.h"

#include "fourcc.h"
#include "mfguids.h"
#include "mfobjects.h"
#include "rkimage.h"
#include "rkframeconvert.h"
#include "rkpixengine.h"

#include <memory>
#include <vector>

namespace {

// Locks the sample's contiguous buffer: the first row in memory, the row pitch and whether the
// rows lie bottom-up.
class LockedSample
{
public:
    LockedSample(IMFSample* sample, int h)
    {
        if (!sample || FAILED(sample->ConvertToContiguousBuffer(&m_buffer)) || !m_buffer)
            return;
        BYTE* data = nullptr;
        LONG pitch = 0;
        if (SUCCEEDED(m_buffer->QueryInterface(IID_IMF2DBuffer, reinterpret_cast<void**>(&m_view)))
            && SUCCEEDED(m_view->Lock2D(&data, &pitch))) {
            m_bottomUp = pitch < 0;
            m_stride = m_bottomUp ? -pitch : pitch;
            // With a negative pitch Lock2D hands out the top row, which lies last in memory. For h
            // 480 and pitch -1920 the lowest address is data - 479 * 1920 = data - 919680, the
            // bottom row of the picture.
            m_first = m_bottomUp ? data + LONGLONG(h - 1) * pitch : data;
            return;
        }
        // A view that could not be locked is dropped, because the destructor takes a non-null
        // m_view to mean that Lock2D succeeded. The plain Lock is tried instead.
        safeRelease(m_view);
        DWORD length = 0;
        if (SUCCEEDED(m_buffer->Lock(&data, nullptr, &length)) && h > 0) {
            m_locked = true;
            m_first = data;
            // Plain Lock reports no pitch, so it is derived from the length: 921600 bytes over 480
            // rows make 1920.
            m_stride = int(length / DWORD(h));
        }
    }
    ~LockedSample()
    {
        if (m_view) {
            m_view->Unlock2D();
            m_view->Release();
        } else if (m_locked) {
            m_buffer->Unlock();
        }
        safeRelease(m_buffer);
    }
    const uchar* first() const { return m_first; }
    int stride() const { return m_stride; }
    bool bottomUp() const { return m_bottomUp; }

private:
    IMFMediaBuffer* m_buffer = nullptr;
    IMF2DBuffer* m_view = nullptr;
    bool m_locked = false;
    const uchar* m_first = nullptr;
    int m_stride = 0;
    bool m_bottomUp = false;
};

} // namespace

RkImage* mfSampleToImage(IMFSample* sample, int w, int h, quint32 code, bool nv12, const QPair<int, int>& ratio)
{
    const bool planar = code == u"YV12"_4cc || code == u"I420"_4cc;
    if (w <= 0 || h <= 0)
        return nullptr;
    const LockedSample locked(sample, h);
    if (!locked.first())
        return nullptr;
    RkPixEngine* engine = RkPixEngine::getInstance();
    auto result = std::make_unique<RkImage>(w, h, 3, RkImage::Depth8, nullptr, 4);
    int converted = 0;
    if (planar) {
        // The planes are found from the width rounded up to a multiple of 4, not from stride().
        // For 6 x 4, aw is 8 and the luma takes 32 bytes, so the second plane starts at 32 and the
        // third at 32 + 4 * 2 = 40.
        const int aw = (w + 3) & ~3;
        const uchar* luma = locked.first();
        const uchar* second = luma + std::size_t(aw) * h;
        const uchar* third = second + std::size_t(aw / 2) * ((h + 1) / 2);
        if (nv12) {
            // Interleaved Cb, Cr: split into two planes for the planar conversion.
            const int cw = (w + 1) / 2;
            const int ch = (h + 1) / 2;
            std::vector<uchar> split(std::size_t(cw) * ch * 2);
            for (int y = 0; y < ch; ++y) {
                const uchar* row = second + std::size_t(y) * aw;
                uchar* cb = split.data() + std::size_t(y) * cw;
                uchar* cr = cb + std::size_t(cw) * ch;
                for (int x = 0; x < cw; ++x) {
                    cb[x] = row[2 * x];
                    cr[x] = row[2 * x + 1];
                }
            }
            const uint8_t* planes[3] = {luma, split.data(), split.data() + std::size_t(cw) * ch};
            const int lines[3] = {aw, cw, cw};
            converted = engine->convertFromYuv420(planes, lines, result.get());
        } else {
            // YV12 stores Cr before Cb.
            const bool yv12 = code == u"YV12"_4cc;
            const uint8_t* planes[3] = {luma, yv12 ? third : second, yv12 ? second : third};
            const int lines[3] = {aw, aw / 2, aw / 2};
            converted = engine->convertFromYuv420(planes, lines, result.get());
        }
    } else {
        converted = packedRowsToImage(locked.first(), locked.stride(), w, h, code, result.get());
    }
    // The unique_ptr frees the half-made image here, and the lock is undone on this path too.
    if (converted < 0)
        return nullptr;
    // Only the packed rows hold B, G, R; the YUV conversions give R, G, B already.
    if (code == u"RGB2"_4cc || code == u"RGBA"_4cc)
        result->swapRB();
    applyPixelAspect(result.get(), ratio);
    if (locked.bottomUp())
        engine->flipImage(1, result.get(), nullptr);
    return result.release();
}
