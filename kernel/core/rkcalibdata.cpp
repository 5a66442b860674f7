#include "rkcalibdata.h"

namespace {
// Queued receivers of the calibration signals need the type registered.
const int registeredCalibData = qRegisterMetaType<RkCalibData>("RkCalibData");
} // namespace

RkCalibData::RkCalibData(double frameWidth_, const QString& unit_, double secondValue_)
    : frameWidth(frameWidth_), unit(unit_), secondValue(secondValue_)
{
}
