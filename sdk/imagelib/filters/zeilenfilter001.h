#pragma once
// Row and column window sums (low 16 bits), without dividing.

#include "zeilenfilter000.h"

class ZeilenFilter001 : public ZeilenFilter000
{
public:
    int FilterZeile() override;
    int FilterSpalte() override;
};
