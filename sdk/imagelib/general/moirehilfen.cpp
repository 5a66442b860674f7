#include "moirehilfen.h"

#include "glaettung.h"
#include "nachbardifferenzen.h"

int MarkierungAusbreitenI2(int n, const I2Matrix& ein, I2Matrix& aus, int v, int c)
{
    if (ein.rows != aus.rows || c > ein.columns || c > aus.columns)
        return -1;
    return KastenMittelwertI2Ausschnitt(n, ein, aus, v, c);
}

// The neighbour differences of this folder are these measures under their own names.
int ParallelerGradientenBetragRelativ(int n, const I2Matrix& ein, I2Matrix& aus)
{
    return NachbarDifferenzProzent(n, ein, aus);
}

int ParallelerGradientenBetragRelativ1(int n, const I2Matrix& ein, I2Matrix& aus)
{
    return NachbarDifferenzRelativ(n, ein, aus);
}
