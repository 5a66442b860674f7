#pragma once

#include "nucleon_export.h"

#include <QFont>
#include <QGraphicsItem>
#include <QLineF>
#include <QRectF>
#include <QString>

class MvGsObject;

// The text label of an MvGsObject: a dashed frame around the text with a connector line to the
// object's label anchor. Its text rectangle has its bottom-left corner at the label's position.
class NUCLEON_EXPORT MvGsFloatingLabel : public QGraphicsItem
{
public:
    static constexpr int kType = 65537;
    // Space between the text and its frame above and below; twice that left and right.
    static constexpr float kMargin = 3.0f;
    // The width of the dashed frame's line.
    static constexpr int kFramePenWidth = 1;

    explicit MvGsFloatingLabel(MvGsObject* owner);

    int type() const override { return kType; }
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    const QString& getText() const { return m_text; }
    void setText(const QString& text);
    const QFont& getFont() const { return m_font; }
    void setFont(const QFont& font);
    const QRectF& getTextRect() const { return m_textRect; }
    const QLineF& getConnector() const { return m_connector; }
    // The position asked for, before the label was moved into the view.
    const QPointF& getStoredPos() const { return m_storedPos; }
    void setStoredPos(const QPointF& pos) { m_storedPos = pos; }

    // The text rectangle from the font and the margins, then the connector.
    void updateTextGeometry();
    // The line from the text rectangle to the owner's label anchor; none when the anchor lies inside.
    void updateConnector();
    // The line from the text rectangle to a point in the label's coordinates; none inside it.
    QLineF connectorTo(const QPointF& anchor) const;
    // The frame, the connector given and the text, in the label's coordinates.
    void paintText(QPainter* painter, const QLineF& connector) const;

private:
    MvGsObject* m_owner;
    QString m_text;
    QFont m_font;
    QLineF m_connector;
    QRectF m_textRect;
    QPointF m_storedPos;
};
