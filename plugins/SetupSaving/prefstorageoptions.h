#pragma once

#include "prefstorageoptionsui.h"

#include <QRegExpValidator>
#include <QVariant>
#include <QWidget>

#include <functional>

// How captured images and recorded videos are stored: auto-save mode, formats and qualities, the
// base name, the review after capturing and the destination folders.
class PrefStorageOptions : public QWidget, public Ui_PrefStorageOptionsUi
{
    Q_OBJECT

public:
    // Kinds of the file-name entries (user data).
    enum NameKind { KindNew = 1, KindDelete = 3, KindOwn = 4, KindImage = 5 };

    explicit PrefStorageOptions(QWidget* parent);

    // The folder dialog (parent, title, start folder); the Qt dialog unless replaced.
    using FolderFunction = std::function<QString(QWidget*, const QString&, const QString&)>;
    static FolderFunction theExistingDirectory;

    static const QString kNoCloud;

public slots:
    void openSystemFileDialogShot();
    void slotAutoSaveToggled(bool aToggled);
    void slotImgNameSelected(int aIndex);
    void slotImgNameHighlighted(int aIndex);
    void slotImgQualitySelected(const QString& aName);
    void slotVidQualitySelected(const QString& aName);
    void slotEditingNameFinished();
    void slotShowImage(bool aBool);
    void slotFormatSelected(const QString& aText);
    void slotReviewDurSelected(const QString& aText);
    void slotOnCloudStorageBrowseBtn();
    void slotSettingValueSet(const QString& aKey, const QVariant& aValue);
    void slotProfileChanged();

private:
    void fillFormatLists();
    void updateFromSettings();
    void storeImageNames();
    void fillImageNames();
    void fillImageQuality(int format);
    void applyAutoSaveMode(int mode);

    int theDeleteCandidate = -1;
    QRegExpValidator theNameValidator;
};
