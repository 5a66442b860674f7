// The static tables of the media description: parameters, XMP categories, file formats.
#include "rkmediainfo.h"

#include <QDateTime>
#include <QTransform>

namespace {

// isMediaValid tests a row's mask against the bit of the medium's kind. Rows with this mask must
// be set for images, sequences, videos and live streams alike; here these are Size and MediaType.
constexpr int kAll = RkMediaInfo::RequiredForImage | RkMediaInfo::RequiredForVideo
                   | RkMediaInfo::RequiredForSequence | RkMediaInfo::RequiredForLiveStream;
// Demanded of MediaVideo only. A live stream has a bit of its own, so it is valid without a frame
// count or frame rate.
constexpr int kVideo = RkMediaInfo::RequiredForVideo;

// Short names that keep each table row on one line. Their values also index theMCategories, which
// is how a row finds its prefix.
constexpr int kTiff = RkMediaInfo::CategoryTiff;
constexpr int kXmp = RkMediaInfo::CategoryXmp;
constexpr int kXmpMM = RkMediaInfo::CategoryXmpMM;
constexpr int kAux = RkMediaInfo::CategoryAux;
constexpr int kPhotoshop = RkMediaInfo::CategoryPhotoshop;
constexpr int kExif = RkMediaInfo::CategoryExif;
constexpr int kDc = RkMediaInfo::CategoryDc;
constexpr int kXmpDM = RkMediaInfo::CategoryXmpDM;
constexpr int kCustom = RkMediaInfo::CategoryCustom;

// Must stay above theMParamTypes. The id is known only at run time, and dynamic initialisation
// within one source file follows the order of definition; placed below, it would still be 0 when
// the VideoPixelAspectRatio row copies it, and setParameter would compare against the wrong type.
const int kPairType = qMetaTypeId<QPair<int, int>>();

} // namespace

// Row n describes the parameter with enum value n, and nothing in the row repeats that number. A
// row inserted or moved without the same change in MetadataParamType shifts the name, type and
// mask of those after it. Row 0 fills the place of ParamNone and supplies the name returned for
// invalid ids. Names are distinct only together with their category: "Gamma" occurs as exif for id
// 20 and as Custom for id 28. The type is what setParameter holds a value against.
const RkMediaInfo::ParamDescr RkMediaInfo::theMParamTypes[ParamCount] = {
    {kCustom, 0, QString(), QMetaType::UnknownType},
    {kTiff, 0, QStringLiteral("Make"), QMetaType::QString},
    {kTiff, 0, QStringLiteral("Model"), QMetaType::QString},
    {kCustom, 0, QStringLiteral("Orientation"), QMetaType::Int},
    {kXmp, 0, QStringLiteral("CreateDate"), QMetaType::QDateTime},
    {kXmp, 0, QStringLiteral("ModifyDate"), QMetaType::QDateTime},
    {kExif, 0, QStringLiteral("ExposureTime"), QMetaType::Double},
    {kExif, 0, QStringLiteral("ExposureProgram"), QMetaType::Int},
    {kExif, 0, QStringLiteral("BrightnessValue"), QMetaType::Int},
    {kCustom, 0, QStringLiteral("BlackLevel"), QMetaType::Double},
    {kExif, 0, QStringLiteral("ISO"), QMetaType::Int},
    {kCustom, 0, QStringLiteral("ColorMatrixMode"), QMetaType::QString},
    {kCustom, 0, QStringLiteral("Illumination"), QMetaType::Int},
    {kCustom, 0, QStringLiteral("Gain"), QMetaType::Double},
    {kCustom, 0, QStringLiteral("ColorSkew"), QMetaType::Double},
    {kTiff, 0, QStringLiteral("ResolutionUnit"), QMetaType::Int},
    {kCustom, 0, QStringLiteral("FocusMode"), QMetaType::Int},
    {kCustom, 0, QStringLiteral("QualityMode"), QMetaType::Int},
    {kCustom, 0, QStringLiteral("ResMode"), QMetaType::Int},
    {kCustom, 0, QStringLiteral("Zoom"), QMetaType::Double},
    {kExif, 0, QStringLiteral("Gamma"), QMetaType::Double},
    {kExif, 0, QStringLiteral("CameraSerialNumber"), QMetaType::QString},
    {kAux, 0, QStringLiteral("Lens"), QMetaType::QString},
    {kCustom, 0, QStringLiteral("Transformation"), QMetaType::QTransform},
    {kCustom, 0, QStringLiteral("TimeLapse"), QMetaType::Double},
    {kCustom, 0, QStringLiteral("DotsPerMeter"), QMetaType::QSizeF},
    {kCustom, 0, QStringLiteral("UmPerPix"), QMetaType::QSizeF},
    {kCustom, kAll, QStringLiteral("Size"), QMetaType::QSize},
    {kCustom, 0, QStringLiteral("Gamma"), QMetaType::Double},
    {kTiff, 0, QStringLiteral("BitsPerSample"), QMetaType::Int},
    {kCustom, 0, QStringLiteral("PixelFormat"), QMetaType::Int},
    {kCustom, 0, QStringLiteral("CompressionQuality"), QMetaType::Int},
    {kDc, 0, QStringLiteral("description"), QMetaType::QString},
    {kPhotoshop, 0, QStringLiteral("ICCProfile"), QMetaType::QString},
    {kXmpDM, 0, QStringLiteral("VideoPixelAspectRatio"), kPairType},
    {kXmpDM, 0, QStringLiteral("videoCompressor"), QMetaType::QString},
    {kCustom, kVideo, QStringLiteral("VideoFrames"), QMetaType::ULongLong},
    {kXmpDM, kVideo, QStringLiteral("VideoFrameRate"), QMetaType::Double},
    {kCustom, 0, QStringLiteral("TimeFormat"), QMetaType::Int},
    {kXmpDM, 0, QStringLiteral("VideoFrameSize"), QMetaType::QSize},
    {kCustom, 0, QStringLiteral("Name"), QMetaType::QString},
    {kCustom, 0, QStringLiteral("FilePath"), QMetaType::QString},
    {kCustom, 0, QStringLiteral("FileFormat"), QMetaType::Int},
    {kCustom, kAll, QStringLiteral("MediaType"), QMetaType::Int},
    {kXmp, 0, QStringLiteral("CreatorTool"), QMetaType::QString},
    {kTiff, 0, QStringLiteral("Software"), QMetaType::QString},
    {kXmpMM, 0, QStringLiteral("DocumentID"), QMetaType::QString},
    {kCustom, 0, QStringLiteral("ServiceBiaData"), QMetaType::QByteArray},
    {kCustom, 0, QStringLiteral("ServiceJsonData"), QMetaType::QByteArray},
    {kCustom, 0, QStringLiteral("ServiceBlemishData"), QMetaType::QByteArray},
    {kCustom, 0, QStringLiteral("ServiceWhiteshadingData"), QMetaType::QByteArray},
    {kCustom, 0, QStringLiteral("ServiceBlackshadingData"), QMetaType::QByteArray},
    {kCustom, 0, QStringLiteral("ServiceVexcamLogData"), QMetaType::QByteArray},
    // The application's log under the row's old name, so stored packets keep their element.
    {kCustom, 0, QStringLiteral("PenScale"), QMetaType::QByteArray},
    // Carries the pen scale under this name and type; stored files rely on it.
    {kCustom, 0, QStringLiteral("ServiceAppLogData"), QMetaType::QByteArray},
    {kCustom, 0, QStringLiteral("Sequence dimensions"), QMetaType::QStringList},
    {kCustom, 0, QStringLiteral("Dimension sizes"), QMetaType::QVariantList},
    {kCustom, 0, QStringLiteral("Sequence counter"), QMetaType::QVariantList},
    {kCustom, 0, QStringLiteral("Sequence value vector"), QMetaType::QVariantList},
};

// Indexed by MetadataParamCategory, so the order must match the enum; row 0 only fills the unused
// index, as the categories start at 1. XML compares namespace URIs as plain strings, so a changed
// letter or a lost final slash would name a different namespace to other XMP readers.
const RkMediaInfo::CategoryDescr RkMediaInfo::theMCategories[CategoryCustom + 1] = {
    {QString(), QString()},
    {QStringLiteral("tiff"), QStringLiteral("http://ns.adobe.com/tiff/1.0/")},
    {QStringLiteral("xmp"), QStringLiteral("http://ns.adobe.com/xap/1.0/")},
    {QStringLiteral("xmpMM"), QStringLiteral("http://ns.adobe.com/xap/1.0/mm/")},
    {QStringLiteral("aux"), QStringLiteral("http://ns.adobe.com/exif/1.0/aux/")},
    {QStringLiteral("photoshop"), QStringLiteral("http://ns.adobe.com/photoshop/1.0/")},
    {QStringLiteral("exif"), QStringLiteral("http://ns.adobe.com/exif/1.0/")},
    {QStringLiteral("dc"), QStringLiteral("http://purl.org/dc/elements/1.1/")},
    {QStringLiteral("MicrosoftPhoto"), QStringLiteral("http://ns.microsoft.com/photo/1.0/")},
    {QStringLiteral("xmpDM"), QStringLiteral("http://ns.adobe.com/xmp/1.0/DynamicMedia/")},
    {QStringLiteral("Custom"), QString()},
};

const unsigned char RkMediaInfo::kMetadataHeaderId[16] = {0x59, 0x8D, 0x30, 0x01, 0x69, 0xA9, 0x49, 0xC0,
                                                         0x9D, 0xD0, 0x16, 0x06, 0x87, 0xF9, 0x98, 0xF8};

// Extensions are written in lower case without a dot because findMediaFileFormat brings its
// argument to that form before comparing: ".TIF" is looked up as "tif". An upper-case entry could
// not be found.
RkMediaInfo::FileFormatList RkMediaInfo::fillFileFormatList()
{
    // Where a format has several extensions, the first one is what findMediaFileExtension returns:
    // "jpg" before "jpeg", "tif" before "tiff", "raw" before "cr2". New aliases belong after the
    // preferred spelling. The order of different formats among each other has no effect on the
    // result, as each extension occurs once.
    return {
        {QStringLiteral("jpg"), FormatJpeg},          {QString(), FormatNone},
        {QStringLiteral("jpeg"), FormatJpeg},         {QStringLiteral("tif"), FormatTiff},
        {QStringLiteral("tiff"), FormatTiff},         {QStringLiteral("jp2"), FormatJpeg2000},
        {QStringLiteral("png"), FormatPng},           {QStringLiteral("bmp"), FormatBmp},
        {QStringLiteral("exr"), FormatOpenExr},       {QStringLiteral("hdr"), FormatRadianceHdr},
        {QStringLiteral("mng"), FormatMng},           {QStringLiteral("pbm"), FormatPbm},
        {QStringLiteral("pcd"), FormatPhotoCd},       {QStringLiteral("pxd"), FormatPxd},
        {QStringLiteral("pic"), FormatPict},          {QStringLiteral("pict"), FormatPict},
        {QStringLiteral("pct"), FormatPict},          {QStringLiteral("ppm"), FormatPpm},
        {QStringLiteral("psd"), FormatPsd},           {QStringLiteral("ras"), FormatSunRaster},
        {QStringLiteral("raw"), FormatCameraRaw},     {QStringLiteral("cr2"), FormatCameraRaw},
        {QStringLiteral("sgi"), FormatSgi},           {QStringLiteral("rgb"), FormatSgi},
        {QStringLiteral("tga"), FormatTarga},         {QStringLiteral("targa"), FormatTarga},
        {QStringLiteral("avi"), FormatAvi},           {QStringLiteral("mov"), FormatQuickTime},
        {QStringLiteral("wmv"), FormatWindowsMedia},  {QStringLiteral("mpg"), FormatMpeg},
        {QStringLiteral("mp4"), FormatMpeg4},         {QStringLiteral("ogv"), FormatOggVideo},
        {QStringLiteral("mkv"), FormatMatroska},      {QStringLiteral("ivf"), FormatIvf},
        {QStringLiteral("webm"), FormatWebM},
    };
}

const RkMediaInfo::FileFormatList& RkMediaInfo::fileFormatList()
{
    // A local static is built on the first call, and the language guarantees that this happens
    // once even with several threads. A static initialiser in another source file that asks for a
    // format therefore still gets a full list. Later calls only read it, so they need no lock.
    static const FileFormatList list = fillFileFormatList();
    return list;
}

namespace {
// Fills the list while the library loads, before any two threads can look formats up.
const bool fileFormatListFilled = [] {
    // The result is thrown away; the call matters because the lookup goes through fileFormatList()
    // and so builds the list. Another argument would do as well.
    RkMediaInfo::findMediaFileFormat(QString());
    return true;
}();

// Registers the type by name at load, which Qt needs to carry an RkMediaInfo through queued signal
// connections; Q_DECLARE_METATYPE alone makes it usable in a QVariant. The constant exists only so
// that the call runs.
const int registeredMediaInfo = qRegisterMetaType<RkMediaInfo>("RkMediaInfo");
} // namespace
