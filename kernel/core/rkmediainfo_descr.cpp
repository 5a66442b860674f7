// Display texts of the media parameters, as the data table lists them.
#include "rkmediainfo.h"

#include "fourcc.h"

#include <QDateTime>
#include <QTransform>

namespace {

// The text at `value` in a short table of (value, text) pairs; none when the value is not listed.
struct Named
{
    int value;
    // Points to a string literal, so the tables own nothing. appendNamed reads it as Latin-1,
    // which limits the texts to that character set.
    const char* text;
};

// Stops at the first match. A value that is not listed adds nothing, so getParameterFriendlyDescr
// can return a name with an empty text list.
template <std::size_t N>
void appendNamed(const Named (&table)[N], int value, QStringList& texts)
{
    for (const Named& entry : table) {
        if (entry.value == value) {
            texts.append(QLatin1String(entry.text));
            return;
        }
    }
}

// The value is twice the number of quarter turns, plus 1 when mirrored: 5 is two quarter turns and
// a mirror, "180 degree mirror".
const Named kOrientations[] = {{0, "0 degree"},   {1, "0 degree mirror"},   {2, "90 degree"},
                               {3, "90 degree mirror"}, {4, "180 degree"}, {5, "180 degree mirror"},
                               {6, "270 degree"}, {7, "270 degree mirror"}};
const Named kExposurePrograms[] = {{1, "Manual"}, {2, "Auto"}};
const Named kResolutionUnits[] = {{2, "inch"}, {3, "cm"}};
const Named kQualities[] = {{1, "low"}, {2, "medium"}, {3, "high"}};
const Named kTimeFormats[] = {{1, "frames"}, {2, "millisec."}, {3, "100 nanosec."}};
// The numbers repeat RkMediaInfo::MediaType and must follow any change there. MediaNone (100) has
// no entry and so no text.
const Named kMediaTypes[] = {{0, "Image"},
                             {30, "Sequence"},
                             {31, "Mosaic sequence"},
                             {32, "EDF sequence"},
                             {33, "Time sequence"},
                             {34, "Fluorescence sequence"},
                             {35, "HDR sequence"},
                             {36, "Point sequence"},
                             {50, "Video"},
                             {51, "Live stream"}};

QString threeDecimals(double value)
{
    return QString::number(value, 'f', 3);
}

// Each axis is judged by itself, so one may read invalid beside a good one. Zero and the -1 of an
// unset size both count as invalid; 0.123456789 is shortened to 0.123457.
void appendSizeF(const QSizeF& size, QStringList& texts)
{
    texts.append(size.width() > 0 ? QStringLiteral("X:") + QString::number(size.width(), 'g', 6)
                                  : QStringLiteral("X:invalid"));
    texts.append(size.height() > 0 ? QStringLiteral("Y:") + QString::number(size.height(), 'g', 6)
                                   : QStringLiteral("Y:invalid"));
}

} // namespace

QString RkMediaInfo::getParameterFriendlyDescr(MetadataParamType id, QStringList& texts) const
{
    // Cleared before the checks, so a caller that reuses one list for many parameters does not see
    // the texts of the last one when this one is unset.
    texts.clear();
    if (!isValidId(id) || !m_values[id].isValid())
        return QString();
    const QVariant& value = m_values[id];

    switch (id) {
    case ParamOrientation:
        appendNamed(kOrientations, value.toInt(), texts);
        break;
    case ParamCreateDate:
    case ParamModifyDate:
        texts.append(value.toDateTime().toString(QStringLiteral("yyyy:MM:dd hh:mm:ss")));
        break;
    case ParamExposureTime:
        // The stored number is labelled as milliseconds without conversion: 12.5 reads "12.500ms".
        texts.append(threeDecimals(value.toDouble()) + QStringLiteral("ms"));
        break;
    case ParamExposureProgram:
        appendNamed(kExposurePrograms, value.toInt(), texts);
        break;
    case ParamBrightnessValue:
    case ParamIso:
    case ParamFocusMode:
    case ParamQualityMode:
    case ParamResMode:
    case ParamBitsPerSample:
    case ParamVideoFrames:
    case ParamVideoFrameRate:
        texts.append(QString::number(value.toLongLong()));
        break;
    case ParamBlackLevel:
    case ParamGain:
    case ParamZoom:
    case ParamExifGamma:
    case ParamGamma:
        texts.append(threeDecimals(value.toDouble()));
        break;
    case ParamIllumination: {
        const int kelvin = value.toInt();
        // Three ranges: 0 is automatic, 2000 and above is a colour temperature such as "5600K",
        // and what remains, 1 to 1999 and negative values, is not defined.
        if (kelvin == 0)
            texts.append(QStringLiteral("Auto"));
        else if (kelvin > 1999)
            texts.append(QString::number(kelvin) + QLatin1Char('K'));
        else
            texts.append(QStringLiteral("Not defined"));
        break;
    }
    case ParamResolutionUnit:
        appendNamed(kResolutionUnits, value.toInt(), texts);
        break;
    case ParamTransformation: {
        const QTransform transform = value.value<QTransform>();
        // The order is x scale, x offset, y scale, y offset. A scale of 2 with an offset of (5, 7)
        // gives 2.000, 5.000, 2.000, 7.000; the shear terms m12 and m21 are not shown.
        texts << threeDecimals(transform.m11()) << threeDecimals(transform.dx()) << threeDecimals(transform.m22())
              << threeDecimals(transform.dy());
        break;
    }
    case ParamDotsPerMeter:
    case ParamUmPerPix:
        appendSizeF(value.toSizeF(), texts);
        break;
    case ParamSize: {
        const QSize size = value.toSize();
        texts << QStringLiteral("X:") + QString::number(size.width())
              << QStringLiteral("Y:") + QString::number(size.height());
        break;
    }
    case ParamPixelFormat:
        // Read as unsigned, since the code fills all 32 bits. The first character sits in the
        // lowest byte: 0x32424752 starts with 0x52, the R of RGB2.
        texts.append(FourCC(char32_t(value.toUInt())).toString());
        break;
    case ParamCompressionQuality:
        appendNamed(kQualities, value.toInt(), texts);
        break;
    case ParamVideoPixelAspectRatio: {
        const auto ratio = value.value<QPair<int, int>>();
        texts.append(QString::number(ratio.first) + QLatin1Char('/') + QString::number(ratio.second));
        break;
    }
    case ParamTimeFormat:
        appendNamed(kTimeFormats, value.toInt(), texts);
        break;
    case ParamVideoFrameSize: {
        const QSize size = value.toSize();
        // Three texts, the last naming the unit, where ParamSize gives two; code that reads the
        // list by position must tell the two apart.
        texts << QStringLiteral("W:") + QString::number(size.width())
              << QStringLiteral("H:") + QString::number(size.height())
              << QStringLiteral("UNIT:Pixel");
        break;
    }
    case ParamFileFormat:
        // Shows the first extension listed for the format, so a file opened as "tiff" reads "tif".
        texts.append(findMediaFileExtension(MediaFileFormat(value.toInt())));
        break;
    case ParamMediaType:
        appendNamed(kMediaTypes, value.toInt(), texts);
        break;
    // These can hold long text, such as a profile, so only the first 64 characters are shown.
    // Numbers among them keep their plain form, without the three decimals used above.
    case ParamColorSkew:
    case ParamTimeLapse:
    case ParamIccProfile:
    case ParamVideoCompressor:
        texts.append(value.toString().left(64));
        break;
    // The test compares numbers, so it depends on the service ids standing at the end of the enum;
    // a parameter added after them is cut as well.
    default:
        // Makes, names, paths and ids as they stand; the service data (47-58) cut short.
        texts.append(id >= ParamServiceBiaData ? value.toString().left(64) : value.toString());
        break;
    }
    return theMParamTypes[id].name;
}
