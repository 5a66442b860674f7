#pragma once

// A value with its validity flag, as camera classes fill image-mode and camera-property records:
// a value whose flag is not set is reported as invalid.
template <typename T>
struct ValidValue
{
    T value;
    bool valid;

    void set(T newValue)
    {
        value = newValue;
        valid = true;
    }
};
