#pragma once

#include <QMetaType>

// How one parameter of a kernel object type is stored and animated.
struct ParamDescr
{
    enum KeyframeType : int {
        KeyframeLinear = 0,   // animated, interpolated linearly between keyframes
        KeyframeHold = 1,     // animated, the earlier keyframe's value holds until the next
        KeyframeNone = 2      // not animated: only the default keyframe
    };

    QMetaType::Type type = QMetaType::Double;
    KeyframeType keyframeType = KeyframeLinear;
    unsigned index = 0;
};
