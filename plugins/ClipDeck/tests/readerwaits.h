#pragma once

#include <QtGlobal>

class iRkVideoClip;

// Positions the clip on frame k and returns the frame of the positioned delivery that follows, or
// -1 when none comes within 5 s. Positioned deliveries carry no image of their own.
qint64 positionAndWait(iRkVideoClip& movie, qint64 k);
