/*
 * Keeps one filter-set card: the snapshot it owns, a thumbnail drawn in its own scene, the chosen
 * kind and colour, and the camera settings that go with them. Changing the kind runs through
 * slotNewColor, which refreshes colour, button and settings and then emits signalColorChange; the
 * same signal reports a switch click, a new wavelength and a change to state 1 or 2. Settings come
 * from storage or defaults into theSettings and go from there to the camera and the panel. Camera
 * and panel are looked up through MvMFKernel when needed, and either may be absent.
 */
#include "mvguisnapshot.h"

#include "colorcombobox.h"
#include "mvctrlgui.h"
#include "mvfrequencydialog.h"
#include "mvmfkernel.h"
#include "slider.h"

#include <mvdevicesetmanager.h>
#include <rkimage.h>
#include <rkphotodevice.h>
#include <rkphotodevicedriver.h>
#include <rkpixengine.h>

#include <QCoreApplication>
#include <QFont>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QStandardItemModel>
#include <QToolButton>

namespace
{

double scaleFactor()
{
    return MvMFKernel::scaleText().toDouble() / 100.0;
}

MvCtrlGui* cameraPanel()
{
    return MvMFKernel::getInstance()->cameraPanel;
}

RkPhotoDevice* panelCamera()
{
    MvCtrlGui* panel = cameraPanel();
    return panel ? panel->photoDevice() : nullptr;
}

QPixmap squareOf(int color, int side)
{
    // The colour is packed as 0xRRGGBB, so 0xFF8000 fills with 255, 128, 0.
    QPixmap pixmap(side, side);
    pixmap.fill(QColor((color >> 16) & 255, (color >> 8) & 255, color & 255));
    return pixmap;
}

QString borderStyle(int r, int g, int b)
{
    return QString("border:%1px solid rgb(%2, %3, %4);border-radius:0px;").arg(1).arg(r).arg(g).arg(b);
}

} // namespace

MvGuiSnapshot::MvGuiSnapshot(int, QWidget* parent, bool colourCamera) : QWidget(parent), theColorCamera(colourCamera)
{
    // The form must exist before anything below touches its widgets. Its slider gets the start
    // value of 50 in here, before valueChanged is connected, so theIntensity stays -1 until the
    // slider first changes.
    theUi.setupUi(this);
    const QString p = MvMFKernel::scaleText();
    const double d = p.toDouble() / 100.0;
    const int e = int(d * 12);
    const int u = int(d * 16);

    QIcon switchIcon;
    switchIcon.addFile(QString(":/channelblend/border-%1.png").arg(p), QSize(), QIcon::Normal, QIcon::Off);
    switchIcon.addFile(QString(":/channelblend/borderSelected-%1.png").arg(p), QSize(), QIcon::Normal, QIcon::On);
    switchIcon.addFile(QString(":/channelblend/borderSelected-%1.png").arg(p), QSize(), QIcon::Selected, QIcon::On);
    theUi.theLeftTB->setFixedSize(e, e);
    theUi.theLeftTB->setIconSize(QSize(e, e));
    theUi.theLeftTB->setIcon(switchIcon);

    QFont listFont = theUi.theColorCB->font();
    listFont.setPixelSize(std::max(1, u * 3 / 4));
    theUi.theColorCB->setFont(listFont);
    const auto tr = [](const char* text) { return QCoreApplication::translate("MvGuiSnapshotUi", text); };
    // The order of the entries is the filter index used throughout the class: 0 to 6 fluorescence,
    // 7 PH, 8 DIC, 9 RGB. Reordering them would also shift the settings keys and the panel modes.
    const char* const fluorescence[] = {
        QT_TRANSLATE_NOOP("MvGuiSnapshotUi", "Filterset 1"), QT_TRANSLATE_NOOP("MvGuiSnapshotUi", "Filterset 2"),
        QT_TRANSLATE_NOOP("MvGuiSnapshotUi", "Filterset 3"), QT_TRANSLATE_NOOP("MvGuiSnapshotUi", "Filterset 4"),
        QT_TRANSLATE_NOOP("MvGuiSnapshotUi", "Filterset 5"), QT_TRANSLATE_NOOP("MvGuiSnapshotUi", "Filterset 6"),
        QT_TRANSLATE_NOOP("MvGuiSnapshotUi", "Filterset 7")};
    for (const char* text : fluorescence)
        theUi.theColorCB->addItem(QIcon(QString(":/channelblend/white-%1.png").arg(p)), tr(text));
    theUi.theColorCB->addItem(QIcon(QString(":/channelblend/ph-%1.png").arg(p)),
                              tr(QT_TRANSLATE_NOOP("MvGuiSnapshotUi", "PH")));
    theUi.theColorCB->addItem(QIcon(QString(":/channelblend/dic-%1.png").arg(p)),
                              tr(QT_TRANSLATE_NOOP("MvGuiSnapshotUi", "DIC")));
    QIcon rgbIcon;
    rgbIcon.addFile(QString(":/channelblend/rgb-%1.png").arg(p), QSize(), QIcon::Normal);
    rgbIcon.addFile(QString(":/channelblend/rgb-off-%1.png").arg(p), QSize(), QIcon::Disabled);
    theUi.theColorCB->addItem(rgbIcon, tr(QT_TRANSLATE_NOOP("MvGuiSnapshotUi", "RGB")));
    theUi.theColorCB->setFixedSize(u, u);
    theUi.theColorCB->setIconSize(QSize(u, u));

    theUi.theColorTB->setFixedSize(u, u);
    theUi.theColorTB->setIconSize(QSize(u, u));
    theUi.theColorTB->setStyleSheet(
        QString("QToolButton { image: url(:/channelblend/whiteColor-%1.png); }\n").arg(p));

    const QString arrow = QString("image: url(:/channelblend/arrow-combobox-%1.png);").arg(p);
    theUi.theColorCB->setStyleSheet(
        QString("QComboBox, QComboBox:hover, QComboBox:pressed, QComboBox:on, QComboBox:disabled "
                "{ background-color: rgb(96, 96, 96); border: none; margin: 0px; padding: 0px; }\n"
                "QComboBox::drop-down { %1 }\n"
                "QComboBox::down-arrow, QComboBox::down-arrow:hover, QComboBox::down-arrow:pressed, "
                "QComboBox::down-arrow:on, QComboBox::down-arrow:disabled { %1 }\n")
            .arg(arrow));
    theUi.theIntensitySL->setStyleSheet(MvMFKernel::sliderStyleUnavailable());
    setStyleSheet("background-color: rgb(69, 69, 69); \ncolor: rgb(200, 200, 200)\n");

    if (!theColorCamera) {
        // Qt::UserRole - 1 is the role in which QStandardItem keeps its flags; 0 clears them, so
        // without a colour camera the RGB entry is listed but can't be picked.
        if (auto* model = qobject_cast<QStandardItemModel*>(theUi.theColorCB->model()))
            model->setData(model->index(FilterRGB, 0), 0, Qt::UserRole - 1);
    }

    // activated fires only on a user's pick, which is why setFilterIndex calls slotNewColor
    // itself.
    connect(theUi.theColorCB, QOverload<int>::of(&QComboBox::activated), this, &MvGuiSnapshot::slotNewColor);
    connect(theUi.theIntensitySL, &QSlider::valueChanged, this, &MvGuiSnapshot::slotNewIntensity);
    connect(theUi.theColorTB, &QToolButton::clicked, this, &MvGuiSnapshot::slotSelectColor);
    connect(theUi.theLeftTB, &QToolButton::clicked, this, &MvGuiSnapshot::slotSelectActive);

    // The scene has no parent, so the destructor has to delete it. Its rectangle must be set
    // before updateLabel, which places the label and the mark from it.
    theScene = new QGraphicsScene();
    theUi.theImageGW->setScene(theScene);
    theUi.theImageGW->setSceneRect(0, 0, d * 156, d * 117);
    theUi.theImageGW->show();
    updateLabel(false);
}

MvGuiSnapshot::~MvGuiSnapshot()
{
    // The view lets go of the scene before the scene dies. Deleting the scene also deletes the
    // label, mark and picture items in it, so they need no delete of their own.
    theUi.theImageGW->setScene(nullptr);
    delete theScene;
    delete theImage;
    delete theThumbnail;
}

int MvGuiSnapshot::filterIndex() const
{
    return theUi.theColorCB->currentIndex();
}

QString MvGuiSnapshot::settingsKey() const
{
    return MvCameraSettings::key(MvDeviceSetManager::getInstance()->getActiveDeviceSetName(), filterIndex());
}

void MvGuiSnapshot::setPosition(int position)
{
    thePosition = position;
    updateLabel(true);
}

void MvGuiSnapshot::setTarget(bool on)
{
    theTarget = on;
    updateLabel(false);
}

void MvGuiSnapshot::setSaved(bool on)
{
    theSaved = on;
    // Forced, because the disk mark has to change even while a snapshot is held.
    updateLabel(true);
}

void MvGuiSnapshot::setState(int state)
{
    theState = state;
    // 0 is the idle grey border, 1 the selected card and 2 the card shown alone. States 1 and 2
    // also set the panel's mode and emit signalColorChange, so a slot of that signal that sets
    // either state on the same card would re-enter this method.
    switch (state) {
    case 0:
        theUi.theImageGW->setStyleSheet(borderStyle(149, 149, 149));
        break;
    case 1:
        theUi.theImageGW->setStyleSheet(borderStyle(220, 20, 60));
        updatePanelMode();
        emit signalColorChange(this);
        break;
    case 2:
        theUi.theImageGW->setStyleSheet(borderStyle(65, 167, 243));
        updatePanelMode();
        emit signalColorChange(this);
        if (MvCtrlGui* panel = cameraPanel())
            panel->setEnabled(false);
        break;
    default:
        break;
    }
}

void MvGuiSnapshot::updateLabel(bool force)
{
    // While a snapshot is held, an unforced call ends here, so it also skips the setState(1) at
    // the end.
    if (theHasImage && !force)
        return;
    const QRectF rect = theUi.theImageGW->sceneRect();
    const double h = rect.height();
    const double w = rect.width();

    delete theLabelItem;
    static const char* const kinds[] = {"PH", "DIC", "RGB"};
    const int index = filterIndex();
    const QString text = index < FilterFluoCount ? QString::number(index + 1) : QString(kinds[index - FilterPH]);
    theLabelItem = theScene->addSimpleText(text);
    QFont font = theLabelItem->font();
    // The text is half the view's height: 117 gives int(58.5), so 58 pixels. The minimum of 1 is
    // there because Qt rejects a pixel size of 0.
    font.setPixelSize(std::max(1, int(h * 0.5)));
    theLabelItem->setFont(font);
    theLabelItem->setBrush(QColor(200, 200, 200));
    const QRectF textRect = theLabelItem->boundingRect();
    theLabelItem->setPos((w - textRect.width()) / 2, (h - textRect.height()) / 2);
    theLabelItem->setZValue(3);

    delete theMarkItem;
    theMarkItem = theScene->addPixmap(
        QPixmap(QString(":/channelblend/disk-%1-%2.png").arg(theSaved ? "on" : "off", MvMFKernel::scaleText())));
    theMarkItem->setOffset(5, h - 24);
    theMarkItem->setZValue(3);

    // Only a target card changes state here; clearing theTarget leaves theState as it was.
    if (theTarget)
        setState(1);
}

void MvGuiSnapshot::slotNewColor(int index)
{
    loadCameraSettings();
    // Only fluorescence colours are set here; for PH, DIC and RGB setDefaultSettings fetches the
    // colour.
    if (index >= 0 && index < FilterFluoCount)
        theColor = MvMFKernel::colorOfFilter(index);
    updateColorButton();
    setDefaultSettings();
    emit signalColorChange(this);
}

void MvGuiSnapshot::setFilterIndex(int index)
{
    // The index wraps round the ten entries: 12 becomes 2, and -1, whose remainder in C++ stays
    // -1, becomes 9.
    index %= 10;
    if (index < 0)
        index += 10;
    theUi.theColorCB->setCurrentIndex(index);
    loadCameraSettings();
    slotNewColor(index);
}

void MvGuiSnapshot::slotNewIntensity(int value)
{
    theIntensity = value;
}

void MvGuiSnapshot::slotSelectActive()
{
    emit signalColorChange(this);
}

int MvGuiSnapshot::wavelengthOfColor(int color)
{
    // The alpha byte is masked off on both sides, since the packed colour has none while
    // QColor::rgb() sets it to 255.
    const QRgb wanted = QRgb(color) & 0xFFFFFFu;
    for (int nm = 380; nm <= 780; ++nm)
        if ((wavelengthToColor(nm).rgb() & 0xFFFFFFu) == wanted)
            return nm;
    return 380;
}

void MvGuiSnapshot::slotSelectColor()
{
    if (!isFluorescence())
        return;
    MvFrequencyDialog dialog(nullptr, wavelengthOfColor(theColor));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const int nm = dialog.frequency();
    theColor = int(wavelengthToColor(nm).rgb() & 0xFFFFFFu);
    const int side = int(scaleFactor() * 16);
    QIcon icon;
    icon.addPixmap(squareOf(theColor, side), QIcon::Normal, QIcon::Off);
    theUi.theColorTB->setIcon(icon);
    theUi.theColorTB->setFixedSize(side, side);
    theUi.theColorTB->setToolTip(QString("%1 nm").arg(nm));
    emit signalColorChange(this);
}

void MvGuiSnapshot::updateColorButton()
{
    const QString p = MvMFKernel::scaleText();
    const int side = int(p.toDouble() / 100.0 * 16);
    const int index = filterIndex();
    QIcon icon;
    if (index < FilterFluoCount) {
        icon.addPixmap(squareOf(theColor, side));
        theUi.theColorTB->setToolTip(QString("%1 nm").arg(wavelengthOfColor(theColor)));
    } else {
        static const char* const kinds[] = {"ph", "dic", "rgb"};
        static const char* const tips[] = {"PH", "DIC", "RGB"};
        // Subtracting FilterPH maps 7, 8 and 9 to 0, 1 and 2 in both tables.
        icon.addFile(QString(":/channelblend/%1-%2.png").arg(kinds[index - FilterPH], p));
        theUi.theColorTB->setToolTip(tips[index - FilterPH]);
    }
    theUi.theColorTB->setFixedSize(side, side);
    theUi.theColorTB->setIcon(icon);
}

void MvGuiSnapshot::enablePipettes()
{
    MvCtrlGui* panel = cameraPanel();
    if (!panel)
        return;
    panel->ui().theWhiteBalanceTB->setEnabled(true);
    panel->ui().theBlackBalanceTB->setEnabled(true);
    panel->ui().theGrayBalanceTB->setEnabled(filterIndex() == FilterRGB);
}

void MvGuiSnapshot::makeCurrent()
{
    RkPhotoDevice* camera = panelCamera();
    if (theColorCamera && camera) {
        // A colour camera runs in grey mode for a card whose colour is not -1, the value
        // mergeCards takes as RGB. The mode is set before the settings load, because
        // setDefaultSettings reads it, and is written only if it differs.
        const bool grayscale = camera->getCameraParam(RkPhotoDeviceDriver::Grayscale).toBool();
        const bool wanted = theColor != -1;
        if (grayscale != wanted)
            camera->setCameraParam(RkPhotoDeviceDriver::Grayscale, wanted);
    }
    theTarget = true;
    updateLabel(false);
    loadCameraSettings();
    enablePipettes();
}

void MvGuiSnapshot::loadCameraSettings()
{
    if (theSettings.fromText(MvCameraSettings::readStored(settingsKey())))
        applyCameraSettings();
    else
        setDefaultSettings();
}

void MvGuiSnapshot::saveCameraSettings()
{
    MvCameraSettings::writeStored(settingsKey(), theSettings.toText());
}

void MvGuiSnapshot::takeCameraSettings()
{
    theSettings.take(panelCamera());
}

void MvGuiSnapshot::applyCameraSettings()
{
    MvCtrlGui* panel = cameraPanel();
    if (!panel)
        return;
    theSettings.apply(panel->photoDevice());
    panel->slotUpdateGuiWithCameraSettings();
}

void MvGuiSnapshot::setDefaultSettings()
{
    const int index = filterIndex();
    // A fluorescence card keeps its colour, which slotSelectColor may have changed; the other
    // kinds take the kernel's. Without a panel theSettings stays as it was.
    if (index >= FilterFluoCount)
        theColor = MvMFKernel::colorOfFilter(index);
    MvCtrlGui* panel = cameraPanel();
    if (!panel)
        return;
    RkPhotoDevice* camera = panel->photoDevice();
    const bool grayscale = camera && camera->getCameraParam(RkPhotoDeviceDriver::Grayscale).toBool();
    theSettings = MvCameraSettings::defaults(index, grayscale, panel->storedSaturation(), panel->storedColorSkew(),
                                             panel->storedBlackLevel());
    applyCameraSettings();
    enablePipettes();
}

void MvGuiSnapshot::updatePanelMode()
{
    // Indexes 0 to 6 give mode 1, PH 2, DIC 3 and RGB 4; the bound keeps an index of -1, which an
    // empty box would return, inside the table.
    static const int modes[] = {1, 1, 1, 1, 1, 1, 1, 2, 3, 4};
    if (MvCtrlGui* panel = cameraPanel())
        panel->enableControlsForMode(modes[qBound(0, filterIndex(), 9)]);
}

void MvGuiSnapshot::disablePanelControls()
{
    if (MvCtrlGui* panel = cameraPanel())
        panel->enableControlsForMode(5);
}

void MvGuiSnapshot::setImage(RkImage* image)
{
    // Passing the held image again must stop here, or it would be deleted below and then used.
    if (image == theImage)
        return;
    if (!image) {
        if (!theHasImage)
            return;
        delete thePictureItem;
        thePictureItem = nullptr;
        delete theImage;
        delete theThumbnail;
        theImage = theThumbnail = nullptr;
        theHasImage = false;
        theUi.theColorCB->setEnabled(true);
        theUi.theColorCB->show();
        return;
    }
    delete thePictureItem;
    thePictureItem = nullptr;
    delete theImage;
    delete theThumbnail;
    theImage = image;
    // A ratio of 4:3 or more fills the whole rectangle, while a narrower image keeps its ratio and
    // is centred. At 100 percent a 1000 x 1000 image gives a 117 x 117 thumbnail at x = (156 -
    // 117) / 2 = 19.5.
    const double r = double(image->getWidth()) / double(image->getHeight());
    const QRectF rect = theUi.theImageGW->sceneRect();
    const bool wide = r >= 4.0 / 3.0;
    const int height = int(rect.height());
    const int width = wide ? int(rect.width()) : int(rect.height() * r);
    theThumbnail = new RkImage(std::max(1, width), std::max(1, height), image->getChannelNum(),
                               image->getBitDepth(), nullptr, 4u);
    RkPixEngine::getInstance()->resizeImage(image, theThumbnail);
    thePictureItem = theScene->addPixmap(QPixmap::fromImage(theThumbnail->getQImage()));
    thePictureItem->setPos(wide ? 0.0 : (scaleFactor() * 156 - rect.height() * r) / 2, 0.0);
    theHasImage = true;
    // The settings are stored under the present filter index, and the box is then locked so that
    // the index can't be changed by hand until the snapshot is dropped.
    saveCameraSettings();
    theUi.theColorCB->hide();
    theUi.theColorCB->setEnabled(false);
    // -1 means the slider has never moved, so it stays at its 50.
    if (theIntensity != -1)
        theUi.theIntensitySL->setValue(theIntensity);
    theUi.theIntensitySL->setEnabled(true);
    theUi.theIntensitySL->setStyleSheet(MvMFKernel::sliderStyle());
}
