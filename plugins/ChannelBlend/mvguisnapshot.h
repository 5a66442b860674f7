#pragma once

#include "mvcamerasettings.h"

#include <QWidget>

class ColorComboBox;
class QGraphicsPixmapItem;
class QGraphicsScene;
class QGraphicsSimpleTextItem;
class QGraphicsView;
class QGridLayout;
class QHBoxLayout;
class QToolButton;
class RkImage;
class Slider;

// The form of a filter-set card.
struct MvGuiSnapshotUi
{
    QGridLayout* gridLayout = nullptr;
    QGraphicsView* theImageGW = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QToolButton* theLeftTB = nullptr;
    Slider* theIntensitySL = nullptr;
    QToolButton* theColorTB = nullptr;
    ColorComboBox* theColorCB = nullptr;

    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);
};

// One filter set of the strip: its snapshot, merge switch, intensity, colour and kind, and the
// camera settings it keeps per device set and filter index.
class MvGuiSnapshot : public QWidget
{
    Q_OBJECT
public:
    MvGuiSnapshot(int unused, QWidget* parent, bool colourCamera);
    ~MvGuiSnapshot() override;

    const MvGuiSnapshotUi& ui() const { return theUi; }

    int filterIndex() const;
    bool isFluorescence() const { return filterIndex() < 7; }
    bool isPhaseContrastOrDic() const { return filterIndex() == 7 || filterIndex() == 8; }
    bool isRgb() const { return filterIndex() == 9; }
    int color() const { return theColor; }
    void setColor(int color) { theColor = color; }
    int intensity() const { return theIntensity; }
    RkImage* getImage() const { return theImage; }
    bool hasImage() const { return theHasImage; }
    // Takes ownership; null drops the snapshot.
    void setImage(RkImage* image);
    void setFilterIndex(int index);
    void setPosition(int position);
    int position() const { return thePosition; }
    void setTarget(bool on);
    bool isTarget() const { return theTarget; }
    void setSaved(bool on);
    bool isSaved() const { return theSaved; }
    void setState(int state);
    int state() const { return theState; }
    bool isSelected() const { return theState == 1; }
    bool isShownAlone() const { return theState == 2; }
    const MvCameraSettings& cameraSettings() const { return theSettings; }

    void makeCurrent();
    void takeCameraSettings();
    void loadCameraSettings();
    void saveCameraSettings();
    void applyCameraSettings();
    void setDefaultSettings();
    void updatePanelMode();
    void disablePanelControls();
    void updateLabel(bool force);
    void updateColorButton();

    // The first wavelength from 380 nm up whose colour is exactly `color`; 380 when none is.
    static int wavelengthOfColor(int color);

signals:
    void signalColorChange(MvGuiSnapshot* aGui);
    // Part of the card's interface to the strip; no card asks for an exposure yet.
    void signalSetCameraExposure(double aTime);

public slots:
    void slotNewColor(int index);
    void slotNewIntensity(int value);
    void slotSelectColor();
    void slotSelectActive();

private:
    QString settingsKey() const;
    void enablePipettes();

    MvGuiSnapshotUi theUi;
    RkImage* theImage = nullptr;
    RkImage* theThumbnail = nullptr;
    QGraphicsScene* theScene = nullptr;
    QGraphicsSimpleTextItem* theLabelItem = nullptr;
    QGraphicsPixmapItem* theMarkItem = nullptr;
    QGraphicsPixmapItem* thePictureItem = nullptr;
    int thePosition = -1;
    int theState = 0;
    bool theTarget = false;
    bool theHasImage = false;
    int theColor = 0xFFFFFF;
    bool theColorCamera;
    bool theSaved = false;
    int theIntensity = -1;
    MvCameraSettings theSettings;
};
