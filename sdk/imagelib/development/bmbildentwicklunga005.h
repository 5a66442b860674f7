#pragma once
// Line A after the green filter with the cored green-plane extraction.
#include "bmbildentwicklunga001.h"

class BMBildEntwicklungA005 : public BMBildEntwicklungA001
{
protected:
    Extraktion Art() const override { return Extraktion::MitGruenbild2; }
};
