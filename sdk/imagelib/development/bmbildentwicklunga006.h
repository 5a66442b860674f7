#pragma once
// A005's extraction with A004's colour step held at the white limits.
#include "bmbildentwicklunga004.h"

class BMBildEntwicklungA006 : public BMBildEntwicklungA004
{
protected:
    Extraktion Art() const override { return Extraktion::MitGruenbild2; }
    bool Diagonal() const override { return false; }
};
