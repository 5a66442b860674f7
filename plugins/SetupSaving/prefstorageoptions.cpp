/*
 * Keeps the storage page and its format, quality, review and path settings in step. User actions
 * run slots that store a value, and several of them then call updateFromSettings(), which sets the
 * widgets again from the profile under blocked signals. fillFormatLists() fills the format boxes
 * when the plugins are loaded, because the offered extensions come from receivers of two signals,
 * and ends with the same refresh. A change of profile, or of the media path from elsewhere, leads
 * there too.
 */
#include "prefstorageoptions.h"

#include "mvdialogs.h"
#include "prefpageframe.h"
#include "rkappsettings.h"
#include "rkmediainfo.h"
#include "rksignalcenter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <memory>
#include <vector>

// Shown and stored in place of a path when there is no cloud folder, so the loader must compare
// with it before treating the text as a path.
const QString PrefStorageOptions::kNoCloud = QStringLiteral("--------");

// Both browse slots ask for a folder through this variable, so a replacement assigned here takes
// over both dialogs.
PrefStorageOptions::FolderFunction PrefStorageOptions::theExistingDirectory =
    [](QWidget* parent, const QString& title, const QString& start) {
        return MvDialogs::getExistingDirectory(parent, title, start, false);
    };

namespace {

// Text width in the 12 pixel font plus 14 pixels of margin: a text 80 pixels wide gives 94.
int buttonWidth(const QString& text)
{
    QFont font = QApplication::font();
    font.setPixelSize(12);
    return QFontMetrics(font).horizontalAdvance(text) + 14;
}

// A relative path is resolved against the current directory before it is shown.
QString shownFolder(const QString& path)
{
    return QDir::toNativeSeparators(QDir(path).absolutePath());
}

// Fills a format box with the extensions the kernel knows and corrects the stored format.
// A format never chosen is the one the saver uses without a choice (`preferred`), when offered.
void fillFormats(QComboBox* box, const QStringList& extensions, const QString& key, const QString& preferred)
{
    box->clear();
    for (const QString& extension : extensions) {
        const int id = RkMediaInfo::findMediaFileFormat(extension);
        if (id != 0)
            box->addItem(extension, id);
    }
    // With jpg preferred and png, jpg offered, an empty setting becomes jpg. A stored bmp is not
    // offered there, so the first entry, png, replaces it.
    const QString stored = RkAppSettings::value(key, QString()).toString();
    QString chosen = stored.isEmpty() ? preferred : stored;
    if (!extensions.contains(chosen) && !extensions.isEmpty())
        chosen = extensions.first();
    if (chosen != stored && !extensions.isEmpty())
        RkAppSettings::setValue(key, chosen);
}

} // namespace

// The name pattern takes one or more ASCII letters, digits, underscores, plus or minus signs; the
// last hyphen in the brackets is literal.
PrefStorageOptions::PrefStorageOptions(QWidget* parent)
    : QWidget(parent), theNameValidator(QRegExp(QStringLiteral("[A-Za-z0-9_+-]+"), Qt::CaseSensitive, QRegExp::RegExp))
{
    setupUi(this);
    connect(theImagePathBrowsePB, &QPushButton::clicked, this, &PrefStorageOptions::openSystemFileDialogShot);
    // One slot serves all three buttons and tells them apart by sender().
    for (QRadioButton* mode : {theAutoSaveOnRB, theAutoSaveOffRB, theAutoSaveIndividualRB})
        connect(mode, &QRadioButton::toggled, this, &PrefStorageOptions::slotAutoSaveToggled);
    connect(theImageNameCB, qOverload<int>(&QComboBox::activated), this, &PrefStorageOptions::slotImgNameSelected);
    connect(theImageNameCB, qOverload<int>(&QComboBox::highlighted), this, &PrefStorageOptions::slotImgNameHighlighted);
    connect(theImgQualityCB, &QComboBox::textActivated, this, &PrefStorageOptions::slotImgQualitySelected);
    connect(theVidQualityCB, &QComboBox::textActivated, this, &PrefStorageOptions::slotVidQualitySelected);
    connect(theShowImgChB, &QCheckBox::clicked, this, &PrefStorageOptions::slotShowImage);
    // currentTextChanged also fires when code changes the box, unlike activated and textActivated,
    // so filling or selecting a format needs blocked signals.
    connect(theImageFormatCB, &QComboBox::currentTextChanged, this, &PrefStorageOptions::slotFormatSelected);
    connect(theVideoFormatCB, &QComboBox::currentTextChanged, this, &PrefStorageOptions::slotFormatSelected);
    connect(theReviewDurCB, &QComboBox::textActivated, this, &PrefStorageOptions::slotReviewDurSelected);
    connect(theCloudStorageBrowsePB, &QPushButton::clicked, this, &PrefStorageOptions::slotOnCloudStorageBrowseBtn);

    theStillImagePathLE->setReadOnly(true);
    theCloudStoragePathLE->setReadOnly(true);
    theImagePathBrowsePB->setMinimumWidth(buttonWidth(theImagePathBrowsePB->text()));
    theCloudStorageBrowsePB->setMinimumWidth(buttonWidth(theCloudStorageBrowsePB->text()));
    theImageNameCB->setInsertPolicy(QComboBox::NoInsert);

    connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalPluginsLoaded, this,
            &PrefStorageOptions::fillFormatLists);
    connect(RkAppSettings::getInstance(), &RkAppSettings::signalValueSet, this,
            &PrefStorageOptions::slotSettingValueSet);
    connect(RkAppSettings::getInstance(), &RkAppSettings::signalProfileChanged, this,
            &PrefStorageOptions::slotProfileChanged);
    updateFromSettings();
}

void PrefStorageOptions::fillFormatLists()
{
    {
        // Without these, clear() and the first added item would change the current text and let
        // slotFormatSelected() store half-filled boxes as the chosen formats.
        const QSignalBlocker quality(theImgQualityCB), review(theReviewDurCB), image(theImageFormatCB),
            video(theVideoFormatCB);
        theImageFormatCB->clear();
        QMap<QString, QStringList> saveExtensions;
        // The receivers fill the map by reference during the emit, and it is read right
        // afterwards; a queued receiver would come too late.
        emit RkSignalCenter::getInstance()->signalGetSaveExtensions(saveExtensions);
        if (!saveExtensions.contains(QStringLiteral("Images")))
            RkAppSettings::setValue(QStringLiteral("ST_ImgFormat"), QString());
        else
            fillFormats(theImageFormatCB, saveExtensions.value(QStringLiteral("Images")),
                        QStringLiteral("ST_ImgFormat"), QStringLiteral("jpg"));

        theVideoFormatCB->clear();
        QStringList videoExtensions;
        emit RkSignalCenter::getInstance()->signalGetVideoRecordExtensions(videoExtensions);
        if (videoExtensions.isEmpty())
            RkAppSettings::setValue(QStringLiteral("ST_VideoFormat"), QString());
        else
            fillFormats(theVideoFormatCB, videoExtensions, QStringLiteral("ST_VideoFormat"), QString());

        // The data is the duration in seconds, with 0 for Infinite; the slot stores it and the
        // loader finds the row by it.
        theReviewDurCB->clear();
        theReviewDurCB->addItem(tr("1 sec."), 1);
        theReviewDurCB->addItem(tr("3 sec."), 3);
        theReviewDurCB->addItem(tr("10 sec."), 10);
        theReviewDurCB->addItem(tr("60 sec."), 60);
        theReviewDurCB->addItem(tr("Infinite"), 0);
    }
    updateFromSettings();
}

void PrefStorageOptions::applyAutoSaveMode(int mode)
{
    if (mode < 0 || mode > 2)
        return;
    (mode == 1 ? theAutoSaveOnRB : mode == 0 ? theAutoSaveOffRB : theAutoSaveIndividualRB)->setChecked(true);
    // Image choices are enabled in mode 1 (on) only, video choices in modes 1 and 2 (individual),
    // and the media folder in modes 0 (off) and 1.
    const bool on = mode == 1;
    for (QWidget* image : std::initializer_list<QWidget*>{theImageFormatCB, imgFormatLabel, theImgQualityCB,
                                                          imgQualityLabel, theImageNameCB, imgNameLabel})
        image->setEnabled(on);
    for (QWidget* video :
         std::initializer_list<QWidget*>{theVideoFormatCB, vidFormatLabel, theVidQualityCB, vidQualityLabel})
        video->setEnabled(mode != 0);
    for (QWidget* media : std::initializer_list<QWidget*>{theStillImagePathLE, theImagePathBrowsePB, imgLabel})
        media->setEnabled(mode != 2);
    // Mode 0 does not touch these widgets. The loader runs this first, so its later check of
    // ST_ShowImage can still disable the duration box.
    if (mode != 0) {
        for (QWidget* review : std::initializer_list<QWidget*>{theShowImgChB, theReviewDurCB, theCloudStoragePathLE})
            review->setEnabled(true);
    }
}

// Adds rows without clearing, so the caller empties the box first. The data of a row is what
// slotImgQualitySelected() reads back, independent of the translated text.
void PrefStorageOptions::fillImageQuality(int format)
{
    const auto add = [this](const char* text, int value) { theImgQualityCB->addItem(tr(text), value); };
    if (format == RkMediaInfo::FormatJpeg) {
        add("high", 3);
        add("middle", 2);
        add("low", 1);
        // The setting may hold a word or a number: "middle" and 2 both give 2. Other text converts
        // to 0 and so becomes 3, high; a number without a row, such as 7, ends at row 0, high as
        // well.
        const QVariant stored = RkAppSettings::value(QStringLiteral("ST_ImgQuality"));
        const QString text = stored.toString();
        int quality = text == QLatin1String("high") ? 3 : text == QLatin1String("middle") ? 2
                                                      : text == QLatin1String("low")      ? 1
                                                                                          : stored.toInt();
        if (quality < 1)
            quality = 3;
        const int row = theImgQualityCB->findData(quality);
        theImgQualityCB->setCurrentIndex(row >= 0 ? row : 0);
    } else if (format == RkMediaInfo::FormatTiff || format == RkMediaInfo::FormatPng) {
        add("8 bit", 1);
        add("16 bit", 3);
        theImgQualityCB->setCurrentIndex(
            RkAppSettings::value(QStringLiteral("ST_16BitColor"), false).toBool() ? 1 : 0);
    } else if (format == RkMediaInfo::FormatBmp) {
        add("8 bit", 1);
        theImgQualityCB->setCurrentIndex(0);
    } else {
        theImgQualityCB->setEnabled(false);
    }
}

void PrefStorageOptions::updateFromSettings()
{
    if (!prefpage::hasProfile())
        return;
    // Held until the function returns, so the changes made to these widgets below do not reach a
    // slot and write settings back.
    std::vector<std::unique_ptr<QSignalBlocker>> blockers;
    for (QObject* widget : std::initializer_list<QObject*>{
             theAutoSaveOnRB, theAutoSaveOffRB, theAutoSaveIndividualRB, theImageFormatCB, theImgQualityCB,
             theImageNameCB, theVideoFormatCB, theVidQualityCB, theReviewDurCB, theShowImgChB, theStillImagePathLE,
             theCloudStoragePathLE, theImagePathBrowsePB, imgFormatLabel, imgQualityLabel, imgNameLabel, imgLabel})
        blockers.emplace_back(new QSignalBlocker(widget));

    // Runs first because it enables widgets that the format and review steps below may disable
    // again.
    applyAutoSaveMode(RkAppSettings::value(QStringLiteral("ST_AutoSave"), 1).toInt());

    const int video = RkMediaInfo::findMediaFileFormat(RkAppSettings::value(QStringLiteral("ST_VideoFormat")).toString());
    if (video != 0)
        theVideoFormatCB->setCurrentIndex(theVideoFormatCB->findData(video));
    else if (theVideoFormatCB->count() == 0 || theVideoFormatCB->itemData(0).toInt() < 1)
        theVideoFormatCB->setEnabled(false);

    // A stored format that is not recognised falls back to the first offered one for display; the
    // setting is not written here.
    int format = RkMediaInfo::findMediaFileFormat(RkAppSettings::value(QStringLiteral("ST_ImgFormat")).toString());
    if (format == 0 && theImageFormatCB->count() > 0 && theImageFormatCB->itemData(0).toInt() >= 1)
        format = theImageFormatCB->itemData(0).toInt();
    // Emptied even without a format, so no rows of an earlier one remain.
    theImgQualityCB->clear();
    if (format != 0) {
        theImageFormatCB->setCurrentIndex(theImageFormatCB->findData(format));
        fillImageQuality(format);
    }

    theVidQualityCB->clear();
    theVidQualityCB->addItem(tr("low"), 4000000);
    theVidQualityCB->addItem(tr("middle"), 15000000);
    theVidQualityCB->addItem(tr("high"), 30000000);
    theVidQualityCB->setCurrentIndex(
        theVidQualityCB->findData(RkAppSettings::value(QStringLiteral("ST_VidBitrate"), 4000000u).toUInt()));

    const bool show = RkAppSettings::value(QStringLiteral("ST_ShowImage"), true).toBool();
    theShowImgChB->setChecked(show);
    theReviewDurCB->setEnabled(show);
    // A negative duration becomes 0, the Infinite row; one without a row, such as 7, stays at row
    // 0, which is 1 sec.
    const int duration = qMax(0, RkAppSettings::value(QStringLiteral("ST_RevDuration"), 3).toInt());
    theReviewDurCB->setCurrentIndex(0);
    const int durationRow = theReviewDurCB->findData(duration);
    if (durationRow >= 0)
        theReviewDurCB->setCurrentIndex(durationRow);

    fillImageNames();

    // Order of preference: MediaPath, then SingleShotPath, then the user's images folder.
    const QString singleShot =
        RkAppSettings::value(QStringLiteral("SingleShotPath"), RkAppSettings::getUserImagesPath()).toString();
    theStillImagePathLE->setText(shownFolder(RkAppSettings::value(QStringLiteral("MediaPath"), singleShot).toString()));
    const QString cloud = RkAppSettings::value(QStringLiteral("CloudPath"), kNoCloud).toString();
    theCloudStoragePathLE->setText(cloud == kNoCloud ? cloud : shownFolder(cloud));
}

void PrefStorageOptions::slotAutoSaveToggled(bool aToggled)
{
    // Switching sends two signals, and the one from the button that goes off is ignored so the
    // change is handled once. sender() is null when the slot is called directly.
    if (!aToggled || !sender())
        return;
    const QString name = sender()->objectName();
    RkSignalCenter* hub = RkSignalCenter::getInstance();
    if (name == QLatin1String("theAutoSaveOffRB")) {
        emit hub->signalNewIndividualFileName(QString());
        RkAppSettings::setValue(QStringLiteral("ST_AutoSave"), 0);
    } else if (name == QLatin1String("theAutoSaveOnRB")) {
        emit hub->signalNewIndividualFileName(QString());
        RkAppSettings::setValue(QStringLiteral("ST_AutoSave"), 1);
    } else if (name == QLatin1String("theAutoSaveIndividualRB")) {
        emit hub->signalNewIndividualFileName(QStringLiteral("-----"));
        RkAppSettings::setValue(QStringLiteral("ST_AutoSave"), 2);
    }
    updateFromSettings();
}

void PrefStorageOptions::slotFormatSelected(const QString&)
{
    // Both formats are stored whichever box changed; the other box just writes back its shown
    // text.
    RkAppSettings::setValue(QStringLiteral("ST_ImgFormat"), theImageFormatCB->currentText());
    RkAppSettings::setValue(QStringLiteral("ST_VideoFormat"), theVideoFormatCB->currentText());
    updateFromSettings();
}

void PrefStorageOptions::slotImgQualitySelected(const QString&)
{
    const int format = theImageFormatCB->currentData().toInt();
    const QVariant quality = theImgQualityCB->currentData();
    // For JPEG, "middle" stores 2; for TIFF or PNG, "16 bit" carries 3 and stores true. Any other
    // format resets both keys, to 8 bit and high.
    if (format == RkMediaInfo::FormatJpeg) {
        RkAppSettings::setValue(QStringLiteral("ST_ImgQuality"), quality.toInt());
    } else if (format == RkMediaInfo::FormatTiff || format == RkMediaInfo::FormatPng) {
        RkAppSettings::setValue(QStringLiteral("ST_16BitColor"), quality.toInt() == 3);
    } else {
        RkAppSettings::setValue(QStringLiteral("ST_16BitColor"), false);
        RkAppSettings::setValue(QStringLiteral("ST_ImgQuality"), 3);
    }
    updateFromSettings();
}

void PrefStorageOptions::slotVidQualitySelected(const QString&)
{
    RkAppSettings::setValue(QStringLiteral("ST_VidBitrate"), theVidQualityCB->currentData().toUInt());
    updateFromSettings();
}

void PrefStorageOptions::slotReviewDurSelected(const QString&)
{
    RkAppSettings::setValue(QStringLiteral("ST_RevDuration"), theReviewDurCB->currentData().toInt());
}

void PrefStorageOptions::slotShowImage(bool aBool)
{
    theReviewDurCB->setEnabled(theShowImgChB->isChecked());
    RkAppSettings::setValue(QStringLiteral("ST_ShowImage"), aBool);
}

void PrefStorageOptions::openSystemFileDialogShot()
{
    QString start = theStillImagePathLE->text();
    if (!QDir(start).exists())
        start = QDir::currentPath();
    const QString folder = theExistingDirectory(this, tr("Open Directory"), start);
    // Cancelled: the old path stays.
    if (folder.isEmpty())
        return;
    const QString native = QDir::toNativeSeparators(folder);
    // The field is set before the key: slotSettingValueSet() then finds both equal and skips a
    // full refresh.
    theStillImagePathLE->setText(native);
    RkAppSettings::setValue(QStringLiteral("MediaPath"), native);
}

void PrefStorageOptions::slotOnCloudStorageBrowseBtn()
{
    const QString folder = theExistingDirectory(this, tr("Open Directory"), QStringLiteral("."));
    qDebug() << "The cloudDir Path" << folder;
    // An empty answer stores the marker, so cancelling here also clears the folder chosen before.
    const QString shown = folder.isEmpty() ? kNoCloud : QDir::toNativeSeparators(folder);
    theCloudStoragePathLE->setText(shown);
    RkAppSettings::setValue(QStringLiteral("CloudPath"), shown);
}

void PrefStorageOptions::slotSettingValueSet(const QString& aKey, const QVariant& aValue)
{
    if (aKey == QLatin1String("MediaPath") && aValue.toString() != theStillImagePathLE->text())
        updateFromSettings();
}

void PrefStorageOptions::slotProfileChanged()
{
    if (prefpage::hasProfile())
        updateFromSettings();
}
