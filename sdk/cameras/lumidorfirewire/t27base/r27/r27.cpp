#include "r27.h"

#include "t27defaultsets.h"

const T27ModelDescription CamClassR27::kModel = {kR27ModeTable,
                                                 kR27ModeCount,
                                                 "Sony ICX285AL",
                                                 1,
                                                 60.0,
                                                 120000000,
                                                 kR27DefaultSet,
                                                 int32_t(sizeof kR27DefaultSet - 1)};

CamClassR27::CamClassR27(uint64_t handle, const char* guidText, const ClassRecord& record)
    : T27base(handle, guidText, record, kModel)
{}
