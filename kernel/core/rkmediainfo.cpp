/*
 * Keeps a medium's parameters as variants in an array indexed by id, and answers questions about
 * type, calibration and validity from them. Values set through setParameter are checked against
 * theMParamTypes, stored, and then passed on to writeIntoPacket. Setting a file path also derives
 * the name and file format, and the media type if that reads MediaNone. The order of calls
 * therefore matters in the two create functions, which set the type before or after the path on
 * purpose.
 */
#include "rkmediainfo.h"

#include <QFileInfo>
#include <QUuid>

QVariant RkMediaInfo::getParameter(MetadataParamType id) const
{
    return isValidId(id) ? m_values[id] : QVariant();
}

bool RkMediaInfo::setParameter(MetadataParamType id, const QVariant& value)
{
    if (!isValidId(id) || !value.isValid())
        return false;
    const int type = theMParamTypes[id].type;
    // For the QPair parameter type() reports only the general user type, so userType() is needed
    // to match the registered id. canConvert looks at the types and not the content: the string
    // "abc" is accepted for an Int parameter and later reads as 0.
    if (int(value.type()) != type && value.userType() != type && !value.canConvert(type))
        return false;
    if (id == ParamFilePath)
        setMediaFilePath(value.toString());
    else
        m_values[id] = value;
    writeIntoPacket(id);
    return true;
}

const QString& RkMediaInfo::getParameterName(MetadataParamType id)
{
    // An invalid id is sent to row 0, which lets the function return a reference to a static
    // string instead of a temporary.
    return theMParamTypes[isValidId(id) ? id : ParamNone].name;
}

QString RkMediaInfo::getParameterCategoryName(MetadataParamType id)
{
    if (!isValidId(id))
        return QString();
    return theMCategories[theMParamTypes[id].category].prefix + QLatin1Char(':');
}

void RkMediaInfo::setUmPerPixel(double x, double y)
{
    setParameter(ParamUmPerPix, QSizeF(x, y));
}

QSizeF RkMediaInfo::calculateUmForPixels(const QSizeF& pixels) const
{
    return calculateUmForPixels(pixels.width(), pixels.height());
}

QSizeF RkMediaInfo::calculateUmForPixels(double width, double height) const
{
    // Unset, the size reads as (-1, -1): an uncalibrated medium gives a width not above 0.
    const QSizeF um = m_values[ParamUmPerPix].toSizeF();
    return QSizeF(width * um.width(), height * um.height());
}

bool RkMediaInfo::isCalibrated() const
{
    const QSizeF um = m_values[ParamUmPerPix].toSizeF();
    return um.width() > 0 && um.height() > 0;
}

int RkMediaInfo::getMediaType() const
{
    // An unset type also reads as 0, which is MediaImage; where the difference matters, test the
    // variant with isValid() first, as isMediaValid does.
    return m_values[ParamMediaType].toInt();
}

bool RkMediaInfo::isImage() const
{
    return getMediaType() == MediaImage;
}

bool RkMediaInfo::isVideo() const
{
    const int type = getMediaType();
    return type >= MediaVideo && type < MediaNone;
}

bool RkMediaInfo::isVideoFile() const
{
    return isVideo() && m_values[ParamFileFormat].toInt() >= FormatAvi;
}

bool RkMediaInfo::isMediaFileExists() const
{
    const QString path = m_values[ParamFilePath].toString();
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool RkMediaInfo::isMediaValid() const
{
    if (!m_values[ParamMediaType].isValid())
        return false;
    const int type = getMediaType();
    if (type == MediaNone)
        return false;

    // Sorts the type into one bit of requiredMask: 0-29 image, 30-49 sequence, 50 video, 51 live
    // stream. Other types keep 0, so the loop asks nothing of them and only the checks after it
    // apply.
    int kind = 0;
    if (type >= 0 && type < MediaSequence)
        kind = RequiredForImage;
    else if (type >= MediaSequence && type < MediaVideo)
        kind = RequiredForSequence;
    else if (type == MediaVideo)
        kind = RequiredForVideo;
    else if (type == MediaLiveStream)
        kind = RequiredForLiveStream;
    for (int id = ParamNone + 1; id < ParamCount; ++id) {
        if ((theMParamTypes[id].requiredMask & kind) && !m_values[id].isValid())
            return false;
    }

    const QSize size = m_values[ParamSize].toSize();
    if (size.width() < 4 || size.height() < 4)
        return false;

    // An image may lack a path, but a path that is given must lead to an existing file. Of the
    // other kinds, only a video with a file format from 50 up needs its file.
    if (type == MediaImage)
        return m_values[ParamFilePath].toString().isEmpty() || isMediaFileExists();
    return !(isVideoFile() && !isMediaFileExists());
}

void RkMediaInfo::createId()
{
    setParameter(ParamDocumentId, QUuid::createUuid().toString(QUuid::Id128));
}

RkMediaInfo RkMediaInfo::createImageInfo(const QSize& size, double gamma, const QString& path)
{
    RkMediaInfo info;
    info.setParameter(ParamResolutionUnit, 2);
    info.setParameter(ParamSize, size);
    info.setParameter(ParamGamma, gamma);
    info.setParameter(ParamExifGamma, 1.0 / gamma);
    info.setParameter(ParamPixelFormat, int(PixelFormatRGB2));
    info.setParameter(ParamFileFormat, int(FormatNone));
    // Must come before the path: setMediaFileFormat derives the type only while it reads
    // MediaNone, and an unset type reads as MediaImage. With "a.tif" the type ends as MediaImage,
    // with "a.avi" as MediaVideo.
    info.setParameter(ParamMediaType, int(MediaNone));
    info.setMediaFilePath(path);
    return info;
}

// Counts, rates and formats that are zero or not given stay unset rather than being stored as 0.
// isMediaValid requires the frame count and frame rate of a video, so leaving one out makes the
// result invalid.
RkMediaInfo RkMediaInfo::createVideoInfo(const QSize& frameSize, qint64 frameCount, double frameRate, double gamma,
                                         const QString& path, PixelFormat pixelFormat, TimeFormat timeFormat)
{
    RkMediaInfo info;
    info.setParameter(ParamResolutionUnit, 2);
    info.setParameter(ParamSize, frameSize);
    info.setParameter(ParamVideoFrameSize, frameSize);
    if (frameCount > 0)
        info.setParameter(ParamVideoFrames, frameCount);
    if (gamma > 0)
        info.setParameter(ParamGamma, gamma);
    if (frameRate > 0)
        info.setParameter(ParamVideoFrameRate, frameRate);
    if (!path.isEmpty())
        info.setMediaFilePath(path);
    // After the path, so a video stays a video whatever its extension.
    info.setParameter(ParamMediaType, int(MediaVideo));
    if (pixelFormat != PixelFormatNone)
        info.setParameter(ParamPixelFormat, int(pixelFormat));
    if (timeFormat != 0)
        info.setParameter(ParamTimeFormat, int(timeFormat));
    return info;
}

RkMediaInfo::MediaFileFormat RkMediaInfo::findMediaFileFormat(const QString& extension)
{
    QString text = extension.toLower();
    if (text.startsWith(QLatin1Char('.')))
        text.remove(0, 1);
    for (const auto& entry : fileFormatList()) {
        if (entry.first == text)
            return entry.second;
    }
    return FormatNone;
}

// Several extensions can share a format; the first in the list wins, so FormatJpeg gives "jpg" and
// not "jpeg".
QString RkMediaInfo::findMediaFileExtension(MediaFileFormat format)
{
    for (const auto& entry : fileFormatList()) {
        if (entry.second == format)
            return entry.first;
    }
    return QString();
}

RkMediaInfo::MediaType RkMediaInfo::findMediaType(MediaFileFormat format)
{
    if (format >= FormatAvi)
        return MediaVideo;
    if (format <= FormatNone)
        return MediaNone;
    return MediaImage;
}

void RkMediaInfo::setMediaFilePath(const QString& path)
{
    if (path.isEmpty())
        return;
    const QFileInfo file(path);
    m_values[ParamFilePath] = file.absoluteFilePath();
    // baseName() stops at the first dot while suffix() starts after the last: "cell.day2.tif" gets
    // the name "cell" and the format of "tif".
    m_values[ParamName] = file.baseName();
    setMediaFileFormat(findMediaFileFormat(file.suffix()));
}

void RkMediaInfo::setMediaFileFormat(MediaFileFormat format)
{
    if (setParameter(ParamFileFormat, int(format)) && getMediaType() == MediaNone)
        setParameter(ParamMediaType, int(findMediaType(format)));
}

RkMediaInfo::MediaFileFormat RkMediaInfo::setMediaFileFormat(const QString& extension)
{
    const MediaFileFormat format = findMediaFileFormat(extension);
    setMediaFileFormat(format);
    return format;
}
