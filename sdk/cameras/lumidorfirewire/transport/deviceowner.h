#pragma once

// What a device reaches of its administration through its back pointer.
#include "addressrangelist.h"
#include "firecdefs.h"
#include "win32system.h"

class DeviceOwner
{
public:
    virtual ~DeviceOwner() = default;
    virtual AddressRangeList& ranges() = 0;
    virtual FireCCallback eventCallback() const = 0;
    virtual void* eventContext() const = 0;
    virtual const OSVERSIONINFOA& osVersion() const = 0;
};
