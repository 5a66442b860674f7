/*
 * Encodes raw video samples into a WMV or MP4 file through FFmpeg. Calls go in order:
 * MFCreateSinkWriterFromURL picks the container, AddStream opens the encoder, SetInputMediaType
 * prepares the conversion, BeginWriting creates the file, then come WriteSample and at last
 * Finalize. Each sample is converted into one reused frame and sent to the encoder, and
 * writePackets passes finished packets to the muxer. State owns the FFmpeg objects, and the stream
 * calls take m_calls, so they run one at a time.
 */
#include "mfsinkwriter.h"

#include "descriptorio.h"
#include "mfguids.h"
#include "mfh264encoder.h"
#include "mp4fragments.h"
#include "mp4header.h"
#include "mftesthooks.h"

#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>

#include <stdexcept>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace {
constexpr AVRational kHundredNanoseconds{1, 10000000};

// A failed write of the file keeps the system's reason; other FFmpeg failures are E_FAIL.
HRESULT writeResult(int code)
{
    // FFmpeg carries a system failure as a negated errno, and AVUNERROR turns it back for the
    // table lookup. A code that is no errno finds no row and ends as E_FAIL.
    return code < 0 ? mfResultFromSystemError(AVUNERROR(code)) : E_FAIL;
}
} // namespace

// Holds what one writer has allocated so far. Members not yet created are null, which the free
// functions in the destructor accept, so a writer can be dropped at any stage.
struct IMFSinkWriter::State
{
    QString path;
    AVFormatContext* format = nullptr;
    AVStream* stream = nullptr;
    AVCodecContext* encoder = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    AVPixelFormat inputFormat = AV_PIX_FMT_NONE;
    // INT64_MIN means that no frame has been sent yet.
    int64_t lastPts = INT64_MIN;
    // Fed with each packet in writePackets and used by Finalize to state the duration.
    WrittenSpan span;
    // Set once the header is written and cleared by Finalize; WriteSample and Flush are refused
    // without it.
    bool writing = false;

    ~State()
    {
        // Closes the file of a writer dropped before Finalize; afterwards pb is null and this does
        // nothing. It must precede avformat_free_context, which frees the struct that holds pb.
        if (format && !(format->oformat->flags & AVFMT_NOFILE))
            closeDescriptorIo(&format->pb);
        avformat_free_context(format);
        avcodec_free_context(&encoder);
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
    }
};

IMFSinkWriter::IMFSinkWriter(std::unique_ptr<State> state) : d(std::move(state)) {}

IMFSinkWriter::~IMFSinkWriter() = default;

HRESULT IMFSinkWriter::QueryInterface(const IID& iid, void** object)
{
    return iid == IID_IMFSinkWriter ? answer(this, object) : IUnknown::QueryInterface(iid, object);
}

HRESULT MFCreateSinkWriterFromURL(const QString& url, IUnknown*, IMFAttributes*, IMFSinkWriter** writer)
{
    if (!writer)
        return E_POINTER;
    *writer = nullptr;
    const QFileInfo file(url);
    const QFileInfo folder(file.absolutePath());
    const QString suffix = file.suffix().toLower();
    // The suffix alone selects the muxer, so clip.WMV becomes asf and a name with any suffix but
    // these two is refused.
    const char* container = suffix == "wmv" ? "asf" : suffix == "mp4" ? "mp4" : nullptr;
    if (!container || !folder.isDir() || !folder.isWritable())
        return E_FAIL;
    // From here on, state frees whatever has been allocated when a later step returns early.
    auto state = std::make_unique<IMFSinkWriter::State>();
    state->path = file.absoluteFilePath();
    if (avformat_alloc_output_context2(&state->format, nullptr, container, nullptr) < 0 || !state->format)
        return E_FAIL;
    writeFragmentsAsTheyEnd(state->format);
    state->packet = av_packet_alloc();
    if (!state->packet)
        return E_OUTOFMEMORY;
    *writer = new IMFSinkWriter(std::move(state));
    return S_OK;
}

HRESULT IMFSinkWriter::AddStream(IMFMediaType* targetType, DWORD* streamIndex)
{
    QMutexLocker locker(&m_calls);
    if (!targetType || !streamIndex)
        return E_POINTER;
    if (d->encoder)
        return MF_E_INVALIDREQUEST; // one video stream per file
    GUID subtype;
    UINT32 width = 0, height = 0, rateNum = 0, rateDen = 0, bitRate = 0;
    if (FAILED(targetType->GetGUID(MF_MT_SUBTYPE, &subtype))
        || FAILED(MFGetAttributeSize(targetType, MF_MT_FRAME_SIZE, &width, &height))
        || FAILED(MFGetAttributeRatio(targetType, MF_MT_FRAME_RATE, &rateNum, &rateDen)) || width == 0
        || height == 0 || rateNum == 0 || rateDen == 0)
        return MF_E_INVALIDMEDIATYPE;
    // The bit rate is optional: if the key is missing, the 0 set above stays.
    targetType->GetUINT32(MF_MT_AVG_BITRATE, &bitRate);

    // WMV3 and WVC1 are known subtypes without an encoder here: codec stays null and the caller
    // gets MF_E_TOPO_CODEC_NOT_FOUND, while an unknown subtype is an invalid media type.
    const AVCodec* codec = nullptr;
    if (subtype == MFVideoFormat_WMV1)
        codec = avcodec_find_encoder_by_name("wmv1");
    else if (subtype == MFVideoFormat_WMV2)
        codec = avcodec_find_encoder_by_name("wmv2");
    else if (subtype == MFVideoFormat_H264)
        codec = findSoftwareH264Encoder();
    else if (subtype != MFVideoFormat_WMV3 && subtype != MFVideoFormat_WVC1)
        return MF_E_INVALIDMEDIATYPE;
    if (!codec)
        return MF_E_TOPO_CODEC_NOT_FOUND;

    AVCodecContext* encoder = avcodec_alloc_context3(codec);
    if (!encoder)
        return E_OUTOFMEMORY;
    encoder->width = int(width);
    encoder->height = int(height);
    // The inverse of the frame rate, so one tick is one frame: 30000/1001 gives 1001/30000.
    encoder->time_base = AVRational{int(rateDen), int(rateNum)};
    encoder->framerate = AVRational{int(rateNum), int(rateDen)};
    encoder->bit_rate = bitRate;
    encoder->pix_fmt = AV_PIX_FMT_YUV420P;
    // Without B-frames, packets leave the encoder in presentation order.
    encoder->max_b_frames = 0;
    // Containers such as MP4 keep the codec's parameters in the file header, so the encoder has to
    // supply them as extradata. The flag takes effect only if set before avcodec_open2.
    if (d->format->oformat->flags & AVFMT_GLOBALHEADER)
        encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    d->stream = avformat_new_stream(d->format, nullptr);
    AVDictionary* options = nullptr;
    addPromptEncoderOptions(codec, &options);
    const bool opened = d->stream && avcodec_open2(encoder, codec, &options) >= 0;
    // avcodec_open2 leaves options it didn't use in the dictionary, so it is freed whether or not
    // opening worked.
    av_dict_free(&options);
    if (!opened || avcodec_parameters_from_context(d->stream->codecpar, encoder) < 0) {
        avcodec_free_context(&encoder);
        return MF_E_TOPO_CODEC_NOT_FOUND;
    }
    // A proposal to the muxer: avformat_write_header may choose another time base, which is why
    // writePackets rescales.
    d->stream->time_base = encoder->time_base;
    d->stream->avg_frame_rate = encoder->framerate;
    // A non-null d->encoder is what marks the stream as added, so it is assigned after the steps
    // that can fail.
    d->encoder = encoder;
    *streamIndex = 0;
    return S_OK;
}

HRESULT IMFSinkWriter::SetInputMediaType(DWORD streamIndex, IMFMediaType* inputType, IMFAttributes*)
{
    QMutexLocker locker(&m_calls);
    if (mfTestHooks().throwOnSetInputMediaType.load())
        throw std::runtime_error("input media type refused");
    if (!inputType)
        return E_POINTER;
    if (streamIndex != 0 || !d->encoder || d->writing)
        return MF_E_INVALIDREQUEST;
    GUID subtype;
    UINT32 width = 0, height = 0;
    if (FAILED(inputType->GetGUID(MF_MT_SUBTYPE, &subtype))
        || FAILED(MFGetAttributeSize(inputType, MF_MT_FRAME_SIZE, &width, &height))
        || int(width) != d->encoder->width || int(height) != d->encoder->height)
        return MF_E_INVALIDMEDIATYPE;
    // MFVideoFormat_RGB24 keeps its bytes in the order blue, green, red, which FFmpeg calls BGR24.
    const AVPixelFormat input = subtype == MFVideoFormat_RGB24  ? AV_PIX_FMT_BGR24
                                : subtype == MFVideoFormat_NV12 ? AV_PIX_FMT_NV12
                                                                : AV_PIX_FMT_NONE;
    if (input == AV_PIX_FMT_NONE)
        return MF_E_INVALIDMEDIATYPE;
    // The type may be set again until writing begins. The scaler is then rebuilt for the new input
    // format, while the frame and its buffer are kept, since their size and format come from the
    // encoder.
    sws_freeContext(d->scaler);
    d->scaler = sws_getContext(int(width), int(height), input, int(width), int(height), d->encoder->pix_fmt,
                               SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!d->frame)
        d->frame = av_frame_alloc();
    if (!d->scaler || !d->frame)
        return E_OUTOFMEMORY;
    d->frame->format = d->encoder->pix_fmt;
    d->frame->width = d->encoder->width;
    d->frame->height = d->encoder->height;
    if (!d->frame->data[0] && av_frame_get_buffer(d->frame, 32) < 0)
        return E_OUTOFMEMORY;
    // BeginWriting refuses to start while this is still AV_PIX_FMT_NONE.
    d->inputFormat = input;
    return S_OK;
}

HRESULT IMFSinkWriter::BeginWriting()
{
    QMutexLocker locker(&m_calls);
    if (d->inputFormat == AV_PIX_FMT_NONE || d->writing)
        return MF_E_INVALIDREQUEST;
    int code = 0;
    // The file is created, or an existing one emptied, at this point and not when the writer is
    // made.
    if (!(d->format->oformat->flags & AVFMT_NOFILE)
        && (code = openFileIo(&d->format->pb, d->path.toLocal8Bit().constData())) < 0)
        return writeResult(code);
    AVDictionary* options = nullptr;
    addFragmentedMp4Flags(d->format->oformat->name, &options);
    code = avformat_write_header(d->format, &options);
    av_dict_free(&options);
    if (code < 0)
        return writeResult(code);
    d->writing = true;
    return S_OK;
}

HRESULT IMFSinkWriter::writePackets()
{
    for (;;) {
        int code = avcodec_receive_packet(d->encoder, d->packet);
        // EAGAIN means the encoder wants another frame, end of file that it is drained. Both are
        // normal, as one frame may yield no packet or several.
        if (code == AVERROR(EAGAIN) || code == AVERROR_EOF)
            return S_OK;
        if (code < 0)
            return E_FAIL;
        d->packet->stream_index = d->stream->index;
        av_packet_rescale_ts(d->packet, d->encoder->time_base, d->stream->time_base);
        // Has to come before the write, because av_interleaved_write_frame takes over the packet's
        // data and leaves it blank, and after rescaling, so that the times are in the stream's
        // time base.
        d->span.add(*d->packet, *d->stream);
        code = av_interleaved_write_frame(d->format, d->packet);
        av_packet_unref(d->packet);
        if (code < 0)
            return writeResult(code);
    }
}

HRESULT IMFSinkWriter::WriteSample(DWORD streamIndex, IMFSample* sample)
{
    QMutexLocker locker(&m_calls);
    if (!sample)
        return E_POINTER;
    if (streamIndex != 0 || !d->writing)
        return MF_E_INVALIDREQUEST;
    LONGLONG time = 0, duration = 0;
    // A time is required, but a missing duration just stays 0.
    if (FAILED(sample->GetSampleTime(&time)))
        return MF_E_INVALIDREQUEST;
    sample->GetSampleDuration(&duration);
    IMFMediaBuffer* buffer = nullptr;
    HRESULT hr = sample->ConvertToContiguousBuffer(&buffer);
    if (FAILED(hr))
        return hr;
    const int width = d->encoder->width;
    const int height = d->encoder->height;
    BYTE* bytes = nullptr;
    DWORD length = 0;
    buffer->Lock(&bytes, nullptr, &length);
    // Counted for rows packed without padding, the layout that av_image_fill_arrays is given
    // below: 640 by 480 takes 921600 bytes in RGB24 and 460800 in NV12.
    if (int64_t(length) < av_image_get_buffer_size(d->inputFormat, width, height, 1)) {
        hr = MF_E_BUFFERTOOSMALL;
    } else {
        const uint8_t* planes[4] = {};
        int lines[4] = {};
        av_image_fill_arrays(const_cast<uint8_t**>(planes), lines, bytes, d->inputFormat, width, height, 1);
        // The encoder may still hold a reference to the previous picture, so the frame gets a
        // buffer of its own before the scaler overwrites it.
        if (av_frame_make_writable(d->frame) < 0
            || sws_scale(d->scaler, planes, lines, 0, height, d->frame->data, d->frame->linesize) != height)
            hr = E_FAIL;
    }
    // Runs after success and failure alike, which is why the branches above set hr instead of
    // returning with the buffer locked.
    buffer->Unlock();
    buffer->Release();
    if (FAILED(hr))
        return hr;
    // Encoder ticks from the 100-ns time, strictly increasing.
    int64_t pts = av_rescale_q_rnd(time, kHundredNanoseconds, d->encoder->time_base,
                                   AVRounding(AV_ROUND_NEAR_INF | AV_ROUND_PASS_MINMAX));
    // At 25 frames a second a tick is 400000 units: times 0, 400000 and 500000 round to 0, 1 and
    // 1, and the last is moved to 2.
    if (d->lastPts != INT64_MIN && pts <= d->lastPts)
        pts = d->lastPts + 1;
    d->lastPts = pts;
    d->frame->pts = pts;
    d->frame->pkt_duration = av_rescale_q(duration, kHundredNanoseconds, d->encoder->time_base);
    if (avcodec_send_frame(d->encoder, d->frame) < 0)
        return E_FAIL;
    return writePackets();
}

HRESULT IMFSinkWriter::Flush(DWORD streamIndex)
{
    QMutexLocker locker(&m_calls);
    if (streamIndex != 0 || !d->writing)
        return MF_E_INVALIDREQUEST;
    // Encoders without this capability can't be flushed; for them the call succeeds and changes
    // nothing.
    if (d->encoder->codec->capabilities & AV_CODEC_CAP_ENCODER_FLUSH)
        avcodec_flush_buffers(d->encoder);
    return S_OK;
}

HRESULT IMFSinkWriter::Finalize()
{
    QMutexLocker locker(&m_calls);
    if (!d->writing)
        return MF_E_INVALIDREQUEST;
    // Cleared before anything can fail, so a second Finalize or a late WriteSample is refused
    // whatever happens below.
    d->writing = false;
    // A null frame tells the encoder to drain, and writePackets then collects the packets it still
    // held.
    HRESULT hr = avcodec_send_frame(d->encoder, nullptr) < 0 ? E_FAIL : writePackets();
    // After a failed write the trailer would only fail as well; what is written plays without it.
    if (SUCCEEDED(hr)) {
        int code = av_write_trailer(d->format);
        // Placed after the trailer and before the close, while the format still has its file open.
        if (code >= 0)
            code = stateDurationInHeader(d->format, d->span);
        if (code < 0)
            hr = writeResult(code);
    }
    if (!(d->format->oformat->flags & AVFMT_NOFILE)) {
        // The file is closed even after a failure, but an error from closing is reported only if
        // nothing failed earlier. pb is null afterwards, so the State destructor doesn't close it
        // again.
        const int code = closeDescriptorIo(&d->format->pb);
        if (code < 0 && SUCCEEDED(hr))
            hr = writeResult(code);
    }
    return hr;
}
