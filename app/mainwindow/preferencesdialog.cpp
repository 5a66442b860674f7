/*
 * Lets the user edit the working profile directly and undo it through a temporary copy. Showing
 * the dialog stores that copy, requests exclusive device control and follows the camera state. Ok
 * has the settings clients store their values and deletes the copy; Cancel and closing the window
 * put the copy back as the profile file and reopen it. m_storedInTemp tells whether a copy is
 * pending, and m_preventUserActions blocks Ok, Cancel, closing and page changes while it is set.
 */
#include "preferencesdialog.h"

#include "imvacquisitionhost.h"
#include "imvcameraheader.h"
#include "mvdevicesetmanager.h"
#include "mvprofilefiles.h"
#include "prefstorageindividualoptions.h"
#include "rkappsettings.h"
#include "rkkerneldata.h"
#include "rkphotodevicedriver.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QSettings>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using MvProfileFiles::logError;
using MvProfileFiles::workingProfile;

namespace {

bool isCameraActive()
{
    return MvDeviceSetManager::getInstance()->getActiveCamera() != nullptr;
}

// The width the list's style gives the widest page name. The pages give their items only a
// height, so the items' own size hints say nothing of their texts.
int widestPageName(const QListWidget* list)
{
    // The style is asked for the size of each item as it would draw it, so its own text margins
    // are included. An item with its own font is measured in that font, the others in the list's.
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.features = QStyleOptionViewItem::HasDisplay;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    int widest = 0;
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem* item = list->item(i);
        const QVariant font = item->data(Qt::FontRole);
        option.font = font.isValid() ? font.value<QFont>() : list->font();
        option.fontMetrics = QFontMetrics(option.font);
        option.text = item->text();
        widest = std::max(widest,
                          list->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), list).width());
    }
    return widest;
}

} // namespace

PreferencesDialog::PreferencesDialog(iMvAcquisitionHost* host, iMvCameraHeader* header)
    : QDialog(nullptr), m_host(host), m_header(header)
{
    buildLayout();
    PrefStorageIndividualOptions::getInstance();
}

PreferencesDialog::~PreferencesDialog() = default;

void PreferencesDialog::buildLayout()
{
    setWindowTitle(tr("Preferences"));
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setStyleSheet(QStringLiteral("QFrame[frameShape=\"4\"]{border-bottom:0px; border-top:1px solid #454545;}"));
    // The setting is a percentage: 150 gives 1.5, which makes the list int(262.5) = 262 and the
    // page frame 564 pixels wide.
    const double factor = RkAppSettings::value(QStringLiteral("ScalingFactor"), 100).toInt() / 100.0;

    auto* column = new QVBoxLayout(this);
    auto* upper = new QHBoxLayout;
    upper->setSpacing(6);
    m_pageList = new QListWidget(this);
    // The designed widths are the least; the page names and pages in this system's fonts may need more.
    m_designedListWidth = int(factor * 175);
    m_pageList->setFixedWidth(m_designedListWidth);
    m_pageList->setTextElideMode(Qt::ElideNone);
    m_pageList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pageList->setStyleSheet(QStringLiteral("QListWidget {background-color: white;}"));
    upper->addWidget(m_pageList);
    auto* frame = new QFrame(this);
    m_pageFrame = frame;
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setStyleSheet(QStringLiteral("QFrame {background-color: white;}"));
    m_designedFrameWidth = int(factor * 376);
    frame->setFixedWidth(m_designedFrameWidth);
    m_pageStack = new QStackedLayout(frame);
    upper->addWidget(frame);
    column->addLayout(upper);

    auto* lower = new QHBoxLayout;
    lower->addStretch();
    auto* ok = new QPushButton(tr("Ok"), this);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    lower->addWidget(ok);
    lower->addWidget(cancel);
    column->addLayout(lower);
    connect(ok, &QPushButton::clicked, this, &PreferencesDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &PreferencesDialog::reject);
    // The row number is used directly as the page index, so entries and pages must be added in the
    // same order.
    connect(m_pageList, &QListWidget::currentRowChanged, this, &PreferencesDialog::slotSetCurrentIndex);
}

QString PreferencesDialog::tempFilePath()
{
    return RkAppSettings::getAppDataPath() + QStringLiteral("/tempsettings.ini");
}

void PreferencesDialog::requestAndShow()
{
    // Without exclusive control the dialog does not open at all. showEvent asks again, which also
    // covers a show() that did not come through here.
    if (MvDeviceSetManager::getInstance()->requestExclusiveControl(this, true))
        show();
}

void PreferencesDialog::showEvent(QShowEvent* event)
{
    // A pending copy is kept, because the profile may already hold changes and a new copy would
    // make them impossible to undo. This also applies after a failed restore: the next showing
    // still has the old copy for Cancel.
    if (!m_storedInTemp)
        storeProfileInTemp();
    MvDeviceSetManager* devices = MvDeviceSetManager::getInstance();
    const bool granted = devices->requestExclusiveControl(this, true);
    // Dropping the earlier connection first keeps a repeated show from running the slot twice for
    // one signal.
    disconnectCameraState();
    m_cameraState = connect(devices, &MvDeviceSetManager::signalCameraStateChanged, this,
                            &PreferencesDialog::slotCameraStateChanged);
    if (isCameraActive()) {
        if (RkKernelData::getInstance()->isSavedState() && m_host)
            m_host->clearImageObjects();
        if (granted)
            devices->startLiveVideo(true);
    }
    fitPages();
    QDialog::showEvent(event);
}

void PreferencesDialog::fitPages()
{
    // The page plug-ins add their entries and pages after construction: list and frame are widened
    // here to the longest name and to the widest page's least width, in the fonts the style gives.
    ensurePolished();
    const int names = widestPageName(m_pageList) + 2 * m_pageList->frameWidth();
    // The width starts from the designed one at each showing, not from the current one, so it can
    // shrink again when the names get shorter. Names needing 212 pixels widen a list designed for
    // 175 to 212; names needing 150 leave it at 175.
    m_pageList->setFixedWidth(std::max(m_designedListWidth, names));
    const QMargins margins = m_pageFrame->contentsMargins();
    const int pages = m_pageStack->minimumSize().width() + margins.left() + margins.right();
    const int width = std::max(m_designedFrameWidth, pages);
    m_pageFrame->setFixedWidth(width);
    // Wrapped texts need the height they take at that width; the dialog does not ask for it itself.
    const int inner = width - margins.left() - margins.right();
    int height = 0;
    for (int i = 0; i < m_pageStack->count(); ++i) {
        const QWidget* page = m_pageStack->widget(i);
        if (page && page->hasHeightForWidth())
            height = std::max(height, page->heightForWidth(inner));
    }
    if (height > 0)
        m_pageFrame->setMinimumHeight(height + margins.top() + margins.bottom());
}

void PreferencesDialog::accept()
{
    if (m_preventUserActions)
        return;
    MvDeviceSetManager::getInstance()->releaseExclusiveControl(this);
    // With the flag cleared, the next showing takes a fresh copy that includes the settings
    // accepted now.
    m_storedInTemp = false;
    disconnectCameraState();
    RkAppSettings::forceClientsToStoreSettings();
    MvProfileFiles::removeFile(tempFilePath());
    QDialog::accept();

    // Runs after QDialog::accept(), so this dialog is already hidden when the options open.
    // ST_IndividualSet is set before exec(), so they come up by themselves only once, whatever is
    // chosen there. With no stored ST_AutoSave the default of 1 skips them.
    if (RkAppSettings::value(QStringLiteral("ST_AutoSave"), 1).toInt() == 2 &&
        !RkAppSettings::value(QStringLiteral("ST_IndividualSet"), false).toBool()) {
        RkAppSettings::setValue(QStringLiteral("ST_IndividualSet"), true);
        PrefStorageIndividualOptions::getInstance()->exec();
    }
}

void PreferencesDialog::reject()
{
    if (m_preventUserActions)
        return;
    MvDeviceSetManager* devices = MvDeviceSetManager::getInstance();
    // Read before the profile is swapped, so that live video running at this moment can be started
    // again afterwards.
    const int state = devices->getCameraParam(RkPhotoDeviceDriver::CamState).toInt();
    // The copy stays until it has been put back, so a failed restore loses nothing.
    if (restoreProfileFromTemp())
        MvProfileFiles::removeFile(tempFilePath());
    if (isCameraActive() && (state & RkPhotoDeviceDriver::StateLive))
        devices->startLiveVideo(true);
    disconnectCameraState();
    devices->releaseExclusiveControl(this);
    QDialog::reject();
}

void PreferencesDialog::closeEvent(QCloseEvent* event)
{
    if (m_preventUserActions) {
        // An ignored close event leaves the dialog open; otherwise closing the window counts as
        // Cancel.
        event->ignore();
        return;
    }
    reject();
    MvDeviceSetManager::getInstance()->releaseExclusiveControl(this);
    event->accept();
}

void PreferencesDialog::slotSetCurrentIndex(int index)
{
    if (!m_preventUserActions)
        m_pageStack->setCurrentIndex(index);
}

void PreferencesDialog::slotCameraStateChanged(int aState)
{
    // The header is optional. A state with the live bit shows the live widget and the stop or
    // record icon, exactly 0 shows the offline widget, and other states leave the header as it is.
    if (!m_header)
        return;
    if (aState & RkPhotoDeviceDriver::StateLive) {
        m_header->recStopLiveButton()->setIcon(m_header->recIcon());
        m_header->stateStack()->setCurrentWidget(m_header->liveWidget());
    } else if (aState == 0) {
        m_header->recStopLiveButton()->setIcon(m_header->liveIcon());
        m_header->stateStack()->setCurrentWidget(m_header->offLineWidget());
    }
}

void PreferencesDialog::disconnectCameraState()
{
    if (m_cameraState)
        disconnect(m_cameraState);
    // Emptying the handle lets this be called repeatedly, with or without a connection.
    m_cameraState = QMetaObject::Connection();
}

void PreferencesDialog::storeProfileInTemp()
{
    const char* kSource = "PreferencesDialog::storeProfileInTemp";
    // A copy left from before must go first, or Cancel could bring back settings from an older
    // session of the dialog.
    if (!MvProfileFiles::removeFile(tempFilePath())) {
        logError(tr("Cannot remove temporary file."), kSource);
        return;
    }
    QSettings* profile = workingProfile();
    if (!profile) {
        logError(tr("No current profile!"), kSource);
        return;
    }
    // A profile without a parent belongs to the dialog while it is out of the store. The parent is
    // removed again below; otherwise destroying the dialog would delete the working profile with
    // it.
    const bool parentSet = !profile->parent();
    if (parentSet)
        profile->setParent(this);
    const QString file = profile->fileName();
    // The store's signals are not blocked here, unlike on the way back through installQuietly.
    RkAppSettings::setProfile(nullptr);
    // A profile never written has no file yet; an empty copy still lets Cancel undo the changes.
    if (QFile::exists(file))
        MvProfileFiles::copyPrivateFile(file, tempFilePath());
    else
        MvProfileFiles::createPrivateFile(tempFilePath());
    if (parentSet)
        profile->setParent(nullptr);
    MvProfileFiles::installQuietly(profile);
    m_storedInTemp = true;
}

bool PreferencesDialog::restoreProfileFromTemp()
{
    const char* kSource = "PreferencesDialog::restoreProfileFromTemp";
    if (!QFile::exists(tempFilePath())) {
        logError(tr("Cannot find temporary file."), kSource);
        return false;
    }
    QSettings* profile = workingProfile();
    if (!profile) {
        logError(tr("No current profile!"), kSource);
        return false;
    }
    const QString file = profile->fileName();
    // The second copy lies beside the profile, as in work.ini.restore, so that the rename stays
    // within one folder. The temporary file itself is not used up and is still there if a later
    // step fails.
    const QString copy = file + QStringLiteral(".restore");
    if (!MvProfileFiles::copyPrivateFile(tempFilePath(), copy)) {
        logError(tr("Cannot restore profile file: %1").arg(file), kSource);
        QFile::remove(copy);
        return false;
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The profile leaves the store before its file is replaced, and its file name was read above
    // because the object is not used after this point.
    MvProfileFiles::installQuietly(nullptr);
    // The copy replaces the file in one step, so the working profile is never missing.
    const bool replaced = MvProfileFiles::replaceFile(copy, file);
    if (!replaced) {
        logError(tr("Cannot restore profile file: %1").arg(file), kSource);
        QFile::remove(copy);
        // The untouched file is opened again so the store is not left without a profile.
        // m_storedInTemp stays true, which keeps the copy for another attempt.
        MvProfileFiles::installQuietly(new QSettings(file, QSettings::IniFormat));
    } else {
        // Installed with signals on, unlike in the failure branch, because the restored values may
        // differ from those in use.
        RkAppSettings::setProfile(new QSettings(file, QSettings::IniFormat));
        m_storedInTemp = false;
    }
    QApplication::restoreOverrideCursor();
    return replaced;
}
