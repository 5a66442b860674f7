/*
 * The base constructor runs first, so this replaces its float default.
 */
#include "bmfarbinterpolationd004.h"

BMFarbinterpolationD004::BMFarbinterpolationD004()
{
    diagonale = Diagonale::Ganzzahl;
}
