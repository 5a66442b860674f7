/*
 * Lists the user profile's settings as a tree and exports the profile file. A profile or value
 * change leads to rebuild, which moves the store to its main group and lets fill walk the groups
 * recursively; itemText makes the line shown for a key. The walk moves the store's current group,
 * which other code shares, so rebuild puts it back afterwards.
 */
#include "mvoptionsview.h"

#include "mvexportpath.h"
#include "mvguireporttoolui.h"

#include "mvtoolbase.h"
#include "rkappsettings.h"
#include "rksignalcenter.h"

#include "qtsavefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRect>
#include <QSettings>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// The same six bullets whatever the secret, so the tree does not show its length.
const QString kMask = QString(6, QChar(0x2022));

// The profile-protection digest and anything named like a password never show their value.
bool isSecret(const QString& key)
{
    return key == QLatin1String("protected") || key.contains(QLatin1String("password"), Qt::CaseInsensitive);
}

// A hidden group is left out together with everything below it.
bool isHidden(const QString& name)
{
    return name.startsWith(QLatin1Char('#'));
}

// A null result leaves the key out, an empty one does not: an empty list gives null, while an
// empty string still gives the line "key: ". A rectangle at 10, 20 sized 300 by 200 becomes "(10,
// 20, 300, 200)".
QString valueText(const QVariant& value)
{
    if (value.type() == QVariant::StringList)
        return value.toStringList().isEmpty() ? QString() : value.toStringList().join(QStringLiteral(", "));
    if (value.type() == QVariant::Rect) {
        const QRect rect = value.toRect();
        return QStringLiteral("(%1, %2, %3, %4)").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
    }
    return value.toString();
}

// Whether the user profile itself, at the store's current group, holds the group or key: the
// store's lists also carry what only the default profile holds.
bool inUserProfile(const QString& name, bool isGroup)
{
    const QSettings* profile = RkAppSettings::getProfile();
    if (!profile)
        return false;
    return isGroup ? profile->childGroups().contains(name) : profile->childKeys().contains(name);
}

// A byte copy of the profile file that replaces the target in one step, so a failed copy leaves
// the old file; private to the owner like every profile copy.
bool copyProfileFile(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray content = in.readAll();
    // readAll cannot report a failure itself, so the error state is checked before the target is
    // touched.
    return in.error() == QFileDevice::NoError && saveWholeFile(target, content, nullptr, SaveFile::PrivateAccess);
}

} // namespace

MvOptionsView::MvOptionsView(QWidget* mainWindow, QUndoStack*, MvToolBase* tool, MvGuiReportToolUi* panel)
    : MvTreeWindowView(mainWindow, tool, panel->theOptionsViewButton, QStringLiteral("OptionsView"))
{
    connect(tool, &MvToolBase::toolActivated, this, &MvOptionsView::slotToolActivated);
    connect(panel->theOptionsViewButton, &QToolButton::clicked, this, &MvOptionsView::slotOptionsViewButtonClicked);
    RkAppSettings* store = RkAppSettings::getInstance();
    connect(store, &RkAppSettings::signalProfileChanged, this, &MvOptionsView::slotProfileChanged);
    connect(store, &RkAppSettings::signalValuesModified, this, &MvOptionsView::slotProfileChanged);
    connect(m_form.theTbExport, &QPushButton::clicked, this, &MvOptionsView::slotExportButtonClicked);
    applyStyle();
    m_window->setWindowTitle(tr("Current settings"));
    connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalAppAboutToClose, this,
            &MvOptionsView::slotStoreSettings);
    slotRestoreSettings();
    // The signals report later changes only, so the first listing is made here.
    rebuild();
}

void MvOptionsView::slotOptionsViewButtonClicked()
{
    toggleFromButton();
}

void MvOptionsView::slotProfileChanged()
{
    rebuild();
}

QString MvOptionsView::itemText(const QString& key, const QVariant& value)
{
    const QString text = valueText(value);
    // Tested before masking, so a secret without a value is left out instead of being listed as
    // bullets.
    if (text.isNull())
        return QString();
    return key + QStringLiteral(": ") + (isSecret(key) ? kMask : text);
}

void MvOptionsView::rebuild()
{
    m_form.theTwView->clear();
    const QString remembered = RkAppSettings::group();
    RkAppSettings::resetToMainGroup();
    fill(nullptr);
    RkAppSettings::beginGroupAbsolute(remembered);
}

// Groups come first, then keys. beginGroup and endGroup must stay paired around the recursion,
// because the store's lists and inUserProfile both refer to the current group. A group "Grid"
// holding rows = 5 gives the item "Grid" with the child "rows: 5".
void MvOptionsView::fill(QTreeWidgetItem* parent)
{
    const auto addItem = [this, parent](const QString& text) {
        return parent ? new QTreeWidgetItem(parent, QStringList{text})
                      : new QTreeWidgetItem(m_form.theTwView, QStringList{text});
    };
    for (const QString& group : RkAppSettings::childGroups()) {
        if (isHidden(group) || !inUserProfile(group, true))
            continue;
        QTreeWidgetItem* item = addItem(group);
        RkAppSettings::beginGroup(group);
        fill(item);
        RkAppSettings::endGroup();
    }
    for (const QString& key : RkAppSettings::childKeys()) {
        if (isHidden(key) || !inUserProfile(key, false))
            continue;
        const QString text = itemText(key, RkAppSettings::value(key));
        if (!text.isNull())
            addItem(text);
    }
}

void MvOptionsView::slotExportButtonClicked()
{
    // Clients store their settings before the profile is listed and copied; in the other order the
    // tree would show older values.
    RkAppSettings::forceClientsToStoreSettings();
    const QSettings* profile = RkAppSettings::getProfile();
    if (!profile)
        return;
    rebuild();
    const QString path = askExportPath(m_window, "MvOptionsView", QStringLiteral("OptionExportFile"),
                                       QT_TRANSLATE_NOOP("MvOptionsView", "Text file (*.txt)"),
                                       QString(), QStringLiteral(".txt"));
    if (path.isEmpty())
        return;
    // Remembered before the copy, so the choice stays even if the copy fails.
    RkAppSettings::setValue(QStringLiteral("OptionExportFile"), path);
    if (!copyProfileFile(profile->fileName(), path))
        showSaveError(m_window, "MvOptionsView");
}
