/*
 * Lets the user pick an image region with a loupe that follows the cursor and shows the colour
 * values under it. activate builds the loupe hidden, hover and mouse moves place and refresh it,
 * and new frames refresh it at the last position. Releasing the mouse removes the loupe and emits
 * the picked rectangle. The value box, texts and cross are child items of theLoupe, so they are
 * placed, hidden and deleted with it. A null theLoupe means that picking is off, and the event
 * handlers test it first.
 */
#include "mvgsbalancepicker.h"

#include "mvscale.h"
#include "rkgseditor.h"
#include "irkkernelimage.h"
#include "rkimage.h"
#include "rkkerneldata.h"
#include "rksignalcenter.h"

#include <QFontMetrics>
#include <QGraphicsLineItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPen>

#include <algorithm>

namespace {

// The size is in pixels and is cut to a whole number: a scale of 1.5 gives int(16.5) = 16.
QFont loupeFont(double scale)
{
    QFont font("Segoe UI");
    font.setPixelSize(int(11 * scale));
    return font;
}

// Uses rect() rather than boundingRect(), which would add the width of the pen.
int boxWidth(const QGraphicsRectItem* box)
{
    return int(box->rect().width());
}

} // namespace

MvGsBalancePicker::MvGsBalancePicker(QObject* parent, QUndoStack* undoStack)
    : RkGsManipulator(parent, undoStack)
{
}

// Deleting the loupe also deletes its child items and takes it out of the scene.
MvGsBalancePicker::~MvGsBalancePicker()
{
    delete theLoupe;
}

// Indexes 0 to 2 are the letters and 3 to 5 the values, both in R, G, B order. Other indexes give
// null, and so do valid ones while no loupe exists.
QGraphicsSimpleTextItem* MvGsBalancePicker::rowText(int index) const
{
    QGraphicsSimpleTextItem* const texts[] = {theRLetter, theGLetter, theBLetter, theRValue, theGValue, theBValue};
    return index >= 0 && index < 6 ? texts[index] : nullptr;
}

void MvGsBalancePicker::activate()
{
    const double scale = readScalingFactor();
    RkGsEditor* editor = RkGsEditor::getInstance();
    // The hot spot moves with the scale so that it stays at the same place in the cursor picture.
    editor->setCursor(QCursor(QPixmap(cursorPath(scale)), 0, int(19 * scale)));
    if (!theLoupe) {
        theLoupe = new QGraphicsPixmapItem();
        if (editor->scene())
            editor->scene()->addItem(theLoupe);
    }
    theLoupe->setZValue(101);

    const QFont font = loupeFont(scale);
    const QFontMetrics metrics(font);
    const int c = int(4 * scale);
    const QRect letter = metrics.tightBoundingRect("R");
    const QRect digits = metrics.tightBoundingRect("000");
    theTextRow = QRect(0, 0, c + digits.width() + letter.width(), std::max(letter.height(), digits.height()));
    const int rowHeight = theTextRow.height();
    theBaselineOffset = std::max(0, font.pixelSize() - rowHeight);
    // Three rows with a gap above, between and below. At scale 1 the gap is 4; with a row height
    // of 8 the side is 4 * 4 + 3 * 8 = 40.
    theLoupeSize = 4 * c + 3 * rowHeight;
    const int s = theLoupeSize;

    const int width = std::max(s, theTextRow.width() + 2 * c);
    theValueBox = new QGraphicsRectItem(0, 0, width, s, theLoupe);
    theValueBox->setPen(QPen(QColor(49, 49, 49), 1));
    theValueBox->setBrush(QColor(49, 49, 49));
    // Places the box to the left of the loupe with a gap of one pixel; placeLoupe moves it to the
    // other side when room runs out.
    theValueBox->setPos(-width - 1, 0);
    theValueBox->setZValue(101);

    // With gap 4, row height 8 and a font of 11 pixels, the offset is 3 and the rows start at 1,
    // 13 and 25. refresh repeats these formulas for the values, so change both together.
    const int rowY[3] = {c - theBaselineOffset, rowHeight + 2 * c - theBaselineOffset,
                         3 * c + 2 * rowHeight - theBaselineOffset};
    const char* letters[3] = {"R", "G", "B"};
    QGraphicsSimpleTextItem** letterItems[3] = {&theRLetter, &theGLetter, &theBLetter};
    QGraphicsSimpleTextItem** valueItems[3] = {&theRValue, &theGValue, &theBValue};
    for (int row = 0; row < 3; ++row) {
        auto* letterItem = new QGraphicsSimpleTextItem(letters[row], theValueBox);
        letterItem->setFont(font);
        letterItem->setBrush(QColor(160, 160, 160));
        letterItem->setPos(c, rowY[row]);
        letterItem->setZValue(103);
        *letterItems[row] = letterItem;
        auto* valueItem = new QGraphicsSimpleTextItem(theValueBox);
        valueItem->setFont(font);
        valueItem->setBrush(QColor("white"));
        valueItem->setZValue(103);
        *valueItems[row] = valueItem;
    }

    auto* frame = new QGraphicsRectItem(0, 0, s, s, theLoupe);
    frame->setZValue(102);
    const double arm = 5 * scale;
    const int half = s / 2;
    // Draws the cross twice: first in the default black pen, then in white, one pixel down and
    // right and one level lower, so it shows on dark and bright images.
    for (int shadow = 0; shadow < 2; ++shadow) {
        for (const QLineF& line : {QLineF(-arm, 0, arm, 0), QLineF(0, -arm, 0, arm)}) {
            auto* item = new QGraphicsLineItem(line, theLoupe);
            if (shadow)
                item->setPen(QPen(QColor("white")));
            item->setPos(half + shadow, half + shadow);
            item->setZValue(shadow ? 102 : 103);
        }
    }
    // Stays hidden until the cursor enters the image.
    theLoupe->hide();
}

// The frame signal is disconnected first, then the loupe is deleted together with its children.
// The child pointers must be cleared as well, since they would otherwise point to deleted items.
void MvGsBalancePicker::removeLoupe()
{
    disconnect(RkSignalCenter::getInstance(), &RkSignalCenter::signalFrameReadyPlayout, this,
               &MvGsBalancePicker::slotFrameReadyInKernel);
    delete theLoupe;
    theLoupe = nullptr;
    theValueBox = nullptr;
    theRValue = theRLetter = theGValue = theGLetter = theBValue = theBLetter = nullptr;
}

void MvGsBalancePicker::deactivate()
{
    if (theLoupe)
        removeLoupe();
    // Called even if the loupe is already gone, as it is after a finished pick.
    pickerDeactivated();
}

void MvGsBalancePicker::setValueText(QGraphicsSimpleTextItem* text, float value, int y)
{
    // The text is set before it is measured, since its width decides the right-aligned position.
    // Values are cut, not rounded: 0.5 * 255 gives 127.
    text->setText(QString::number(int(value * 255)));
    const int c = int(4 * readScalingFactor());
    text->setPos(boxWidth(theValueBox) - c - text->boundingRect().width(), y);
}

void MvGsBalancePicker::refresh(const QPointF& pos)
{
    // Without a current image the loupe keeps what it shows.
    iRKKernelImage* image = RkKernelData::getInstance()->getImage();
    if (!image || image->isNull())
        return;
    const int x = int(pos.x());
    const int y = int(pos.y());
    const int h = theLoupeSize / 4;
    // The fragment reaches h pixels to every side of the cursor. For a loupe of 40, h is 10 and
    // the rectangle is 21 by 21, because QRect includes both corner points.
    const iRKKernelImage::ProxyData fragment = image->getImageFragment(QRect(QPoint(x - h, y - h), QPoint(x + h, y + h)), 2.0, false);
    if (fragment.image) {
        theLoupe->setPixmap(QPixmap::fromImage(fragment.image->getQImage(fragment.rect)));
        // The fragment's image is ours to delete, and this happens on every refresh.
        delete fragment.image;
    }

    float r = 0.f, g = 0.f, b = 0.f;
    image->getDataAt(x, y, r, g, b, false, 3);
    const int c = int(4 * readScalingFactor());
    const int rowHeight = theTextRow.height();
    setValueText(theRValue, r, c - theBaselineOffset);
    // A grey image has its single value in the first row, and the other two rows are hidden.
    if (!isGrayscale()) {
        setValueText(theGValue, g, rowHeight + 2 * c - theBaselineOffset);
        setValueText(theBValue, b, 3 * c + 2 * rowHeight - theBaselineOffset);
    }
}

void MvGsBalancePicker::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    if (!theLoupe) {
        event->accept();
        return;
    }
    const bool grey = isGrayscale();
    theRLetter->setText(grey ? "L" : "R");
    for (QGraphicsSimpleTextItem* item : {theGLetter, theGValue, theBLetter, theBValue})
        item->setVisible(!grey);
    theLoupe->show();
    refresh(event->pos());

    const int s = theLoupeSize;
    // By default the loupe's lower right corner touches the cursor. The tests below shift it by
    // its own size when the box or the loupe would cross the scene's left or top edge.
    QPointF position = RkGsEditor::getInstance()->mapToScene(event->pos()) - QPointF(s, s);
    theBoxRight = false;
    theBelow = false;
    if (position.x() - boxWidth(theValueBox) - 1 <= 0) {
        position.rx() += s;
        theBoxRight = true;
    }
    if (position.y() <= 0) {
        position.ry() += s;
        theBelow = true;
    }
    theLoupe->setPos(position);
    // One loupe refresh per frame however often the cursor enters.
    connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalFrameReadyPlayout, this,
            &MvGsBalancePicker::slotFrameReadyInKernel, Qt::UniqueConnection);
    // Kept for slotFrameReadyInKernel, which has no cursor position of its own.
    theLastPos = event->pos();
    event->accept();
}

// Keeps the chosen side until the opposite edge is reached, so the loupe does not jump back and
// forth near a limit. With loupe and box both 40 wide, a cursor at scene x 60 gives 20; 20 - 41 is
// below 0, so the loupe moves to 60 and the box to its right.
void MvGsBalancePicker::placeLoupe(const QPointF& pos)
{
    RkGsEditor* editor = RkGsEditor::getInstance();
    const int s = theLoupeSize;
    const int width = boxWidth(theValueBox);
    QPointF position = editor->mapToScene(pos) - QPointF(s, s);
    if (position.x() - width - 1 <= 0 || theBoxRight) {
        position.rx() += s;
        theValueBox->setPos(s, 0);
        theBoxRight = true;
    }
    if (position.y() <= 0 || theBelow) {
        position.ry() += s;
        theBelow = true;
    }
    // The far corner is mapped back to the editor's own coordinates, because it is compared with
    // the editor's bounds and not with the scene.
    const QPointF farCorner = editor->mapFromScene(QPointF(width + s + 1 + position.x(), position.y() + s));
    const QRectF bounds = editor->boundingRect();
    if (farCorner.x() >= bounds.width() && theBoxRight) {
        position.rx() -= s;
        theValueBox->setPos(-width - 1, 0);
        theBoxRight = false;
    }
    if (farCorner.y() >= bounds.height() && theBelow) {
        position.ry() -= s;
        theBelow = false;
    }
    theLoupe->setPos(position);
    refresh(pos);
    theLastPos = pos;
}

void MvGsBalancePicker::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    if (theLoupe)
        placeLoupe(event->pos());
    event->accept();
}

// Qt sends mouse moves instead of hover moves while a button is held, so the loupe has to be moved
// from here too.
void MvGsBalancePicker::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (theLoupe)
        placeLoupe(event->pos());
    event->accept();
}

void MvGsBalancePicker::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    // The loupe is only hidden; the frame connection stays until removeLoupe.
    if (theLoupe)
        theLoupe->hide();
    event->accept();
}

void MvGsBalancePicker::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // An ignored press would be passed on, and the matching release that finishes the pick would
    // not arrive here.
    event->accept();
}

void MvGsBalancePicker::slotFrameReadyInKernel(qint64)
{
    if (theLoupe)
        refresh(theLastPos);
}

void MvGsBalancePicker::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
    if (!theLoupe)
        return;
    const int h = theLoupeSize / 4;
    // The loupe goes before the signal is sent, so a receiver that deactivates this picker finds
    // nothing left to remove, and a second release is ignored.
    removeLoupe();
    const int x = int(event->pos().x());
    const int y = int(event->pos().y());
    // The rectangle is built like the magnified fragment: with h = 10, a release at (100, 50)
    // reports the corners (90, 40) and (110, 60). It is not clipped to the image here.
    emit signalWBFinished(QRect(QPoint(x - h, y - h), QPoint(x + h, y + h)));
}
