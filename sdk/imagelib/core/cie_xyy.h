#pragma once

// Declared colour type without operations.
class CIE_xYy
{
public:
    virtual ~CIE_xYy() = default;
};
