/*
 * Divides the running box sums by a second image, pixel by pixel. StartMitTeiler stores that
 * divisor and starts the run, Init checks its size before the base class's Init, and
 * SchreibeAusgabe turns the column sums into one output row at a time.
 */
#include "kastenfilter003.h"

int KastenFilter003::Init()
{
    if (!teilerBild || teilerBild->rows != eingabe->rows || teilerBild->columns != eingabe->columns)
        throw 8;
    return KastenFilter000::Init();
}

const std::uint16_t* KastenFilter003::TeilerZeile() const
{
    // The output row's offset is reused in the divisor, which works only while both have the same
    // row length.
    return teilerBild->pixels + (ausgabeZeile - ausgabe->pixels);
}

int KastenFilter003::LaufMitTeiler(int laenge, const I2Matrix& ein, I2Matrix& aus, const I2Matrix& teiler,
                                   bool fortschritt)
{
    if (teiler.rows != ein.rows || teiler.columns != ein.columns)
        throw 8;
    teilerBild = &teiler;
    AblaufUeberwachung* monitor = ueberwachung;
    // The monitor is hidden for a run without progress and put back before a failing code is
    // thrown.
    if (!fortschritt)
        ueberwachung = nullptr;
    const int code = KastenFilter000::Start(laenge, ein, aus);
    ueberwachung = monitor;
    if (code != 0)
        throw code;
    return 1;
}

int KastenFilter003::StartMitTeiler(int laenge, const I2Matrix& ein, I2Matrix& aus, const I2Matrix& teiler)
{
    return LaufMitTeiler(laenge, ein, aus, teiler, true);
}

void KastenFilter003::SchreibeAusgabe()
{
    const std::uint16_t* d = TeilerZeile();
    for (int x = 0; x < spalten; ++x)
        ausgabeZeile[x] = d[x] ? static_cast<std::uint16_t>(spaltenSummen[x] / d[x]) : 0;
}
