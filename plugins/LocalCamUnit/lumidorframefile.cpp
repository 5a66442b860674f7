/*
 * Saves an 8-bit RGB frame as an image file that carries its frame interval as XML metadata, and
 * builds the numbered path for such a file. The pixels are copied into a FreeImage bitmap,
 * reordered, tagged and passed to the image tools' writer. From its creation on, the bitmap
 * belongs to write(), which unloads it on failure and success alike.
 */
#include "lumidorframefile.h"

#include "rkappsettings.h"
#include "rkimage.h"
#include "rkimagetools.h"
#include "rkpixellocker.h"

#include <FreeImage.h>

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

#include <utility>

QString LumidorFrameFile::fileName(const QString& renderPath, int frameIndex)
{
    const QFileInfo info(renderPath);
    // Index 7 turns /out/run.v2.tif into /out/run.v2_7.tif: only the last suffix is split off, and
    // the number is not padded.
    return info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('_') +
           QString::number(frameIndex) + QLatin1Char('.') + info.suffix();
}

bool LumidorFrameFile::write(RkImage* frame, const QString& path, double framesPerSecond, QString* reason)
{
    if (!frame || frame->getBitDepth() != RkImage::Depth8 || frame->getChannelNum() != 3)
        return false;
    FIBITMAP* bitmap = nullptr;
    {
        // The lock is needed just for the conversion, which copies the pixels.
        RkPixelLocker pixels(frame);
        bitmap = FreeImage_ConvertFromRawBits(pixels.getData(), frame->getWidth(), frame->getHeight(),
                                              frame->getStep(), 24, FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK,
                                              FI_RGBA_BLUE_MASK, TRUE);
    }
    if (!bitmap)
        return false;
    // The frame holds R, G, B; FreeImage's 24-bit pixels are B, G, R here.
    for (int y = 0; y < frame->getHeight(); ++y) {
        BYTE* row = FreeImage_GetScanLine(bitmap, y);
        for (int x = 0; x < frame->getWidth(); ++x, row += 3)
            std::swap(row[0], row[2]);
    }

    // XML element names cannot contain spaces.
    const QString name = QString(RkAppSettings::getProgramName()).replace(QLatin1Char(' '), QLatin1Char('_'));
    QDomDocument document(name + QStringLiteral("_doc"));
    QDomElement root = document.createElement(name + QStringLiteral("_data"));
    document.appendChild(root);
    QDomElement lapse = document.createElement(QStringLiteral("TimeLapse"));
    // The interval in milliseconds: 25 frames per second give 40. The rate must not be zero.
    lapse.setAttribute(QStringLiteral("Lapse_ms"), 1.0 / framesPerSecond * 1000.0);
    root.appendChild(lapse);
    if (!RkImageTools::getInstance()->saveMetadata(bitmap, document.toString(1))) {
        FreeImage_Unload(bitmap);
        return false;
    }
    // Through the image tools' writer, which replaces the target only once the file is complete.
    const bool saved = RkImageTools::getInstance()->genericSaver(path, bitmap, 0, -1, reason);
    FreeImage_Unload(bitmap);
    return saved;
}
