/*
 * Builds a vertical strip of cards in a graphics scene, routes each arriving image to one of them
 * and merges the images again after changes. addCard and removeSelectedCard keep the card list,
 * the item positions and the saved layout in step; slotGuiSnapshotChange writes that layout.
 * assignSnapshot picks the receiver, hands over the image through receiveSnapshot and moves on to
 * an empty card. Button, colour and slider changes end in updateMerge, which signals whether the
 * camera or the merged picture is wanted. theCurrentIndex and theAloneIndex steer these paths,
 * with -1 for none.
 */
#include "mvfiltersarea.h"

#include "colorcombobox.h"
#include "mvctrlgui.h"
#include "mvguiadd.h"
#include "mvguisnapshot.h"
#include "mvmerge.h"
#include "mvmfkernel.h"
#include "mvstripgeometry.h"
#include "mvstriplayout.h"
#include "slider.h"

#include <mvscale.h>
#include <rkimage.h>

#include <QGraphicsProxyWidget>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

namespace
{

// The kernel keeps the scale as percent text, so "125" gives 1.25; text that is no number gives 0.
double scaleFactor()
{
    return MvMFKernel::scaleText().toDouble() / 100.0;
}

// Gives null for a null item and for a proxy around another widget, such as the add card, so
// callers can pass in whatever they find in the scene.
MvGuiSnapshot* snapshotOf(QGraphicsProxyWidget* item)
{
    return item ? qobject_cast<MvGuiSnapshot*>(item->widget()) : nullptr;
}

} // namespace

MvFiltersArea::MvFiltersArea(QWidget* parent) : QGraphicsView(parent)
{
    const double scale = scaleFactor();
    scaleWidgetTree(this, scale, true, true);
    // Truncated to whole pixels: a scale of 1.25 gives 205.
    theStripWidth = int(164 * scale);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    setScene(&theScene);
    applySceneRect();
    theSliderTimer = new QTimer(this);
    theSliderTimer->setSingleShot(true);
    connect(theSliderTimer, &QTimer::timeout, this, &MvFiltersArea::slotSliderStopped);
    setAcceptDrops(true);
    // The kernel holds one strip at a time, so a strip built later takes this place from an
    // earlier one.
    MvMFKernel::getInstance()->strip = this;
}

MvFiltersArea::~MvFiltersArea()
{
    // Another strip may have registered since, and its entry must survive this one's end.
    if (MvMFKernel::getInstance()->strip == this)
        MvMFKernel::getInstance()->strip = nullptr;
    // Clearing the scene deletes the cards, so their signals are cut first and cannot reach a
    // half-destroyed strip.
    for (QGraphicsProxyWidget* item : qAsConst(theCards))
        connectCard(snapshotOf(item), false);
    setScene(nullptr);
    theScene.clear();
    delete theSliderTimer;
    delete theMergedImage;
}

// An index outside the list, -1 included, gives null, because value() falls back to a null item.
// Callers with an unchecked index rely on this.
MvGuiSnapshot* MvFiltersArea::card(int index) const
{
    return snapshotOf(theCards.value(index));
}

// Scrolling is done here: the scene rectangle is as large as the strip and starts at the scroll
// offset, so with an offset of 200 the view begins at scene y 200. Any change to the offset or the
// size shows only after this call.
void MvFiltersArea::applySceneRect()
{
    setSceneRect(theSceneLeft - 8, theScrollOffset, theStripWidth, theStripHeight);
}

// Both directions share one list, so a connection added here is also undone. Call it once with
// true for each card, since a second call would make the slots run twice.
void MvFiltersArea::connectCard(MvGuiSnapshot* c, bool on)
{
    if (!c)
        return;
    const MvGuiSnapshotUi& ui = c->ui();
    // The same five connections are made when a card comes and undone before it goes.
    const auto wire = [on](auto&&... args) {
        if (on)
            connect(args...);
        else
            disconnect(args...);
    };
    wire(ui.theLeftTB, &QToolButton::clicked, this, &MvFiltersArea::slotToolButtonChanged);
    wire(ui.theIntensitySL, &QSlider::valueChanged, this, &MvFiltersArea::slotSliderChanged);
    wire(ui.theColorCB, QOverload<int>::of(&QComboBox::activated), this, &MvFiltersArea::slotComboboxChanged);
    wire(c, &MvGuiSnapshot::signalSetCameraExposure, this, &MvFiltersArea::slotSetCameraExposure);
    wire(c, &MvGuiSnapshot::signalColorChange, this, &MvFiltersArea::slotGuiSnapshotChange);
}

// Cards already in the strip are not removed here, and the stored layout is appended to them, so
// clearCards has to run before the strip is prepared again.
void MvFiltersArea::prepareStrip()
{
    theCurrentIndex = -1;
    setScrollOffset(0);
    // A strip left without cards kept its add card; a second one must not pile up on it.
    delete theAddCard;
    theAddCard = theScene.addWidget(new MvGuiAdd(nullptr));
    loadLayout();
    emit signalTrashActive(!theCards.isEmpty());
    emit signalNewImageProportion(theImageProportion);
}

void MvFiltersArea::loadLayout()
{
    // addCard saves the layout after each entry, so while this loop runs the settings hold just
    // the cards built so far.
    for (const MvStripEntry& entry : MvStripLayout::load())
        addCard(entry.filterIndex, entry.colour, entry.active);
    if (theCards.isEmpty())
        return;
    setCurrentCard(card(0));
    card(0)->setPosition(0);
    setCurrentCard(card(0));
    updateMerge(false);
}

// Saves the whole strip and brings colours into line; the argument is ignored because every card
// is read again. addCard and removeSelectedCard call it directly after they change the list.
void MvFiltersArea::slotGuiSnapshotChange(MvGuiSnapshot*)
{
    QVector<MvStripEntry> entries;
    for (int i = 0; i < theCards.size(); ++i) {
        MvGuiSnapshot* c = card(i);
        entries.append({c->filterIndex(), c->color(), c->ui().theLeftTB->isChecked()});
        // With two cards of the same filter the later one sets the kernel's colour for it.
        MvMFKernel::setFilterColor(c->filterIndex(), c->color());
    }
    MvStripLayout::save(entries);
    // The last card decides for its filter: if cards 0 and 3 of four both use filter 2, card 0
    // takes the colour of card 3. A card just added is the last one, so its colour spreads in this
    // way.
    if (!entries.isEmpty() && entries.last().filterIndex < FilterFluoCount) {
        for (int i = 0; i < theCards.size(); ++i)
            if (card(i)->filterIndex() == entries.last().filterIndex)
                card(i)->setColor(entries.last().colour);
    }
    const int side = int(16 * scaleFactor());
    for (int i = 0; i < theCards.size(); ++i) {
        MvGuiSnapshot* c = card(i);
        c->updateColorButton();
        // Item k of the colour box stands for filter k, so the box must list the filters in kernel
        // order.
        for (int k = 0; k < FilterFluoCount; ++k) {
            const int colour = MvMFKernel::colorOfFilter(k);
            QPixmap square(side, side);
            // The colour is packed as 0xRRGGBB: 0xFF8000 splits into 255, 128 and 0.
            square.fill(QColor((colour >> 16) & 255, (colour >> 8) & 255, colour & 255));
            c->ui().theColorCB->setItemIcon(k, QIcon(square));
        }
    }
}

// Empties the strip along with the add card and the merged image. An already empty strip returns
// at once and keeps its add card, which prepareStrip then replaces.
void MvFiltersArea::clearCards()
{
    if (theCards.isEmpty())
        return;
    for (QGraphicsItem* item : theScene.items()) {
        auto* proxy = qgraphicsitem_cast<QGraphicsProxyWidget*>(item);
        MvGuiSnapshot* c = snapshotOf(proxy);
        if (c && c->objectName() == QLatin1String("MvGuiSnapshotUi"))
            connectCard(c, false);
    }
    // This deletes the proxies and the widgets inside them, so the pointers kept in theAddCard and
    // theCards must be dropped right after it. Otherwise prepareStrip would delete the add card a
    // second time.
    theScene.clear();
    theAddCard = nullptr;
    theCards.clear();
    delete theMergedImage;
    theMergedImage = nullptr;
    emit signalEraseActive(false);
    emit signalPreviewSelected(false);
}

// Appends a card below the others and saves the layout. A filterIndex of -1 asks for a default
// filter and its kernel colour, in which case the colour argument is not used. A FilterRGB card is
// refused without a colour camera.
void MvFiltersArea::addCard(int filterIndex, int colour, bool active)
{
    if (filterIndex == FilterRGB && !theColorCamera)
        return;
    const MvStripGeometry g = MvStripGeometry::forAdding(scaleFactor(), theImageProportion);
    // Taken before the append, so it is both the index and the position of the new card.
    const int n = theCards.size();
    for (int i = 0; i < n; ++i)
        card(i)->ui().theColorCB->setPopupUp(false);

    auto* c = new MvGuiSnapshot(n, nullptr, theColorCamera);
    c->ui().theLeftTB->setChecked(active);
    connectCard(c, true);
    QGraphicsProxyWidget* item = theScene.addWidget(c);
    if (item) {
        c->ui().theImageGW->setSceneRect(g.thumbnailSceneRect());
        item->setGeometry(QRectF(0, 0, g.width, g.pitch));
        item->setPos(0, g.pitch * n);
        {
            // Choosing the filter from code must not reach the slots as if the user had picked it.
            const QSignalBlocker block(c->ui().theColorCB);
            if (n < 2)
                c->ui().theColorCB->setPopupUp(false);
            if (filterIndex == -1) {
                // Default filters repeat after ten cards: the card at position 12 gets filter 2.
                const int index = n % 10;
                c->setFilterIndex(index);
                c->setColor(MvMFKernel::colorOfFilter(index));
            } else {
                c->setFilterIndex(filterIndex % 10);
                c->setColor(colour);
            }
        }
        theCards.append(item);
        // The first card becomes current, so a strip that has cards starts with one to work on.
        if (n == 0)
            setCurrentCard(c);
        c->setPosition(n);
        if (theAddCard) {
            // The add card moves down to the place after the new card, hence n + 1 cards above it.
            const QRectF add = g.addCardRect(n + 1);
            theAddCard->setGeometry(QRectF(0, 0, g.width, add.height()));
            theAddCard->setPos(0, add.top());
        }
        setScrollOffset(0);
    } else {
        // The scene did not take the widget, so it still belongs to this method and is freed here.
        connectCard(c, false);
        delete c;
    }
    slotGuiSnapshotChange(nullptr);
    const int s = selectedIndex();
    if (s != -1) {
        // The selected card's settings are applied again here, and theCurrentIndex returns to that
        // card.
        card(s)->applyCameraSettings();
        theCurrentIndex = s;
    }
}

// Taking an item out of the scene passes its ownership to the caller, so the delete is needed; it
// also destroys the card inside. The item must already be out of theCards.
void MvFiltersArea::deleteCardItem(QGraphicsProxyWidget* item)
{
    connectCard(snapshotOf(item), false);
    theScene.removeItem(item);
    delete item;
}

void MvFiltersArea::removeSelectedCard()
{
    const int s = selectedIndex();
    if (s != -1) {
        // takeAt drops the entry first, so the list never holds a deleted item.
        deleteCardItem(theCards.takeAt(s));
        qreal height = 0;
        for (int i = 0; i < theCards.size(); ++i) {
            QGraphicsProxyWidget* item = theCards[i];
            height = item->geometry().height();
            // The remaining cards close the gap: with a height of 200, the card at index 2 goes to
            // y 400.
            item->setPos(0, height * i);
            card(i)->ui().theColorCB->setPopupUp(false);
            setCurrentCard(card(0));
            card(i)->setPosition(i);
        }
        if (theAddCard)
            theAddCard->setPos(0, theCards.isEmpty() ? 0 : height * theCards.size());
        theScrollOffset = 0;
        // The indexes have shifted, so theCurrentIndex could now name a different card; true
        // resets it.
        updateMerge(true);
        slotGuiSnapshotChange(nullptr);
    }
    // This check also runs when no card was selected, so a call on an empty strip switches the
    // panel's mode too.
    if (theCards.isEmpty()) {
        if (MvCtrlGui* panel = MvMFKernel::getInstance()->cameraPanel)
            panel->enableControlsForMode(5);
    }
}

int MvFiltersArea::selectedIndex() const
{
    for (int i = 0; i < theCards.size(); ++i)
        if (card(i)->isSelected())
            return i;
    return -1;
}

// Makes the card current before its camera settings are applied. Null is allowed, so the result of
// card() can be passed straight in.
void MvFiltersArea::setCurrentCard(MvGuiSnapshot* c)
{
    if (!c)
        return;
    c->makeCurrent();
    c->applyCameraSettings();
}

// Leaves a selection by the user alone: if a card is selected, it only makes the current card
// current again while that card is still empty. Otherwise the first card without an image is
// taken.
void MvFiltersArea::selectNextEmptyCard()
{
    if (selectedIndex() != -1) {
        if (theCurrentIndex != -1 && card(theCurrentIndex) && !card(theCurrentIndex)->hasImage())
            setCurrentCard(card(theCurrentIndex));
        return;
    }
    for (int i = 0; i < theCards.size(); ++i) {
        if (!card(i)->hasImage()) {
            setCurrentCard(card(i));
            return;
        }
    }
}

void MvFiltersArea::updateAllLabels()
{
    for (int i = 0; i < theCards.size(); ++i)
        card(i)->updateLabel(true);
}

// The selected card receives the image; without a selection it goes to the first card marked as
// target. A null image still enables the panel and ends the single-card view, but changes no card.
void MvFiltersArea::assignSnapshot(RkImage* image)
{
    MvMFKernel* kernel = MvMFKernel::getInstance();
    if (kernel->cameraPanel)
        kernel->cameraPanel->setEnabled(true);
    theAloneIndex = -1;
    if (!image)
        return;
    int waiting = -1;
    for (int i = 0; i < theCards.size() && waiting == -1; ++i)
        if (card(i)->isTarget())
            waiting = i;
    // The camera settings are read before the search for an empty card below can apply another
    // card's settings to the camera.
    if (waiting != -1)
        card(waiting)->takeCameraSettings();
    // updateMerge, called while the image is received, sends its camera and preview signals only
    // when no card is current.
    theCurrentIndex = -1;
    const int s = selectedIndex();
    const int receiver = s == -1 ? waiting : s;
    if (receiver == -1) {
        // Nobody asked for this snapshot; it must not leak.
        delete image;
        selectNextEmptyCard();
        updateAllLabels();
        return;
    }
    receiveSnapshot(card(receiver), image);
    int next = -1;
    // The search starts below the receiver and does not wrap round: if card 1 of four receives and
    // card 2 is full, card 3 is next, even when card 0 is empty.
    for (int i = receiver + 1; i < theCards.size() && next == -1; ++i)
        if (!card(i)->hasImage())
            next = i;
    if (next != -1) {
        // The selection moves on only if the user had selected the receiver, so a series of
        // snapshots fills the cards downwards.
        if (s != -1) {
            theCurrentIndex = next;
            card(next)->setState(1);
            emit signalSwichOffPreview(false);
        }
        setCurrentCard(card(next));
    }
    selectNextEmptyCard();
    updateAllLabels();
}

void MvFiltersArea::receiveSnapshot(MvGuiSnapshot* c, RkImage* image)
{
    c->setImage(image);
    emit signalCameraActive(false, true);
    emit signalPreviewSelected(false);
    // The review has to start before the merge: updateMerge turns the camera back on only while
    // theReviewSteps is 0 or less, so the steps set here keep the new picture in view.
    startReview();
    updateMerge(false);
    c->setState(0);
    c->setTarget(false);
    // Without the block, the reset to 50 would start the slider timer and cause another merge.
    const QSignalBlocker block(c->ui().theIntensitySL);
    c->ui().theIntensitySL->setValue(50);
}

// Collects the state of each card in strip order, so theCurrentIndex and theAloneIndex can also be
// used as positions in this list. updateMerge takes a result of 1 as the sign to check the image
// proportion.
int MvFiltersArea::mergeImages()
{
    QVector<MvMergeCard> cards;
    cards.reserve(theCards.size());
    for (int i = 0; i < theCards.size(); ++i) {
        const MvGuiSnapshot* c = card(i);
        // The values are matched to MvMergeCard by position, so the order must follow its fields.
        cards.append({c->getImage(), c->hasImage(), c->ui().theIntensitySL->value(), c->color(),
                      c->ui().theLeftTB->isChecked(), c->isTarget()});
    }
    return mergeCards(cards, theCurrentIndex, theAloneIndex, theMergedImage);
}

// Merges, then decides what is to be shown. While a card is current, the camera and preview
// signals are left out and only the refresh and the labels follow. clearCurrent drops the current
// card first, for callers that have changed the indexes.
void MvFiltersArea::updateMerge(bool clearCurrent)
{
    if (clearCurrent)
        theCurrentIndex = -1;
    if (mergeImages() == 1)
        adaptImageProportion();
    if (theCurrentIndex == -1) {
        const bool alone = anyCardShownAlone();
        // An empty strip counts as having all its images, so it takes this branch too.
        if ((allCardsHaveImages() && !alone) || thePreviewSelected) {
            emit signalCameraActive(false, true);
            emit signalPreviewSelected(true);
        } else if (alone) {
            emit signalCameraActive(false, true);
            emit signalPreviewSelected(false);
            theCurrentIndex = -1;
        } else if (theReviewSteps <= 0 && theAloneIndex == -1) {
            emit signalCameraActive(true, false);
        }
    }
    emit signalRefreshPreview();
    updateAllLabels();
}

// Fits the thumbnails and cards to the shape of the merged image.
void MvFiltersArea::adaptImageProportion()
{
    if (!theMergedImage)
        return;
    // The casts keep the fraction: 1920 by 1080 gives 1.78, where integer division would give 1.
    double p = double(theMergedImage->getWidth()) / double(theMergedImage->getHeight());
    if (qAbs(p - theImageProportion) < 1e-5)
        return;
    // Cards never get narrower thumbnails than 4:3, so a square image, with p = 1.0, is laid out
    // at 1.3333.
    theImageProportion = std::max(p, 1.3333333333333333);
    const MvStripGeometry g = MvStripGeometry::forAdapting(scaleFactor(), theImageProportion);
    for (int i = 0; i < theCards.size(); ++i) {
        card(i)->ui().theImageGW->setSceneRect(g.thumbnailSceneRect());
        theCards[i]->setGeometry(g.cardRect(i));
    }
    if (theAddCard)
        theAddCard->setGeometry(g.addCardRect(theCards.size()));
    emit signalNewImageProportion(theImageProportion);
}

// Stores and announces the value without laying out the existing cards again; addCard uses it for
// later ones. Unlike adaptImageProportion, it applies no lower limit.
void MvFiltersArea::setImageProportion(double proportion)
{
    if (qAbs(proportion - theImageProportion) < 1e-5)
        return;
    theImageProportion = proportion;
    emit signalNewImageProportion(proportion);
}

// The width lasts until the next resizeEvent, which replaces it with the real width of the view.
void MvFiltersArea::setStripWidth(int width)
{
    theStripWidth = width;
    applySceneRect();
}

void MvFiltersArea::setWorkspaceView(QGraphicsView* view)
{
    if (!view)
        return;
    theWorkspaceView = view;
    theWorkspaceScene = view->scene();
}

// Gives the sliders of cards with images their stored value and makes them usable again. Pass -1
// to leave none out.
void MvFiltersArea::restoreIntensities(int except)
{
    for (int i = 0; i < theCards.size(); ++i) {
        MvGuiSnapshot* c = card(i);
        if (i == except || !c->hasImage())
            continue;
        // -1 means that no intensity is stored, so the slider stays where it is. A changed value
        // starts the slider timer, and the merge follows later.
        if (c->intensity() != -1)
            c->ui().theIntensitySL->setValue(c->intensity());
        c->ui().theIntensitySL->setEnabled(true);
        c->ui().theIntensitySL->setStyleSheet(MvMFKernel::sliderStyle());
    }
}

// Switching off only clears the flag; updateMerge and finishReview read it later.
void MvFiltersArea::setPreviewSelected(bool on)
{
    thePreviewSelected = on;
    if (!on || theCards.isEmpty())
        return;
    restoreIntensities(-1);
    card(0)->disablePanelControls();
}

// The graphics item, the state and the target mark are cleared together, so the card no longer
// looks selected or waits for a snapshot. The index must be valid.
void MvFiltersArea::unselectCard(int index)
{
    theCards[index]->setSelected(false);
    card(index)->setState(0);
    card(index)->setTarget(false);
}

void MvFiltersArea::deselectAll()
{
    for (int i = 0; i < theCards.size(); ++i) {
        unselectCard(i);
        theCards[i]->setZValue(0);
    }
    theCurrentIndex = -1;
    theAloneIndex = -1;
}

// True for an empty strip, which updateMerge and finishReview both meet.
bool MvFiltersArea::allCardsHaveImages() const
{
    for (int i = 0; i < theCards.size(); ++i)
        if (!card(i)->hasImage())
            return false;
    return true;
}

bool MvFiltersArea::anyCardShownAlone() const
{
    for (int i = 0; i < theCards.size(); ++i)
        if (card(i)->isShownAlone())
            return true;
    return false;
}

bool MvFiltersArea::anyCardHasImage() const
{
    for (int i = 0; i < theCards.size(); ++i)
        if (card(i)->hasImage())
            return true;
    return false;
}

void MvFiltersArea::storeSettingsInSelectedCards()
{
    for (int i = 0; i < theCards.size(); ++i) {
        if (card(i)->isSelected()) {
            card(i)->takeCameraSettings();
            card(i)->saveCameraSettings();
        }
    }
}

void MvFiltersArea::resetSelectedCards()
{
    for (int i = 0; i < theCards.size(); ++i)
        if (card(i)->isSelected())
            card(i)->setDefaultSettings();
}

// Marks one card at most. A card in state 2, set by a double click, goes before one in state 1,
// set by a single click.
void MvFiltersArea::markCardSaved(bool saved)
{
    for (int state : {2, 1}) {
        for (int i = 0; i < theCards.size(); ++i) {
            if (card(i)->state() == state) {
                card(i)->setSaved(saved);
                return;
            }
        }
    }
}

// The new button state is not needed as an argument, because mergeImages reads it from each card.
void MvFiltersArea::slotToolButtonChanged(bool)
{
    updateMerge(false);
}

void MvFiltersArea::slotComboboxChanged(int)
{
    updateMerge(false);
}

// Restarting the timer puts off the merge while the slider moves: changes at 0, 40 and 90 ms lead
// to one merge at about 240 ms.
void MvFiltersArea::slotSliderChanged(int)
{
    theSliderTimer->stop();
    theSliderTimer->start(150);
}

void MvFiltersArea::slotSliderStopped()
{
    theSliderTimer->stop();
    updateMerge(false);
}

void MvFiltersArea::slotSetCameraExposure(double aTime)
{
    emit signalSetNewCameraExposure(aTime);
}
