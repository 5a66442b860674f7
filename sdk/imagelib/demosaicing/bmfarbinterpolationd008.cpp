/*
 * Runs after D004's constructor, so the table estimator replaces the integer one.
 */
#include "bmfarbinterpolationd008.h"

BMFarbinterpolationD008::BMFarbinterpolationD008()
{
    diagonale = Diagonale::Tabelle;
    kreuz = Kreuz::Gleitkomma;
}
