/*
 * Turns on the choice by maximum for D017 and, through inheritance, D019.
 */
#include "bmfarbinterpolationd017.h"

BMFarbinterpolationD017::BMFarbinterpolationD017()
{
    kreuzNachMaximum = true;
}
