// White corrections of the current 16-bit Bayer image.
#include "developmentfacade/bildentwicklunginterface1.h"

#include "colour/quirmfarbtransformationsinterface1.h"
#include "developmentfacade/ersterfehler.h"
#include "developmentfacade/stufenhilfen.h"
#include "general/bildalgorithmeninterface1.h"

#include <cmath>

int BildEntwicklungInterface1::WendeWeissAbgleichAn(const double* gewinne, int a)
{
    I2Matrix* bild = referenzen.bm16.aktuell;
    if (!bild)
        return 2;
    if (bloecke.b6000[2] <= 0)
        return 0;
    double pegel[3];
    stufenhilfen::WeissPegel(gewinne, pegel);
    return algorithmen->WeissAbgleichMosaik(bloecke.b6000[2], pegel, bloecke.b6000[3], bloecke.b6000[0], bild, a);
}

int BildEntwicklungInterface1::ProcessingBM_WhiteCorrection(int a)
{
    const int r = WendeWeissAbgleichAn(bloecke.b4000d, a);
    for (int i = 0; i < 3; ++i)
        bloecke.b6000d[i] = 1.0;
    bloecke.b6000d[4] = lichtAuswahl.farbtemperatur;
    bloecke.b6000d[5] = lichtAuswahl.tint;
    HaengeZeitTabelleAn(algorithmen->HoleTimeTable());
    return r;
}

int BildEntwicklungInterface1::ProcessingBM_WhiteCorrectionRGB(int a)
{
    ErsterFehler fehler;
    fehler << WendeWeissAbgleichAn(bloecke.b4000d, a);
    double temperatur = 5000.0;
    double tint = 0.0;
    fehler << farbtransformation->HoleFarbtemperaturVonRGB(bloecke.b4000d[0], bloecke.b4000d[1], bloecke.b4000d[2],
                                                           &temperatur, &tint, 0);
    bloecke.b6000d[4] = temperatur;
    bloecke.b6000d[5] = tint;
    for (int i = 0; i < 3; ++i)
        bloecke.b6000d[i] = 1.0;
    HaengeZeitTabelleAn(algorithmen->HoleTimeTable());
    return fehler.wert;
}

int BildEntwicklungInterface1::ProcessingBM_WhiteCorrectionTint(int a)
{
    ErsterFehler fehler;
    const double temperatur = bloecke.b4000d[4];
    const double tint = bloecke.b4000d[5];
    double gewinne[3] = {1.0, 1.0, 1.0};
    fehler << farbtransformation->HoleRGBVonFarbtemperatur(&gewinne[0], &gewinne[1], &gewinne[2], temperatur, tint, 0);
    fehler << WendeWeissAbgleichAn(gewinne, a);
    for (int i = 0; i < 3; ++i)
        bloecke.b6000d[i] = gewinne[i];
    bloecke.b6000d[4] = temperatur;
    bloecke.b6000d[5] = tint;
    HaengeZeitTabelleAn(algorithmen->HoleTimeTable());
    return fehler.wert;
}
