#pragma once

#include <QColor>
#include <QFrame>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPoint>
#include <QString>

class QAbstractButton;
class QEventLoop;

// The popup of the colour picker: one entry per colour, and "Custom" (when allowed) that asks
// QColorDialog. It closes on a choice or when the user clicks elsewhere.
class ColorPickerPopup : public QFrame
{
    Q_OBJECT

public:
    ColorPickerPopup(const QList<QPair<QColor, QString>>& colours, bool allowCustom, QWidget* parent = nullptr);

    // The colour chosen; invalid while none was.
    QColor chosen() const { return m_chosen; }
    QList<QAbstractButton*> entries() const { return m_entries; }

signals:
    void closed();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void choose(const QColor& colour);
    void chooseCustom();

    QList<QAbstractButton*> m_entries;
    QColor m_chosen;
    bool m_askingCustom = false;
};

// The picker's query: the texts of its colours belong to this class's translation context.
class QtColorPicker : public QObject
{
    Q_OBJECT

public:
    // Opens the popup with its top-left corner at the global position and waits for it to close.
    // Returns the chosen colour, or an invalid one when the popup closed without a choice.
    static QColor getColor(const QPoint& globalPos, bool allowCustomColors = true);

    // Qt's global colours, in the order the popup lists them, with their translated names.
    static QList<QPair<QColor, QString>> standardColors();
};
