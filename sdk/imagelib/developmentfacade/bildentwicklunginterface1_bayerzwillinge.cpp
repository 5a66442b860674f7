// Strip twins of the serial Bayer stages: white correction, the LLIDA filter and the
// changes from 8 to 16 bits.
#include "developmentfacade/bildentwicklunginterface1.h"

#include "colour/quirmfarbtransformationsinterface1.h"
#include "developmentfacade/stufenhilfen.h"
#include "general/bildalgorithmeninterface1.h"

#include <algorithm>

using B = BildEntwicklungInterface1;

namespace {

constexpr int kTiefpassBlock = 1100;
constexpr int kTiefpassWerte = 64;

}  // namespace

int B::ProcessingBM_WhiteCorrectionParallel(int a)
{
    const int maximum = bloecke.b6000[2];
    const int phase = bloecke.b6000[3];
    const int offset = bloecke.b6000[0];
    double pegel[3];
    stufenhilfen::WeissPegel(bloecke.b4000d, pegel);
    auto strip = [&](int i) {
        streifen.ergebnis[i] =
            algorithmenKopien[i]->WeissAbgleichMosaik(maximum, pegel, phase, offset, &streifenPuffer.bayer[0][i], a);
    };
    const Zwilling z{&B::PruefeStreifenBM, &B::TeileStreifenBM, nullptr, StreifenKopie::Algorithmen, false, false};
    int lutFehler = 0;
    if (!LaufeZwilling(z, a, 0, strip, &lutFehler))
        return ProcessingBM_WhiteCorrection(a);
    for (int k = 0; k < 3; ++k)
        bloecke.b6000d[k] = 1.0;
    bloecke.b6000d[4] = lichtAuswahl.farbtemperatur;
    bloecke.b6000d[5] = lichtAuswahl.tint;
    return ErsteStreifenAntwort();
}

// Every strip copy keeps the low-pass reference of its own strip from frame to frame.
int B::ProcessingBM_LlidaProcessingParallel(int a)
{
    bool neu = false;
    int k = 1;
    auto vorher = [&](int) {
        ZaehleLaufWeiter(bloecke.b9001[1]);
        const I2Matrix* bild = referenzen.bm16.aktuell;
        const int groesse[2] = {bild->rows, bild->columns};
        LlidaNeuStartNoetig(&neu, groesse);
        neu = neu || algorithmen->PrmGeaendert(kTiefpassBlock) != 0;
        if (!neu) {
            ++bloecke.b9001[2];
            return;
        }
        std::copy_n(groesse, 2, llidaGroesse);
        std::copy_n(bloecke.b6000, 11, llidaEinstellungen);
        std::copy_n(bloecke.b6000d, 7, llidaEinstellungenDoubles);
        bloecke.b9001[1] = bloecke.b9001[0];
        bloecke.b9001[2] = 0;
        k = std::max(1, stufenhilfen::Bits(bloecke.b6000[2]));
    };
    auto strip = [&](int i) {
        BildAlgorithmenInterface1& g = *algorithmenKopien[i];
        I2Matrix* v = &streifenPuffer.bayer[0][i];
        if (!neu) {
            streifen.ergebnis[i] = g.RekursiverTiefpassStep(v, a);
            return;
        }
        int ints[kTiefpassWerte] = {};
        double doubles[kTiefpassWerte] = {};
        int r = g.HolePrm(kTiefpassBlock, ints, doubles);
        ints[1] = k;
        const int s = g.SetzePrm(kTiefpassBlock, ints, doubles);
        const int init = g.InitRekursivenTiefpassReferenz(v, a);
        g.LoeschePrmGeaendert(kTiefpassBlock);
        streifen.ergebnis[i] = r ? r : s ? s : init;
    };
    const StreifenKoerper vor(vorher);
    const Zwilling z{&B::PruefeStreifenBM, &B::TeileStreifenBM, nullptr, StreifenKopie::Algorithmen, false, false};
    int lutFehler = 0;
    if (!LaufeZwilling(z, a, 0, strip, &lutFehler, &vor))
        return ProcessingBM_LlidaProcessing(a);
    return ErsteStreifenAntwort();
}

int B::TeileStreifenBMUndI1(int rand)
{
    const int r = TeileStreifenBM(rand);
    return r ? r : TeileStreifenI1(rand);
}

int B::WandlungsZwilling(int funktion, int a)
{
    const bool mitKurve = funktion == 92 || funktion == 93;
    if (mitKurve) {
        AktualisiereKurve256();
        if (!luts.kurve256)
            return 6;
    }
    const int maximum = bloecke.b4000[2];
    const int phase = bloecke.b4000[3];
    const int offset = bloecke.b6000[0];
    const int shift = std::max(0, stufenhilfen::Bits(maximum) - 8);
    const auto* kurve = reinterpret_cast<const std::uint16_t*>(luts.kurve256);
    auto strip = [&](int i) {
        const I1Matrix* ein = &streifen.i1[i];
        I2Matrix* aus = &streifenPuffer.bayer[0][i];
        switch (funktion) {
        case 55:
            streifen.ergebnis[i] =
                farbKopien[i]->FarbTransformationBM8(ein, aus, phase, maximum, bloecke.b4000d, offset, a);
            break;
        case 92:
            streifen.ergebnis[i] = farbKopien[i]->FarbTransformationBM8MitEingangsLut(ein, aus, phase, maximum, kurve,
                                                                                      bloecke.b4000d, offset, a);
            break;
        case 56:
            streifen.ergebnis[i] = algorithmenKopien[i]->BildKonvertierungI1NachI2(ein, aus, shift);
            break;
        default: {
            std::copy_n(luts.kurve256, 256, streifen.kurven[i]);
            streifen.ergebnis[i] = algorithmenKopien[i]->BildKonvertierungI1MitLut(
                ein, aus, reinterpret_cast<const std::uint16_t*>(streifen.kurven[i]));
            break;
        }
        }
    };
    const bool farbe = funktion == 55 || funktion == 92;
    const Zwilling z{&B::PruefeStreifenBM, &B::TeileStreifenBMUndI1, nullptr,
                     farbe ? StreifenKopie::Farbe : StreifenKopie::Algorithmen, false, false};
    int lutFehler = 0;
    if (!LaufeZwilling(z, a, 0, strip, &lutFehler)) {
        switch (funktion) {
        case 55: return ProcessingBM_I1I2_FtMitWeissOffset(a);
        case 92: return ProcessingBM_I1I2_FtMitWlutWeissOffset(a);
        case 56: return ProcessingBM_I1I2_Convertierung(a);
        default: return ProcessingBM_I1I2_ConvertierungMitWlut(a);
        }
    }
    bloecke.b6000[2] = maximum;
    if (farbe) {
        SetzeWeissAngewandt();
        bloecke.b6000[0] = 0;
    } else if (funktion == 56) {
        bloecke.b6000[0] = static_cast<int>(static_cast<unsigned>(bloecke.b6000[0]) << shift);
    }
    return ErsteStreifenAntwort();
}

int B::ProcessingBM_I1I2_FtMitWeissOffsetParallel(int a) { return WandlungsZwilling(55, a); }
int B::ProcessingBM_I1I2_FtMitWlutWeissOffsetParallel(int a) { return WandlungsZwilling(92, a); }
int B::ProcessingBM_I1I2_ConvertierungParallel(int a) { return WandlungsZwilling(56, a); }
int B::ProcessingBM_I1I2_ConvertierungMitWlutParallel(int a) { return WandlungsZwilling(93, a); }
