/*
 * Opens a media file with FFmpeg, decodes its best video stream and converts each frame with
 * swscale into a newly allocated sample. A caller creates the reader, picks an output subtype with
 * SetCurrentMediaType and then calls ReadSample, which runs decodeNext and makeSample in turn;
 * before a subtype is picked, ReadSample fails. State owns the FFmpeg objects along with the
 * chosen output and the end-of-stream flags, and the reader's methods use it under m_calls.
 * Seeking clears the decoder and both flags, so reading can go on after the end.
 */
#include "mfsourcereader.h"

#include "mfguids.h"
#include "mftesthooks.h"

#include <QMutexLocker>

#include <cstring>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace {

// The sample time unit as a rational, so that av_rescale_q can convert directly to and from a
// stream's time_base.
constexpr AVRational kHundredNanoseconds{1, 10000000};

// Output subtypes the reader converts to, with the layout each sample keeps.
// AYUV has no swscale format here: it is packed from planar 4:4:4.
enum class Layout { Packed, Planar, Ayuv };
struct OutputFormat
{
    GUID subtype;
    AVPixelFormat pixelFormat; // what swscale writes
    Layout layout;
    bool swapChroma;           // YV12: the Cr plane first
};

// Each subtype appears once, but several share a pixel format: I420 and IYUV give identical bytes,
// and YV12 differs from them only in the order of the two chroma planes.
const OutputFormat kOutputs[] = {
    {MFVideoFormat_RGB24, AV_PIX_FMT_BGR24, Layout::Packed, false},
    {MFVideoFormat_RGB32, AV_PIX_FMT_BGR0, Layout::Packed, false},
    {MFVideoFormat_RGB8, AV_PIX_FMT_GRAY8, Layout::Packed, false},
    {MFVideoFormat_ARGB32, AV_PIX_FMT_BGRA, Layout::Packed, false},
    {MFVideoFormat_AYUV, AV_PIX_FMT_YUV444P, Layout::Ayuv, false},
    {MFVideoFormat_UYVY, AV_PIX_FMT_UYVY422, Layout::Packed, false},
    {MFVideoFormat_YV12, AV_PIX_FMT_YUV420P, Layout::Planar, true},
    {MFVideoFormat_I420, AV_PIX_FMT_YUV420P, Layout::Planar, false},
    {MFVideoFormat_IYUV, AV_PIX_FMT_YUV420P, Layout::Planar, false},
    {MFVideoFormat_NV12, AV_PIX_FMT_NV12, Layout::Planar, false},
};

// The result points into the static table, so State can keep it without owning it. An unlisted
// subtype gives null.
const OutputFormat* findOutput(const GUID& subtype)
{
    for (const OutputFormat& output : kOutputs) {
        if (output.subtype == subtype)
            return &output;
    }
    return nullptr;
}

GUID nativeSubtype(const AVCodecParameters* par)
{
    switch (par->codec_id) {
    case AV_CODEC_ID_H264: return MFVideoFormat_H264;
    case AV_CODEC_ID_MPEG4: return MFVideoFormat_MP4V;
    case AV_CODEC_ID_WMV1: return MFVideoFormat_WMV1;
    case AV_CODEC_ID_WMV2: return MFVideoFormat_WMV2;
    case AV_CODEC_ID_WMV3: return MFVideoFormat_WMV3;
    case AV_CODEC_ID_VC1: return MFVideoFormat_WVC1;
    case AV_CODEC_ID_VP8: return mfFourCCSubtype(mfFourCC('V', 'P', '8', '0'));
    case AV_CODEC_ID_VP9: return mfFourCCSubtype(mfFourCC('V', 'P', '9', '0'));
    case AV_CODEC_ID_THEORA: return mfFourCCSubtype(mfFourCC('T', 'H', 'E', 'O'));
    case AV_CODEC_ID_MJPEG: return mfFourCCSubtype(mfFourCC('M', 'J', 'P', 'G'));
    // Raw video has one codec id for many pixel layouts, so the subtype depends on the pixel
    // format. Layouts other than these two take the fallback below.
    case AV_CODEC_ID_RAWVIDEO:
        if (par->format == AV_PIX_FMT_BGR24)
            return MFVideoFormat_RGB24;
        if (par->format == AV_PIX_FMT_YUV420P)
            return MFVideoFormat_I420;
        break;
    default:
        break;
    }
    // A codec without its own case is named by the container's tag, or by the code FFMP when the
    // tag is 0, so the result is never left unset.
    return mfFourCCSubtype(par->codec_tag ? par->codec_tag : mfFourCC('F', 'F', 'M', 'P'));
}

// Transfer function numbers of the media framework; 0 = none to state.
UINT32 transferFunction(AVColorTransferCharacteristic trc)
{
    switch (trc) {
    case AVCOL_TRC_LINEAR: return 1;
    case AVCOL_TRC_GAMMA22: return 4;
    // These standards share one transfer curve, so they map to one number.
    case AVCOL_TRC_BT709:
    case AVCOL_TRC_SMPTE170M:
    case AVCOL_TRC_BT2020_10:
    case AVCOL_TRC_BT2020_12: return 5;
    case AVCOL_TRC_SMPTE240M: return 6;
    case AVCOL_TRC_IEC61966_2_1: return 7;
    case AVCOL_TRC_GAMMA28: return 8;
    // Unspecified and unlisted curves end here; GetNativeMediaType then leaves the attribute out.
    default: return 0;
    }
}

// Sample memory of one frame: rows of `pitch` bytes, stored bottom-up when asked for. The
// 2D view hands out the top row and the signed pitch.
class FrameBuffer final : public IMFMediaBuffer
{
public:
    FrameBuffer(DWORD length, LONG pitch, bool bottomUp, bool offers2D, DWORD rows)
        : IMFMediaBuffer(length), m_pitch(pitch), m_bottomUp(bottomUp), m_offers2D(offers2D), m_rows(rows)
    {
    }
    HRESULT QueryInterface(const IID& iid, void** object) override;
    BYTE* bytes() { return m_bytes.data(); }
    // In a bottom-up buffer the top row is the last one in memory: with 4 rows of 12 bytes it
    // starts at byte 36. Adding signedPitch() to a row's address gives the row below it in the
    // picture, in either order.
    BYTE* topRow() { return m_bottomUp ? m_bytes.data() + LONGLONG(m_rows - 1) * m_pitch : m_bytes.data(); }
    LONG signedPitch() const { return m_bottomUp ? -m_pitch : m_pitch; }

private:
    LONG m_pitch;
    bool m_bottomUp;
    bool m_offers2D;
    DWORD m_rows;
};

// The 2D view is an object of its own that holds a reference on the buffer, so the memory lasts as
// long as the view. Requests for other interfaces go back to the buffer.
class FrameBuffer2D final : public IMF2DBuffer
{
public:
    explicit FrameBuffer2D(FrameBuffer* buffer) : m_buffer(buffer) { m_buffer->AddRef(); }
    HRESULT QueryInterface(const IID& iid, void** object) override
    {
        return iid == IID_IMF2DBuffer ? answer(this, object) : m_buffer->QueryInterface(iid, object);
    }
    HRESULT Lock2D(BYTE** scanline0, LONG* pitch) override
    {
        // The address that Lock returns is dropped, because the caller needs the top row, which is
        // not the start of the memory when rows run bottom-up.
        BYTE* unused = nullptr;
        m_buffer->Lock(&unused, nullptr, nullptr);
        *scanline0 = m_buffer->topRow();
        *pitch = m_buffer->signedPitch();
        return S_OK;
    }
    HRESULT Unlock2D() override { return m_buffer->Unlock(); }

private:
    ~FrameBuffer2D() override { m_buffer->Release(); }
    FrameBuffer* m_buffer;
};

HRESULT FrameBuffer::QueryInterface(const IID& iid, void** object)
{
    // Each request makes a new view. When 2D access is switched off, the request falls through to
    // the base class like that for any other interface.
    if (iid == IID_IMF2DBuffer && m_offers2D) {
        *object = static_cast<IMF2DBuffer*>(new FrameBuffer2D(this));
        return S_OK;
    }
    return IMFMediaBuffer::QueryInterface(iid, object);
}

} // namespace

struct IMFSourceReader::State
{
    AVFormatContext* format = nullptr;
    AVCodecContext* decoder = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    int stream = -1;
    // Points into kOutputs and is not owned; null until SetCurrentMediaType succeeds.
    const OutputFormat* output = nullptr;
    // Set once the file has no more packets and the decoder is only giving out the frames it still
    // holds.
    bool draining = false;
    // Set when ReadSample has reported the end; later reads repeat that answer without touching
    // the decoder until a seek clears it.
    bool ended = false;
    // Scratch planes for AYUV, kept between samples so that frames of one size reuse the
    // allocation.
    std::vector<uint8_t> planes444;

    // The free functions accept null, so a state that was only partly set up when opening failed
    // can be destroyed here as well.
    ~State()
    {
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&decoder);
        avformat_close_input(&format);
    }
    AVStream* videoStream() const { return format->streams[stream]; }
    int width() const { return decoder->width; }
    int height() const { return decoder->height; }
    AVRational frameRate() const
    {
        if (mfTestHooks().noFrameRate.load())
            return AVRational{0, 1};
        const AVRational rate = videoStream()->avg_frame_rate;
        // The average rate is preferred. The fallback can itself be 0, so callers check the
        // numerator before they use or invert the result.
        return rate.num > 0 && rate.den > 0 ? rate : videoStream()->r_frame_rate;
    }
    void describe(IMFMediaType* type) const;
    int decodeNext();
    HRESULT makeSample(IMFSample** sample);
};

// Fills in what the native and the current type have in common; the caller adds the subtype.
void IMFSourceReader::State::describe(IMFMediaType* type) const
{
    type->SetGUID(MF_MT_MAJOR_TYPE, MFMediaType_Video);
    MFSetAttributeSize(type, MF_MT_FRAME_SIZE, UINT32(width()), UINT32(height()));
    const AVRational rate = frameRate();
    if (rate.num > 0 && rate.den > 0)
        MFSetAttributeRatio(type, MF_MT_FRAME_RATE, UINT32(rate.num), UINT32(rate.den));
    const AVRational aspect = videoStream()->codecpar->sample_aspect_ratio;
    // FFmpeg states an unknown pixel aspect as 0:1, which fails this test and leaves the attribute
    // out.
    if (aspect.num > 0 && aspect.den > 0)
        MFSetAttributeRatio(type, MF_MT_PIXEL_ASPECT_RATIO, UINT32(aspect.num), UINT32(aspect.den));
}

IMFSourceReader::IMFSourceReader(std::unique_ptr<State> state) : d(std::move(state)) {}

IMFSourceReader::~IMFSourceReader() = default;

HRESULT IMFSourceReader::QueryInterface(const IID& iid, void** object)
{
    return iid == IID_IMFSourceReader ? answer(this, object) : IUnknown::QueryInterface(iid, object);
}

HRESULT MFCreateSourceReaderFromURL(const QString& url, IMFAttributes*, IMFSourceReader** reader)
{
    if (!reader)
        return E_POINTER;
    *reader = nullptr;
    // Held by a unique_ptr until the reader takes it over, so each early return below closes the
    // file and frees whatever was allocated.
    auto state = std::make_unique<IMFSourceReader::State>();
    if (avformat_open_input(&state->format, url.toLocal8Bit().constData(), nullptr, nullptr) < 0
        || avformat_find_stream_info(state->format, nullptr) < 0)
        return E_FAIL;
    state->stream = av_find_best_stream(state->format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (state->stream < 0)
        return E_FAIL;
    const AVCodecParameters* par = state->videoStream()->codecpar;
    const AVCodec* codec = avcodec_find_decoder(par->codec_id);
    state->decoder = codec ? avcodec_alloc_context3(codec) : nullptr;
    // The size must be known before the first frame is decoded, because the media types are
    // described from the decoder's width and height.
    if (!state->decoder || avcodec_parameters_to_context(state->decoder, par) < 0
        || avcodec_open2(state->decoder, codec, nullptr) < 0 || state->decoder->width <= 0
        || state->decoder->height <= 0)
        return E_FAIL;
    state->frame = av_frame_alloc();
    state->packet = av_packet_alloc();
    if (!state->frame || !state->packet)
        return E_OUTOFMEMORY;
    *reader = new IMFSourceReader(std::move(state));
    return S_OK;
}

HRESULT IMFSourceReader::GetNativeMediaType(DWORD stream, DWORD index, IMFMediaType** type)
{
    QMutexLocker locker(&m_calls);
    if (stream != MF_SOURCE_READER_FIRST_VIDEO_STREAM && stream != DWORD(d->stream))
        return E_INVALIDARG;
    // The stream has exactly one native type, at index 0.
    if (index >= 1)
        return MF_E_NO_MORE_TYPES;
    HRESULT hr = MFCreateMediaType(type);
    if (FAILED(hr))
        return hr;
    d->describe(*type);
    (*type)->SetGUID(MF_MT_SUBTYPE, nativeSubtype(d->videoStream()->codecpar));
    if (const UINT32 transfer = transferFunction(d->videoStream()->codecpar->color_trc))
        (*type)->SetUINT32(MF_MT_TRANSFER_FUNCTION, transfer);
    return S_OK;
}

HRESULT IMFSourceReader::SetCurrentMediaType(DWORD stream, DWORD*, IMFMediaType* type)
{
    QMutexLocker locker(&m_calls);
    if (!type)
        return E_POINTER;
    if (stream != MF_SOURCE_READER_FIRST_VIDEO_STREAM && stream != DWORD(d->stream))
        return E_INVALIDARG;
    // Only the subtype is read from the requested type. A frame size or rate set in it has no
    // effect, since samples keep the size of the decoded video.
    GUID subtype;
    if (FAILED(type->GetGUID(MF_MT_SUBTYPE, &subtype)))
        return MF_E_INVALIDMEDIATYPE;
    const OutputFormat* output = findOutput(subtype);
    if (!output || !mfTestHooks().subtypeAllowed(subtype))
        return MF_E_INVALIDMEDIATYPE;
    // Reached only after all checks have passed, so a rejected type leaves the previous output in
    // force.
    d->output = output;
    // The scaler is bound to the old output's pixel format. Dropping it makes makeSample build a
    // new one for the next frame, for example after a change from RGB24 to NV12.
    sws_freeContext(d->scaler);
    d->scaler = nullptr;
    return S_OK;
}

HRESULT IMFSourceReader::GetCurrentMediaType(DWORD, IMFMediaType** type)
{
    QMutexLocker locker(&m_calls);
    if (!d->output)
        return MF_E_INVALIDREQUEST;
    HRESULT hr = MFCreateMediaType(type);
    if (FAILED(hr))
        return hr;
    d->describe(*type);
    (*type)->SetGUID(MF_MT_SUBTYPE, d->output->subtype);
    LONG stride = 0;
    // The stride is stated only for subtypes the helper can compute it for; it is signed and is
    // stored as its 32-bit pattern.
    if (SUCCEEDED(MFGetStrideForBitmapInfoHeader(d->output->subtype.Data1, DWORD(d->width()), &stride)))
        (*type)->SetUINT32(MF_MT_DEFAULT_STRIDE, UINT32(stride));
    return S_OK;
}

HRESULT IMFSourceReader::GetPresentationAttribute(DWORD stream, const GUID& key, PROPVARIANT* value)
{
    QMutexLocker locker(&m_calls);
    if (stream != MF_SOURCE_READER_MEDIASOURCE || key != MF_PD_DURATION)
        return MF_E_ATTRIBUTENOTFOUND;
    if (d->format->duration == AV_NOPTS_VALUE || d->format->duration < 0)
        return MF_E_ATTRIBUTENOTFOUND;
    value->vt = VT_UI8;
    // FFmpeg gives the container's duration in microseconds, so 2.5 s is 2,500,000 there and
    // 25,000,000 here.
    value->uhVal = uint64_t(d->format->duration) * 10;
    return S_OK;
}

HRESULT IMFSourceReader::SetCurrentPosition(const GUID& format, const PROPVARIANT& position)
{
    QMutexLocker locker(&m_calls);
    // GUID_NULL selects the 100-ns time format, the only one accepted, and the position must be a
    // signed 64-bit value.
    if (format != GUID_NULL || position.vt != VT_I8)
        return E_INVALIDARG;
    AVStream* stream = d->videoStream();
    int64_t target = av_rescale_q(position.hVal, kHundredNanoseconds, stream->time_base);
    // Sample times count from the stream's start, so the start is added back here, mirroring the
    // subtraction in makeSample. With a time base of 1/90000 and a start of 3000, a position of
    // 10,000,000 (1 s) becomes 93,000.
    if (stream->start_time != AV_NOPTS_VALUE)
        target += stream->start_time;
    // The second attempt also accepts frames that are not key frames, for streams where no key
    // frame can be found for the target.
    if (av_seek_frame(d->format, d->stream, target, AVSEEK_FLAG_BACKWARD) < 0
        && av_seek_frame(d->format, d->stream, target, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_ANY) < 0)
        return E_FAIL;
    // Discards frames from the old position and takes the decoder out of draining; without this, a
    // decoder that had reached the end would keep reporting it.
    avcodec_flush_buffers(d->decoder);
    d->draining = false;
    d->ended = false;
    return S_OK;
}

// 0 with a frame in `frame`, AVERROR_EOF at the end, another negative code on failure.
int IMFSourceReader::State::decodeNext()
{
    // Asks the decoder for a frame first and reads a packet only when it wants more input, because
    // one packet may yield no frame or several.
    for (;;) {
        int code = avcodec_receive_frame(decoder, frame);
        if (code != AVERROR(EAGAIN))
            return code;
        if (draining)
            return AVERROR_EOF;
        code = av_read_frame(format, packet);
        if (code == AVERROR_EOF) {
            draining = true;
            // A null packet starts draining: the frames held back for reordering come out through
            // the following receive calls.
            avcodec_send_packet(decoder, nullptr);
            continue;
        }
        if (code < 0)
            return code;
        // Packets of other streams, such as audio, are skipped, but they too must be unreferenced
        // below.
        if (packet->stream_index == stream)
            code = avcodec_send_packet(decoder, packet);
        av_packet_unref(packet);
        // Invalid data is not fatal: the damaged packet is passed over and the loop goes on with
        // the next one.
        if (code < 0 && code != AVERROR(EAGAIN) && code != AVERROR_INVALIDDATA)
            return code;
    }
}

HRESULT IMFSourceReader::State::makeSample(IMFSample** sample)
{
    const int w = width();
    const int h = height();
    // The buffer below is laid out for w by h, so a frame of another size is refused.
    if (frame->width != w || frame->height != h)
        return E_FAIL;
    // Built when a frame is at hand, because the source pixel format is taken from the frame
    // itself, and then kept for later frames.
    if (!scaler) {
        scaler = sws_getContext(w, h, AVPixelFormat(frame->format), w, h, output->pixelFormat, SWS_BILINEAR,
                                nullptr, nullptr, nullptr);
        if (!scaler)
            return E_FAIL;
    }
    const MfTestHooks& hooks = mfTestHooks();
    uint8_t* planes[4] = {};
    int lines[4] = {};
    FrameBuffer* buffer = nullptr;
    if (output->layout != Layout::Planar) {
        LONG stride = 0;
        MFGetStrideForBitmapInfoHeader(output->subtype.Data1, DWORD(w), &stride);
        stride += hooks.extraPitch.load();
        const bool bottomUp = hooks.bottomUpBuffers.load();
        buffer = new FrameBuffer(DWORD(stride) * DWORD(h), stride, bottomUp, !hooks.no2DBuffer.load(), DWORD(h));
        // Bottom-up rows: the top row is written last in memory.
        planes[0] = bottomUp ? buffer->bytes() + LONGLONG(h - 1) * stride : buffer->bytes();
        // A negative line size makes swscale walk backwards through memory. With a stride of 12
        // and 3 rows, the rows go to bytes 24, 12 and 0.
        lines[0] = bottomUp ? -stride : stride;
    } else {
        // The luma pitch is rounded up to a multiple of 4, which keeps aw / 2 exact, and odd
        // heights round the chroma rows up. For 6x5, aw is 8, luma takes 40 bytes, each chroma
        // plane 4 * 3 = 12, and the buffer 64.
        const int aw = (w + 3) & ~3;
        const int lumaSize = aw * h;
        const int chromaSize = (aw / 2) * ((h + 1) / 2);
        buffer = new FrameBuffer(DWORD(lumaSize + 2 * chromaSize), aw, false, !hooks.no2DBuffer.load(), DWORD(h));
        planes[0] = buffer->bytes();
        lines[0] = aw;
        if (output->pixelFormat == AV_PIX_FMT_NV12) {
            // NV12 has a single plane of interleaved chroma pairs, as wide in bytes as the luma
            // and as large as the two separate planes together.
            planes[1] = buffer->bytes() + lumaSize;
            lines[1] = aw;
        } else {
            // swscale writes Cb to plane 1 and Cr to plane 2 whatever their place in memory. In
            // the 6x5 case Cb starts at byte 40 and Cr at 52; YV12 swaps the two offsets.
            planes[1] = buffer->bytes() + lumaSize + (output->swapChroma ? chromaSize : 0);
            planes[2] = buffer->bytes() + lumaSize + (output->swapChroma ? 0 : chromaSize);
            lines[1] = lines[2] = aw / 2;
        }
    }
    DWORD maxLength = 0;
    buffer->GetMaxLength(&maxLength);
    buffer->SetCurrentLength(maxLength);
    if (output->layout == Layout::Ayuv) {
        const std::size_t plane = std::size_t(w) * h;
        planes444.resize(plane * 3);
        uint8_t* p444[4] = {planes444.data(), planes444.data() + plane, planes444.data() + 2 * plane, nullptr};
        int l444[4] = {w, w, w, 0};
        sws_scale(scaler, frame->data, frame->linesize, 0, h, p444, l444);
        for (int y = 0; y < h; ++y) {
            // Follows the signed line size, so bottom-up buffers are filled correctly by the same
            // loop.
            uint8_t* out = planes[0] + std::ptrdiff_t(y) * lines[0];
            const std::size_t row = std::size_t(y) * w;
            for (int x = 0; x < w; ++x) {
                // AYUV is stored in memory as V, U, Y, A, hence the planes are taken in reverse;
                // alpha is set to opaque.
                out[4 * x] = p444[2][row + x];
                out[4 * x + 1] = p444[1][row + x];
                out[4 * x + 2] = p444[0][row + x];
                out[4 * x + 3] = 255;
            }
        }
    } else {
        sws_scale(scaler, frame->data, frame->linesize, 0, h, planes, lines);
    }

    IMFSample* made = nullptr;
    HRESULT hr = MFCreateSample(&made);
    if (SUCCEEDED(hr)) {
        AVStream* s = videoStream();
        int64_t pts = frame->best_effort_timestamp;
        if (pts == AV_NOPTS_VALUE)
            pts = 0;
        // Makes times relative to the stream's start. With a time base of 1/1000 and a start of
        // 500, a timestamp of 540 becomes 40, or 400,000 units.
        if (s->start_time != AV_NOPTS_VALUE)
            pts -= s->start_time;
        made->AddBuffer(buffer);
        made->SetSampleTime(av_rescale_q(pts, s->time_base, kHundredNanoseconds));
        int64_t duration = av_rescale_q(frame->pkt_duration, s->time_base, kHundredNanoseconds);
        const AVRational rate = frameRate();
        // Without a duration from the decoder, one frame period is used: 25 frames per second give
        // 400,000 units. With no known rate either, the duration stays as it was.
        if (duration <= 0 && rate.num > 0)
            duration = av_rescale_q(1, av_inv_q(rate), kHundredNanoseconds);
        made->SetSampleDuration(duration);
        *sample = made;
    }
    // Gives up this function's own reference on both paths; the sample was handed the buffer
    // through AddBuffer.
    buffer->Release();
    return hr;
}

HRESULT IMFSourceReader::ReadSample(DWORD stream, DWORD, DWORD* actualStream, DWORD* flags, LONGLONG* timestamp,
                                    IMFSample** sample)
{
    // Waits before taking m_calls, so a read held here does not block the reader's other methods.
    mfTestHooks().waitWhileReadsBlocked();
    QMutexLocker locker(&m_calls);
    if (stream != MF_SOURCE_READER_FIRST_VIDEO_STREAM && stream != DWORD(d->stream))
        return E_INVALIDARG;
    if (!d->output)
        return MF_E_INVALIDREQUEST;
    if (actualStream)
        *actualStream = DWORD(d->stream);
    *flags = 0;
    *timestamp = 0;
    *sample = nullptr;
    const int code = d->ended ? AVERROR_EOF : d->decodeNext();
    if (code == AVERROR_EOF) {
        d->ended = true;
        *flags = MF_SOURCE_READERF_ENDOFSTREAM;
        // The end is a success, told apart by the flag and the null sample, and not an error code.
        return S_OK;
    }
    if (code < 0)
        return E_FAIL;
    const HRESULT hr = d->makeSample(sample);
    // Done even when makeSample failed, so the decoded picture's memory is not held until the next
    // read.
    av_frame_unref(d->frame);
    if (SUCCEEDED(hr))
        (*sample)->GetSampleTime(timestamp);
    return hr;
}
