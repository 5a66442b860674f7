/*
 * Prepares a facade for one frame and then develops raw samples through the Processing overload
 * that fits raw depth and output kind. SchreibeSdkBloecke comes first, as it selects the pipeline
 * and the value range; EntwickleWieSdk must then be given the same bit depth. The two share no
 * state except the facade. Results land in an SdkBild, where just one of the two sample buffers is
 * filled.
 */
#include "sdklauf.h"

#include "core/c3i1matrix.h"
#include "core/c3i2matrizen.h"
#include "core/i1matrix.h"
#include "core/i2matrix.h"
#include "developmentfacade/bildentwicklunginterface1.h"

#include <algorithm>
#include <cmath>

int SchreibeSdkBloecke(BildEntwicklungInterface1* f, const SdkLauf& lauf)
{
    // Each block is read, changed in places and written back, so entries not named here keep the
    // facade's values.
    int auswahl[16] = {};
    f->HoleParameter(5001, auswahl, nullptr);
    auswahl[0] = lauf.nummer;
    auswahl[1] = lauf.parallelSatz;
    f->SetzeParameter(5001, auswahl, nullptr);
    const int prm = f->ProcessingPrm();

    const int maximum = (1 << lauf.bits) - 1;
    int ints[64] = {};
    double doubles[64] = {};
    f->HoleParameter(4000, ints, doubles);
    ints[0] = 0;
    ints[1] = 0;
    // 8-bit raw is entered with a 12-bit range here: bits = 8 gives 255 and so 4095, bits = 10
    // stays 1023. Block 6000 below keeps the plain 255.
    ints[2] = maximum == 255 ? 4095 : maximum;
    ints[3] = lauf.phase;
    ints[4] = 100;
    ints[7] = 0;
    ints[19] = 0;
    ints[21] = lauf.matrixWahl;
    std::fill(doubles, doubles + 4, 1.0);
    f->SetzeParameter(4000, ints, doubles);
    f->SpeichereParameterInStandardListe(4000, 0);

    f->HoleParameter(6000, ints, doubles);
    ints[0] = 0;
    ints[1] = 0;
    ints[2] = maximum;
    ints[3] = lauf.phase;
    ints[4] = 10000;
    ints[5] = ints[6] = ints[7] = ints[8] = 0;
    std::fill(doubles, doubles + 4, 1.0);
    doubles[4] = 5000.0;
    doubles[5] = 0.0;
    doubles[6] = 1.0;
    f->SetzeParameter(6000, ints, doubles);

    if (lauf.komprimiert) {
        // A 12-bit square-law expansion of the 8-bit codes.
        short kurve[256];
        // Code 0 gives 0, 128 gives 1032 and 255 gives 4095, all within a short.
        for (int i = 0; i < 256; ++i)
            kurve[i] = static_cast<short>(std::lround(4095.0 * (i / 255.0) * (i / 255.0)));
        f->SetzeKurve256(4095, kurve);
    }
    return prm;
}

// roh must hold exactly zeilen * spalten samples, as both working copies are used with that size.
int EntwickleWieSdk(BildEntwicklungInterface1* f, const std::vector<std::uint16_t>& roh, int zeilen, int spalten,
                    int bits, SdkAusgabe ausgabe, SdkBild* bild)
{
    const size_t n = static_cast<size_t>(zeilen) * static_cast<size_t>(spalten);
    bild->zeilen = zeilen;
    bild->spalten = spalten;
    bild->kanaele = ausgabe == SdkAusgabe::Rgb24 || ausgabe == SdkAusgabe::Rgb48 ? 3 : 1;
    bild->acht.clear();
    bild->sechzehn.clear();

    // A private copy, because the one-argument Processing calls develop in place and roh is const.
    std::vector<std::uint16_t> roh16 = roh;
    std::vector<std::uint8_t> roh8(n);
    std::transform(roh.begin(), roh.end(), roh8.begin(), [](std::uint16_t v) { return static_cast<std::uint8_t>(v); });
    I2Matrix ein16;
    ein16.rows = zeilen;
    ein16.columns = spalten;
    ein16.pixels = roh16.data();
    I1Matrix ein8{zeilen, spalten, roh8.data()};
    const bool acht = bits <= 8;

    int r = 0;
    switch (ausgabe) {
    case SdkAusgabe::Rgb24: {
        bild->acht.assign(3 * n, 0);
        C3I1Matrix aus;
        aus.SetzeDaten(zeilen, spalten, bild->acht.data(), 0);
        r = acht ? f->Processing(&ein8, &aus) : f->Processing(&ein16, &aus);
        break;
    }
    case SdkAusgabe::Rgb48: {
        bild->sechzehn.assign(3 * n, 0);
        C3I2Matrizen aus;
        // The three planes lie n samples apart in one buffer, which is sized beforehand so that
        // the pointers stay valid.
        aus.SetzeDaten(zeilen, spalten, bild->sechzehn.data(), bild->sechzehn.data() + n,
                       bild->sechzehn.data() + 2 * n);
        r = acht ? f->Processing(&ein8, &aus) : f->Processing(&ein16, &aus);
        break;
    }
    case SdkAusgabe::Grey8:
        if (acht) {
            r = f->Processing(&ein8);
            // In-place development leaves the result in the input buffer, so it is copied only
            // after the call.
            bild->acht = roh8;
        } else {
            bild->acht.assign(n, 0);
            I1Matrix aus{zeilen, spalten, bild->acht.data()};
            r = f->Processing(&ein16, &aus);
        }
        break;
    case SdkAusgabe::Grey16:
        if (acht) {
            bild->sechzehn.assign(n, 0);
            I2Matrix aus;
            aus.rows = zeilen;
            aus.columns = spalten;
            aus.pixels = bild->sechzehn.data();
            r = f->Processing(&ein8, &aus);
        } else {
            r = f->Processing(&ein16);
            bild->sechzehn = roh16;
        }
        break;
    }
    return r;
}
