#pragma once

#include <QRect>
#include <QString>

// One resolution mode the open camera offers, as the SDK describes it and the profile may
// rename and re-purpose it.
struct ModeRecord
{
    int width = 0;
    int height = 0;
    int subsampling[2] = {0, 0};
    int averaging[2] = {0, 0};
    int summing[2] = {0, 0};
    int bits[2] = {0, 0};
    int scan = 0;
    int purposes = 0;
    QString name;
    QRect captureRegion; // null when the mode has none
    int index = 0;
    double pixelSize[2] = {0.0, 0.0};
};
