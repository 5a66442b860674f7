#pragma once

// The monochrome model of the T27 family: its mode table, sensor and limits.
#include "t27base.h"

class CamClassR27 : public T27base
{
public:
    static constexpr int32_t kClassIndex = 0;
    static constexpr const char* kClassName = "camera class R27";
    static const T27ModelDescription kModel;

    CamClassR27(uint64_t handle, const char* guidText, const ClassRecord& record);
};
