/*
 * Selects the additive table-based difference step for the inherited run.
 */
#include "bmfarbinterpolationd031.h"

BMFarbinterpolationD031::BMFarbinterpolationD031()
{
    differenzArt = dkerne::DifferenzArt::AdditivTabelle;
}
