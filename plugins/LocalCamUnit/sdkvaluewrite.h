#pragma once

#include "Vexcam.h"

#include <QString>
#include <QVariant>

// What writeSdkValue did.
enum class SdkValueWrite { Written, Nothing, EmptyList };

// Writes a value through the SDK setter its type calls for: bool, int and unsigned one int,
// double one double, a list by the type of its first element as an int or double array. Other
// types write nothing. result receives the SDK's answer (0 unless written) and detail the call's
// description for a failure message.
SdkValueWrite writeSdkValue(Vexcam_Handle handle, uint32_t id, const QVariant& value, int& result, QString& detail);
