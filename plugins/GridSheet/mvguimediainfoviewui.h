#pragma once

class QHBoxLayout;
class QPushButton;
class QSpacerItem;
class QTreeWidget;
class QVBoxLayout;
class QWidget;

// The tree window form of the metadata and settings views: the tree above an export button.
class MvGuiMediaInfoViewUi
{
public:
    QVBoxLayout* verticalLayout = nullptr;
    QTreeWidget* theTwView = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QPushButton* theTbExport = nullptr;
    QSpacerItem* horizontalSpacer = nullptr;

    void setupUi(QWidget* window);
    void retranslateUi(QWidget* window);
};
