#pragma once

#include <QWidget>

class QFrame;
class QGridLayout;
class QLabel;

// The form of the add card.
struct MvGuiAddUi
{
    QGridLayout* gridLayout = nullptr;
    QLabel* label = nullptr;
    QFrame* frame = nullptr;
    QGridLayout* gridLayout_2 = nullptr;
    QLabel* theTextTopLB = nullptr;
    QLabel* theTextBottomLB = nullptr;

    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);
};

// The card at the end of the filter-set strip; a press on it adds a card.
class MvGuiAdd : public QWidget
{
    Q_OBJECT
public:
    explicit MvGuiAdd(QWidget* parent);
    const MvGuiAddUi& ui() const { return theUi; }

private:
    MvGuiAddUi theUi;
};
