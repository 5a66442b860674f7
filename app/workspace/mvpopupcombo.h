#pragma once

#include <QComboBox>

// The combo boxes sit at the bottom of the main window, so their lists open above them.
class MvPopUpCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit MvPopUpCombo(QWidget* parent = nullptr);

    void showPopup() override;

    // Moves the open popup of the box above it when it opened below the box's top.
    static void placePopupAbove(QComboBox* box);
};
