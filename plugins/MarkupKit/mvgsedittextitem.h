#pragma once

#include <QGraphicsTextItem>

// The in-place text editor. It reports focus loss and Escape; its owner closes it.
class MvGsEditTextItem : public QGraphicsTextItem
{
    Q_OBJECT
public:
    enum { Type = QGraphicsItem::UserType + 3 };

    MvGsEditTextItem(const QString& text, QGraphicsItem* parent);

    int type() const override { return Type; }
    void startEditing();

signals:
    void signalLostFocus();
    void signalAbortEdit();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
};
