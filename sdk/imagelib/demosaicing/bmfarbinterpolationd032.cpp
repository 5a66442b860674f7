/*
 * Selects the additive integer difference step for the inherited run.
 */
#include "bmfarbinterpolationd032.h"

BMFarbinterpolationD032::BMFarbinterpolationD032()
{
    differenzArt = dkerne::DifferenzArt::AdditivGanzzahl;
}
