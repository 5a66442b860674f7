/*
 * Shows the folders of the disk as a tree and keeps the media folder named in the settings marked
 * in it. A double-click, the folder dialog or a rename writes the folder to the settings, and a
 * changed setting in turn moves the mark. The file system model reads folders in the background,
 * so a lookup can fail for a folder that exists; the view therefore retries by timer, and the
 * window looks again on show, resize and profile events. Two buttons scroll the tree by whole rows
 * in place of scroll bars.
 */
#include "mvtreegallerywindow.h"

#include "mvarrowicon.h"

#include <mvdialogs.h>
#include <mvscale.h>
#include <rkappsettings.h>
#include <rkappstatus.h>
#include <rksignalcenter.h>

#include <QAction>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIcon>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kMediaPath = QStringLiteral("MediaPath");
// Shared by the tree views of the process: the first paint of one of them clears it, and views
// painted later start no search of their own.
bool theStartSearchPending = true;

// The factor as it appears in image names: "100" when nothing is set, "150" for a setting of 150.
QString scalingText()
{
    return RkAppSettings::value(QStringLiteral("ScalingFactor"), 100).toString();
}

QString defaultFolderDialog(QWidget* parent, const QString& start)
{
    return MvDialogs::getExistingDirectory(parent, QString(), start);
}

// Keeps the runner in a function-local static, made on first use, and returns a reference so that
// setFolderDialogRunner can replace it in place.
MvTreeGalleryWindow::FolderDialogRunner& folderDialogRunner()
{
    static MvTreeGalleryWindow::FolderDialogRunner runner = &defaultFolderDialog;
    return runner;
}

void invalidIndex()
{
    qDebug() << "Invalid index";
}

QToolButton* makeScrollButton(QWidget* parent, const char* name)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    button->setMinimumHeight(12);
    button->setMaximumHeight(12);
    button->setIconSize(QSize(128, 128));
    // While the button is held, auto-repeat emits released, clicked and pressed again and again,
    // so the scroll slots run repeatedly during one long press.
    button->setAutoRepeat(true);
    button->setAutoRaise(true);
    return button;
}

// The folder when it exists, else its nearest existing ancestor; empty when there is none.
QString nearestExistingFolder(const QString& path)
{
    // With only /data on disk, /data/photos/2024/may is tried first, then /data/photos/2024,
    // /data/photos and at last /data, which is returned. An empty path skips the loop and comes
    // back empty.
    QString folder = QDir::cleanPath(QDir::fromNativeSeparators(path));
    while (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
        const QString parent = QFileInfo(folder).path();
        // A root is its own parent, so a path on a missing drive ends here instead of looping for
        // ever.
        if (parent == folder)
            return QString();
        folder = parent;
    }
    return folder;
}

// A media folder that is not made yet: the tree opens where it will be, on its nearest existing
// ancestor, which is not marked as the media folder. False when there is none.
bool revealNearestFolder(QTreeView* tree, const QString& path)
{
    auto* files = qobject_cast<QFileSystemModel*>(tree->model());
    const QString nearest = path.isEmpty() ? QString() : nearestExistingFolder(path);
    // A tree without a file system model gives a null pointer above; the index then stays invalid
    // and the tree is left as it was.
    const QModelIndex index = files && !nearest.isEmpty() ? files->index(nearest) : QModelIndex();
    if (!index.isValid())
        return false;
    tree->expand(index);
    tree->scrollTo(index, QAbstractItemView::PositionAtCenter);
    return true;
}

// Current and the only selected item, without selection signals; expanded and centred.
void markFolder(QTreeView* tree, const QModelIndex& index)
{
    // In selection mode NoSelection this moves the current index but selects nothing, hence the
    // explicit select below. It runs before the signals are blocked, so slots on currentChanged
    // still hear of the move.
    tree->setCurrentIndex(index);
    QItemSelectionModel* selection = tree->selectionModel();
    const bool blocked = selection->blockSignals(true);
    selection->clearSelection();
    selection->select(index, QItemSelectionModel::Select);
    // Puts back the state found before, so a block set by a caller stays in force.
    selection->blockSignals(blocked);
    tree->expand(index);
    tree->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

} // namespace

void MvTreeGalleryWindowUi::setupUi(QWidget* window)
{
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("MvTreeGalleryWindowUi"));
    window->resize(320, 790);
    window->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    window->setMinimumSize(0, 0);
    // Holds only until the window's constructor sets its fixed, scaled width.
    window->setMaximumWidth(320);
    window->setStyleSheet(QStringLiteral("background-color: rgb(69, 69, 69);"));
    window->setWindowTitle(QCoreApplication::translate("MvTreeGalleryWindowUi", "Form"));
    verticalLayout = new QVBoxLayout(window);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    theUpTB = makeScrollButton(window, "theUpTB");
    theTreeTW = new MvTreeView(window);
    theTreeTW->setObjectName(QStringLiteral("theTreeTW"));
    // With both scroll bars off, the buttons above and below the tree do the scrolling.
    theTreeTW->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    theTreeTW->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    theTreeTW->setEditTriggers(QAbstractItemView::DoubleClicked);
    theTreeTW->setDropIndicatorShown(false);
    theTreeTW->setIconSize(QSize(16, 16));
    theTreeTW->setRootIsDecorated(true);
    theTreeTW->setExpandsOnDoubleClick(false);
    theTreeTW->header()->setVisible(false);
    theTreeTW->header()->setDefaultSectionSize(0);
    theDownTB = makeScrollButton(window, "theDownTB");
    verticalLayout->addWidget(theUpTB);
    verticalLayout->addWidget(theTreeTW);
    verticalLayout->addWidget(theDownTB);
}

MvTreeView::MvTreeView(QWidget* parent)
    : QTreeView(parent)
{
}

bool MvTreeView::isStartSearchPending()
{
    return theStartSearchPending;
}

// An ignored mouse event travels on to the parent widget, which is how a double-click in the tree
// arrives in MvTreeGalleryWindow::mouseDoubleClickEvent.
void MvTreeView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The window picks the folder; the tree neither edits nor expands.
    event->ignore();
}

void MvTreeView::paintEvent(QPaintEvent* event)
{
    if (event->type() == QEvent::Paint && theStartSearchPending) {
        // Cleared before the timer is set, so further paints within that second start no second
        // search.
        theStartSearchPending = false;
        QTimer::singleShot(1000, this, &MvTreeView::slotScrollOnStart);
    }
    QTreeView::paintEvent(event);
}

// Ends in one of three ways. A folder the model knows is marked; for a path that is no folder the
// nearest existing ancestor is opened and the search stops; in the remaining cases, such as a
// folder on disk that the model cannot find yet, the slot calls itself again in a second.
void MvTreeView::slotScrollOnStart()
{
    const auto* files = qobject_cast<QFileSystemModel*>(model());
    const QString path = RkAppSettings::value(kMediaPath, QString()).toString();
    const QModelIndex index = files ? files->index(path) : QModelIndex();
    if (!index.isValid() && !QFileInfo(path).isDir() && revealNearestFolder(this, path))
        return;
    if (!index.isValid()) {
        // The file system model has not read that far yet.
        QTimer::singleShot(1000, this, &MvTreeView::slotScrollOnStart);
        return;
    }
    // Silences the view's own signals, such as expanded; markFolder blocks only those of the
    // selection model, and only while it selects.
    const bool blocked = blockSignals(true);
    markFolder(this, index);
    blockSignals(blocked);
}

MvTreeFileSystemModel::MvTreeFileSystemModel(QTreeView* view)
    : m_view(view)
{
}

QVariant MvTreeFileSystemModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::ToolTipRole)
        return QDir::toNativeSeparators(filePath(index));
    // A view has no selection model until it is given a model, so both pointers are tested. The
    // icon name carries the factor even at 100, giving disk-on-100.png, unlike the branch arrows
    // of the window, which drop it there.
    if (role == Qt::DecorationRole && m_view && m_view->selectionModel()
        && m_view->selectionModel()->isSelected(index))
        return QIcon(QStringLiteral(":/channelblend/disk-on-%1.png").arg(scalingText()));
    return QFileSystemModel::data(index, role);
}

void MvTreeGalleryWindow::setFolderDialogRunner(FolderDialogRunner runner)
{
    // An empty runner brings back the default dialog, so the stored one can always be called.
    folderDialogRunner() = runner ? std::move(runner) : FolderDialogRunner(&defaultFolderDialog);
}

MvTreeGalleryWindow::MvTreeGalleryWindow(QWidget* parent)
    : QWidget(parent)
{
    setupUi(this);
    // An empty media folder is filled from "SingleShotPath" or, failing that, the user's images
    // path. This comes before the first selectMediaFolder, which reads the setting, and before the
    // slot for changed settings is connected.
    if (RkAppSettings::value(kMediaPath, QString()).toString().isEmpty())
        RkAppSettings::setValue(kMediaPath, RkAppSettings::value(QStringLiteral("SingleShotPath"),
                                                                 RkAppSettings::getUserImagesPath()));

    const double s = readScalingFactor();
    scaleWidgetSize(this, s);
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        scaleWidgetSize(child, s);
        scaleWidgetTree(child, s, false, true);
    }
    // Takes the place of the maximum of 320 from setupUi. The product is cut to whole pixels: 180
    // at a factor of 1, 225 at 1.25.
    setFixedWidth(int(180 * s));

    // The model gets the view only to ask what is selected, not as its parent, so the destructor
    // has to delete it.
    m_treeModel = new MvTreeFileSystemModel(theTreeTW);
    m_treeModel->setRootPath(QDir::rootPath());
    m_treeModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    // Folders can be renamed through the model only when it is writable; slotFileRenamed then
    // carries the new name into the settings.
    m_treeModel->setReadOnly(false);
    m_treeModel->sort(0, Qt::AscendingOrder);
    theTreeTW->setModel(m_treeModel);
    // Clicks move the current index but select nothing, so the selection, and with it the disk
    // icon, stays on the folder marked by code.
    theTreeTW->setSelectionMode(QAbstractItemView::NoSelection);
    theTreeTW->setAnimated(false);
    theTreeTW->setExpandsOnDoubleClick(false);
    theTreeTW->setIndentation(20);
    theTreeTW->setColumnWidth(0, 400);
    // Columns 1 to 3 hold size, type and date; only the name in column 0 is shown.
    for (int column = 1; column <= 3; ++column)
        theTreeTW->setColumnHidden(column, true);

    const int fontSize = int(12 * s);
    // Replaces the sheet setupUi gave the window, background colour included; the tree and the
    // buttons get their own colours below.
    setStyleSheet(QStringLiteral("font: %1px;").arg(fontSize));
    const QString factor = scalingText();
    const bool plain = factor == QLatin1String("100");
    const QString right = plain ? QStringLiteral("arrow-right.png") : QStringLiteral("arrow-right-%1.png").arg(factor);
    const QString down = plain ? QStringLiteral("arrow-down.png") : QStringLiteral("arrow-down-%1.png").arg(factor);
    // The first arg fills both uses of %1 with the font size, so the call with two strings is left
    // with %2, the arrow of closed branches, and %3, that of open ones. At a factor of 150 these
    // are arrow-right-150.png and arrow-down-150.png.
    theTreeTW->setStyleSheet(
        QStringLiteral(
            "QToolTip { font: %1px; color: rgb(255, 255, 255); background-color: rgb(0, 0, 0); border: 0px; } "
            "QTreeView { color: rgb(200, 200, 200); background-color: rgb(69, 69, 69); } "
            "QTreeView::item:selected { border: 1px solid #111111; selection-color: rgb(0, 185, 238); "
            "selection-background-color: rgb(69, 69, 69); color: rgb(200, 200, 200); "
            "background-color: rgb(69, 69, 69); }"
            "QTreeView::item:focus { border: 1px solid #111111; color: rgb(255, 255, 255); "
            "background-color: rgb(86, 86, 86); }"
            "QTreeView::branch:has-children:!has-siblings:closed, "
            "QTreeView::branch:closed:has-children:has-siblings { border-image:none; "
            "image:url(:/morvaleresources/%2); } "
            "QTreeView::branch:open:has-children:!has-siblings, QTreeView::branch:open:has-children:has-siblings { "
            "border-image:none; image:url(:/morvaleresources/%3); }")
            .arg(fontSize)
            .arg(right, down));

    const QString res = QStringLiteral(":/morvaleresources/");
    const QSize iconSize = scaledSvgSize(res + "arrow-up.svg", s);
    theUpTB->setIcon(svgArrowIcon(res + "arrow-up.svg", res + "arrow-up-hover.svg", iconSize));
    theDownTB->setIcon(svgArrowIcon(res + "arrow-down.svg", res + "arrow-down-hover.svg", iconSize));
    const QString buttonStyle =
        QStringLiteral("QToolButton{background-color: rgb(49,49,49);                              "
                       "border:0px solid rgb(49, 49, 49);                              height: %1px;       "
                       "                       padding-bottom: 1px;                              "
                       "margin-left:0px; margin-right:0px; margin-top:0px;margin-bottom:0px;}            "
                       "                  ")
            .arg(fontSize);
    theUpTB->setStyleSheet(buttonStyle);
    theDownTB->setStyleSheet(buttonStyle);

    // Has to follow setModel, which gives the view a new selection model; a connection made
    // earlier would not reach it.
    connect(theTreeTW->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &MvTreeGalleryWindow::slotCurrentChanged);
    RkAppSettings* settings = RkAppSettings::getInstance();
    connect(settings, &RkAppSettings::signalProfileChanged, this, &MvTreeGalleryWindow::slotProfileChanged);
    connect(settings, &RkAppSettings::signalValueSet, this, &MvTreeGalleryWindow::slotSettingValueSet);
    connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalPluginsLoaded, this,
            &MvTreeGalleryWindow::slotProfileChanged);
    connect(theUpTB, &QToolButton::pressed, this, &MvTreeGalleryWindow::slotScrollUpPressed);
    connect(theDownTB, &QToolButton::pressed, this, &MvTreeGalleryWindow::slotScrollDownPressed);
    connect(theUpTB, &QToolButton::released, this, &MvTreeGalleryWindow::slotScrollReleased);
    connect(theDownTB, &QToolButton::released, this, &MvTreeGalleryWindow::slotScrollReleased);

    // With this policy the view builds its menu from its own actions, so the entry appears because
    // it is added to the tree. m_contextMenu is the action's parent and deletes it.
    theTreeTW->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_contextMenu = new QMenu(theTreeTW);
    QFont menuFont(QStringLiteral("Segoe UI"));
    menuFont.setPixelSize(fontSize);
    m_contextMenu->setFont(menuFont);
    theTreeTW->setFont(menuFont);
    m_contextAction = new QAction(tr("Select current root using File Explorer"), m_contextMenu);
    theTreeTW->addAction(m_contextAction);
    connect(m_contextAction, &QAction::triggered, this, &MvTreeGalleryWindow::slotRunExplorerAction);

    connect(m_treeModel, &QFileSystemModel::fileRenamed, this, &MvTreeGalleryWindow::slotFileRenamed);
    // Called by itself first because slotProfileChanged returns early, without marking the folder,
    // when there is no current profile.
    selectMediaFolder();
    slotProfileChanged();
}

MvTreeGalleryWindow::~MvTreeGalleryWindow()
{
    // The tree is a child widget and is destroyed only after this body, so it must let go of the
    // model before the model is deleted.
    theTreeTW->setModel(nullptr);
    delete m_treeModel;
}

void MvTreeGalleryWindow::showFolder(const QModelIndex& index)
{
    markFolder(theTreeTW, index);
}

QModelIndex MvTreeGalleryWindow::mediaFolderIndex(const QString& path)
{
    const QModelIndex index = m_treeModel->index(path);
    if (index.isValid()) {
        // A lookup that works forgets the reported path, so a later failure for the same folder is
        // logged again.
        m_reportedMediaPath.clear();
        return index;
    }
    // Show, resize and profile events all look the folder up again; one line says why it fails. A
    // folder not made yet is no fault: the first file saved into it makes it.
    if (path != m_reportedMediaPath) {
        m_reportedMediaPath = path;
        if (QFileInfo::exists(path))
            invalidIndex();
    }
    return index;
}

// Marks the folder when the model finds it; otherwise it only opens the tree near it and leaves
// the current and selected items unchanged.
void MvTreeGalleryWindow::selectMediaFolder()
{
    const QString path = RkAppSettings::value(kMediaPath, QString()).toString();
    const QModelIndex index = mediaFolderIndex(path);
    if (index.isValid())
        showFolder(index);
    else
        revealNearestFolder(theTreeTW, path);
}

void MvTreeGalleryWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    selectMediaFolder();
}

// A new height moves the middle of the view, so the folder is centred again once the base class
// has handled the event.
void MvTreeGalleryWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    selectMediaFolder();
}

// Takes the current index, not the position of the event: the press that came before the
// double-click has already made the clicked row current.
void MvTreeGalleryWindow::mouseDoubleClickEvent(QMouseEvent*)
{
    const QModelIndex current = theTreeTW->currentIndex();
    if (!current.isValid()) {
        invalidIndex();
        return;
    }
    const QModelIndexList selected = theTreeTW->selectedIndexes();
    // The slot reads only its first argument, a range of exactly one index; the second merely
    // completes the signature.
    slotSelectionChanged(QItemSelection(current, current),
                         QItemSelection(selected.isEmpty() ? current : selected.first(),
                                        selected.isEmpty() ? current : selected.first()));
}

void MvTreeGalleryWindow::slotSelectionChanged(const QItemSelection& aSelected, const QItemSelection&)
{
    const QModelIndexList indexes = aSelected.indexes();
    // An emptied selection or one of several items names no single folder and changes nothing.
    if (indexes.size() != 1)
        return;
    const QModelIndex index = indexes.first();
    if (!index.isValid()) {
        invalidIndex();
        return;
    }
    QItemSelectionModel* selection = theTreeTW->selectionModel();
    selection->clearSelection();
    selection->select(index, QItemSelectionModel::Select);
    theTreeTW->setCurrentIndex(index);
    // Written last: when the change comes back through slotSettingValueSet, the index is already
    // current and the tree is not centred a second time.
    RkAppSettings::setValue(kMediaPath, QDir::toNativeSeparators(m_treeModel->filePath(index)));
}

void MvTreeGalleryWindow::slotSettingValueSet(const QString& aKey, const QVariant& aValue)
{
    if (aKey != kMediaPath || m_suppressSettingReaction)
        return;
    const QModelIndex index = mediaFolderIndex(aValue.toString());
    if (!index.isValid())
        return;
    // A folder that is current already is neither expanded nor scrolled to again.
    if (index != theTreeTW->currentIndex())
        showFolder(index);
}

void MvTreeGalleryWindow::slotProfileChanged()
{
    // Without a profile the tree keeps what it shows and a warning is logged.
    if (!RkAppSettings::getProfile()) {
        RkAppStatus(RkAppStatus::Warning, 0, "No current profile!", "MvTreeGalleryWindow::slotProfileChanged")
            .logStatus();
        return;
    }
    selectMediaFolder();
}

void MvTreeGalleryWindow::slotCurrentChanged(const QModelIndex& aCur, const QModelIndex& aPrev)
{
    if (aCur.isValid()) {
        theTreeTW->selectionModel()->select(aCur, QItemSelectionModel::Current);
        return;
    }
    // A listing of the home read before the media folder was made drops the folder's row; the
    // folder is still there and is marked again once the removal is over.
    const QString path = RkAppSettings::value(kMediaPath, QString()).toString();
    if (aPrev.isValid() && QFileInfo(path).isDir()) {
        // Zero milliseconds means the next turn of the event loop, when the model has finished
        // removing the row and can be asked for indexes again.
        QTimer::singleShot(0, this, &MvTreeGalleryWindow::selectMediaFolder);
        return;
    }
    invalidIndex();
}

void MvTreeGalleryWindow::slotRunExplorerAction()
{
    const QModelIndex current = theTreeTW->currentIndex();
    if (!current.isValid()) {
        invalidIndex();
        return;
    }
    // The dialog starts at the current folder. An empty answer leaves the setting alone; another
    // one is only written to the settings, and the tree follows through slotSettingValueSet.
    const QString folder = folderDialogRunner()(this, QDir::toNativeSeparators(m_treeModel->filePath(current)));
    if (!folder.isEmpty())
        RkAppSettings::setValue(kMediaPath, folder);
}

void MvTreeGalleryWindow::slotFileRenamed(const QString& aPath, const QString& anOldName, const QString& aNewName)
{
    if (anOldName == aNewName)
        return;
    const QString newPath = QDir::toNativeSeparators(aPath + QLatin1Char('/') + aNewName);
    const QModelIndex current = theTreeTW->currentIndex();
    if (!current.isValid()) {
        invalidIndex();
        return;
    }
    // The model has renamed its row before it sends the signal, so the current index already gives
    // the new path. A different path means another folder was renamed, and the setting stays.
    if (QDir::toNativeSeparators(m_treeModel->filePath(current)) != newPath)
        return;
    // Our own write must not come back as a move of the media folder.
    m_suppressSettingReaction = true;
    RkAppSettings::setValue(kMediaPath, newPath);
    // With the reaction to the setting switched off, the folder has to be marked here, before the
    // flag is lowered.
    selectMediaFolder();
    m_suppressSettingReaction = false;
}

// Moves the view row by row, up for negative counts and down for positive ones; -3 brings three
// rows in at the top, one after the other, and 0 does nothing.
void MvTreeGalleryWindow::scrollRows(int aRows)
{
    const int x = theTreeTW->width() / 2;
    // Probing half an icon inside the edge, 8 pixels for icons of 16, hits the outermost row
    // rather than the border.
    const int halfIcon = theTreeTW->iconSize().height() / 2;
    for (int step = 0; step < qAbs(aRows); ++step) {
        if (aRows < 0) {
            // Each step asks anew which row is at the top, since the step before has moved the
            // view. At the first row there is none above, so the remaining steps only log.
            const QModelIndex above = theTreeTW->indexAbove(theTreeTW->indexAt(QPoint(x, halfIcon)));
            if (!above.isValid()) {
                invalidIndex();
                continue;
            }
            theTreeTW->scrollTo(above, QAbstractItemView::PositionAtTop);
        } else {
            const QModelIndex below =
                theTreeTW->indexBelow(theTreeTW->indexAt(QPoint(x, theTreeTW->height() - halfIcon)));
            if (!below.isValid()) {
                invalidIndex();
                continue;
            }
            theTreeTW->scrollTo(below, QAbstractItemView::PositionAtBottom);
        }
    }
}

void MvTreeGalleryWindow::slotScrollUpPressed()
{
    // The first row moves at the press itself; the timer then continues in the same direction,
    // given by the sign.
    scrollRows(-1);
    m_scroll.start(-1, this, &MvTreeGalleryWindow::slotScrollTimerElapsed);
}

void MvTreeGalleryWindow::slotScrollDownPressed()
{
    scrollRows(1);
    m_scroll.start(1, this, &MvTreeGalleryWindow::slotScrollTimerElapsed);
}

void MvTreeGalleryWindow::slotScrollTimerElapsed()
{
    // The count for this tick comes from m_scroll and may be more than one row; its sign is the
    // direction.
    scrollRows(m_scroll.elapsed());
}

void MvTreeGalleryWindow::slotScrollReleased()
{
    m_scroll.stop();
}
