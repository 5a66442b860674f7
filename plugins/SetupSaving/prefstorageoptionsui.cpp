/*
 * Builds the widgets of the storage page and gives them their texts. setupUi works from top to
 * bottom through the auto-save modes, the format grid, the capturing options and the destination
 * folders, and nests each row's layout in one vertical layout on the page. It finishes by calling
 * retranslateUi, which sets the captions. The combo boxes are left empty and no signals are
 * connected, so the page class has to do both after setupUi.
 */
#include "prefstorageoptionsui.h"

#include "prefpageform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using prefpage::named;

// Needs a page without a layout, because the vertical layout is installed on it here. Widgets put
// into the nested layouts end up as children of the page, which deletes them with itself.
void Ui_PrefStorageOptionsUi::setupUi(QWidget* PrefStorageOptionsUi)
{
    QWidget* page = PrefStorageOptionsUi;
    page->setObjectName(QStringLiteral("PrefStorageOptionsUi"));
    page->resize(434, 526);
    auto* layout = new QVBoxLayout(page);

    autoSaveLabel = named<QLabel>(page, "autoSaveLabel");
    layout->addWidget(autoSaveLabel);
    auto* modes = new QHBoxLayout;
    // The three buttons share one parent, so Qt's automatic exclusivity keeps one checked at a
    // time. Checking On here gives the group a defined start before settings are applied.
    theAutoSaveOnRB = named<QRadioButton>(page, "theAutoSaveOnRB");
    theAutoSaveOnRB->setChecked(true);
    theAutoSaveOffRB = named<QRadioButton>(page, "theAutoSaveOffRB");
    theAutoSaveIndividualRB = named<QRadioButton>(page, "theAutoSaveIndividualRB");
    modes->addWidget(theAutoSaveOnRB);
    modes->addWidget(theAutoSaveOffRB);
    modes->addWidget(theAutoSaveIndividualRB);
    layout->addLayout(modes);

    // Columns 0 and 1 hold a label and its box, columns 2 and 3 the matching quality. The name row
    // uses the first pair only, which keeps its box aligned with the format boxes.
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(6);
    grid->setContentsMargins(0, 0, 0, 0);
    imgFormatLabel = named<QLabel>(page, "imgFormatLabel");
    theImageFormatCB = named<QComboBox>(page, "theImageFormatCB");
    imgQualityLabel = named<QLabel>(page, "imgQualityLabel");
    theImgQualityCB = named<QComboBox>(page, "theImgQualityCB");
    grid->addWidget(imgFormatLabel, 0, 0);
    grid->addWidget(theImageFormatCB, 0, 1);
    grid->addWidget(imgQualityLabel, 0, 2);
    grid->addWidget(theImgQualityCB, 0, 3);
    imgNameLabel = named<QLabel>(page, "imgNameLabel");
    theImageNameCB = named<QComboBox>(page, "theImageNameCB");
    // Stops the box from adding typed text by itself on Return. slotEditingNameFinished inserts
    // the name instead, together with the kind that the other slots look up.
    theImageNameCB->setInsertPolicy(QComboBox::NoInsert);
    grid->addWidget(imgNameLabel, 1, 0);
    grid->addWidget(theImageNameCB, 1, 1);
    vidFormatLabel = named<QLabel>(page, "vidFormatLabel");
    theVideoFormatCB = named<QComboBox>(page, "theVideoFormatCB");
    vidQualityLabel = named<QLabel>(page, "vidQualityLabel");
    theVidQualityCB = named<QComboBox>(page, "theVidQualityCB");
    grid->addWidget(vidFormatLabel, 2, 0);
    grid->addWidget(theVideoFormatCB, 2, 1);
    grid->addWidget(vidQualityLabel, 2, 2);
    grid->addWidget(theVidQualityCB, 2, 3);
    layout->addLayout(grid);

    capturingLabel = named<QLabel>(page, "capturingLabel");
    layout->addWidget(capturingLabel);
    theShowImgChB = named<QCheckBox>(page, "theShowImgChB");
    theShowImgChB->setChecked(true);
    layout->addWidget(theShowImgChB);
    auto* review = new QHBoxLayout;
    reviewDurLabel = named<QLabel>(page, "reviewDurLabel");
    theReviewDurCB = named<QComboBox>(page, "theReviewDurCB");
    review->addWidget(reviewDurLabel);
    // The stretch factor gives the spare width to the box and leaves the label at its natural
    // size.
    review->addWidget(theReviewDurCB, 1);
    layout->addLayout(review);

    destinationLabel = named<QLabel>(page, "destinationLabel");
    layout->addWidget(destinationLabel);
    auto* media = new QHBoxLayout;
    imgLabel = named<QLabel>(page, "imgLabel");
    theStillImagePathLE = named<QLineEdit>(page, "theStillImagePathLE");
    // The path cannot be typed, only shown, so a folder is chosen through the button beside it.
    theStillImagePathLE->setReadOnly(true);
    theImagePathBrowsePB = named<QPushButton>(page, "theImagePathBrowsePB");
    media->addWidget(imgLabel);
    media->addWidget(theStillImagePathLE, 1);
    media->addWidget(theImagePathBrowsePB);
    layout->addLayout(media);
    auto* cloud = new QHBoxLayout;
    cloudLabel = named<QLabel>(page, "cloudLabel");
    theCloudStoragePathLE = named<QLineEdit>(page, "theCloudStoragePathLE");
    theCloudStoragePathLE->setReadOnly(true);
    theCloudStorageBrowsePB = named<QPushButton>(page, "theCloudStorageBrowsePB");
    cloud->addWidget(cloudLabel);
    cloud->addWidget(theCloudStoragePathLE, 1);
    cloud->addWidget(theCloudStorageBrowsePB);
    layout->addLayout(cloud);
    // Takes up spare height at the bottom, so the rows stay together at the top of a taller
    // dialog.
    layout->addStretch(1);
    // Has to come last, since retranslateUi dereferences the labels and buttons created above.
    retranslateUi(page);
}

// Sets captions only and can be called again after a language change. Combo box entries and paths
// are not touched.
void Ui_PrefStorageOptionsUi::retranslateUi(QWidget*)
{
    // This class is no QObject and has no tr of its own, so the lambda supplies the translation
    // context. Without a matching translation the English source text is shown.
    const auto tr = [](const char* text) { return QCoreApplication::translate("PrefStorageOptionsUi", text); };
    autoSaveLabel->setText(tr("Auto Save"));
    theAutoSaveOnRB->setText(tr("On"));
    theAutoSaveOffRB->setText(tr("Off"));
    theAutoSaveIndividualRB->setText(tr("Individual"));
    imgFormatLabel->setText(tr("Image Format"));
    imgQualityLabel->setText(tr("Image Quality"));
    imgNameLabel->setText(tr("File Name"));
    vidFormatLabel->setText(tr("Video format"));
    vidQualityLabel->setText(tr("Video Quality"));
    capturingLabel->setText(tr("Capturing"));
    theShowImgChB->setText(tr("Show image after capturing"));
    reviewDurLabel->setText(tr("Review Duration"));
    destinationLabel->setText(tr("Destination Folder"));
    imgLabel->setText(tr("Media"));
    theImagePathBrowsePB->setText(tr("Browse..."));
    cloudLabel->setText(tr("Cloud"));
    theCloudStorageBrowsePB->setText(tr("Browse..."));
}
