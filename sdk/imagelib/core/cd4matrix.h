#pragma once

#include "besitzmatrix.h"

// Double matrix descriptor, rows first.
class CD4Matrix : public BesitzMatrix<double>
{
};
