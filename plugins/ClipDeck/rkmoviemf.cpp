/*
 * Plays and reads video files through a Media Foundation source reader behind the clip interface.
 * setMovieFile creates the reader and describes the native video type; activateMovie negotiates an
 * output format, measures the real frame duration and starts the player thread. Media Foundation
 * counts in units of 100 ns while callers use microseconds, so times are scaled by 10 at the
 * border. Positioning goes through the player, and customEvent records the frame that comes back.
 * The first live instance sets up COM and Media Foundation for all of them.
 */
#include "rkmoviemf.h"

#include "fourcc.h"
#include "mfguids.h"
#include "mfsourcereader.h"
#include "mvpixelratio.h"
#include "rkimage.h"
#include "rkmediainfo.h"
#include "rkmfsampleimage.h"
#include "rkmovieframeevent.h"
#include "rkmoviestatus.h"
#include "rkplayerthread.h"

#include <QDir>
#include <QFileInfo>

#include <atomic>
#include <memory>

namespace {

// Counts the living RkMovieMF objects; the steps from 0 to 1 and from 1 to 0 create and delete
// g_apartment.
std::atomic<int> g_liveReaders{0};
// The apartment of the thread that made the first reader, held until the last one goes.
ComApartmentGuard* g_apartment = nullptr;

// Pairs the code by which this program names a pixel layout with the Media Foundation subtype to
// ask for.
struct OutputRow
{
    FourCC code;
    GUID subtype;
};

// Tried from first to last, so the order is the preference. Several subtypes may share a code.
// NV12 goes under the YV12 code, and m_nv12 tells the two apart.
const OutputRow kOutputRows[] = {
    {u"RGB2"_4cc, MFVideoFormat_RGB24}, {u"RGBA"_4cc, MFVideoFormat_RGB32}, {u"Y800"_4cc, MFVideoFormat_RGB8},
    {u"RGBA"_4cc, MFVideoFormat_ARGB32}, {u"AYUV"_4cc, MFVideoFormat_AYUV}, {u"UYVY"_4cc, MFVideoFormat_UYVY},
    {u"YV12"_4cc, MFVideoFormat_YV12}, {u"I420"_4cc, MFVideoFormat_I420}, {u"I420"_4cc, MFVideoFormat_IYUV},
    {u"YV12"_4cc, MFVideoFormat_NV12},
};

// A type without the attribute, or with a value not listed, gets 1.8, the same figure that the
// FFmpeg reader passes for its files.
double gammaOf(IMFMediaType* type)
{
    UINT32 transfer = 0;
    if (FAILED(type->GetUINT32(MF_MT_TRANSFER_FUNCTION, &transfer)))
        return 1.8;
    switch (transfer) {
    case 1: return 1.0;
    case 3: return 2.0;
    case 4:
    case 5:
    case 6: return 2.2;
    case 7: return 2.4;
    case 8: return 2.8;
    default: return 1.8;
    }
}

// Unlike makeStatus, this names the failing step in the nested status.
RkAppStatus nestedMfError(const QString& source, HRESULT hr, const QString& step)
{
    RkAppStatus status;
    status.setAndLogStatus(RkAppStatus::Error, MovieMfError, movieStatusText(MovieMfError), source,
                           RkAppStatus(RkAppStatus::Error, hr, "Media Foundation Error", step));
    return status;
}

} // namespace

RkMovieMF::RkMovieMF()
{
    registerPixelAspectType();
    // fetch_add returns the count before the increment, so 0 marks the first reader. A failed
    // MFStartup is only logged; the constructor cannot return it, and trouble shows in
    // determineMedia.
    if (g_liveReaders.fetch_add(1) == 0) {
        g_apartment = new ComApartmentGuard;
        const HRESULT hr = MFStartup(MF_VERSION, MFSTARTUP_FULL);
        if (FAILED(hr))
            nestedMfError("RkMovieMF::RkMovieMF", hr, "MFStartup");
    }
}

RkMovieMF::~RkMovieMF()
{
    delete m_movieInfo;
    m_movieInfo = nullptr;
    safeRelease(m_sourceReader);
    safeRelease(m_nativeType);
    safeRelease(m_currentType);
    releasePlayer();
    delete m_currentImage;
    // The last reader leaves the apartment, after this object has released its own interfaces
    // above: COM objects must not be released once their apartment is gone.
    if (g_liveReaders.fetch_sub(1) == 1) {
        delete g_apartment;
        g_apartment = nullptr;
    }
}

int RkMovieMF::liveReaders()
{
    return g_liveReaders.load();
}

// A player that will not stop keeps its own references to the reader.
void RkMovieMF::releasePlayer()
{
    RkPlayerHandshake::release(m_player);
    m_player = nullptr;
}

// With a result other than S_OK the given code is replaced by MovieMfError and the HRESULT is
// nested. With S_OK the code itself is reported, and code 0 gives an ok status.
RkAppStatus RkMovieMF::makeStatus(int code, const QString& source, HRESULT result)
{
    RkAppStatus status;
    if (code == 0)
        return status;
    if (result != S_OK)
        status.setAndLogStatus(RkAppStatus::Error, MovieMfError, movieStatusText(MovieMfError), source,
                               RkAppStatus(RkAppStatus::Error, result, "Media Foundation call", QString()));
    else
        status.setAndLogStatus(RkAppStatus::Error, code, movieStatusText(code), source);
    return status;
}

RkAppStatus RkMovieMF::inactive(const char* operation)
{
    return makeStatus(MovieInactive, QString("RkMovieMF::") + operation, S_OK);
}

qint64 RkMovieMF::frameCount() const
{
    return m_movieInfo ? m_movieInfo->getParameter(RkMediaInfo::ParamVideoFrames).toLongLong() : 0;
}

RkAppStatus RkMovieMF::setMovieFile(const QString& path, bool activate)
{
    deactivateMovie();
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return makeStatus(MovieFileNotFound, "setMovieFile()", S_OK);
    m_moviePath = QDir::toNativeSeparators(info.absoluteFilePath());
    m_movieName = info.fileName();
    RkAppStatus status = determineMedia();
    if (status.isOk() && activate)
        status = activateMovie();
    return status;
}

RkAppStatus RkMovieMF::determineMedia()
{
    safeRelease(m_sourceReader);
    m_frameDuration = 0;
    IMFAttributes* attributes = nullptr;
    HRESULT hr = MFCreateAttributes(&attributes, 1);
    // Lets the source reader convert decoded video to RGB itself, which gives activateMovie more
    // output types to choose from.
    if (SUCCEEDED(hr))
        hr = attributes->SetUINT32(MF_SOURCE_READER_ENABLE_VIDEO_PROCESSING, 1);
    if (SUCCEEDED(hr))
        hr = MFCreateSourceReaderFromURL(m_moviePath, attributes, &m_sourceReader);
    safeRelease(attributes);
    if (FAILED(hr)) {
        safeRelease(m_sourceReader);
        return nestedMfError("RkMovieMF::determineMedia", hr, "MFCreateSourceReaderFromURL");
    }
    safeRelease(m_nativeType);
    // The loop ends at the first video type or when GetNativeMediaType fails, as it does past the
    // last index. The type found is kept with its reference; the others are released.
    for (DWORD i = 0;; ++i) {
        IMFMediaType* type = nullptr;
        if (FAILED(m_sourceReader->GetNativeMediaType(MF_SOURCE_READER_FIRST_VIDEO_STREAM, i, &type))) {
            RkAppStatus status;
            status.setAndLogStatus(RkAppStatus::Error, -1, "Media type not found", "RkMovieMF::determineMedia");
            return status;
        }
        GUID major = GUID_NULL;
        if (SUCCEEDED(type->GetMajorType(&major)) && major == MFMediaType_Video) {
            m_nativeType = type;
            break;
        }
        type->Release();
    }
    // A missing size or rate is not an error here: it becomes zero, and the movie info is still
    // created.
    UINT32 width = 0, height = 0, rateNum = 0, rateDen = 0;
    if (FAILED(MFGetAttributeSize(m_nativeType, MF_MT_FRAME_SIZE, &width, &height)))
        width = height = 0;
    if (FAILED(MFGetAttributeRatio(m_nativeType, MF_MT_FRAME_RATE, &rateNum, &rateDen)))
        rateNum = rateDen = 0;
    double frameRate = 0;
    if (rateDen != 0) {
        UINT64 duration = 0;
        // The result is in units of 100 ns: 25 frames per second give 400000.
        MFFrameRateToAverageTimePerFrame(rateNum, rateDen, &duration);
        m_frameDuration = duration;
        frameRate = double(rateNum) / rateDen;
    }
    quint64 frames = 0;
    PROPVARIANT duration;
    // The first condition guards the division. A length of 10 s is 100000000 units, and at 400000
    // per frame that makes 250 frames.
    if (m_frameDuration != 0
        && SUCCEEDED(m_sourceReader->GetPresentationAttribute(MF_SOURCE_READER_MEDIASOURCE, MF_PD_DURATION, &duration)))
        frames = duration.uhVal / m_frameDuration;
    QPair<int, int> ratio(1, 1);
    UINT32 n = 0, d = 0;
    // A missing ratio or one with a zero term leaves 1:1, so the width below is never divided by
    // zero.
    if (SUCCEEDED(MFGetAttributeRatio(m_nativeType, MF_MT_PIXEL_ASPECT_RATIO, &n, &d)) && n != 0 && d != 0)
        ratio = qMakePair(int(n), int(d));

    delete m_movieInfo;
    // This size is the one for display: 1440 stored pixels at 4:3 become 1920. The stored size
    // goes into ParamVideoFrameSize, which getImageFrame uses for the conversion.
    m_movieInfo = new RkMediaInfo(RkMediaInfo::createVideoInfo(
        QSize(int(width * UINT32(ratio.first) / UINT32(ratio.second)), int(height)), qint64(frames), frameRate,
        gammaOf(m_nativeType), m_moviePath, RkMediaInfo::PixelFormatRGB2, RkMediaInfo::TimeFormat(0)));
    m_movieInfo->setParameter(RkMediaInfo::ParamVideoFrameSize, QSize(int(width), int(height)));
    m_movieInfo->setParameter(RkMediaInfo::ParamVideoPixelAspectRatio, QVariant::fromValue(ratio));
    BOOL compressed = 0;
    GUID subtype = GUID_NULL;
    // For compressed video the first field of the subtype GUID normally holds the FOURCC, which is
    // shown as the compressor's name.
    if (SUCCEEDED(m_nativeType->IsCompressedFormat(&compressed)) && compressed
        && SUCCEEDED(m_nativeType->GetGUID(MF_MT_SUBTYPE, &subtype)))
        m_movieInfo->setParameter(RkMediaInfo::ParamVideoCompressor, FourCC(char32_t(subtype.Data1)).toString());
    m_movieInfo->setParameter(RkMediaInfo::ParamTimeFormat,
                              frames != 0 ? RkMediaInfo::TimeFrames : RkMediaInfo::Time100Nanoseconds);
    return RkAppStatus();
}

RkAppStatus RkMovieMF::activateMovie()
{
    RkAppStatus status;
    // The warning is logged and then cleared. Deactivating releases the source reader, so no
    // format can be chosen below and the call ends in MovieMfError until setMovieFile has run
    // again.
    if (m_active) {
        status.setAndLogStatus(RkAppStatus::Warning, MovieNotReleased, movieStatusText(MovieNotReleased),
                               "RkMovieMF::activateMovie");
        status = RkAppStatus();
        deactivateMovie();
    }
    safeRelease(m_currentType);
    const OutputRow* chosen = nullptr;
    if (m_sourceReader && SUCCEEDED(MFCreateMediaType(&m_currentType))
        && SUCCEEDED(m_currentType->SetGUID(MF_MT_MAJOR_TYPE, MFMediaType_Video))) {
        // Only the major type and the subtype are filled in; the reader accepts or refuses the
        // pair, and the first accepted row wins.
        for (const OutputRow& row : kOutputRows) {
            if (SUCCEEDED(m_currentType->SetGUID(MF_MT_SUBTYPE, row.subtype))
                && SUCCEEDED(m_sourceReader->SetCurrentMediaType(MF_SOURCE_READER_FIRST_VIDEO_STREAM, nullptr,
                                                                  m_currentType))) {
                chosen = &row;
                break;
            }
        }
    }
    if (chosen) {
        IMFMediaType* complete = nullptr;
        // The reader's own version of the type also carries what it worked out, such as the frame
        // size. It replaces the partial one, which getDefaultStep could not use when the stride
        // has to be computed.
        if (SUCCEEDED(m_sourceReader->GetCurrentMediaType(MF_SOURCE_READER_FIRST_VIDEO_STREAM, &complete))) {
            safeRelease(m_currentType);
            m_currentType = complete;
        }
    }
    if (m_movieInfo)
        m_movieInfo->setParameter(RkMediaInfo::ParamPixelFormat, chosen ? int(chosen->code.code) : 0);
    // The source reader is given up as well, so another attempt has to begin with setMovieFile.
    if (!chosen) {
        safeRelease(m_sourceReader);
        safeRelease(m_currentType);
        return makeStatus(MovieMfError, "RkMovieMF::activateMovie", S_OK);
    }
    m_nv12 = chosen->subtype == MFVideoFormat_NV12;

    // Reads from the source reader, so it has to come before the player thread is started on it.
    const quint64 measured = measureFrameDuration();
    // Both values are unsigned, so the smaller is taken from the larger; a plain difference could
    // wrap round to a huge gap.
    const quint64 gap = measured > m_frameDuration ? measured - m_frameDuration : m_frameDuration - measured;
    // The limit is 10000 units of 100 ns, or 1 ms. 333333 against 333667 differs by 334 and keeps
    // the stated duration, while 400000 differs by 66333 and leads to the measured one.
    if (measured != 0 && gap > 10000) {
        UINT32 num = 0, den = 0;
        MFAverageTimePerFrameToFrameRate(measured, &num, &den);
        PROPVARIANT duration;
        // Without a rate and a total length the stated duration stays, so the frame length and the
        // frame count do not drift apart.
        if (den > 0
            && SUCCEEDED(
                m_sourceReader->GetPresentationAttribute(MF_SOURCE_READER_MEDIASOURCE, MF_PD_DURATION, &duration))) {
            const quint64 frames = duration.uhVal / measured;
            m_frameDuration = measured;
            if (frames > 0 && m_movieInfo) {
                m_movieInfo->setParameter(RkMediaInfo::ParamVideoFrameRate, double(num) / den);
                m_movieInfo->setParameter(RkMediaInfo::ParamVideoFrames, qint64(frames));
            }
        }
    }
    int stride = 0;
    // The value in stride is not read afterwards. What counts is that a missing default stride is
    // computed and written into m_currentType, which the player receives.
    getDefaultStep(m_currentType, stride);

    const QPair<int, int> ratio =
        m_movieInfo ? pixelAspectFrom(m_movieInfo->getParameter(RkMediaInfo::ParamVideoPixelAspectRatio))
                    : qMakePair(1, 1);
    m_player = new RkPlayerThread(this, m_sourceReader, m_currentType, int(chosen->code.code), m_nv12, ratio);
    m_player->start(QThread::InheritPriority);
    m_active = true;
    m_stopped = true;
    return status;
}

// Returns the distance between the first two samples in units of 100 ns, or 0 if one is missing or
// the times do not rise; the caller then keeps the stated duration. Times of 0 and 400000 give
// 400000.
quint64 RkMovieMF::measureFrameDuration()
{
    PROPVARIANT start;
    start.vt = VT_I8;
    start.hVal = 0;
    if (FAILED(m_sourceReader->SetCurrentPosition(GUID_NULL, start)))
        return 0;
    LONGLONG times[2] = {0, 0};
    bool read = true;
    for (LONGLONG& time : times) {
        DWORD flags = 0;
        IMFSample* sample = nullptr;
        // At the end of the stream ReadSample can succeed without a sample, so the pointer is
        // tested too.
        if (FAILED(m_sourceReader->ReadSample(MF_SOURCE_READER_FIRST_VIDEO_STREAM, 0, nullptr, &flags, &time, &sample))
            || !sample)
            read = false;
        safeRelease(sample);
    }
    // Rewinds, so that the player starts with the first frame and not the third.
    m_sourceReader->SetCurrentPosition(GUID_NULL, start);
    return read && times[1] > times[0] ? quint64(times[1] - times[0]) : 0;
}

// Takes the stride from the type or computes it from subtype and width, storing it in the type for
// later readers. A null type gives an error, and on failure stride is left alone.
RkAppStatus RkMovieMF::getDefaultStep(IMFMediaType* type, int& stride)
{
    UINT32 value = 0;
    HRESULT hr = type ? type->GetUINT32(MF_MT_DEFAULT_STRIDE, &value) : E_POINTER;
    if (FAILED(hr) && type) {
        GUID subtype;
        UINT32 width = 0, height = 0;
        LONG computed = 0;
        hr = type->GetGUID(MF_MT_SUBTYPE, &subtype);
        if (SUCCEEDED(hr))
            hr = MFGetAttributeSize(type, MF_MT_FRAME_SIZE, &width, &height);
        if (SUCCEEDED(hr))
            hr = MFGetStrideForBitmapInfoHeader(subtype.Data1, width, &computed);
        if (SUCCEEDED(hr))
            hr = type->SetUINT32(MF_MT_DEFAULT_STRIDE, UINT32(computed));
        value = UINT32(computed);
    }
    if (FAILED(hr))
        return RkAppStatus(RkAppStatus::Error, hr, "Step cannot be calculated", "RkMovieMF::getDefaultStep");
    // The attribute is unsigned but a stride may be negative for bottom-up rows: -1920 is stored
    // as 4294965376, and the cast through qint32 brings the sign back.
    stride = int(qint32(value));
    return RkAppStatus();
}

// Acts only on an active movie, so a file set without activation keeps its source reader for
// activateMovie. The player is let go before the interfaces it works with are released here.
RkAppStatus RkMovieMF::deactivateMovie()
{
    if (m_active) {
        releasePlayer();
        safeRelease(m_sourceReader);
        safeRelease(m_currentType);
        // With m_nativeType gone, the conversions between frames and times return -1 as they do
        // before a file is set.
        safeRelease(m_nativeType);
        delete m_currentImage;
        m_currentImage = nullptr;
        m_active = false;
        m_currentFrame = 0;
    }
    return RkAppStatus();
}

// With no frame duration there is no frame grid: code 13 as for a closed file.
qint64 RkMovieMF::getFrameFromTime(qint64 time)
{
    if (!m_nativeType || m_frameDuration == 0) {
        inactive("getFrameFromTime");
        return -1;
    }
    // Microseconds become units of 100 ns first: 80000 us are 800000 units, and at 400000 per
    // frame that is frame 2.
    return qint64(quint64(time * 10) / m_frameDuration);
}

qint64 RkMovieMF::getTimeFromFrame(qint64 frame)
{
    if (!m_nativeType || m_frameDuration == 0) {
        inactive("getTimeFromFrame");
        return -1;
    }
    // The way back to microseconds: frame 3 at 400000 units is 1200000 units, or 120000 us.
    return qint64(quint64(frame) * m_frameDuration / 10);
}

// Takes microseconds and passes units of 100 ns. m_player is used unchecked, so callers test
// m_active first.
void RkMovieMF::positionOn(qint64 timeUs)
{
    m_player->positionOn(timeUs * 10);
}

RkAppStatus RkMovieMF::playFwd()
{
    if (!m_active)
        return inactive("playFwd");
    // Playback starts only from a stop and before the last frame; in other cases the call returns
    // ok and changes nothing.
    if (m_stopped && m_currentFrame < frameCount() - 1) {
        m_player->resumePlayback();
        m_stopped = false;
    }
    return RkAppStatus();
}

RkAppStatus RkMovieMF::playBack()
{
    if (!m_active)
        return inactive("playBack");
    RkAppStatus status;
    status.setAndLogStatus(RkAppStatus::Warning, -1, "Not implemented", "RkMovieMF::playBack");
    return status;
}

RkAppStatus RkMovieMF::fastFwd(double)
{
    if (!m_active)
        return inactive("fastFwd");
    RkAppStatus status;
    status.setAndLogStatus(RkAppStatus::Warning, -1, "Not implemented", "RkMovieMF::fastFwd");
    return status;
}

RkAppStatus RkMovieMF::fastBack(double)
{
    if (!m_active)
        return inactive("fastBack");
    RkAppStatus status;
    status.setAndLogStatus(RkAppStatus::Warning, -1, "Not implemented", "RkMovieMF::fastBack");
    return status;
}

// Stops by positioning on the frame after the last one received, or on the last frame of the
// movie: of 100 frames, 41 leads to 42 and 99 stays 99. An idle player is left alone.
RkAppStatus RkMovieMF::stop()
{
    if (!m_active)
        return inactive("stop");
    if (m_player->isBusy()) {
        const qint64 count = frameCount();
        const qint64 target = m_currentFrame < count - 1 ? m_currentFrame + 1 : m_currentFrame;
        positionOn(getTimeFromFrame(target));
        m_stopped = true;
    }
    return RkAppStatus();
}

RkAppStatus RkMovieMF::stepFwd()
{
    if (!m_active)
        return inactive("stepFwd");
    // Only the request is made here. m_currentFrame follows in customEvent, so a second step
    // before the event arrives asks for the same frame.
    if (m_stopped && m_currentFrame < frameCount() - 1)
        positionOn(getTimeFromFrame(m_currentFrame + 1));
    return RkAppStatus();
}

RkAppStatus RkMovieMF::stepBack()
{
    if (!m_active)
        return inactive("stepBack");
    if (m_stopped && m_currentFrame > 0)
        positionOn(getTimeFromFrame(m_currentFrame - 1));
    return RkAppStatus();
}

RkAppStatus RkMovieMF::goToStart()
{
    if (!m_active)
        return inactive("goToStart");
    positionOn(0);
    m_stopped = true;
    return RkAppStatus();
}

RkAppStatus RkMovieMF::goToEnd()
{
    if (!m_active)
        return inactive("goToEnd");
    // Frames count from 0: the last of 250 is 249, which at 400000 units per frame starts at
    // 9960000 us.
    positionOn(getTimeFromFrame(frameCount() - 1));
    m_stopped = true;
    return RkAppStatus();
}

RkAppStatus RkMovieMF::goToFrame(qint64 frame)
{
    return goToTime(getTimeFromFrame(frame));
}

RkAppStatus RkMovieMF::goToTime(qint64 time)
{
    if (!m_active)
        return inactive("goToTime");
    positionOn(time);
    m_stopped = true;
    return RkAppStatus();
}

// Copies the last positioned frame, which playback does not replace. Without one, image is reset
// and an error returned.
RkAppStatus RkMovieMF::getCurrentImageFrame(RkImage* image)
{
    if (!m_currentImage) {
        if (image)
            image->reset();
        return makeStatus(MovieImageBufferUninitialized, "RkMovieMF::getCurrentImageFrame", S_OK);
    }
    if (image)
        *image = *m_currentImage;
    return RkAppStatus();
}

RkAppStatus RkMovieMF::getImageFrame(qint64 frame, RkImage* image)
{
    if (!m_active)
        return inactive("getImageFrame");
    // The player reads from the same source reader, so a busy one is waited for before the
    // position is moved.
    if (m_player->isBusy())
        m_player->waitUntilIdle();
    const QString source = QStringLiteral("RkMovieMF::getImageFrame");
    PROPVARIANT position;
    position.vt = VT_I8;
    position.hVal = getTimeFromFrame(frame) * 10;
    HRESULT hr = m_sourceReader->SetCurrentPosition(GUID_NULL, position);
    DWORD flags = 0;
    LONGLONG time = 0;
    IMFSample* sample = nullptr;
    if (SUCCEEDED(hr))
        hr = m_sourceReader->ReadSample(MF_SOURCE_READER_FIRST_VIDEO_STREAM, 0, nullptr, &flags, &time, &sample);
    // hr can still be S_OK when the stream has ended without a sample; makeStatus then reports
    // plain MovieMfError with no nested result.
    if (FAILED(hr) || !sample) {
        safeRelease(sample);
        return makeStatus(MovieMfError, source, hr);
    }
    // The seek lands on the key frame before: read on to the frame asked for.
    while (time < position.hVal) {
        IMFSample* next = nullptr;
        if (FAILED(m_sourceReader->ReadSample(MF_SOURCE_READER_FIRST_VIDEO_STREAM, 0, nullptr, &flags, &time, &next))
            || !next)
            break;
        // The older sample is released only once the next is in hand. If the stream ends before
        // the time asked for, the last good sample is the one converted.
        safeRelease(sample);
        sample = next;
    }
    const QSize size = m_movieInfo->getParameter(RkMediaInfo::ParamVideoFrameSize).toSize();
    const quint32 code = m_movieInfo->getParameter(RkMediaInfo::ParamPixelFormat).toUInt();
    const QPair<int, int> ratio = pixelAspectFrom(m_movieInfo->getParameter(RkMediaInfo::ParamVideoPixelAspectRatio));
    std::unique_ptr<RkImage> converted(mfSampleToImage(sample, size.width(), size.height(), code, m_nv12, ratio));
    safeRelease(sample);
    if (converted && image)
        image->swapData(converted.get());
    // Reading moved the shared source reader, so the player is sent back to the current frame.
    // goToTime also sets m_stopped, which means that fetching an image ends a running playback.
    goToFrame(m_currentFrame);
    return RkAppStatus();
}

void RkMovieMF::customEvent(QEvent* event)
{
    // Other events are ignored, and the cast below also turns away a transfer event of another
    // class.
    if (event->type() != RkEvent::FrameTransfer)
        return;
    auto* frameEvent = dynamic_cast<RkMovieFrameEvent*>(event);
    if (!frameEvent)
        return;
    const FrameData& record = frameEvent->frame();
    const qint64 frame = getFrameFromTime(record.frame);
    m_inEvent = true;
    // Set before the signal, so a slot that calls stepFwd or stop already works from the new
    // position.
    m_currentFrame = frame;
    // takeImage moves ownership out of the event. A positioned frame ends up in m_currentImage and
    // leaves null for the signal; a played frame travels with the signal and is not freed here.
    RkImage* image = keepPositionedFrame(m_currentImage, frameEvent->takeImage(), record.flags);
    emit signalMovieFrameReady(frame, record.flags != 0, image);
    m_inEvent = false;
}
