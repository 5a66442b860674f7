#pragma once

#include "prozessprm.h"

// Node of a parameter-block list: the block by value and two links that own nothing.
class ProzessPrmKnoten
{
public:
    ProzessPrmKnoten() = default;
    virtual ~ProzessPrmKnoten() = default;

    ProzessPrm block;
    ProzessPrmKnoten* next = nullptr;
    ProzessPrmKnoten* previous = nullptr;
};
