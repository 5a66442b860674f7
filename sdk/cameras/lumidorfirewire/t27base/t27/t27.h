#pragma once

// The colour model of the T27 family: its mode table, sensor and limits.
#include "t27base.h"

class CamClassT27 : public T27base
{
public:
    static constexpr int32_t kClassIndex = 1;
    static constexpr const char* kClassName = "camera class T27";
    static const T27ModelDescription kModel;

    CamClassT27(uint64_t handle, const char* guidText, const ClassRecord& record);
};
