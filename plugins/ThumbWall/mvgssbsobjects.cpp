/*
 * Two overlay items mark the two images of a side-by-side picture and turn clicks on them into
 * calls on the manipulator. Both take the image areas from the kernel image and multiply them by
 * their own m_scale, so each needs adjustScale when the zoom changes. A click does not touch
 * m_mainSelected here: it goes to the manipulator's setMainSelected, while the items'
 * setMainSelected stores the choice and repaints. The title's labels are empty until setTexts has
 * run, so no press selects anything before that.
 */
#include "mvgssbsobjects.h"

#include "mvgsmanipgallerydrag.h"

#include <irkkernelimage.h>
#include <rkgsmanipulator.h>
#include <rkkerneldata.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace {

const QColor kGrey(49, 49, 49);
const QColor kBlue(65, 167, 243);
const QColor kPale(160, 160, 160);

QRectF scaled(const QRect& area, double scale)
{
    return QRectF(area.x() * scale, area.y() * scale, area.width() * scale, area.height() * scale);
}

} // namespace

// Without a loaded image both area functions return a null rectangle; paint() then stops at the
// empty buddy area.
QRect comparisonImageArea()
{
    const iRKKernelImage* image = RkKernelData::getInstance()->getImage();
    return image ? image->getImageArea() : QRect();
}

QRect comparisonBuddyArea()
{
    const iRKKernelImage* image = RkKernelData::getInstance()->getImage();
    return image ? image->getBuddyArea() : QRect();
}

MvGsSbSBorder::MvGsSbSBorder(MvGsManipGalleryDrag* manipulator, QGraphicsItem* parent)
    : RkGsObject(manipulator, parent, QStringLiteral("SideBySideBorder"))
    , m_manipulator(manipulator)
{
    setObjectName(QStringLiteral("SideBySideBorder"));
    setZValue(3000);
    // The item is painted in view pixels whatever the zoom, so areas given in image pixels must be
    // multiplied by m_scale by hand.
    setFlag(QGraphicsItem::ItemIgnoresTransformations);
}

QRectF MvGsSbSBorder::boundingRect() const
{
    // At scale 0.5, areas that unite to 4000 by 1500 pixels give 2000 by 750, widened by 2.0 / 0.5
    // = 4 on each side to leave room for the pen.
    const QRect all = comparisonImageArea().united(comparisonBuddyArea());
    const double margin = 2.0 / m_scale;
    return QRectF(0, 0, all.width() * m_scale, all.height() * m_scale).adjusted(-margin, -margin, margin, margin);
}

void MvGsSbSBorder::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QRect buddy = comparisonBuddyArea();
    if (buddy.isEmpty())
        return;
    const QRectF main = scaled(comparisonImageArea(), m_scale);
    const QRectF compared = scaled(buddy, m_scale);
    painter->setBrush(Qt::NoBrush);
    // Grey goes first, so the blue frame of the selected image stays on top along the edge where
    // the two meet.
    painter->setPen(QPen(kGrey, 2));
    painter->drawRect(m_mainSelected ? compared : main);
    painter->setPen(QPen(kBlue, 2));
    painter->drawRect(m_mainSelected ? main : compared);
}

void MvGsSbSBorder::adjustScale(double scale)
{
    // Has to come before m_scale changes: boundingRect() depends on it, and the scene must learn
    // of the old rectangle first.
    prepareGeometryChange();
    m_scale = scale;
    update();
}

void MvGsSbSBorder::setMainSelected(bool selected)
{
    m_mainSelected = selected;
    update();
}

void MvGsSbSBorder::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (scaled(comparisonBuddyArea(), m_scale).contains(event->pos()))
        m_manipulator->setMainSelected(false);
    else if (scaled(comparisonImageArea(), m_scale).contains(event->pos()))
        m_manipulator->setMainSelected(true);
    event->ignore();
}

MvGsSbSTitle::MvGsSbSTitle(MvGsManipGalleryDrag* manipulator, QGraphicsItem* parent)
    : RkGsObject(manipulator, parent, QStringLiteral("SideBySideTitler"))
    , m_font(QApplication::font())
    , m_selectedClose(QStringLiteral(":/morvaleresources/selected_close_normal.png"))
    , m_selectedCloseHover(QStringLiteral(":/morvaleresources/selected_close_hover.png"))
    , m_comparisonClose(QStringLiteral(":/morvaleresources/comparison_close_normal.png"))
    , m_comparisonCloseHover(QStringLiteral(":/morvaleresources/comparison_close_hover.png"))
    , m_manipulator(manipulator)
{
    setObjectName(QStringLiteral("SideBySideTitler"));
    m_font.setPixelSize(13);
    setZValue(3000);
    setFlag(QGraphicsItem::ItemIgnoresTransformations);
    setAcceptHoverEvents(true);
}

QRectF MvGsSbSTitle::boundingRect() const
{
    const QRect all = comparisonImageArea().united(comparisonBuddyArea());
    const double margin = 2.0 / m_scale;
    return QRectF(0, 0, all.width() * m_scale, 0)
        .adjusted(-margin, -m_mainLabel.height() / m_scale, margin, margin);
}

bool MvGsSbSTitle::isPointOnObject(const QPointF& point, int&, int) const
{
    return m_mainLabel.contains(point) || m_comparedLabel.contains(point);
}

QString MvGsSbSTitle::elided(const QString& name, double room, QRectF& label) const
{
    const QFontMetricsF metrics(m_font);
    QString text = name;
    label = metrics.boundingRect(text);
    // Round k keeps the first length - k - 1 characters of the full name and adds three dots. A
    // name of 10 characters is tried as 9 + 3, then 8 + 3, down to 1 + 3 = 4, where the loop ends
    // even if the room is still too small.
    for (int k = 0; label.width() > room && text.length() > 4; ++k) {
        text = name.left(name.length() - k - 1) + QStringLiteral("...");
        label = metrics.boundingRect(text);
    }
    return text;
}

void MvGsSbSTitle::setTexts(const QString& mainName, const QString& comparedName)
{
    prepareGeometryChange();
    m_mainName = mainName;
    m_comparedName = comparedName;
    m_comparedText = elided(comparedName, comparisonBuddyArea().width() * m_scale - 8, m_comparedLabel);
    m_mainText = elided(mainName, comparisonImageArea().width() * m_scale - 8, m_mainLabel);
    // Both labels share the greater height to line up. With h = 16 a text w wide gets a label of w
    // + 22 by 20.
    const double h = qMax(m_comparedLabel.height(), m_mainLabel.height());
    for (QRectF* label : {&m_comparedLabel, &m_mainLabel}) {
        label->setHeight(h);
        // Room for the close icon at the left.
        *label = label->adjusted(-(4 + h), -2, 2, 2);
    }
    placeLabels();
    update();
}

void MvGsSbSTitle::placeLabels()
{
    prepareGeometryChange();
    const QRect image = comparisonImageArea();
    // A current image that starts right of 0 has its buddy at the left, so the compared label goes
    // to 0 and the main one to the buddy's scaled width. The picture's top is y = 0: a label 20
    // high runs from -22 to -2, just above it.
    if (image.x() > 0.01) {
        const double hc = m_comparedLabel.height();
        m_comparedLabel.moveTopLeft(QPointF(0, -hc - 2));
        m_mainLabel.moveTopLeft(QPointF(comparisonBuddyArea().width() * m_scale, -hc - 2));
    } else {
        const double hm = m_mainLabel.height();
        m_mainLabel.moveTopLeft(QPointF(0, -hm - 2));
        m_comparedLabel.moveTopLeft(QPointF(image.width() * m_scale, -hm - 2));
    }
}

void MvGsSbSTitle::adjustScale(double scale)
{
    m_scale = scale;
    placeLabels();
    update();
}

void MvGsSbSTitle::setMainSelected(bool selected)
{
    m_mainSelected = selected;
    update();
}

QRectF MvGsSbSTitle::iconRect(const QRectF& label, const QPixmap& icon) const
{
    return QRectF(label.left() + 2, label.top() + (label.height() - icon.height()) / 2, icon.width(), icon.height());
}

void MvGsSbSTitle::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (comparisonBuddyArea().isEmpty())
        return;
    // Colours and icons follow the selection, not the role of the image. The selected label is
    // drawn second, so it covers the other where they overlap.
    const QRectF& selected = m_mainSelected ? m_mainLabel : m_comparedLabel;
    const QRectF& other = m_mainSelected ? m_comparedLabel : m_mainLabel;
    const bool selectedHover = m_mainSelected ? m_mainHover : m_comparedHover;
    const bool otherHover = m_mainSelected ? m_comparedHover : m_mainHover;
    painter->setBrush(kGrey);
    painter->setPen(QPen(kGrey, 2));
    painter->drawRect(other);
    const QPixmap& otherIcon = otherHover ? m_comparisonCloseHover : m_comparisonClose;
    painter->drawPixmap(iconRect(other, otherIcon).topLeft(), otherIcon);
    painter->setBrush(kBlue);
    painter->setPen(QPen(kBlue, 2));
    painter->drawRect(selected);
    const QPixmap& selectedIcon = selectedHover ? m_selectedCloseHover : m_selectedClose;
    painter->drawPixmap(iconRect(selected, selectedIcon).topLeft(), selectedIcon);
    painter->setFont(m_font);
    painter->setBrush(Qt::NoBrush);
    // A label is 4 + h high, the same amount by which setTexts widened it at the left, so its
    // height is also the offset of the text behind the icon.
    const auto textRect = [](const QRectF& label) { return label.adjusted(label.height(), 2, -2, 0); };
    painter->setPen(kGrey);
    painter->drawText(textRect(selected), m_mainSelected ? m_mainText : m_comparedText);
    painter->setPen(kPale);
    painter->drawText(textRect(other), m_mainSelected ? m_comparedText : m_mainText);
}

void MvGsSbSTitle::hoverEnterEvent(QGraphicsSceneHoverEvent*)
{
    RkGsManipulator::showLocalMagnifier(false);
}

void MvGsSbSTitle::hoverLeaveEvent(QGraphicsSceneHoverEvent*)
{
    if (m_comparedHover || m_mainHover) {
        // No move event follows once the pointer has left, so the highlight has to be cleared
        // here.
        m_comparedHover = m_mainHover = false;
        update();
    }
    RkGsManipulator::showLocalMagnifier(true);
}

void MvGsSbSTitle::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    const bool compared = iconRect(m_comparedLabel, m_comparisonClose).contains(event->pos());
    const bool main = !compared && iconRect(m_mainLabel, m_selectedClose).contains(event->pos());
    if (compared != m_comparedHover || main != m_mainHover) {
        m_comparedHover = compared;
        m_mainHover = main;
        update();
    }
}

void MvGsSbSTitle::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (m_comparedLabel.contains(event->pos()))
        m_manipulator->setMainSelected(false);
    else if (m_mainLabel.contains(event->pos()))
        m_manipulator->setMainSelected(true);
    else {
        event->ignore();
        return;
    }
    // An accepted press makes this item the mouse grabber; otherwise the release that works the
    // close icons would not arrive here.
    event->accept();
}

void MvGsSbSTitle::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    event->ignore();
    // The icons act on release: the press has already selected the label, and moving off the icons
    // before letting go leaves it at that.
    if (iconRect(m_comparedLabel, m_comparisonClose).contains(event->pos()))
        m_manipulator->endComparison();
    else if (iconRect(m_mainLabel, m_selectedClose).contains(event->pos()))
        m_manipulator->openComparedImage();
}
