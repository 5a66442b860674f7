/*
 * Declares the preview panel and its form, which is a plain struct of widget pointers filled in by
 * one setup call. The window holds the form by value and hands out read access to it, while a few
 * flags set from outside steer what happens to a merged image and when the panel may appear.
 */
#pragma once

#include <QString>
#include <QVariant>
#include <QWidget>

class MvFiltersArea;
class MvGalleryToolButton;
class QFrame;
class QGraphicsPixmapItem;
class QGraphicsScene;
class QGraphicsSimpleTextItem;
class QGraphicsView;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QToolButton;
class RkImage;

// The form of the preview window.
struct MvGalleryWindowUi
{
    // The pointers are null until setupUi has run. The widgets belong to their Qt parents, so the
    // struct deletes nothing.
    QGridLayout* gridLayout = nullptr;
    MvGalleryToolButton* theTopTB = nullptr;
    MvFiltersArea* theFiltersArea = nullptr;
    MvGalleryToolButton* theBottomTB = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QLabel* thePreviewLB = nullptr;
    QGraphicsView* thePreviewGV = nullptr;
    QLabel* label = nullptr;
    QFrame* theFRStatusBar = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QToolButton* theTrashTB = nullptr;
    QToolButton* theEraseTB = nullptr;

    // The form passed in must have the slots slotTrash() and slotErase(), which are connected by
    // name.
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);
};

// The side panel of the tool: scroll buttons around the filter-set strip, the merged preview and
// a trash button. It hands the merged image to the kernel as a medium to show or to save.
class MvGalleryWindow : public QWidget
{
    Q_OBJECT
public:
    explicit MvGalleryWindow(QWidget* parent);

    const MvGalleryWindowUi& ui() const { return theUi; }
    MvFiltersArea* strip() const { return theUi.theFiltersArea; }

    virtual void showWindow();
    virtual void hideWindow();

    void drawPreviewPlaceholder();
    // With withoutExposure set, exposure time and gain are recorded as "-".
    void saveMergedImage(const QString& namePrefix, bool withoutExposure);
    // Takes ownership of the image.
    void acceptSnapshot(RkImage* image);
    // While live, merged images are only previewed; otherwise each refresh also makes a new
    // medium.
    void setLive(bool live) { theLive = live; }
    bool isLive() const { return theLive; }
    // Stores the flag only; the disk mark is redrawn at the next slotPreviewSelected.
    void setSavedMark(bool saved) { theSaved = saved; }
    bool isSavedMark() const { return theSaved; }
    void setToolActive(bool active) { theToolActive = active; }
    QGraphicsPixmapItem* previewItem() const { return thePreviewItem; }
    // Null once a merged picture has replaced the placeholder.
    QGraphicsSimpleTextItem* textItem() const { return theTextItem; }
    // Null until slotPreviewSelected has run for the first time.
    QGraphicsPixmapItem* diskItem() const { return theDiskItem; }

public slots:
    void slotTrash();
    void slotErase();
    void slotProgramStarted();
    void slotShow(QVariant);
    void slotTopPressed();
    void slotBottomPressed();
    void slotRefreshPreview();
    void slotTrashActive(bool);
    void slotEraseActive(bool);
    void slotSnapshotSelected(int);
    void slotPreviewSelected(bool);
    void slotPresentationModeChanged(bool on);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void renderPreview(const RkImage* image);

    MvGalleryWindowUi theUi;
    bool theLive = true;
    bool theSaved = false;
    // Lets presentation mode changes show or hide the window.
    bool theToolActive = false;
    QGraphicsScene* theScene = nullptr;
    QGraphicsPixmapItem* thePreviewItem = nullptr;
    QGraphicsSimpleTextItem* theTextItem = nullptr;
    QGraphicsPixmapItem* theDiskItem = nullptr;
};
