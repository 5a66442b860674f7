#pragma once

#include <QString>

class MvMultifluorescence;
class MvCtrlGui;
class MvGalleryWindow;
class MvFiltersArea;

// Filter indexes of a card: 0-6 fluorescence, then phase contrast, DIC and RGB.
enum MvFilterIndex { FilterFluoCount = 7, FilterPH = 7, FilterDIC = 8, FilterRGB = 9 };

// The record through which the tool's main objects find one another; it owns none of them.
class MvMFKernel
{
public:
    virtual ~MvMFKernel() = default;
    static MvMFKernel* getInstance();

    MvMultifluorescence* controller = nullptr;
    MvCtrlGui* cameraPanel = nullptr;
    MvGalleryWindow* previewWindow = nullptr;
    MvFiltersArea* strip = nullptr;

    // The colour table of the seven fluorescence filters; it changes at run time and is never stored.
    static int colorOfFilter(int filterIndex);
    static void setFilterColor(int filterIndex, int color);

    // The "ScalingFactor" setting as text, read afresh: picture names carry it.
    static QString scaleText();

    // Intensity slider styles of the cards, for the current "ScalingFactor".
    static QString sliderStyle();
    static QString sliderStyleUnavailable();

private:
    MvMFKernel() = default;
};
