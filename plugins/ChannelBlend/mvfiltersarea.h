/*
 * Declares a view that scrolls by moving its scene rectangle and keeps its cards in a list whose
 * order is their order on screen. Callers set the camera kind, fill the strip with prepareStrip,
 * hand in images through assignSnapshot and read the result from mergedImage. The cards and the
 * merged image belong to the strip, so pointers to them must not be kept past clearCards or the
 * destructor.
 */
#pragma once

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QList>

class MvGuiSnapshot;
class QGraphicsProxyWidget;
class QTimer;
class RkImage;

// The strip of filter-set cards beside the workspace: keeps their layout in the settings, decides
// which card takes the next snapshot and merges the cards' snapshots into one colour image.
class MvFiltersArea : public QGraphicsView
{
    Q_OBJECT
public:
    explicit MvFiltersArea(QWidget* parent);
    ~MvFiltersArea() override;

    // Call setColorCamera first, since the camera kind decides whether stored FilterRGB cards are
    // loaded.
    void prepareStrip();
    void clearCards();
    void addCard(int filterIndex, int colour, bool active);
    void removeSelectedCard();
    // Takes ownership of the image.
    void assignSnapshot(RkImage* image);
    // True forgets the current card before merging.
    void updateMerge(bool clearCurrent);
    int mergeImages();
    // Null before there is a merge result and after clearCards. The caller must not delete it.
    RkImage* mergedImage() const { return theMergedImage; }

    // Limits the offset at the top only; scrollDownTo also stops at the lower end of the cards.
    void setScrollOffset(int offset);
    int previousCardTop() const;
    int nextCardTop() const;
    void scrollDownTo(int offset);
    void setStripWidth(int width);
    void setImageProportion(double proportion);
    double imageProportion() const { return theImageProportion; }
    void setColorCamera(bool colour) { theColorCamera = colour; }
    void setWorkspaceView(QGraphicsView* view);
    void setPreviewSelected(bool on);
    bool isPreviewSelected() const { return thePreviewSelected; }
    void deselectAll();
    bool allCardsHaveImages() const;
    bool anyCardShownAlone() const;
    bool anyCardHasImage() const;
    void storeSettingsInSelectedCards();
    void resetSelectedCards();
    void markCardSaved(bool saved);

    int cardCount() const { return theCards.size(); }
    // Like cardItem, gives null for an index outside the strip.
    MvGuiSnapshot* card(int index) const;
    QGraphicsProxyWidget* cardItem(int index) const { return theCards.value(index); }
    QGraphicsProxyWidget* addCardItem() const { return theAddCard; }
    int currentIndex() const { return theCurrentIndex; }
    int aloneIndex() const { return theAloneIndex; }
    int scrollOffset() const { return theScrollOffset; }
    int reviewSteps() const { return theReviewSteps; }
    int reviewInterval() const { return theReviewInterval; }
    // The position of the first selected card, -1 when none.
    int selectedIndex() const;

signals:
    void signalIconSelected(void* aIconPtr);
    void signalRefreshPreview();
    void signalCameraActive(bool, bool);
    void signalTrashActive(bool);
    void signalEraseActive(bool);
    void signalSnapshotSelected(int);
    void signalPreviewSelected(bool);
    void signalSetNewCameraExposure(double);
    void signalNewImageProportion(double);
    void signalSwichOffPreview(bool);

public slots:
    void slotDisplayProgress();
    void slotSliderChanged(int);
    void slotToolButtonChanged(bool);
    void slotComboboxChanged(int);
    void slotSetCameraExposure(double aTime);
    void slotSliderStopped();
    void slotGuiSnapshotChange(MvGuiSnapshot*);
    void slotWaitForDoubleClick();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void loadLayout();
    void connectCard(MvGuiSnapshot* card, bool on);
    void deleteCardItem(QGraphicsProxyWidget* item);
    void setCurrentCard(MvGuiSnapshot* card);
    void selectNextEmptyCard();
    void receiveSnapshot(MvGuiSnapshot* card, RkImage* image);
    void startReview();
    void finishReview();
    void adaptImageProportion();
    void applySceneRect();
    void updatePopupDirections();
    void unselectCard(int index);
    void restoreIntensities(int except);
    void updateAllLabels();
    MvGuiSnapshot* cardAt(const QPoint& viewPos, int* index) const;
    bool inImageArea(int index, const QPoint& viewPos) const;
    static bool acceptGalleryDrag(QDropEvent* event, QObject* self);

    // Owned here; the destructor and clearCards delete it.
    RkImage* theMergedImage = nullptr;
    QGraphicsView* theWorkspaceView = nullptr;
    QGraphicsScene* theWorkspaceScene = nullptr;
    // Not part of theCards, so loops over the cards skip it and layout code has to move it
    // separately.
    QGraphicsProxyWidget* theAddCard = nullptr;
    QTimer* theSliderTimer = nullptr;
    QGraphicsScene theScene;
    // The index is the position from the top. The scene owns the items, so an entry must go
    // whenever its item is deleted.
    QList<QGraphicsProxyWidget*> theCards;
    // When false, FilterRGB cards are refused and a click leaves the camera's Grayscale setting
    // alone.
    bool theColorCamera = true;
    bool thePreviewSelected = false;
    int theSceneLeft = 0;
    // Scene y of the view's upper edge; changes need applySceneRect to show.
    int theScrollOffset = 0;
    int theStripWidth = 164;
    // Placeholder until the first resizeEvent supplies the real height.
    int theStripHeight = 100;
    double theImageProportion = 1.3333333333333333;
    // The card being worked on, or -1. While it is set, updateMerge sends no camera or preview
    // signals.
    int theCurrentIndex = -1;
    // The card picked by a double click to be shown alone, or -1.
    int theAloneIndex = -1;
    // Steps left in the review countdown; 0 means that none is running.
    int theReviewSteps = 0;
    // Milliseconds between two countdown steps.
    int theReviewInterval = 0;
};
