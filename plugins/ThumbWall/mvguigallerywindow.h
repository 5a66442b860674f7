#pragma once

#include "mvpacedscroll.h"

#include "mvguigallerywindowui.h"

#include <QIcon>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>

class MvGalleryFileModel;
class MvGalleryListView;
class MvGuiMainWindowBase;
class MvTreeGalleryWindow;
class QItemSelection;
class QModelIndex;
class QPrinter;
class QTimer;

// The gallery bar in the main window's left dock: folds to a thin edge, steps the folder tree
// window beside the image area through its widths and carries the action buttons.
class MvGuiGalleryWindow : public QWidget
{
    Q_OBJECT

public:
    MvGuiGalleryWindow(MvGuiMainWindowBase* mainWindow, QWidget* parent = nullptr);
    ~MvGuiGalleryWindow() override;

    const MvGuiGalleryWindowUi& form() const { return m_form; }
    int foldedWidth() const { return m_foldedWidth; }
    int openWidth() const { return m_openWidth; }
    int treeState() const { return m_treeState; }
    bool isAnalysisAvailable() const { return m_analysisAvailable; }
    // The width the tree window was last given.
    int treeWidth() const { return m_treeWidth; }
    MvTreeGalleryWindow* treeWindow() const;

    MvGalleryListView* listView() const { return m_listView; }
    MvGalleryFileModel* fileModel() const { return m_fileModel; }

    void refreshGallery();
    void setIconSizePercent(int percent);
    void scrollByRows(int rows);
    bool isRowVisible(const QModelIndex& index) const;
    // Answers whether the print dialog was accepted; tests replace the dialog.
    using PrintDialogRunner = std::function<bool(QPrinter*, QWidget*)>;
    static void setPrintDialogRunner(PrintDialogRunner runner);
    // Where the last printed image went on the page.
    QRect lastPrintRect() const { return m_lastPrintRect; }

    // Exists only while a scroll button is held or a drag rests on it.
    QTimer* scrollTimer() const { return m_scroll.timer(); }

public slots:
    void slotPluginsLoadedInKernel();
    void slotSettingValueSet(const QString& aKey, const QVariant& aValue);
    void slotProfileAboutToChange();
    void slotProfileChanged();
    void slotFoldLeft();
    void slotFoldRight();
    void slotShowLeft(const QVariant& aWidth);
    void slotShowRight(const QVariant& aWidth);
    void slotDoubleClicked(const QModelIndex& aIdx);
    void slotIconReadyInModel(const QModelIndex& aIdx);
    void slotTrashButtonClicked();
    void slotCloudButtonClicked();
    void slotPrintButtonClicked();
    void slotAnalyseButtonClicked();
    void slotScrollDownPressed();
    void slotScrollUpPressed();
    void slotScrollReleased();
    void slotScrollTimerElapsed();
    void slotSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QModelIndex singleSelectedIndex() const;
    void createListView();
    void createFileModel();
    void applyGallerybarSetting(bool defaultValue);
    void updateAnalysisFlag(const QString& program);
    void showGalleryContents();
    void hideGalleryContents();
    void animateTreeWindow();
    void applyTreeState(bool animated);

    MvGuiMainWindowBase* m_mainWindow;
    MvGuiGalleryWindowUi m_form;
    int m_treeState = 0;
    bool m_analysisAvailable = false;
    int m_foldedWidth = 0;
    int m_openWidth = 0;
    int m_treeWidth = 0;
    QIcon m_leftIcon;
    QIcon m_leftDoubleIcon;
    QIcon m_rightIcon;
    QIcon m_rightDoubleIcon;
    QString m_treeTips[4];
    MvPacedScroll m_scroll;
    QPointer<MvTreeGalleryWindow> m_treeWindow;
    MvGalleryListView* m_listView = nullptr;
    MvGalleryFileModel* m_fileModel = nullptr;
    QRect m_lastPrintRect;
};

// The image's size fitted into the printable area, anchored at its top left.
QRect fitPrintViewport(const QRect& printable, const QSize& pixmapSize);

// True when the path names an existing executable file; folders and empty texts are not.
bool isExecutableProgram(const QString& path);
