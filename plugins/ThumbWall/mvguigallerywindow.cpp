/*
 * Runs the gallery strip beside the image: a file list that folds away to its arrow button, tool
 * buttons that act on the selection, and the tree window it creates for the main window. The list
 * view and the file model are built only in refreshGallery, which the settings signals drive once
 * the plugins are loaded; until then code must expect null pointers. The folder shown comes from
 * the setting "MediaPath", whose changes arrive through slotSettingValueSet. Folding and the
 * tree's width are animated, and their states are stored in the settings.
 */
#include "mvguigallerywindow.h"

#include "mvgallerydelegate.h"
#include "mvgalleryfilemodel.h"
#include "mvgallerylistview.h"
#include "mvarrowicon.h"
#include "mvtreegallerywindow.h"

#include <irkexclusivedevicecontroler.h>
#include <mvdevicesetmanager.h>
#include <mvguimainwindowbase.h>
#include <mvlookhelpers.h>
#include <mvscale.h>
#include <rkappsettings.h>
#include <rkappstatus.h>
#include <rksignalcenter.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFrame>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVariantAnimation>
#include <QVBoxLayout>

namespace {

const char kRes[] = ":/morvaleresources/";
constexpr int kBusyHelpSeconds = 10;

QString res(const char* name)
{
    return QLatin1String(kRes) + QLatin1String(name);
}

const char kListStyle[] =
    "QListView { color: rgb(200, 200, 200); background: rgb(69, 69, 69); border: none; "
    "show-decoration-selected: 1; }\n"
    "QToolButton { background: rgb(69, 69, 69); border: none; }\n"
    "QToolTip { color: white; background-color: black; border: none; }\n";

const char kToolStyle[] =
    "QToolButton {image: url(:/morvaleresources/%1-normal%2.png); } "
    "QToolButton::hover {image: url(:/morvaleresources/%1-hover%2.png);} "
    "QToolButton::disabled {image: url(:/morvaleresources/%1-deactive%2.png);}";

const char kScrollStyle[] =
    "QToolButton { background: rgb(49, 49, 49); border: none; height: 12px; margin: 0px; %1 }";

} // namespace

bool isExecutableProgram(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

MvGuiGalleryWindow::MvGuiGalleryWindow(MvGuiMainWindowBase* mainWindow, QWidget* parent)
    : QWidget(parent)
    , m_mainWindow(mainWindow)
{
    connect(new QShortcut(QKeySequence(QStringLiteral("Ctrl+G")), this), &QShortcut::activated, this,
            &MvGuiGalleryWindow::slotFoldLeft);
    connect(new QShortcut(QKeySequence(QStringLiteral("Ctrl+D")), this), &QShortcut::activated, this,
            &MvGuiGalleryWindow::slotFoldRight);
    // The shortcut calls the slot itself, so the disabled state of thePrintTB does not hold it
    // back.
    connect(new QShortcut(QKeySequence(QStringLiteral("Ctrl+P")), this), &QShortcut::activated, this,
            &MvGuiGalleryWindow::slotPrintButtonClicked);
    m_form.setupUi(this);

    const double s = readScalingFactor();
    scaleWidgetSize(this, s);
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        scaleWidgetSize(child, s);
        scaleWidgetTree(child, s, false, true);
    }

    const int edge = int(16 * s);
    m_form.theTBLeft->setFixedWidth(edge);
    m_form.theTBRight->setFixedWidth(edge);
    // slotFoldLeft recognises the folded gallery by this exact width, so it is read from the
    // button after its width is fixed. At a factor of 1.5 it is 24 and the open width 270.
    m_foldedWidth = m_form.theTBLeft->width();
    m_openWidth = int(180 * s);

    setStyleSheet(buildScaledStyleSheet(s) + QLatin1String(kListStyle));

    const QSize upSize = scaledSvgSize(res("arrow-up.svg"), s);
    m_form.theTBUp->setIcon(svgArrowIcon(res("arrow-up.svg"), res("arrow-up-hover.svg"), upSize));
    m_form.theTBDown->setIcon(svgArrowIcon(res("arrow-down.svg"), res("arrow-down-hover.svg"), upSize));
    m_form.theTBUp->setIconSize(upSize);
    m_form.theTBDown->setIconSize(upSize);
    m_form.theTBUp->setStyleSheet(QString::fromLatin1(kScrollStyle).arg(QLatin1String("padding-bottom: 1px;")));
    m_form.theTBDown->setStyleSheet(QString::fromLatin1(kScrollStyle).arg(QLatin1String("padding-top: 1px;")));
    m_form.theTBUp->setAutoRaise(true);
    m_form.theTBDown->setAutoRaise(true);
    const QSize arrowSize = scaledSvgSize(res("arrow-left.svg"), s);
    m_leftIcon = svgArrowIcon(res("arrow-left.svg"), res("arrow-left-hover.svg"), arrowSize);
    m_leftDoubleIcon = svgArrowIcon(res("arrow-left-double.svg"), res("arrow-left-hover-double.svg"), arrowSize);
    m_rightIcon = svgArrowIcon(res("arrow-right.svg"), res("arrow-right-hover.svg"), arrowSize);
    m_rightDoubleIcon = svgArrowIcon(res("arrow-right-double.svg"), res("arrow-right-hover-double.svg"), arrowSize);

    const QString suffix = buildScaleSuffix(s);
    const std::pair<QToolButton*, const char*> tools[] = {{m_form.theEmailTB, "mail"},
                                                         {m_form.thePrintTB, "printer"},
                                                         {m_form.theAnalyseTB, "analyse"},
                                                         {m_form.theCloudTB, "cloud"},
                                                         {m_form.theTrashTB, "trash"}};
    // The tools start disabled, as nothing is selected yet; slotSelectionChanged enables them.
    for (const auto& tool : tools) {
        tool.first->setStyleSheet(QString::fromLatin1(kToolStyle).arg(QLatin1String(tool.second), suffix));
        tool.first->setEnabled(false);
    }

    applyGallerybarSetting(false);
    updateAnalysisFlag(RkAppSettings::value(QStringLiteral("Analyze_app_path")).toString());

    connect(m_form.theTBLeft, &QToolButton::clicked, this, &MvGuiGalleryWindow::slotFoldLeft);
    connect(m_form.theTBRight, &QToolButton::clicked, this, &MvGuiGalleryWindow::slotFoldRight);
    connect(m_form.theTrashTB, &QToolButton::clicked, this, &MvGuiGalleryWindow::slotTrashButtonClicked);
    connect(m_form.theCloudTB, &QToolButton::clicked, this, &MvGuiGalleryWindow::slotCloudButtonClicked);
    connect(m_form.thePrintTB, &QToolButton::clicked, this, &MvGuiGalleryWindow::slotPrintButtonClicked);
    connect(m_form.theAnalyseTB, &QToolButton::clicked, this, &MvGuiGalleryWindow::slotAnalyseButtonClicked);
    // The list is not built here: createFileModel asks for the loadable file extensions by a
    // signal, so whoever answers has to be connected first.
    connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalPluginsLoaded, this,
            &MvGuiGalleryWindow::slotPluginsLoadedInKernel);
    // theTBUp belongs to slotScrollDownPressed, which steps by -1 to earlier rows, and theTBDown
    // to slotScrollUpPressed with +1. Pairing them by name instead would reverse the arrows.
    connect(m_form.theTBUp, &QToolButton::pressed, this, &MvGuiGalleryWindow::slotScrollDownPressed);
    connect(m_form.theTBDown, &QToolButton::pressed, this, &MvGuiGalleryWindow::slotScrollUpPressed);
    connect(m_form.theTBUp, &QToolButton::released, this, &MvGuiGalleryWindow::slotScrollReleased);
    connect(m_form.theTBDown, &QToolButton::released, this, &MvGuiGalleryWindow::slotScrollReleased);
    for (QToolButton* button : {m_form.theTBUp, m_form.theTBDown}) {
        // Lets a drag scroll the list: a file held over an arrow reaches eventFilter as DragEnter
        // and DragLeave.
        button->setAcceptDrops(true);
        button->installEventFilter(this);
    }

    // Beside the image area; the gallery and the tree meet only in "MediaPath".
    m_treeWindow = new MvTreeGalleryWindow(nullptr);
    // The layout hands the tree window to the widget it manages, which then deletes it. With no
    // main window it keeps no parent, the case the destructor handles.
    if (QGridLayout* grid = m_mainWindow ? m_mainWindow->getGridLayout() : nullptr)
        grid->addWidget(m_treeWindow, 0, 0, 1, 1);
    if (m_mainWindow)
        m_mainWindow->setSidePanel(m_treeWindow);

    // Each tip names what the next click does, so it is one step ahead of the state: 0 is closed,
    // 1 narrow, 2 wide and 3 narrow again on the way back.
    m_treeTips[0] = tr("Open Narrow Treeview");
    m_treeTips[1] = tr("Open Wide Treeview");
    m_treeTips[2] = tr("Change To Narrow Treeview");
    m_treeTips[3] = tr("Close Narrow Treeview");
    m_treeState = RkAppSettings::value(QStringLiteral("ShowTreeWindow"), 0).toInt();
    // The stored number indexes two arrays of four entries; anything else falls back to closed.
    if (m_treeState < 0 || m_treeState > 3)
        m_treeState = 0;
    applyTreeState(false);
}

MvGuiGalleryWindow::~MvGuiGalleryWindow()
{
    // Without a layout that adopted it, nobody else owns the tree window.
    if (m_treeWindow && !m_treeWindow->parent())
        delete m_treeWindow.data();
}

void MvGuiGalleryWindow::applyGallerybarSetting(bool defaultValue)
{
    if (RkAppSettings::value(QStringLiteral("ShowGallerybar"), defaultValue).toBool()) {
        setFixedWidth(m_openWidth);
        showGalleryContents();
    } else {
        setFixedWidth(m_foldedWidth);
        hideGalleryContents();
    }
}

void MvGuiGalleryWindow::updateAnalysisFlag(const QString& program)
{
    // Once found, the program stays available for the session.
    if (isExecutableProgram(program))
        m_analysisAvailable = true;
}

void MvGuiGalleryWindow::slotPluginsLoadedInKernel()
{
    RkAppSettings* settings = RkAppSettings::getInstance();
    connect(settings, &RkAppSettings::signalProfileChanged, this, &MvGuiGalleryWindow::slotProfileChanged,
            Qt::UniqueConnection);
    connect(settings, &RkAppSettings::signalProfileAboutToChange, this,
            &MvGuiGalleryWindow::slotProfileAboutToChange, Qt::UniqueConnection);
    connect(settings, &RkAppSettings::signalValueSet, this, &MvGuiGalleryWindow::slotSettingValueSet,
            Qt::UniqueConnection);
    // A profile may have become current before these connections existed, so its values are taken
    // up by a direct call.
    slotProfileChanged();
}

void MvGuiGalleryWindow::slotProfileAboutToChange() {}

void MvGuiGalleryWindow::slotProfileChanged()
{
    if (!RkAppSettings::getProfile()) {
        RkAppStatus(RkAppStatus::Warning, 0, "No current profile!", "MvGuiGalleryWindow::slotProfileChanged")
            .logStatus();
        return;
    }
    applyGallerybarSetting(true);
    updateAnalysisFlag(RkAppSettings::value(QStringLiteral("Analyze_app_path")).toString());
    // The button is only switched off here. Switching it on depends on the selection as well and
    // is left to slotSelectionChanged.
    if (!m_analysisAvailable)
        m_form.theAnalyseTB->setEnabled(false);
    refreshGallery();
}

void MvGuiGalleryWindow::slotSettingValueSet(const QString& aKey, const QVariant& aValue)
{
    if (aKey == QLatin1String("MediaPath")) {
        // A path that is already the root needs no reload. Before the model exists the comparison
        // is with an empty string, so a first real path builds the gallery.
        if (aValue.toString() != (m_fileModel ? m_fileModel->rootPath() : QString()))
            refreshGallery();
    } else if (aKey == QLatin1String("GalleryIconSize")) {
        refreshGallery();
    } else if (aKey == QLatin1String("Analyze_app_path")) {
        updateAnalysisFlag(aValue.toString());
        if (!m_analysisAvailable)
            m_form.theAnalyseTB->setEnabled(false);
    }
}

void MvGuiGalleryWindow::refreshGallery()
{
    // Qt stacks override cursors, so each way out of this method must pass the restore at the end;
    // an early return would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The view comes before the model, because createFileModel passes it to the model and attaches
    // the model to it. Both are built once and reused by later refreshes.
    if (!m_listView)
        createListView();
    if (!m_fileModel)
        createFileModel();
    QString path =
        RkAppSettings::value(QStringLiteral("MediaPath"), RkAppSettings::getUserImagesPath()).toString();
    if (!QFileInfo(path).isDir()) {
        path = RkAppSettings::getUserImagesPath();
        // The correction must not come back to us as a change of the shown folder.
        RkAppSettings* settings = RkAppSettings::getInstance();
        // Only this window's connection is cut, so other listeners can still hear of the corrected
        // path. Left connected, setValue could run refreshGallery again from within itself.
        disconnect(settings, &RkAppSettings::signalValueSet, this, &MvGuiGalleryWindow::slotSettingValueSet);
        RkAppSettings::setValue(QStringLiteral("MediaPath"), RkAppSettings::getUserImagesPath());
        connect(settings, &RkAppSettings::signalValueSet, this, &MvGuiGalleryWindow::slotSettingValueSet,
                Qt::UniqueConnection);
        // A fresh account may have no picture folder yet; the gallery would then show the top of the
        // file system and never the captures that the first snapshot puts into the folder.
        QDir().mkpath(path);
    }
    m_fileModel->setRootFolder(QDir(path));
    // A view shows the children of its root index; an invalid index would make it list the top of
    // the model instead.
    m_listView->setRootIndex(m_fileModel->index(QDir(path).absolutePath(), 0));
    m_listView->setWordWrap(false);
    setIconSizePercent(RkAppSettings::value(QStringLiteral("GalleryIconSize"), 100).toInt());
    applyGallerybarSetting(false);
    QApplication::restoreOverrideCursor();
}

void MvGuiGalleryWindow::createListView()
{
    m_listView = new MvGalleryListView(this);
    m_listView->setObjectName(QStringLiteral("theGalleryLV"));
    QFont font = QApplication::font();
    // The size is set in pixels because setIconSizePercent reads it back with pixelSize(), which
    // returns -1 for a font sized in points.
    font.setPixelSize(int(12 * readScalingFactor()));
    m_listView->setFont(font);
    m_listView->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    m_listView->setEditTriggers(QAbstractItemView::SelectedClicked);
    m_listView->setMinimumWidth(0);
    // Resize mode, wrapping and flow are set explicitly, so QListView keeps them when
    // setIconSizePercent switches its view mode; icon mode would otherwise wrap and run from left
    // to right.
    m_listView->setResizeMode(QListView::Adjust);
    m_listView->setWrapping(false);
    m_listView->setFlow(QListView::TopToBottom);
    m_listView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listView->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_listView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_listView->setDragDropMode(QAbstractItemView::DragDrop);
    m_listView->installEventFilter(this);
    m_form.viewFrLayout->insertWidget(0, m_listView);
    // Items are laid out in batches of 20, so a large folder does not block the window until its
    // last entry is placed.
    m_listView->setLayoutMode(QListView::Batched);
    m_listView->setBatchSize(20);
    connect(m_listView, &QAbstractItemView::doubleClicked, this, &MvGuiGalleryWindow::slotDoubleClicked);
}

void MvGuiGalleryWindow::createFileModel()
{
    m_fileModel = new MvGalleryFileModel(this, m_listView);
    QFileSystemModel* source = m_fileModel->sourceFileModel();
    source->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
    QMap<QString, QStringList> extensions;
    // The signal serves as a question: directly connected receivers fill the map before emit
    // returns. An extension jpg under "Images" gives *.jpg in both lists, one from another
    // category only in nameFilters. If nobody answers, nameFilters stays empty and files of any
    // name are listed.
    emit RkSignalCenter::getInstance()->signalGetLoadExtensions(extensions);
    QStringList nameFilters;
    QStringList imageFilters;
    for (auto category = extensions.cbegin(); category != extensions.cend(); ++category) {
        for (const QString& extension : category.value()) {
            nameFilters << QStringLiteral("*.") + extension;
            if (category.key() == QLatin1String("Images"))
                imageFilters << QStringLiteral("*.") + extension;
        }
    }
    source->setNameFilters(nameFilters);
    // Files that match no filter are hidden instead of greyed out.
    source->setNameFilterDisables(false);
    imageFilters << QStringLiteral("*.kestrix");
    m_fileModel->imageFilters() = imageFilters;
    m_listView->setModel(m_fileModel);
    m_listView->setItemDelegateForColumn(0, new MvGalleryDelegate(m_listView));
    connect(m_fileModel, &MvGalleryFileModel::signalIconReady, this, &MvGuiGalleryWindow::slotIconReadyInModel);
    // setModel gives the view a new selection model, so this connection can be made only after it.
    connect(m_listView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &MvGuiGalleryWindow::slotSelectionChanged);
    // The computer itself sits above every folder here.
    m_fileModel->setSourceRootPath(QDir::rootPath());
}

void MvGuiGalleryWindow::setIconSizePercent(int percent)
{
    // A value outside 1 to 100 changes nothing, so the view keeps its last sizes.
    if (percent < 1 || percent > 100 || !m_listView)
        return;
    const double x = percent / 100.0;
    const bool iconMode = x >= 0.5;
    m_listView->setViewMode(iconMode ? QListView::IconMode : QListView::ListMode);
    // A change of view mode resets dragging to the default of the new mode, which is off in list
    // mode, so it is switched on again here.
    m_listView->setDragEnabled(true);
    m_listView->setDragDropMode(QAbstractItemView::DragDrop);
    // With 164 pixels available, 100 percent gives an icon of 164 by 123 and 50 percent one of 82
    // by 61. From 50 on the name stands below the icon, so the cell also holds the font: with 12
    // pixels, (12 + 123) * 1.1 makes it 148 high. Below 50 the name stands beside it and f is 0:
    // 25 percent gives 41 by 30 in a cell 33 high.
    const int available = m_openWidth - m_form.viewFrLayout->contentsMargins().left() - m_form.theTBLeft->width();
    const int w = int(available * x);
    const int h = 3 * w / 4;
    m_listView->setIconSize(QSize(w, h));
    const int f = iconMode ? m_listView->font().pixelSize() : 0;
    m_listView->setGridSize(QSize(available, int((f + h) * 1.1)));
    m_listView->setVerticalScrollMode(iconMode ? QAbstractItemView::ScrollPerPixel
                                               : QAbstractItemView::ScrollPerItem);
}

void MvGuiGalleryWindow::slotDoubleClicked(const QModelIndex& aIdx)
{
    const iRkExclusiveDeviceControler* holder = MvDeviceSetManager::getInstance()->getExclusiveControler();
    if (holder && holder->theFullControl) {
        // A recording, a shot or an open dialog holds the camera; the user learns why nothing opens.
        if (m_mainWindow)
            m_mainWindow->displayHelpText(tr("The camera is busy: the image opens once the recording, the "
                                             "picture or the dialog is finished."),
                                          kBusyHelpSeconds);
        return;
    }
    const QString path = aIdx.data(QFileSystemModel::FilePathRole).toString();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    bool handled = false;
    RkAppStatus status;
    emit RkSignalCenter::getInstance()->signalMediaLoadRequest(path, true, handled, status);
}

void MvGuiGalleryWindow::slotSelectionChanged(const QItemSelection&, const QItemSelection&)
{
    // The slot's arguments carry just the difference, so the whole selection is read. It is a list
    // of ranges, and one range can span several rows: rows 3 to 5 are one range of three indexes,
    // rows 3 and 7 are two ranges. The number of ranges alone thus does not prove a single file.
    const QItemSelection selection = m_listView->selectionModel()->selection();
    const bool single = selection.size() == 1 && selection.first().indexes().size() == 1;
    const bool multiple = selection.size() > 1 || (selection.size() == 1 && selection.first().indexes().size() > 1);
    bool folder = false;
    bool video = false;
    if (single) {
        const QFileInfo info = m_fileModel->fileInfo(selection.first().indexes().first());
        folder = info.isDir();
        video = !folder && isVideoSuffix(info.suffix());
    }
    const bool any = single || multiple;
    const bool media = single && !folder && !video;
    const QString cloud = RkAppSettings::value(QStringLiteral("CloudPath")).toString();
    m_form.theTrashTB->setEnabled(any);
    m_form.thePrintTB->setEnabled(media);
    // The cloud folder is checked again at each change of the selection, so a folder that has
    // vanished disables the button the next time.
    m_form.theCloudTB->setEnabled(any && !cloud.isEmpty() && QFileInfo(cloud).isDir());
    m_form.theAnalyseTB->setEnabled(media && m_analysisAvailable);
    m_form.theEmailTB->setEnabled(false);
}

void MvGuiGalleryWindow::slotFoldLeft()
{
    auto* animation = new QVariantAnimation(this);
    connect(animation, &QVariantAnimation::valueChanged, this, &MvGuiGalleryWindow::slotShowLeft);
    // Any width other than the folded one counts as open. The new state is stored at once, before
    // the animation has reached it.
    const bool unfold = width() == m_foldedWidth;
    animation->setStartValue(unfold ? m_foldedWidth : m_openWidth);
    animation->setEndValue(unfold ? m_openWidth : m_foldedWidth);
    RkAppSettings::setValue(QStringLiteral("ShowGallerybar"), unfold);
    animation->setDuration(250);
    animation->setEasingCurve(QEasingCurve::Linear);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void MvGuiGalleryWindow::slotShowLeft(const QVariant& aWidth)
{
    const int width = aWidth.toInt();
    setFixedWidth(width);
    auto* animation = qobject_cast<QVariantAnimation*>(sender());
    // Frames of any other width only resize the window. Folding from 180 to 16 meets 16 as the end
    // value and hides the contents; unfolding meets 16 as the start value and shows them.
    if (!animation || width != m_foldedWidth)
        return;
    // Contents appear with the first frame of unfolding and leave with the last frame of folding.
    if (width == animation->endValue().toInt())
        hideGalleryContents();
    else if (width == animation->startValue().toInt())
        showGalleryContents();
}

void MvGuiGalleryWindow::showGalleryContents()
{
    m_form.theTBLeft->setIcon(m_leftIcon);
    m_form.theTBLeft->setAutoRaise(true);
    for (QWidget* widget : {static_cast<QWidget*>(m_form.theViewFR), static_cast<QWidget*>(m_form.theTBDown),
                            static_cast<QWidget*>(m_form.theTBUp), static_cast<QWidget*>(m_form.theToolsFR)})
        widget->show();
}

void MvGuiGalleryWindow::hideGalleryContents()
{
    m_form.theTBLeft->setIcon(m_rightIcon);
    for (QWidget* widget : {static_cast<QWidget*>(m_form.theViewFR), static_cast<QWidget*>(m_form.theTBDown),
                            static_cast<QWidget*>(m_form.theTBUp), static_cast<QWidget*>(m_form.theToolsFR)})
        widget->hide();
}

void MvGuiGalleryWindow::slotFoldRight()
{
    // Runs through 0, 1, 2, 3 and back to 0; applyTreeState then animates to the state just
    // entered.
    m_treeState = (m_treeState + 1) % 4;
    animateTreeWindow();
}

void MvGuiGalleryWindow::applyTreeState(bool animated)
{
    // The width a state comes from equals the one the state before it goes to, so an animation
    // begins where the last one was to end. At factor 1 the round is 0 to 180, 180 to 360, 360 to
    // 180 and 180 to 0.
    const double s = readScalingFactor();
    const int narrow = int(180 * s);
    const int wide = int(360 * s);
    // Per state: icon, the width it comes from and the width it goes to.
    const struct
    {
        const QIcon* icon;
        int from;
        int to;
    } states[] = {{&m_rightIcon, narrow, 0},
                  {&m_rightDoubleIcon, 0, narrow},
                  {&m_leftDoubleIcon, narrow, wide},
                  {&m_leftIcon, wide, narrow}};
    const auto& state = states[m_treeState];
    m_form.theTBRight->setIcon(*state.icon);
    m_form.theTBRight->setToolTip(m_treeTips[m_treeState]);
    if (!animated) {
        slotShowRight(state.to);
        return;
    }
    auto* animation = new QVariantAnimation(this);
    connect(animation, &QVariantAnimation::valueChanged, this, &MvGuiGalleryWindow::slotShowRight);
    animation->setStartValue(state.from);
    animation->setEndValue(state.to);
    animation->setDuration(250);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Used for clicks, while the constructor calls applyTreeState directly: start-up neither writes
// the setting back nor selects the folder in the tree.
void MvGuiGalleryWindow::animateTreeWindow()
{
    applyTreeState(true);
    if (m_treeWindow)
        m_treeWindow->selectMediaFolder();
    RkAppSettings::setValue(QStringLiteral("ShowTreeWindow"), m_treeState);
}

void MvGuiGalleryWindow::slotShowRight(const QVariant& aWidth)
{
    m_treeWidth = aWidth.toInt();
    if (!m_treeWindow)
        return;
    m_treeWindow->setFixedWidth(m_treeWidth);
    // The column follows in every frame, so it stays as wide as the tree window throughout the
    // animation.
    m_treeWindow->theTreeTW->setColumnWidth(0, m_treeWidth);
}

void MvGuiGalleryWindow::scrollByRows(int rows)
{
    if (!m_listView || !m_fileModel)
        return;
    // The first visible row is found by probing the centre of the first grid cell; an empty list
    // has no item there. From row 4 a step of -1 leads to row 3. A step past either end is meant
    // to yield an invalid index, and the list stays where it is.
    const QSize grid = m_listView->gridSize();
    const QModelIndex first = m_listView->indexAt(QPoint(grid.width() / 2, grid.height() / 2));
    if (!first.isValid())
        return;
    const QModelIndex target = m_fileModel->index(first.row() + rows, first.column(), first.parent());
    if (target.isValid())
        m_listView->scrollTo(target, QAbstractItemView::PositionAtTop);
}

void MvGuiGalleryWindow::slotScrollDownPressed()
{
    // The first step is taken at once, so a short click moves one row; the timer slot repeats it
    // while the button is held.
    scrollByRows(-1);
    m_scroll.start(-1, this, &MvGuiGalleryWindow::slotScrollTimerElapsed);
}

void MvGuiGalleryWindow::slotScrollUpPressed()
{
    scrollByRows(1);
    m_scroll.start(1, this, &MvGuiGalleryWindow::slotScrollTimerElapsed);
}

void MvGuiGalleryWindow::slotScrollReleased()
{
    m_scroll.stop();
}

void MvGuiGalleryWindow::slotScrollTimerElapsed()
{
    scrollByRows(m_scroll.elapsed());
}

bool MvGuiGalleryWindow::isRowVisible(const QModelIndex& index) const
{
    if (!m_listView || !index.isValid())
        return false;
    const QSize grid = m_listView->gridSize();
    const QModelIndex first = m_listView->indexAt(QPoint(grid.width() / 2, grid.height() / 2));
    if (!first.isValid())
        return false;
    // Probes half a cell above the bottom edge: with cells 148 high in a viewport of 600 that is y
    // = 526.
    const QModelIndex last =
        m_listView->indexAt(QPoint(grid.width() / 2, m_listView->viewport()->height() - grid.height() / 2));
    // A list shorter than the view ends above that point: its last row bounds the visible ones.
    const int lastRow = last.isValid() ? last.row() : m_fileModel->rowCount(first.parent()) - 1;
    return index.row() >= first.row() && index.row() <= lastRow;
}

void MvGuiGalleryWindow::slotIconReadyInModel(const QModelIndex& aIdx)
{
    // Rows out of view need no repaint: they ask the model for their icon when they are scrolled
    // in and painted.
    if (isRowVisible(aIdx))
        m_listView->update(aIdx);
}

bool MvGuiGalleryWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_listView && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        slotTrashButtonClicked();
        return true;
    }
    if (watched == m_form.theTBUp || watched == m_form.theTBDown) {
        switch (event->type()) {
        case QEvent::DragEnter:
            // Without accept() Qt would not treat the button as a target of the drag, and the
            // DragLeave that ends the scrolling would not come.
            static_cast<QDragEnterEvent*>(event)->accept();
            if (watched == m_form.theTBDown)
                slotScrollUpPressed();
            else
                slotScrollDownPressed();
            return true;
        case QEvent::DragLeave:
            event->accept();
            slotScrollReleased();
            return true;
        // Other events go on to the button, so pressing it still works as usual.
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

MvTreeGalleryWindow* MvGuiGalleryWindow::treeWindow() const
{
    return m_treeWindow;
}
