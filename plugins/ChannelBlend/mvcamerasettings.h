#pragma once

#include <QString>

class RkPhotoDevice;

// The twelve camera settings a filter-set card keeps per device set and filter index.
struct MvCameraSettings
{
    double exposure = 0;
    int gain = 0;
    double gamma = 0;
    int noiseReduction = 0;
    double contrast = 0;
    double saturation = 0;
    double sharpen = 0;
    double colorSkew = 0;
    double rgbGain[3] = {0, 0, 0};
    double blackLevel = 0;

    // The profile key below "Multifluorescence/LastCameraSettings"; separators in the set name
    // become "_" so that a name cannot reach another group of the profile.
    static QString key(const QString& deviceSetName, int filterIndex);
    // Twelve blank-separated fields; doubles with 6 significant digits.
    QString toText() const;
    // False (record unchanged) unless the text has exactly 12 fields; a field that does not parse reads as 0.
    bool fromText(const QString& text);

    // The kind's defaults; the kept values are those the camera panel took when the mode started.
    static MvCameraSettings defaults(int filterIndex, bool grayscale, double keptSaturation, double keptColorSkew,
                                     double keptBlackLevel);

    // Reads the stored entry of the key; empty when there is none.
    static QString readStored(const QString& key);
    static void writeStored(const QString& key, const QString& text);

    // Copies the camera's settings; without a camera the camera-only fields become 0.
    void take(RkPhotoDevice* camera);
    // Writes the record to the camera, nothing when the exposure is below 0.001 ms.
    void apply(RkPhotoDevice* camera) const;
};
