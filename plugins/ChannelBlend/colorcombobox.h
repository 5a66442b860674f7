#pragma once

#include <QComboBox>

// The filter list of a card: paints only its frame and arrow, opens its list to the left.
class ColorComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit ColorComboBox(QWidget* parent);
    void setPopupUp(bool up) { thePopupUp = up; }
    bool popupUp() const { return thePopupUp; }

    void showPopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool thePopupUp = false;
};
