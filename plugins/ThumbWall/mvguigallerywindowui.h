#pragma once

class QFrame;
class QGridLayout;
class QHBoxLayout;
class QToolButton;
class QVBoxLayout;
class QWidget;

// The gallery bar's form: scroll buttons above and below the list frame, the fold buttons at the
// right edge and the row of action buttons at the bottom.
struct MvGuiGalleryWindowUi
{
    QVBoxLayout* verticalLayout = nullptr;
    QToolButton* theTBUp = nullptr;
    QGridLayout* gridLayout_2 = nullptr;
    QFrame* theViewFR = nullptr;
    QVBoxLayout* viewFrLayout = nullptr;
    QToolButton* theTBRight = nullptr;
    QToolButton* theTBLeft = nullptr;
    QToolButton* theTBDown = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QFrame* theToolsFR = nullptr;
    QGridLayout* gridLayout = nullptr;
    QToolButton* theEmailTB = nullptr;
    QToolButton* thePrintTB = nullptr;
    QToolButton* theCloudTB = nullptr;
    QToolButton* theAnalyseTB = nullptr;
    QToolButton* theTrashTB = nullptr;

    void setupUi(QWidget* window);
    void retranslateUi(QWidget* window);
};
