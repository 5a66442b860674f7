/*
 * Encodes 8-bit, three-channel images into a WMV or MP4 file through a Media Foundation sink
 * writer. initialize chooses the codec, reserves a working file through recordingfiles and sets
 * the stream's output and input types; startRecording, writeFrame and closeWriter follow in that
 * order, checked by m_initialized and m_started. Frames go to the working file, and closing
 * finalizes it and tells recordingfiles how the recording ended. A frame that fails during
 * encoding sets m_cut, which turns that ending from Finished into Cut. Apart from this, a static
 * probe tests whether H.264 encoding is available.
 */
#include "mvmfvideowriter.h"

#include "mfguids.h"
#include "mfsinkwriter.h"
#include "recordingfiles.h"
#include "rkimage.h"
#include "rkpixellocker.h"
#include "rkpixengine.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

// One switch for the whole process, atomic so that it can be changed while another thread reads
// it. initialize heeds it for H.264 only; the probe reads it too.
std::atomic<bool> MvMFVideoWriter::theHardwareAcceleration{true};

namespace {

struct OutputRow
{
    FourCC code;
    GUID subtype;
};

// Maps the codes offered by getCodecList to Media Foundation subtypes. A new codec needs an entry
// in both places, since initialize refuses a code without a row here.
const OutputRow kOutputRows[] = {
    {u"WMV1"_4cc, MFVideoFormat_WMV1}, {u"WMV2"_4cc, MFVideoFormat_WMV2}, {u"WMV3"_4cc, MFVideoFormat_WMV3},
    {u"WVC1"_4cc, MFVideoFormat_WVC1}, {u"H264"_4cc, MFVideoFormat_H264},
};

// Builds one of two statuses. With the default S_OK it is a plain error for a wrong call or
// argument; with a failing hr it carries a nested cause holding the code, the system's text for it
// and the step that failed.
RkAppStatus mfError(const QString& text, const QString& operation, HRESULT hr = S_OK, const QString& step = QString())
{
    const QString source = "MvMFVideoWriter::" + operation;
    if (SUCCEEDED(hr))
        return RkAppStatus(RkAppStatus::Error, -1, text, source);
    const QString reason = mfSystemErrorText(hr);
    const RkAppStatus cause(RkAppStatus::Error, hr, reason.isEmpty() ? QStringLiteral("MF error") : reason, step);
    return RkAppStatus(RkAppStatus::Error, -1, text, source, cause);
}

// Sets up one video media type; `step` names the call last made.
struct TypeBuilder
{
    HRESULT hr = S_OK;
    QString* step;

    void call(const char* name, const std::function<HRESULT()>& what)
    {
        // After the first failure nothing more is run, so hr and step keep describing the call
        // that failed. It also lets later calls use what earlier ones created: if
        // MFCreateMediaType fails, typeOut stays null, but no lambda that uses it is executed.
        if (FAILED(hr))
            return;
        hr = what();
        *step = QString::fromLatin1(name);
    }
};

// An exception from the call counts as E_UNEXPECTED.
HRESULT setInputType(IMFSinkWriter* writer, DWORD index, IMFMediaType* type)
{
    // Turning an exception into a result code keeps the callers on their normal path, where the
    // media types are released and the step is reported.
    try {
        return writer->SetInputMediaType(index, type, nullptr);
    } catch (...) {
        return E_UNEXPECTED;
    }
}

} // namespace

MvMFVideoWriter::MvMFVideoWriter()
{
    MFStartup(MF_VERSION, MFSTARTUP_FULL);
}

MvMFVideoWriter::~MvMFVideoWriter()
{
    // A recording still running is finalized and kept. closeWriter has then cleared the path, so
    // the discard below concerns a file that was reserved but never started.
    if (m_started)
        closeWriter(false);
    // Released before the file is discarded, so the writer no longer holds it open.
    safeRelease(m_sinkWriter);
    finishFile(recordingfiles::Ending::Discarded);
}

// Ends the reserved file in the given way and forgets it. The members are cleared even when
// closing reports an error, so the error must be taken from the return value. m_cut is reset too,
// which lets the next file start as whole.
int MvMFVideoWriter::finishFile(recordingfiles::Ending ending, QString* given)
{
    const int error = recordingfiles::close(m_openPath, ending, given);
    m_openPath.clear();
    m_workingFile.clear();
    m_cut = false;
    return error;
}

QList<QPair<QString, FourCC>> MvMFVideoWriter::getCodecList()
{
    return {{"wmv", u"WMV1"_4cc}, {"wmv", u"WMV2"_4cc}, {"wmv", u"WMV3"_4cc}, {"wmv", u"WVC1"_4cc}, {"mp4", u"H264"_4cc}};
}

RkAppStatus MvMFVideoWriter::initialize(const QString& path, const QSize& size, int frameRateNum, int frameRateDen,
                                        int bitRate, FourCC compression, int quality)
{
    // GUID_NULL serves as the mark for "no row matched" after the loop.
    m_outputSubtype = GUID_NULL;
    for (const OutputRow& row : kOutputRows) {
        if (row.code == compression)
            m_outputSubtype = row.subtype;
    }
    if (m_outputSubtype == GUID_NULL)
        return mfError("Video codec fourcc not supported", "initialize");
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != "wmv" && suffix != "mp4")
        return mfError("Video file format not supported", "initialize");
    // Whatever an earlier initialize left open is dropped before a new name is reserved, the
    // writer first and then its file.
    safeRelease(m_sinkWriter);
    finishFile(recordingfiles::Ending::Discarded);

    const bool h264 = m_outputSubtype == MFVideoFormat_H264;
    QString step;
    IMFAttributes* attributes = nullptr;
    HRESULT hr = MFCreateAttributes(&attributes, 0);
    if (SUCCEEDED(hr))
        hr = attributes->SetUINT32(MF_SINK_WRITER_DISABLE_THROTTLING, 0);
    // Hardware transforms are requested unless the codec is H.264 and the switch is off. A WMV
    // recording therefore asks for them with the switch in either position.
    if (SUCCEEDED(hr) && !(h264 && !theHardwareAcceleration.load()))
        hr = attributes->SetUINT32(MF_READWRITE_ENABLE_HARDWARE_TRANSFORMS, 1);
    // The name is taken before a frame is written: a recording whose file cannot be made and locked
    // does not start.
    recordingfiles::Reservation reserved;
    if (SUCCEEDED(hr)) {
        reserved = recordingfiles::open(path);
        if (reserved.error != 0) {
            hr = mfResultFromSystemError(reserved.error);
            step = QStringLiteral("open");
        } else {
            hr = MFCreateSinkWriterFromURL(reserved.working, nullptr, attributes, &m_sinkWriter);
        }
    }
    // Remembered even if creating the sink writer failed, because the reservation exists and a
    // later finishFile has to end it. If the attributes already failed, no name was reserved and
    // the working name is empty.
    if (reserved.error == 0 && !reserved.working.isEmpty()) {
        m_openPath = path;
        m_workingFile = QFile::encodeName(reserved.working);
    }
    safeRelease(attributes);

    IMFMediaType* typeOut = nullptr;
    IMFMediaType* typeIn = nullptr;
    const UINT32 width = UINT32(size.width());
    const UINT32 height = UINT32(size.height());
    // Starts from the result so far: an error above skips all the calls below and keeps its own
    // step text.
    TypeBuilder b{hr, &step};
    b.call("MFCreateMediaTypee(&pMediaTypeOut)", [&] { return MFCreateMediaType(&typeOut); });
    b.call("pMediaTypeOut->SetGUID(MF_MT_MAJOR_TYPE, MFMediaType_Video)",
           [&] { return typeOut->SetGUID(MF_MT_MAJOR_TYPE, MFMediaType_Video); });
    b.call("pMediaTypeOut->SetGUID()", [&] { return typeOut->SetGUID(MF_MT_SUBTYPE, m_outputSubtype); });
    b.call("SetUINT32(MF_MT_AVG_BITRATE)", [&] { return typeOut->SetUINT32(MF_MT_AVG_BITRATE, UINT32(bitRate)); });
    b.call("SetUINT32(MF_MT_INTERLACE_MODE, MFVideoInterlace_Progressive)",
           [&] { return typeOut->SetUINT32(MF_MT_INTERLACE_MODE, MFVideoInterlace_Progressive); });
    b.call("MFSetAttributeSize", [&] { return MFSetAttributeSize(typeOut, MF_MT_FRAME_SIZE, width, height); });
    b.call("MFSetAttributeRatio",
           [&] { return MFSetAttributeRatio(typeOut, MF_MT_FRAME_RATE, UINT32(frameRateNum), UINT32(frameRateDen)); });
    b.call("MFSetAttributeRatio", [&] { return MFSetAttributeRatio(typeOut, MF_MT_PIXEL_ASPECT_RATIO, 1, 1); });
    // The output type must be complete at this point. The index returned here is needed for the
    // input type and for each sample.
    b.call("AddStream", [&] { return m_sinkWriter->AddStream(typeOut, &m_streamIndex); });
    b.call("MFCreateMediaType(&pMediaTypeIn)", [&] { return MFCreateMediaType(&typeIn); });
    b.call("pMediaTypeIn->SetGUID(MF_MT_MAJOR_TYPE, MFMediaType_Video)",
           [&] { return typeIn->SetGUID(MF_MT_MAJOR_TYPE, MFMediaType_Video); });
    // Fixes the pixel layout that writeFrame has to deliver: NV12 for H.264, packed RGB24 for the
    // WMV codecs.
    b.call("pMediaTypeIn->SetGUID(MF_MT_SUBTYPE)",
           [&] { return typeIn->SetGUID(MF_MT_SUBTYPE, h264 ? MFVideoFormat_NV12 : MFVideoFormat_RGB24); });
    b.call("pMediaTypeIn->SetUINT32(MF_MT_INTERLACE_MODE, MFVideoInterlace_Progressive)",
           [&] { return typeIn->SetUINT32(MF_MT_INTERLACE_MODE, MFVideoInterlace_Progressive); });
    b.call("MFSetAttributeSize", [&] { return MFSetAttributeSize(typeIn, MF_MT_FRAME_SIZE, width, height); });
    b.call("MFSetAttributeRatio(pMediaTypeIn, MF_MT_FRAME_RATE)",
           [&] { return MFSetAttributeRatio(typeIn, MF_MT_FRAME_RATE, UINT32(frameRateNum), UINT32(frameRateDen)); });
    b.call(" MFSetAttributeRatio(pMediaTypeIn, MF_MT_PIXEL_ASPECT_RATIO, 1, 1)",
           [&] { return MFSetAttributeRatio(typeIn, MF_MT_PIXEL_ASPECT_RATIO, 1, 1); });
    if (SUCCEEDED(b.hr)) {
        // Set before the call, unlike in TypeBuilder, since this one goes through setInputType and
        // not through call.
        step = QStringLiteral("SetInputMediaType");
        b.hr = setInputType(m_sinkWriter, m_streamIndex, typeIn);
    }
    // Reached on success and on failure alike; the sink writer keeps its own references to what it
    // uses.
    safeRelease(typeOut);
    safeRelease(typeIn);
    if (FAILED(b.hr)) {
        const QString text = QString("SinkWriter initialization failed with size: %1x%2, fps: %3/%4, bitrate: %5, "
                                     "compression: %6, quality: %7.")
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(frameRateNum)
                                 .arg(frameRateDen)
                                 .arg(bitRate)
                                 .arg(quint32(compression.code))
                                 .arg(quality);
        return mfError(text, "initialize", b.hr, step);
    }
    m_initialized = true;
    return RkAppStatus();
}

RkAppStatus MvMFVideoWriter::startRecording()
{
    if (!m_initialized)
        return mfError("Video writer not initialized", "startRecording");
    if (m_started)
        return mfError("Video writer is already started", "startRecording");
    const HRESULT hr = m_sinkWriter->BeginWriting();
    if (FAILED(hr))
        return mfError("Cannot start video writer", "startRecording", hr, "BeginWriting()");
    // Set only after BeginWriting has succeeded, so after a failed start closeWriter has nothing
    // to finalize.
    m_started = true;
    return RkAppStatus();
}

RkAppStatus MvMFVideoWriter::writeFrame(RkImage* image, qint64 timestamp, qint64 duration)
{
    if (!m_initialized)
        return mfError("Video writer not initialized", "writeFrame");
    if (!m_started)
        return mfError("Video writer hasn't been started", "writeFrame");
    // The buffer is filled from three 8-bit samples a pixel; anything else would be read past its rows.
    if (!image || image->isNull() || image->getChannelNum() != 3 || image->getBitDepth() != RkImage::Depth8)
        return mfError("Cannot write frame", "writeFrame");

    const DWORD width = DWORD(image->getWidth());
    const DWORD height = DWORD(image->getHeight());
    const bool h264 = m_outputSubtype == MFVideoFormat_H264;
    // NV12 takes one byte of brightness per pixel plus half as much for colour: 1920x1080 needs
    // 1036800 + 2073600 = 3110400 bytes, against 6220800 for RGB24.
    const DWORD length = h264 ? width * height / 2 + width * height : height * width * 3;
    IMFMediaBuffer* buffer = nullptr;
    HRESULT hr = MFCreateMemoryBuffer(length, &buffer);
    if (FAILED(hr) || !buffer)
        return mfError("Cannot write frame", "writeFrame");

    // Swaps red and blue in the caller's own image. The second swap below restores it, so no
    // return may be placed between the two, not even for a failed Lock.
    image->swapRB();
    BYTE* bytes = nullptr;
    hr = buffer->Lock(&bytes, nullptr, nullptr);
    if (SUCCEEDED(hr)) {
        if (h264) {
            // The colour plane starts right behind the width * height bytes of the brightness
            // plane, and both use the width as their row length.
            if (RkPixEngine::getInstance()->convertToNv12(image, bytes, int(width), bytes + width * height,
                                                          int(width), true) < 0)
                hr = E_FAIL;
        } else {
            // The image's rows may be longer than width * 3 bytes, so the copy goes row by row
            // with separate strides. The locker's scope ends before the channels are swapped back.
            RkPixelLocker locker(image);
            hr = MFCopyImage(bytes, LONG(width * 3), locker.getHostData(), image->getStep(), width * 3, height);
        }
        buffer->Unlock();
    }
    image->swapRB();
    // A new media buffer counts as empty however much was copied into it, so its length has to be
    // set explicitly.
    if (SUCCEEDED(hr))
        hr = buffer->SetCurrentLength(length);

    IMFSample* sample = nullptr;
    if (SUCCEEDED(hr))
        hr = MFCreateSample(&sample);
    if (SUCCEEDED(hr))
        hr = sample->AddBuffer(buffer);
    // Media Foundation counts in units of 100 ns, so the factor 10 means that timestamp and
    // duration are in microseconds: 40000 becomes 400000 units, or 40 ms.
    if (SUCCEEDED(hr))
        hr = sample->SetSampleTime(timestamp * 10);
    if (SUCCEEDED(hr))
        hr = sample->SetSampleDuration(duration * 10);
    if (SUCCEEDED(hr))
        hr = m_sinkWriter->WriteSample(m_streamIndex, sample);
    safeRelease(sample);
    safeRelease(buffer);
    // A successful WriteSample is not the last word: recordingfiles is asked about the working
    // file, and an error there makes this frame fail as well.
    if (SUCCEEDED(hr)) {
        const int lost = recordingfiles::lostError(m_workingFile);
        if (lost != 0)
            hr = mfResultFromSystemError(lost);
    }
    if (FAILED(hr)) {
        // Stays set until finishFile, so one failed frame marks the whole recording as cut, even
        // if later frames are written.
        m_cut = true;
        return mfError("Cannot write frame", "writeFrame", hr, "IMFSinkWriter::WriteSample");
    }
    return RkAppStatus();
}

RkAppStatus MvMFVideoWriter::closeWriter(bool discard)
{
    // Cleared at the start and filled only when the file was ended without error, so a path from
    // an earlier recording cannot be taken for this one.
    m_recordedPath.clear();
    if (!m_initialized || !m_started)
        return RkAppStatus();
    if (discard) {
        m_sinkWriter->Flush(m_streamIndex);
        return RkAppStatus();
    }
    // Finalize completes the file's contents and therefore has to come before finishFile, which
    // gives up the working file.
    const HRESULT hr = m_sinkWriter->Finalize();
    // What a cut recording wrote plays, so it is kept as well.
    const bool whole = SUCCEEDED(hr) && !m_cut;
    // Copied because finishFile clears m_openPath, while the comparison at the end still needs the
    // requested name.
    const QString asked = m_openPath;
    QString given;
    const int error = finishFile(whole ? recordingfiles::Ending::Finished : recordingfiles::Ending::Cut, &given);
    if (error == 0)
        m_recordedPath = given;
    if (FAILED(hr))
        return mfError("Cannot finish writing", "closeWriter", hr, "IMFSinkWriter::Finalize");
    // The user is told where the recording stays, hidden.
    if (error != 0)
        return RkAppStatus(RkAppStatus::Error, -1, QStringLiteral("Cannot finish writing"),
                           QStringLiteral("MvMFVideoWriter::closeWriter"),
                           RkAppStatus(RkAppStatus::Error, mfResultFromSystemError(error),
                                       recordingfiles::stillHidden(given, error), QStringLiteral("rename")));
    m_initialized = false;
    m_started = false;
    // Success can still return a status with text: if keptElsewhere has something to say about the
    // requested and the given name, it is passed on as Information and not as an error.
    const QString elsewhere = recordingfiles::keptElsewhere(asked, given);
    return elsewhere.isEmpty() ? RkAppStatus()
                               : RkAppStatus(RkAppStatus::Information, 0, elsewhere,
                                             QStringLiteral("MvMFVideoWriter::closeWriter"));
}

RkAppStatus MvMFVideoWriter::isH264Supported(bool* hardware)
{
    ComApartmentGuard apartment;
    MFStartup(MF_VERSION, MFSTARTUP_FULL);
    // Set first, so each failing path leaves the answer at false.
    if (hardware)
        *hardware = false;
    // A private folder: a file of that name in the working directory could be the user's, or a link.
    QTemporaryDir folder;
    QString step = QStringLiteral("MFCreateSinkWriterFromURL");
    IMFAttributes* attributes = nullptr;
    IMFSinkWriter* writer = nullptr;
    // Without a usable folder the chain starts with E_FAIL, and every later stage is skipped.
    HRESULT hr = folder.isValid() ? MFCreateAttributes(&attributes, 0) : E_FAIL;
    if (SUCCEEDED(hr))
        hr = attributes->SetUINT32(MF_SINK_WRITER_DISABLE_THROTTLING, 0);
    if (SUCCEEDED(hr))
        hr = attributes->SetUINT32(MF_READWRITE_ENABLE_HARDWARE_TRANSFORMS, theHardwareAcceleration.load() ? 1 : 0);
    if (SUCCEEDED(hr))
        hr = MFCreateSinkWriterFromURL(folder.filePath("wmf_temp.mp4"), nullptr, attributes, &writer);
    safeRelease(attributes);

    IMFMediaType* typeOut = nullptr;
    IMFMediaType* typeIn = nullptr;
    DWORD index = 0;
    // Fills in either type, stopping at the first error. Only the output type gets a bit rate, as
    // the input is uncompressed.
    auto describe = [](IMFMediaType* type, const GUID& subtype, bool output) {
        HRESULT r = type->SetGUID(MF_MT_MAJOR_TYPE, MFMediaType_Video);
        if (SUCCEEDED(r))
            r = type->SetGUID(MF_MT_SUBTYPE, subtype);
        if (SUCCEEDED(r) && output)
            r = type->SetUINT32(MF_MT_AVG_BITRATE, 4000000);
        if (SUCCEEDED(r))
            r = type->SetUINT32(MF_MT_INTERLACE_MODE, MFVideoInterlace_Progressive);
        if (SUCCEEDED(r))
            r = MFSetAttributeSize(type, MF_MT_FRAME_SIZE, 1920, 1080);
        if (SUCCEEDED(r))
            r = MFSetAttributeRatio(type, MF_MT_FRAME_RATE, 25, 1);
        if (SUCCEEDED(r))
            r = MFSetAttributeRatio(type, MF_MT_PIXEL_ASPECT_RATIO, 1, 1);
        return r;
    };
    if (SUCCEEDED(hr)) {
        step = QStringLiteral("AddStream");
        hr = MFCreateMediaType(&typeOut);
        if (SUCCEEDED(hr))
            hr = describe(typeOut, MFVideoFormat_H264, true);
        if (SUCCEEDED(hr))
            hr = writer->AddStream(typeOut, &index);
    }
    if (SUCCEEDED(hr)) {
        step = QStringLiteral("SetInputMediaType");
        hr = MFCreateMediaType(&typeIn);
        if (SUCCEEDED(hr))
            hr = describe(typeIn, MFVideoFormat_NV12, false);
        if (SUCCEEDED(hr))
            hr = setInputType(writer, index, typeIn);
    }
    // The writer has to be asked before it is released below, and only after it has accepted both
    // types.
    if (SUCCEEDED(hr) && hardware)
        *hardware = writer->usesHardwareEncoder();
    safeRelease(typeOut);
    safeRelease(typeIn);
    // Must happen before the function returns: the folder's destructor removes the directory, and
    // the writer has its file in there.
    safeRelease(writer);
    if (FAILED(hr))
        return mfError("MFVideoFormat_H264 codec not available", "isH264Supported", hr, step);
    return RkAppStatus();
}
