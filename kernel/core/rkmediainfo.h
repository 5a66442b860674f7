#pragma once

#include "nucleon_export.h"
#include "rkappstatus.h"

#include <QDomDocument>
#include <QList>
#include <QMetaType>
#include <QPair>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>

// The description of one medium (still image, image sequence, video, live stream): up to 58
// typed parameters addressed by number, and the medium's XMP packet as a DOM. Copies share the
// DOM tree. No lock: a description is used in one thread or copied across.
// Once the packet exists, every parameter change is written into it as well.
class NUCLEON_EXPORT RkMediaInfo
{
public:
    enum MetadataParamType : int {
        ParamNone = 0,
        ParamMake = 1,
        ParamModel = 2,
        ParamOrientation = 3,
        ParamCreateDate = 4,
        ParamModifyDate = 5,
        ParamExposureTime = 6,
        ParamExposureProgram = 7,
        ParamBrightnessValue = 8,
        ParamBlackLevel = 9,
        ParamIso = 10,
        ParamColorMatrixMode = 11,
        ParamIllumination = 12,
        ParamGain = 13,
        ParamColorSkew = 14,
        ParamResolutionUnit = 15,
        ParamFocusMode = 16,
        ParamQualityMode = 17,
        ParamResMode = 18,
        ParamZoom = 19,
        ParamExifGamma = 20,          // 1 / gamma
        ParamCameraSerialNumber = 21,
        ParamLens = 22,
        ParamTransformation = 23,
        ParamTimeLapse = 24,
        ParamDotsPerMeter = 25,
        ParamUmPerPix = 26,
        ParamSize = 27,
        ParamGamma = 28,              // display gamma
        ParamBitsPerSample = 29,
        ParamPixelFormat = 30,
        ParamCompressionQuality = 31,
        ParamDescription = 32,
        ParamIccProfile = 33,
        ParamVideoPixelAspectRatio = 34,
        ParamVideoCompressor = 35,
        ParamVideoFrames = 36,
        ParamVideoFrameRate = 37,
        ParamTimeFormat = 38,
        ParamVideoFrameSize = 39,
        ParamName = 40,
        ParamFilePath = 41,
        ParamFileFormat = 42,
        ParamMediaType = 43,
        ParamCreatorTool = 44,
        ParamSoftware = 45,
        ParamDocumentId = 46,
        ParamServiceBiaData = 47,
        ParamServiceJsonData = 48,
        ParamServiceBlemishData = 49,
        ParamServiceWhiteshadingData = 50,
        ParamServiceBlackshadingData = 51,
        ParamServiceVexcamLogData = 52,
        ParamServiceAppLog = 53,      // the application's log of a service-mode image
        ParamServiceAppLogData = 54,  // holds the pen scale; stored files name it so
        ParamPenScale = ParamServiceAppLogData,
        ParamSequenceDimensions = 55,
        ParamDimensionSizes = 56,
        ParamSequenceCounter = 57,
        ParamSequenceValueVector = 58,
        ParamCount = 59
    };

    // XMP namespaces.
    enum MetadataParamCategory : int {
        CategoryTiff = 1,
        CategoryXmp = 2,
        CategoryXmpMM = 3,
        CategoryAux = 4,
        CategoryPhotoshop = 5,
        CategoryExif = 6,
        CategoryDc = 7,
        CategoryMicrosoftPhoto = 8,
        CategoryXmpDM = 9,
        CategoryCustom = 10
    };

    // Image kinds are 0-29, sequence kinds 30-49, video kinds 50-99.
    enum MediaType : int {
        MediaImage = 0,
        MediaSequence = 30,
        MediaMosaicSequence = 31,
        MediaEdfSequence = 32,
        MediaTimeSequence = 33,
        MediaFluorescenceSequence = 34,
        MediaHdrSequence = 35,
        MediaPointSequence = 36,
        MediaVideo = 50,
        MediaLiveStream = 51,
        MediaNone = 100
    };

    // Image formats below 50, video formats from 50.
    enum MediaFileFormat : int {
        FormatNone = 0,
        FormatJpeg = 1,
        FormatJpeg2000 = 2,
        FormatTiff = 3,
        FormatPng = 4,
        FormatMng = 5,
        FormatBmp = 6,
        FormatOpenExr = 7,
        FormatRadianceHdr = 8,
        FormatPbm = 9,
        FormatPhotoCd = 10,
        FormatPxd = 11,
        FormatPict = 12,
        FormatPpm = 13,
        FormatPsd = 14,
        FormatSunRaster = 15,
        FormatCameraRaw = 16,
        FormatSgi = 18,
        FormatTarga = 20,
        FormatAvi = 50,
        FormatMpeg = 51,
        FormatQuickTime = 52,
        FormatWindowsMedia = 53,
        FormatMpeg4 = 54,
        FormatOggVideo = 55,
        FormatMatroska = 56,
        FormatIvf = 57,
        FormatWebM = 58
    };

    enum MediaFormatQuality : int {
        QualityDefault = 0,
        QualityLow = 1,
        QualityMedium = 2,
        QualityHigh = 3
    };

    enum TimeFormat : int {
        TimeFrames = 1,
        TimeMilliseconds = 2,
        Time100Nanoseconds = 3
    };

    // A four-character code packed little-endian (see FourCC).
    enum PixelFormat : quint32 {
        PixelFormatNone = 0,
        PixelFormatRGB2 = 0x32424752
    };

    // Bits of ParamDescr::requiredMask.
    enum RequiredFor : int {
        RequiredForImage = 1,
        RequiredForVideo = 2,
        RequiredForSequence = 4,
        RequiredForLiveStream = 8
    };

    // One row of the parameter table.
    struct ParamDescr
    {
        int category;       // MetadataParamCategory
        int requiredMask;   // RequiredFor bits
        QString name;       // XMP local name
        int type;           // QMetaType id of the value
    };

    // Prefix and namespace URI of an XMP category; the Custom URI is built by the packet writer.
    struct CategoryDescr
    {
        QString prefix;
        QString namespaceUri;
    };

    static const ParamDescr theMParamTypes[ParamCount];
    static const CategoryDescr theMCategories[CategoryCustom + 1];
    // Opens a metadata block in the network camera's image stream.
    static const unsigned char kMetadataHeaderId[16];

    RkMediaInfo() = default;

    QVariant getParameter(MetadataParamType id) const;
    // Refuses ids outside 1..58, invalid values, and values that are neither of the parameter's
    // type nor convertible to it. The value is stored as given.
    bool setParameter(MetadataParamType id, const QVariant& value);
    static const QString& getParameterName(MetadataParamType id);
    // The category prefix and ":", for example "tiff:".
    static QString getParameterCategoryName(MetadataParamType id);
    // The parameter's name, with its display texts in `texts`; empty when unset.
    QString getParameterFriendlyDescr(MetadataParamType id, QStringList& texts) const;

    void setUmPerPixel(double x, double y);
    QSizeF calculateUmForPixels(const QSizeF& pixels) const;
    QSizeF calculateUmForPixels(double width, double height) const;
    bool isCalibrated() const;
    bool isImage() const;
    bool isVideo() const;
    bool isVideoFile() const;
    bool isMediaFileExists() const;
    bool isMediaValid() const;
    // A new document id: 32 lower-case hexadecimal digits.
    void createId();

    static RkMediaInfo createImageInfo(const QSize& size, double gamma, const QString& path);
    static RkMediaInfo createVideoInfo(const QSize& frameSize, qint64 frameCount, double frameRate, double gamma,
                                       const QString& path, PixelFormat pixelFormat, TimeFormat timeFormat);

    static MediaFileFormat findMediaFileFormat(const QString& extension);
    static QString findMediaFileExtension(MediaFileFormat format);
    static MediaType findMediaType(MediaFileFormat format);

    // The medium's packet: built on the first call, afterwards the kept one (shared, so changes
    // made through the result are the description's).
    QDomDocument exportToXMP() const;
    // Reads the parameters the packet carries and keeps the packet; parameters it does not
    // mention keep their values.
    RkAppStatus importFromXMP(const QDomDocument& document);
    // Gives this description a deep copy of its packet, no longer shared with other copies.
    void detachPacket();

private:
    friend class RkMetadata;

    // A new "rdf:Description" of the category; null for categories outside 1..10.
    static QDomElement createDescrElement(int category, QDomDocument& document);
    // The first description anywhere in the document that declares the parameter's namespace.
    static QDomElement findParamDescrElement(QDomDocument& document, MetadataParamType id);
    // Appends the parameter's elements; nothing for unset parameters.
    void getAndStoreParam(QDomDocument& document, QDomElement& description, MetadataParamType id) const;
    void retrieveAndSetParam(const QDomNode& description, MetadataParamType id);
    // Replaces the parameter's elements in the kept packet.
    void writeIntoPacket(MetadataParamType id);
    static QDomDocument buildPacket(const RkMediaInfo& info);

    using FileFormatList = QList<QPair<QString, MediaFileFormat>>;

    // Filled once, when the library loads.
    static const FileFormatList& fileFormatList();
    static FileFormatList fillFileFormatList();
    static bool isValidId(int id) { return id > ParamNone && id < ParamCount; }

    void setMediaFilePath(const QString& path);
    void setMediaFileFormat(MediaFileFormat format);
    MediaFileFormat setMediaFileFormat(const QString& extension);
    int getMediaType() const;

    QVariant m_values[ParamCount];
    // Shared by all copies; built on demand by the const exportToXMP.
    mutable QDomDocument m_xmpDocument;
};

Q_DECLARE_METATYPE(RkMediaInfo)
