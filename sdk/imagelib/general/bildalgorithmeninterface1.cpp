#include "bildalgorithmeninterface1.h"

#include "pixelarithmetik.h"

#include "core/ctimetable.h"
#include "core/ergebniscodes.h"
#include "filters/bilddwt01.h"
#include "filters/bildfft01.h"
#include "filters/houghtransformation000.h"
#include "filters/rekursivertiefpass.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

BildAlgorithmenInterface1::BildAlgorithmenInterface1() : zeitTabelle(new CTimeTable)
{
    const AlgorithmenPrmVorgabe* tabelle = AlgorithmenPrmTabelle();
    for (int b = 0; b < kAnzahlAlgorithmenPrm; ++b)
    {
        const AlgorithmenPrmVorgabe& vorgabe = tabelle[b];
        const PrmSicht sicht = Sicht(vorgabe.id);
        for (int i = 0; i < vorgabe.n; ++i)
            sicht.ints[i] = vorgabe.ints[i];
        for (int i = 0; i < vorgabe.m; ++i)
            sicht.doubles[i] = vorgabe.doubles[i];
        *sicht.geaendert = vorgabe.anfangsMarke;
        std::strcpy(sicht.name, vorgabe.standardName);
    }
}

BildAlgorithmenInterface1::~BildAlgorithmenInterface1()
{
    // The low-pass images own their pixels (C heap); the state objects are created by their
    // operation families on first use.
    std::free(tiefpassReferenz.pixels);
    std::free(tiefpassBild.pixels);
    delete hough;
    delete tiefpassZustand;
    delete wavelet;
    delete fft;
    delete zeitTabelle;
}

BildAlgorithmenInterface1* ErzeugeBildAlgorithmenInterface1()
{
    try
    {
        return new BildAlgorithmenInterface1;
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

int BildAlgorithmenInterface1::HoleVersion(int* version, int* unterversion, int* revision)
{
    if (version)
        *version = 3;
    if (unterversion)
        *unterversion = 34;
    if (revision)
        *revision = 1;
    return 0;
}

int BildAlgorithmenInterface1::Init()
{
    return 0;
}

CTimeTable* BildAlgorithmenInterface1::HoleTimeTable()
{
    return zeitTabelle;
}

void BildAlgorithmenInterface1::StarteSchrittLog()
{
    zeitTabelle->Clear();
    zeitTabelle->AddEntry(0, "Start");
}

void BildAlgorithmenInterface1::LogSchritt(const char* name)
{
    zeitTabelle->AddEntry(1, name);
}

// Both objects are created on first use and keep their state between calls; a failed
// creation leaves the member null and the callers see the value passed through.
int BildAlgorithmenInterface1::WaveletBereitstellen(int wert)
{
    if (!wavelet)
        wavelet = new (std::nothrow) BildDWT01;
    if (wavelet && prmWavelet.geaendert)
        wavelet->SetzeParameter(prmWavelet.IPrm);
    prmWavelet.geaendert = 0;
    return wert;
}

int BildAlgorithmenInterface1::HoughBereitstellen(int wert)
{
    if (!hough)
        hough = new (std::nothrow) HoughTransformation000;
    if (hough)
        hough->SetzeParameter(prmHough.IPrm);
    return wert;
}

int BildAlgorithmenInterface1::HoughRaumGroesse(const int* groesse, int* raumGroesse)
{
    HoughBereitstellen(0);
    int parameter[2] = {0, 0};
    if (hough)
        hough->HoleParameter(parameter);
    raumGroesse[0] = parameter[0];
    raumGroesse[1] = HoughAbstaende(groesse[0], groesse[1]);
    return 0;
}

int BildAlgorithmenInterface1::HoughAbstaende(int zeilen, int spalten)
{
    const double z = zeilen, s = spalten;
    const double d = std::sqrt(z * z + s * s);
    const std::int64_t ganz = d < 2.0e9 ? static_cast<std::int64_t>(d) : 2000000000;
    return static_cast<int>(ganz + ganz % 2 + 2);
}

int BildAlgorithmenInterface1::GleicheGroesse(const I2Matrix* a, const I2Matrix* b)
{
    return a->rows == b->rows && a->columns == b->columns ? 1 : 0;
}

int BildAlgorithmenInterface1::GleicheGroesse2(const I2Matrix* a, const I2Matrix* b)
{
    return GleicheGroesse(a, b);
}

// Difference images (slots 186 to 189): the function's result, -1 for a refused step or size.
int BildAlgorithmenInterface1::WaagerechteDifferenzBild(int a, int schritt, const I2Matrix* quelle, I2Matrix* ziel)
{
    return ::WaagerechteDifferenz(a, schritt, *quelle, *ziel);
}

int BildAlgorithmenInterface1::SenkrechteDifferenzBild(int a, int schritt, const I2Matrix* quelle, I2Matrix* ziel)
{
    return ::SenkrechteDifferenz(a, schritt, *quelle, *ziel);
}

int BildAlgorithmenInterface1::WaagerechteZweiteDifferenzBild(int a, int schritt, const I2Matrix* quelle,
                                                              I2Matrix* ziel)
{
    return ::WaagerechteZweiteDifferenz(a, schritt, *quelle, *ziel);
}

int BildAlgorithmenInterface1::SenkrechteZweiteDifferenzBild(int a, int schritt, const I2Matrix* quelle,
                                                             I2Matrix* ziel)
{
    return ::SenkrechteZweiteDifferenz(a, schritt, *quelle, *ziel);
}
