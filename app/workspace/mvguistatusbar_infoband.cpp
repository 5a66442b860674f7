// The info band below a captured image: description, device set, objective and a scale bar.
#include "mvguistatusbar.h"

#include "mvdevicesetmanager.h"
#include "mvgsmanipscaleruler.h"
#include "mvguicustomstatbox.h"
#include "rkappsettings.h"
#include "rkimage.h"
#include "rkpixengine.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <memory>

namespace {

// Shares of the image size, so the band keeps its proportions at any resolution: kMargin applies
// to width and height, kBandExtra to the height, kLabelEnd to the width.
constexpr double kMargin = 0.0333;
constexpr double kBandExtra = 0.07;
constexpr double kLabelEnd = 0.9667;

bool setting(const char* key)
{
    return RkAppSettings::value(QLatin1String(key), false).toBool();
}

// Puts the separator before a part unless the text is still empty: "Cells", "Cam 1" and "10x"
// become "Cells | Cam 1 | 10x".
void appendPart(QString& text, const QString& part)
{
    text += text.isEmpty() ? part : QStringLiteral(" | %1").arg(part);
}

} // namespace

RkImage* MvGuiStatusBar::addInfoBand(RkImage* image)
{
    if (!image || !setting("SB_Settings_Image"))
        return image;

    MvDeviceSetManager* devices = MvDeviceSetManager::getInstance();
    const bool withText = setting("SB_Settings_TextBox") && !m_userTextBox->currentText().isEmpty();
    const bool withDevice = setting("SB_Settings_DeviceName");
    const bool withObjective = setting("SB_Settings_Maginification");
    const bool withScale = setting("SB_Settings_Scale");
    QString text;
    if (withText)
        appendPart(text, m_userTextBox->currentText());
    if (withDevice)
        appendPart(text, devices->getActiveDeviceSetName());
    if (withObjective) {
        const QString objective = devices->getCurrentObjective();
        if (devices->getCalibratedObjectiveNames().contains(objective))
            appendPart(text, objective);
    }
    if (!withText && !withDevice && !withObjective && !withScale)
        return image;

    const bool whiteOnBlack = RkAppSettings::value(QStringLiteral("SB_Description"), QStringLiteral("WhiteOnBlack"))
                                  .toString()
                              == QLatin1String("WhiteOnBlack");
    const int width = image->getWidth();
    const int height = image->getHeight();
    QFont font = QApplication::font();
    font.setPixelSize(std::max(1, int(height * 0.025)));
    const QFontMetrics metrics(font);
    const int wrapWidth = std::max(0, int(width - 2 * width * kMargin));
    const int textHeight = metrics.boundingRect(QRect(0, 0, wrapWidth, 0), Qt::AlignLeft | Qt::TextWordWrap, text).height();
    // An image 1000 high whose wrapped text is 30 high gets a band of 30 + 70 = 100, a result 1100
    // high, and the band pasted at row 1000.
    const int newHeight = int(height + textHeight + height * kBandExtra);
    const int bandHeight = int(textHeight + height * kBandExtra);
    if (width <= 0 || bandHeight <= 0)
        return image;

    // Ownership is taken only after the last early return, since those hand the same image back to
    // the caller. From here it is deleted when the method ends, after its pixels have been pasted.
    std::unique_ptr<RkImage> captured(image);
    auto* result = new RkImage(width, newHeight, image->getChannelNum(), image->getBitDepth());
    RkPixEngine* engine = RkPixEngine::getInstance();
    engine->pasteImage(image, result, 0, 0);

    QImage band(width, bandHeight, QImage::Format_RGB32);
    {
        // The painter lives in its own block so that it has finished before the band's bits are
        // read below.
        QPainter painter(&band);
        painter.setRenderHints(QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        const QColor background = whiteOnBlack ? Qt::black : Qt::white;
        const QColor foreground = whiteOnBlack ? Qt::white : Qt::black;
        // A new QImage holds undefined pixels, so the whole band is filled before anything else is
        // drawn.
        painter.setBrush(background);
        painter.drawRect(band.rect());
        painter.setFont(font);
        const QRectF textRect(width * kMargin, height * kMargin, width - 2 * width * kMargin, textHeight);
        // Text that fits on one line in the left half shares the height of the scale bar; at width
        // 2000 that means up to 1000 - 66.6 = 933.4. Longer text is drawn below the bar instead:
        // at height 1000 the bar ends at 43.3 and the text starts at 62.5.
        const bool fitsLeft = metrics.horizontalAdvance(text) <= width / 2 - width * kMargin;
        if (fitsLeft) {
            painter.setPen(foreground);
            painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        }
        if (withScale) {
            float value = 0;
            QString unit;
            const double length = m_scaleManipulator->calcScaleLength(0, int(width * 0.2), value, unit);
            const QString label = value == 0 ? QString() : QString::number(double(value), 'g', 6) + unit;
            const int labelWidth = metrics.boundingRect(label).width();
            painter.setPen(Qt::NoPen);
            painter.setBrush(whiteOnBlack ? QColor(168, 168, 168) : QColor(Qt::black));
            // The bar ends 0.08 of its length before the label. With width 2000, length 300 and a
            // label 80 wide, it runs from 1529.4 to 1829.4 and the label starts at 1853.4.
            painter.drawRect(QRectF(width * kLabelEnd - 1.08 * length - labelWidth, height * kMargin, length,
                                    height * 0.01));
            painter.setPen(foreground);
            painter.drawText(QRectF(width * kLabelEnd - labelWidth, height * 0.02, width * 0.2, height * kBandExtra),
                             label);
        }
        if (!fitsLeft) {
            painter.setPen(foreground);
            painter.drawText(QRectF(textRect.x(), height * 0.0625, textRect.width(), textHeight),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        }
    }

    RkImage bandImage(width, bandHeight, 4, result->getBitDepth());
    bandImage.setImage8(width, bandHeight, 4, band.constBits(), RkImage::RowStride{band.bytesPerLine()});
    // The band was painted with four channels and has to match the result's channel count before
    // it is pasted.
    engine->convertChannels(&bandImage, result->getChannelNum());
    engine->pasteImage(&bandImage, result, 0, int(newHeight - (textHeight + height * kBandExtra)));
    return result;
}
