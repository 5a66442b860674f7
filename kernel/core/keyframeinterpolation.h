#pragma once

#include <QVariant>

// The value between two keyframes at `frame`, computed by the value type of the later keyframe.
// Types without an interpolation give the earlier value.
QVariant interpolateKeyframeValue(const QVariant& before, qint64 beforeFrame, const QVariant& after,
                                  qint64 afterFrame, qint64 frame);
