/*
 * Handles the label and the two buttons that float around a scene object: their visibility, hit
 * tests, mouse handling and painting. Mouse positions arrive in the parent's coordinates and are
 * mapped into the object's before the buttons are tested. A press records what was hit, moves drag
 * the label, and the release removes the object or restores the buttons. The label has a stored
 * position, which is what was asked for, and an actual one derived from it to fit the parent item,
 * so a label pushed aside can return when there is room again.
 */
#include "mvgsobject.h"

#include "mvgsfloatinglabel.h"
#include "rkgseditor.h"
#include "rkgsmanipulator.h"

#include <QGraphicsPixmapItem>
#include <QGuiApplication>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace {

QPixmap buttonPixmap(const char* name)
{
    return QPixmap(QStringLiteral(":/morvaleresources/%1.png").arg(QLatin1String(name)))
        .scaled(MvGsObject::kButtonSize, MvGsObject::kButtonSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QGraphicsPixmapItem* makeButton(QGraphicsItem* owner, const QPixmap& pixmap)
{
    auto* button = new QGraphicsPixmapItem(pixmap, owner);
    button->setPos(0, 0);
    button->setVisible(false);
    button->setFlag(QGraphicsItem::ItemIgnoresParentOpacity);
    button->setFlag(QGraphicsItem::ItemIgnoresTransformations);
    return button;
}

} // namespace

MvGsObject::MvGsObject(RkGsManipulator* manipulator, QGraphicsItem* parent, const QString& name)
    : RkGsObject(manipulator, parent, name),
      m_trashButton(makeButton(this, buttonPixmap("trash-normal"))),
      m_activeNotPressed(buttonPixmap("active-off")),
      m_activePressedPixmap(buttonPixmap("active-on")),
      m_activeButton(makeButton(this, m_activeNotPressed))
{
    setZValue(2000);
}

MvGsObject::~MvGsObject() = default;

void MvGsObject::setCurrent(bool current)
{
    if (current == m_current)
        return;
    m_current = current;
    // Gaining the current state also selects the object, but losing it leaves the selection as it
    // is.
    if (current)
        setSelected(true);
    if (!m_alwaysHidden && m_trashAllowed)
        m_trashButton->setVisible(current);
    update();
}

void MvGsObject::setAlwaysHidden(bool hidden)
{
    if (hidden == m_alwaysHidden)
        return;
    m_alwaysHidden = hidden;
    if (m_label)
        m_label->hide();
    m_trashButton->hide();
    m_activeButton->hide();
    update();
}

void MvGsObject::adjustScale(double scale)
{
    // Without scale adjustment only the outline follows the pen scale; the label and its connector
    // are left alone.
    if (!m_scaleAdjustAllowed) {
        setOutlineWidth(m_penWidth * penScale());
        return;
    }
    RkGsObject::adjustScale(scale);
    if (m_label) {
        // The label's extent in parent units shrinks as the scale grows, so its place is worked
        // out again. The connector starts from that place and comes second.
        ensureLabelVisible();
        m_label->updateConnector();
    }
}

void MvGsObject::paintWithChildren(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    if (m_alwaysHidden)
        return;
    painter->save();
    paint(painter, option, widget);
    if (m_label) {
        painter->translate(m_label->pos());
        // Keeps only the translation, so the label is drawn unscaled at its mapped position. This
        // is the same condition under which setLabelVisible() sets ItemIgnoresTransformations, so
        // both ways of painting agree.
        if (m_scaleAdjustAllowed) {
            const QTransform world = painter->worldTransform();
            painter->setWorldTransform(QTransform::fromTranslate(world.dx(), world.dy()));
        }
        m_label->paint(painter, option, widget);
    }
    painter->restore();
}

void MvGsObject::paintOnPicture(QPainter* painter, const QRectF& picture)
{
    if (m_alwaysHidden)
        return;
    QStyleOptionGraphicsItem option;
    painter->save();
    paint(painter, &option, nullptr);
    if (m_label) {
        // The label in the picture's own pixels, wherever the painter's transform takes the object.
        const QTransform world = painter->worldTransform();
        QPointF origin = world.map(m_label->pos());
        // The frame's line is centred on the rectangle's edge, so half of its width lies outside.
        // Shrinking the picture by that half keeps the whole line visible.
        const double stroke = MvGsFloatingLabel::kFramePenWidth * 0.5;
        origin += shiftInside(m_label->getTextRect().translated(origin),
                              picture.adjusted(stroke, stroke, -stroke, -stroke));
        painter->setWorldTransform(QTransform::fromTranslate(origin.x(), origin.y()));
        // Subtracting the origin after it was shifted keeps the line's end on the anchor, however
        // far the label was moved.
        m_label->paintText(painter, m_label->connectorTo(world.map(m_labelAnchor) - origin));
    }
    painter->restore();
}

QPointF MvGsObject::shiftInside(const QRectF& rect, const QRectF& bounds)
{
    // Against bounds 0 to 100, a range of 90 to 120 moves by -20 and one of -5 to 25 by 5. A range
    // of 10 to 160 does not fit and moves by -10, so that its start is what stays visible.
    const auto axis = [](double low, double high, double lowBound, double highBound) {
        if (low < lowBound || high - low > highBound - lowBound)
            return lowBound - low;
        return high > highBound ? highBound - high : 0.0;
    };
    return QPointF(axis(rect.left(), rect.right(), bounds.left(), bounds.right()),
                   axis(rect.top(), rect.bottom(), bounds.top(), bounds.bottom()));
}

void MvGsObject::moveObjectBy(const QPointF&)
{
    // Moves nothing itself: it takes the current object's buttons away during a move, and the
    // mouse release brings back those that are allowed.
    if (!m_current)
        return;
    m_trashButton->hide();
    m_activeButton->hide();
}

void MvGsObject::updateLabel()
{
    if (!m_label)
        return;
    m_label->setText(m_name + QStringLiteral(": ") + m_displayValue);
    // The new text changes the rectangle's size, so the place that fitted the old text may not fit
    // now.
    keepLabelInside();
}

bool MvGsObject::isPointOnObject(const QPointF& point, int&, int) const
{
    if (isPointOnLabel(point))
        return true;
    return m_trashButton->isVisible() && buttonRect(m_trashButton).contains(mapFromParent(point));
}

void MvGsObject::manipMousePressEvent(QMouseEvent* event)
{
    if (m_alwaysHidden || m_locked) {
        event->ignore();
        return;
    }
    m_trashPressed = false;
    m_labelPressed = false;
    // The button rectangles are in the object's coordinates, while isPointOnLabel() maps the point
    // itself and is given the event's own position. The trash button is tested first, then the
    // active button, then the label, and the first hit takes the press.
    const QPointF point = mapFromParent(event->localPos());
    if (buttonRect(m_trashButton).contains(point)) {
        m_trashPressed = true;
        event->accept();
    } else if (m_useActiveButton && buttonRect(m_activeButton).contains(point)) {
        // Read before makeAllActiveGray(), which can clear this object's flag as well. Otherwise a
        // second press on a lit button would light it again instead of releasing it.
        const bool wasPressed = m_activePressed;
        makeAllActiveGray();
        setActivePressed(!wasPressed);
        event->accept();
    } else if (isPointOnLabel(event->localPos())) {
        m_labelPressed = true;
        m_lastLabelDragPos = point;
        event->accept();
    } else {
        event->ignore();
    }
}

void MvGsObject::manipMouseMoveEvent(QMouseEvent* event)
{
    if (m_alwaysHidden || m_locked) {
        event->ignore();
        return;
    }
    const QPointF point = mapFromParent(event->localPos());
    if (m_labelPressed && m_label) {
        // The drag adds up in the stored position, which is not limited to the picture. A label
        // dragged 50 units past the edge stays at the edge until the pointer has come back those
        // 50 units.
        m_label->setStoredPos(m_label->getStoredPos() + point - m_lastLabelDragPos);
        m_lastLabelDragPos = point;
        placeLabel();
        event->accept();
        return;
    }
    if (m_current && !buttonRect(m_trashButton).contains(point))
        m_trashButton->hide();
    const bool onActive = m_useActiveButton && buttonRect(m_activeButton).contains(point);
    if (!onActive)
        m_activeButton->hide();
    event->setAccepted(onActive);
}

void MvGsObject::manipMouseReleaseEvent(QMouseEvent* event)
{
    if (m_alwaysHidden || m_locked) {
        event->ignore();
        return;
    }
    m_labelPressed = false;
    // Removal needs both the press and the release on the trash button. Letting go elsewhere
    // cancels it and shows the button again if the object is current and the button allowed.
    if (m_trashPressed && buttonRect(m_trashButton).contains(mapFromParent(event->localPos()))) {
        m_trashPressed = false;
        event->accept();
        m_manipulator->removeGsObject(this);
    } else {
        event->ignore();
        if (m_current && m_trashAllowed)
            m_trashButton->show();
        m_trashPressed = false;
    }
    m_activeButton->setVisible(m_useActiveButton && m_activeVisibleAllowed);
}

void MvGsObject::manipMouseDoubleClickEvent(QMouseEvent* event)
{
    if (m_alwaysHidden || m_locked) {
        event->ignore();
        return;
    }
    event->setAccepted(isPointOnActiveButton(event->localPos()));
}

void MvGsObject::manipHoverEnterEvent(QHoverEvent* event)
{
    if (m_alwaysHidden || m_locked) {
        event->ignore();
        return;
    }
    // The division by the scale keeps the width constant on the screen: a pen of 1 at scale 2
    // becomes 1.5 units, which is 3 pixels, while hovered, and 0.5 units, or 1 pixel, after
    // leaving.
    setOutlineWidth((m_penWidth + 2) / m_adjustedScale * sizeFactor());
    event->accept();
    update();
}

void MvGsObject::manipHoverLeaveEvent(QHoverEvent* event)
{
    if (m_alwaysHidden || m_locked) {
        event->ignore();
        return;
    }
    setOutlineWidth(m_penWidth / m_adjustedScale * sizeFactor());
    event->accept();
    update();
}

void MvGsObject::ensureLabelVisible()
{
    if (m_label && parentItem())
        m_label->setPos(getEnsuredLabelVisiblePos());
}

void MvGsObject::keepLabelInside()
{
    if (!m_label || !parentItem())
        return;
    ensureLabelVisible();
    m_label->updateConnector();
}

bool MvGsObject::isPointOnActiveButton(const QPointF& point) const
{
    if (!m_useActiveButton || !m_activeButton->isVisible())
        return false;
    // Only the size of the mapped rectangle is used. The corner is then set in the parent's
    // coordinates, unlike in buttonRect(), because `point` is not mapped here.
    QRectF rect = mapRectFromScene(m_activeButton->boundingRect());
    rect.moveTopLeft(pos() + m_activeButton->pos());
    return rect.contains(point);
}

void MvGsObject::allowTrashVisible(bool allow)
{
    if (m_alwaysHidden || allow == m_trashAllowed)
        return;
    m_trashAllowed = allow;
    const bool visible = m_trashButton->isVisible();
    // An object on the move does not get its button back here. The permission is already stored,
    // and the mouse release shows the button from it.
    if ((!visible || allow) && m_current && !isMoving())
        m_trashButton->setVisible(allow);
    else if (visible && !allow)
        m_trashButton->hide();
}

void MvGsObject::allowActiveVisible(bool allow)
{
    // Stores the combined result, not the bare request. If the active button is not in use at this
    // moment the permission stays off, so setUseActiveButton(true) has to come before this call.
    m_activeVisibleAllowed = allow && !m_alwaysHidden && m_useActiveButton;
    m_activeButton->setVisible(m_activeVisibleAllowed);
    // Sets the state it already has, to bring the picture in line with it through
    // updateActiveButton().
    setActivePressed(m_activePressed);
}

void MvGsObject::allowActiveVisible(bool allow, QPixmap& notPressed, QPixmap& pressed)
{
    if (!m_useActiveButton) {
        m_activeVisibleAllowed = false;
        return;
    }
    m_activeNotPressed = notPressed;
    m_activePressedPixmap = pressed;
    allowActiveVisible(allow);
}

void MvGsObject::setActivePressed(bool pressed)
{
    if (m_useActiveButton)
        m_activePressed = pressed;
    // Runs even when the button is not in use; the pressed state is then kept and the button is
    // hidden.
    updateActiveButton();
}

void MvGsObject::updateActiveButton()
{
    if (m_useActiveButton && m_activeVisibleAllowed)
        m_activeButton->setPixmap(m_activePressed ? m_activePressedPixmap : m_activeNotPressed);
    m_activeButton->setVisible(m_useActiveButton && m_activeVisibleAllowed);
}

void MvGsObject::setActivePos(const QPointF& pos)
{
    if (m_useActiveButton)
        m_activeButton->setPos(pos);
}

QPointF MvGsObject::getActivePos() const
{
    return m_activeButton->pos();
}

void MvGsObject::setTrashPos(const QPointF& pos)
{
    m_trashButton->setPos(pos);
}

QPointF MvGsObject::getTrashPos() const
{
    return m_trashButton->pos();
}

void MvGsObject::makeAllActiveGray()
{
    for (RkGsObject* object : RkGsEditor::getInstance()->getAllChildGsObjects()) {
        auto* other = qobject_cast<MvGsObject*>(object);
        if (!other)
            continue;
        // An object that does not use its active button keeps its stored state, but its button is
        // still refreshed.
        if (other->m_useActiveButton)
            other->m_activePressed = false;
        other->updateActiveButton();
    }
}

bool MvGsObject::isPointOnLabel(const QPointF& point) const
{
    return m_label && m_label->isVisible() && labelRect().contains(mapFromParent(point));
}

void MvGsObject::setLabelVisible(bool visible)
{
    // Hiding a label that was never made does not create one.
    if (!m_label && !visible)
        return;
    if (!m_label) {
        // The label is a child item, so it is deleted together with this object.
        m_label = new MvGsFloatingLabel(this);
        if (m_scaleAdjustAllowed)
            m_label->setFlag(QGraphicsItem::ItemIgnoresTransformations);
        // Set before updateLabel(), which already places the label from its stored position.
        m_label->setStoredPos(QPointF(10, 10));
        updateLabel();
        placeLabel();
    }
    if (!m_alwaysHidden)
        m_label->setVisible(visible);
}

void MvGsObject::setLabelPos(const QPointF& pos)
{
    if (!m_label)
        return;
    m_label->setStoredPos(pos);
    placeLabel();
}

QPointF MvGsObject::getLabelPos() const
{
    return m_label ? m_label->pos() : QPointF();
}

void MvGsObject::setLabelAnchor(const QPointF& anchor)
{
    m_labelAnchor = anchor;
    if (m_label)
        m_label->updateConnector();
}

void MvGsObject::setLabelFont(const QFont& font)
{
    if (m_label)
        m_label->setFont(font);
}

QFont MvGsObject::getLabelFont() const
{
    return m_label ? m_label->getFont() : QGuiApplication::font();
}

// The label is the size set, in the pixels of the picture it is drawn on, at every mode, zoom and
// pen scale.
void MvGsObject::setLabelFontPixSize(int size)
{
    if (!m_label)
        return;
    QFont font = m_label->getFont();
    font.setPixelSize(size);
    // setFont() rebuilds the text rectangle that keepLabelInside() measures, so it has to come
    // first.
    m_label->setFont(font);
    keepLabelInside();
}

int MvGsObject::getLabelFontPixSize() const
{
    // A QFont holds either a pixel or a point size: after setLabelFontSize() this is -1, while 0
    // means that there is no label.
    return m_label ? m_label->getFont().pixelSize() : 0;
}

void MvGsObject::setLabelFontSize(float size)
{
    if (!m_label)
        return;
    QFont font = m_label->getFont();
    font.setPointSizeF(size);
    m_label->setFont(font);
    keepLabelInside();
}

float MvGsObject::getLabelFontSize() const
{
    // It is -1 while the font's size is set in pixels, and 0 without a label.
    return m_label ? float(m_label->getFont().pointSizeF()) : 0.0f;
}

void MvGsObject::placeLabel()
{
    // Needs an existing label; the callers check for it or have just created it. The connector is
    // computed last because it starts from the final position.
    m_label->setPos(m_label->getStoredPos());
    m_label->setPos(getEnsuredLabelVisiblePos());
    m_label->updateConnector();
}

QPointF MvGsObject::getEnsuredLabelVisiblePos() const
{
    if (!m_label || !parentItem())
        return QPointF();
    const QRectF& text = m_label->getTextRect();
    // The text rectangle is in pixels and the parent in image units: 80 by 20 pixels at scale 2
    // cover 40 by 10 units.
    const double width = text.width() / m_adjustedScale;
    const double height = text.height() / m_adjustedScale;
    // The position marks the label's bottom-left corner, so in the parent's coordinates the
    // rectangle extends upwards from it.
    const QPointF corner = m_label->getStoredPos() + pos();
    const QRectF rect(corner.x(), corner.y() - height, width, height);
    const QRectF parent = parentItem()->boundingRect();
    if (parent.contains(rect))
        return m_label->getStoredPos();

    // Each axis is corrected on its own. In a parent from 0 to 100, a label 40 wide at x = 80
    // would end at 120 and moves to 60. At the top edge y becomes top plus height, since the
    // corner is the lower one. An axis on which the label is too large keeps its stored value.
    QPointF moved = corner;
    if (rect.left() < parent.left() && width < parent.right())
        moved.setX(parent.left());
    else if (rect.right() > parent.right() && parent.right() - width >= 0)
        moved.setX(parent.right() - width);
    if (rect.top() < parent.top() && height < parent.bottom())
        moved.setY(parent.top() + height);
    else if (rect.bottom() > parent.bottom() && parent.bottom() - height >= 0)
        moved.setY(parent.bottom());
    return moved - pos();
}

double MvGsObject::sizeFactor() const
{
    return m_scaleAdjustAllowed ? 1.0 : penScale();
}

QRectF MvGsObject::buttonRect(const QGraphicsPixmapItem* button) const
{
    // Buttons ignore the zoom, so their extent in the object's units depends on it: 20 pixels at a
    // scale of 2 are 10 units. Only this size is taken from the mapping; the corner comes from the
    // button's position.
    QRectF rect = mapRectFromScene(button->boundingRect());
    rect.moveTopLeft(button->pos());
    return rect;
}

QRectF MvGsObject::labelRect() const
{
    QRectF rect = mapRectFromScene(m_label->getTextRect());
    // Anchored at the bottom-left like the label's own text rectangle, so the hit area covers what
    // is painted.
    rect.moveBottomLeft(m_label->pos());
    return rect;
}
