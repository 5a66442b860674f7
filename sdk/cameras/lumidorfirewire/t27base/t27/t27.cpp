#include "t27.h"

#include "t27defaultsets.h"

const T27ModelDescription CamClassT27::kModel = {kT27ModeTable,
                                                 kT27ModeCount,
                                                 "Sony ICX285AQ",
                                                 4,
                                                 30.0,
                                                 60000000,
                                                 kT27DefaultSet,
                                                 int32_t(sizeof kT27DefaultSet - 1)};

CamClassT27::CamClassT27(uint64_t handle, const char* guidText, const ClassRecord& record)
    : T27base(handle, guidText, record, kModel)
{}
