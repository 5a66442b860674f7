// The gallery icon of a time-lapse folder: three outlined copies of one frame, stacked like
// cards on a transparent ground. Runs in the gallery's thumbnail thread.
#include "mvtimelapsemainplayer.h"

#include "rkappstatus.h"
#include "rkimage.h"
#include "rkimagetools.h"
#include "rkpixengine.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <memory>

namespace {

// The shot number before the first underscore; false when the name carries none.
bool shotNumber(const QString& name, qint64& number)
{
    const int underscore = name.indexOf(QLatin1Char('_'));
    bool ok = false;
    if (underscore > 0)
        number = name.left(underscore).toLongLong(&ok);
    return ok;
}

} // namespace

QString MvTimeLapseMainPlayer::chooseIconFrame(const QString& aFolder) const
{
    const QStringList names =
        QDir(aFolder).entryList(m_nameFilters, QDir::Files | QDir::NoDotAndDotDot, QDir::Time | QDir::Reversed);
    if (names.size() < 3)
        return QString();
    // The first numbered name is the reference; the third name within two shots of it is shown.
    qint64 reference = 0;
    int count = 0;
    for (const QString& name : names) {
        qint64 number = 0;
        if (!shotNumber(name, number))
            continue;
        if (count == 0) {
            reference = number;
            count = 1;
            continue;
        }
        const qint64 distance = number > reference ? number - reference : reference - number;
        if (distance == 1 || distance == 2) {
            if (++count == 3)
                return name;
        }
    }
    return QString();
}

void MvTimeLapseMainPlayer::slotMediaGetImage(const QString& aName, RkImage** anImage, int aWidth,
                                              RkAppStatus& anError)
{
    if (aName.isEmpty() || !anImage || !QFileInfo(aName).isDir())
        return;
    delete *anImage;
    *anImage = nullptr;
    const QString choice = chooseIconFrame(aName);
    if (choice.isEmpty() || aWidth < 0)
        return;
    std::unique_ptr<RkImage> frame(RkImageTools::getInstance()->loadImageFile(aName + QLatin1Char('/') + choice, anError));
    if (anError.isError() || !frame || frame->getWidth() <= 0)
        return;

    const int width = aWidth == 0 ? frame->getWidth() : aWidth;
    const int offset = width <= 100 ? 2 : 4;
    const int height = int(qint64(frame->getHeight()) * width / frame->getWidth());
    const int cardWidth = width - 2 * offset;
    const int cardHeight = height - 2 * offset;
    if (cardWidth <= 0 || cardHeight <= 0)
        return;

    RkPixEngine* engine = RkPixEngine::getInstance();
    auto card = std::make_unique<RkImage>(cardWidth, cardHeight, 4, frame->getBitDepth());
    auto* result = new RkImage(width, height, 4, frame->getBitDepth());
    *anImage = result;
    result->fillColor(0, 0, 0);
    result->fillAlpha(0);
    engine->convertChannels(frame.get(), 4);
    engine->resize(frame.get(), card.get(), 0);
    frame.reset();

    QImage painted = card->getQImage(QRect());
    QPainter painter(&painted);
    painter.setPen(QColor(QStringLiteral("black")));
    painter.drawRect(1, 1, cardWidth - 2, cardHeight - 2);
    painter.end();
    card->setImage8(painted.width(), painted.height(), 4, painted.constBits(),
                    RkImage::RowStride{painted.bytesPerLine()});
    card->fillAlpha(1);

    // The paste blends by the card's alpha and leaves the ground's alpha as it was: each card's
    // area is made opaque after it, or the whole icon would stay transparent.
    for (const QPoint& at : {QPoint(2 * offset, 0), QPoint(offset, offset), QPoint(0, 2 * offset)}) {
        engine->pasteImage(card.get(), result, at.x(), at.y());
        result->setRoi(at.x(), at.y(), cardWidth, cardHeight);
        result->fillAlpha(1, true);
        result->resetRoi();
    }
    engine->convertChannels(result, 4);
}
