#pragma once

#include "prefelementsofstylepageui.h"

#include <QWidget>

class QLineEdit;

// Font, border and grid colour of drawn elements; each choice is written at once.
class PrefElementsOfStylePage : public QWidget, public Ui_PrefElementsOfStylePageUi
{
    Q_OBJECT

public:
    explicit PrefElementsOfStylePage(QWidget* parent);

    QLineEdit* borderColorEdit() const { return m_borderColorEdit; }
    QLineEdit* gridColorEdit() const { return m_gridColorEdit; }

public slots:
    void onFontComboBoxChanged(const QFont& font);
    void onStyleComboBoxChanged(int index);
    void onBorderWidthComboBoxChanged(int index);
    void onBorderColorComboBoxChanged(int index);
    void onGridColorComboBoxChanged(int index);
    void slotRefreshGui();

private:
    void fillStyles(const QFont& font);
    // Shows the picked entry's colour in the field and returns its "#rrggbb" name.
    static QString pickColor(QComboBox* combo, QLineEdit* field, int index);

    QLineEdit* m_borderColorEdit;
    QLineEdit* m_gridColorEdit;
};
