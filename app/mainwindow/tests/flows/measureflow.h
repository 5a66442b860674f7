#pragma once

// Measuring in the program as a user does it: the calibration of the current objective through
// Preferences, lines drawn over the picture in the view and the values their labels show.
#include "flowprogram.h"

#include <QPointF>
#include <QSize>
#include <QString>

class QComboBox;
class QWidget;

namespace flows {

// The object type of the line measurement.
constexpr int kDistanceType = 66653;
// The size entered for the calibration line, in micrometres.
constexpr double kCalibrationMicrons = 65.0;

// The picture in the view, live frame or captured image, in its own pixels.
QSize shownSize();
// A point of the shown picture by fractions of its width and height: the live frames of a
// binned mode are far smaller than a full-resolution capture.
QPointF onPicture(double x, double y);
// The value a measurement's label shows, in micrometres; -1 when it shows none.
double shownMicrons(const QString& label);

struct Line
{
    double pixels = 0;
    QString label;
    // Its extent in image pixels, as stored.
    QPointF extent;
};

// The synthetic camera's sensor in micrometres: 4000 x 3000 pixels of 10.5 x 12.0 um. Every mode
// pictures it whole, so a mode's pixel is the sensor's size over the mode's on each axis.
constexpr double kSensorWidthMicrons = 4000 * 10.5;
constexpr double kSensorHeightMicrons = 3000 * 12.0;
// A mode's pixel height over its width.
double pixelAspectOf(int mode);
// The micrometres a line on the picture of a mode covers, by its extent, with that many
// micrometres per pixel along the width.
double micronsOf(const Line& line, double umPerPixelX, int mode);

// The newest distance in the scene: its length in image pixels, as stored, and its label.
Line newestDistance();
// Ok of the Preferences shown: their changes are kept.
void closePreferencesWithOk();
// File > Preferences > Device Configuration, as the user opens it; null when its live resolution
// list does not come.
QWidget* openDeviceConfiguration();
// An entry of a combo box's list, picked with the mouse from the opened list.
void pickFromList(QComboBox* combo, int row);
// The size of a resolution mode of the active camera as the lists offer it.
QSize sizeOfMode(int mode);
// The mode of that size, -1 when the camera offers none.
int modeOfSize(const QSize& size);
// In Device Configuration, every aspect ratio listed, the mode picked in the named resolution list
// ("liveComboBox" or "captureComboBox"), then Ok: false when the list does not offer the mode.
bool chooseResolution(const char* listName, int mode);
// File > Preferences > Device Configuration, the live resolution picked from its list with the
// mouse, Ok: the live frames of that size are shown.
::testing::AssertionResult chooseLiveSize(const QSize& size);

class MeasureFlow : public ProgramFlow
{
protected:
    void TearDown() override;

    // Measurement without a calibration leads to Preferences' Device Configuration with a hint;
    // Calibrate, a line over the image and its size in the dialog store the objective's factor.
    void calibrate();
    // The Measurement tool on, its line measurement chosen, a line drawn: its length and label.
    Line measureLine(const QPointF& from, const QPointF& to);
    // A snapshot whose review stays until live view is asked for again: its file, empty when
    // none came or no review shows.
    QString snapshotHeldInReview();
    // Live view after a review that waits for the user: the review ends with Rec.
    void backToLive();

    QString m_objective;
    double m_umPerPixel = 0;
    // The length of the last line drawn, in pixels of the picture.
    double m_drawnPixels = 0;
};

} // namespace flows
