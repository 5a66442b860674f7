#pragma once

// Declared colour type without operations.
class CIE_xIy
{
public:
    virtual ~CIE_xIy() = default;
};
