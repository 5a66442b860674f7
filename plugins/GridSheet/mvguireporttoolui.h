#pragma once

class QFrame;
class QHBoxLayout;
class QLabel;
class QSpacerItem;
class QToolButton;
class QVBoxLayout;
class QWidget;

// The report tool's panel form: three toggle buttons, one per window, and six caption/value rows
// describing the loaded medium. A plain record of pointers; the panel widget owns the widgets.
class MvGuiReportToolUi
{
public:
    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* buttonLayout = nullptr;
    QToolButton* theDataTableButton = nullptr;
    QToolButton* theMediaInfoButton = nullptr;
    QToolButton* theOptionsViewButton = nullptr;
    QSpacerItem* buttonSpacer = nullptr;
    QFrame* measureline_3 = nullptr;
    QLabel* nameCaption = nullptr;
    QLabel* theTLName = nullptr;
    QLabel* pathCaption = nullptr;
    QLabel* theTLPath = nullptr;
    QLabel* dateCaption = nullptr;
    QLabel* theTLDate = nullptr;
    QLabel* sizeCaption = nullptr;
    QLabel* theTLSize = nullptr;
    QLabel* exposureCaption = nullptr;
    QLabel* theTLExpTime = nullptr;
    QLabel* gainCaption = nullptr;
    QLabel* theTLGain = nullptr;

    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);
};
