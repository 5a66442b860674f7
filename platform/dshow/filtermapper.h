#pragma once

// The filter mapper, a class built into every process that links this layer: it records filters
// under "CLSID\{category}\Instance\{instance}" with name, class, merit and pins.
#include "comserver.h"
#include "dshowtypes.h"

#include <string>
#include <vector>

HRESULT createFilterMapper(IUnknown* outer, const IID& iid, void** object);
// Makes CLSID_FilterMapper2 creatable in every module that includes this header.
inline const bool theFilterMapperClass = comRegisterBuiltinClass(CLSID_FilterMapper2, createFilterMapper);

struct RegisteredPin
{
    std::string name;
    bool output = false;
};

struct RegisteredFilter
{
    std::string name;
    CLSID clsid{};
    DWORD merit = 0;
    std::vector<RegisteredPin> pins;
};

std::vector<RegisteredFilter> registeredFilters(const CLSID& category);
