#pragma once

#include "mvpacedscroll.h"

#include <QFileSystemModel>
#include <QItemSelection>
#include <QTreeView>
#include <QVariant>
#include <QWidget>

#include <functional>

class QAction;
class QMenu;
class QTimer;
class QToolButton;
class QVBoxLayout;

// The folder tree: a tree view that only the program selects in, and that looks for the media
// folder a second after it is first painted, again and again until the file system has it.
class MvTreeView : public QTreeView
{
    Q_OBJECT

public:
    explicit MvTreeView(QWidget* parent = nullptr);

    using QTreeView::selectedIndexes;
    using QTreeView::selectionChanged;
    // Whether the first paint of a tree view has started the search for the media folder.
    static bool isStartSearchPending();

public slots:
    void slotScrollOnStart();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

// Folders only; the selected one shows the disk icon, every one its path as tooltip.
class MvTreeFileSystemModel : public QFileSystemModel
{
    Q_OBJECT

public:
    explicit MvTreeFileSystemModel(QTreeView* view);
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QTreeView* m_view;
};

struct MvTreeGalleryWindowUi
{
    QVBoxLayout* verticalLayout = nullptr;
    QToolButton* theUpTB = nullptr;
    MvTreeView* theTreeTW = nullptr;
    QToolButton* theDownTB = nullptr;

    void setupUi(QWidget* window);
};

// The folder tree beside the image area. It meets the gallery bar only in the setting
// "MediaPath": it marks that folder and writes the one the user picks.
class MvTreeGalleryWindow : public QWidget, public MvTreeGalleryWindowUi
{
    Q_OBJECT

public:
    explicit MvTreeGalleryWindow(QWidget* parent = nullptr);
    ~MvTreeGalleryWindow() override;

    void selectMediaFolder();
    MvTreeFileSystemModel* treeModel() const { return m_treeModel; }
    QAction* contextAction() const { return m_contextAction; }
    QTimer* scrollTimer() const { return m_scroll.timer(); }

    // Asks for a folder, starting at the path; tests replace the dialog.
    using FolderDialogRunner = std::function<QString(QWidget* parent, const QString& start)>;
    static void setFolderDialogRunner(FolderDialogRunner runner);

public slots:
    void slotSettingValueSet(const QString& aKey, const QVariant& aValue);
    void slotProfileChanged();
    void slotCurrentChanged(const QModelIndex& aCur, const QModelIndex& aPrev);
    void slotSelectionChanged(const QItemSelection& aSelected, const QItemSelection& aDeselected);
    void slotScrollDownPressed();
    void slotScrollUpPressed();
    void slotScrollReleased();
    void slotScrollTimerElapsed();
    void slotRunExplorerAction();
    void scrollRows(int aRows);
    void slotFileRenamed(const QString& aPath, const QString& anOldName, const QString& aNewName);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // Current, the only selected item, expanded and centred.
    void showFolder(const QModelIndex& index);
    // The tree's index of the media folder; a failed lookup is reported once per path.
    QModelIndex mediaFolderIndex(const QString& path);

    MvTreeFileSystemModel* m_treeModel = nullptr;
    QMenu* m_contextMenu = nullptr;
    QAction* m_contextAction = nullptr;
    MvPacedScroll m_scroll;
    bool m_suppressSettingReaction = false;
    QString m_reportedMediaPath;
};
