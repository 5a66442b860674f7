#pragma once

// Window geometry shared by the window core, GDI and MFC stand-ins.
#include "win32types.h"

struct POINT
{
    LONG x;
    LONG y;
};

struct SIZE
{
    LONG cx;
    LONG cy;
};

struct RECT
{
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
