/*
 * Makes the green stage callable on its own and adds runs that respect top and bottom margins.
 * Start and StartPlus calls go through the inherited run frame, which reaches Gruenfilterung by
 * way of Gruenstufe and then the colour step for the wanted bit depth. The plus flag picks the
 * margin kernels, fed with oben_ and unten_ from SetzeParameter. FarbeRand16 and Ueberschrift
 * serve the variants derived from here.
 */
#include "bmbildentwicklunge008.h"

#include "core/binomialfilter.h"
#include "farbdifferenzfamilie.h"
#include "general/pixelarithmetik.h"
#include "schachbrettfarbdifferenz.h"
#include "core/schachbrettfilter.h"

int BMBildEntwicklungE008::SetzeParameter(const std::int32_t* ints, const double* doubles)
{
    BMBildEntwicklungE007::SetzeParameter(ints, doubles);
    // The margins sit in entries 4 and 5 after the inherited ones, so ints must hold at least six
    // values; HoleParameter uses the same places.
    oben_ = ints[4];
    unten_ = ints[5];
    return 0;
}

int BMBildEntwicklungE008::HoleParameter(std::int32_t* ints, double* doubles) const
{
    BMBildEntwicklungE007::HoleParameter(ints, doubles);
    ints[4] = oben_;
    ints[5] = unten_;
    return 0;
}

int BMBildEntwicklungE008::StartPlus16(const I2Matrix& bm, C3I2Matrizen& aus)
{
    return Lauf(bm, nullptr, &aus, true);
}

int BMBildEntwicklungE008::StartPlus(const I2Matrix& bm, C3I1Matrix& aus)
{
    return Lauf(bm, &aus, nullptr, true);
}

int BMBildEntwicklungE008::Gruenstufe(const I2Matrix& bm, bool)
{
    // Both bit depths share one green stage, so the flag is dropped.
    return Gruenfilterung(bm);
}

int BMBildEntwicklungE008::Gruenfilterung(const I2Matrix& bm)
{
    protokoll_.Beginne();
    // The method can be called without a run, so it checks its planes itself; bmgm_ and gmgm_ are
    // views into arbeit_ and are covered by that test.
    if (!gm_ || !arbeit_)
        return 1;
    const int m = werte_.maximum, g = Gruenflag();
    int ergebnis = 0;
    // Strength counts only while sharpening is on. Strength 2 smooths the filtered green with the
    // 3x3 Gauss filter, 3 with the 5x5 one, and BM_GM is then formed against the smoothed green.
    // Otherwise one pass fills both planes.
    if (zaehler_ >= 1 && staerke_ >= 2) {
        ergebnis = SchachbrettFilter3x3_mitZeilenFiltern(&bm, &gmgm_, g);
        Zuerst(ergebnis, staerke_ == 2 ? GaussFilter3x3(&gmgm_, gm_) : GaussFilter5x5(&gmgm_, gm_));
        Zuerst(ergebnis, BildDifferenzVerschobenLut(m, bm, *gm_, bmgm_));
    } else {
        ergebnis = SchachbrettFilter00_PlusDifferenz(m, &bm, gm_, &bmgm_, g);
    }
    protokoll_.Schritt("Gruenfilterung");
    if (zaehler_ >= 1) {
        // gmgm_ may still hold the unsmoothed green from above; it has served its purpose and is
        // reused for the filtered difference.
        Zuerst(ergebnis, SchachbrettFilter3x3_mitZeilenFiltern(&bmgm_, &gmgm_, g));
        protokoll_.Schritt("GruenfilterungPlus");
        Zuerst(ergebnis, BildSummeVerschobenPlusLut(m, m, gmgm_, *gm_, zaehler_, shift_));
        protokoll_.Schritt("BildSummeVerschobenPlus");
    }
    return ergebnis;
}

int BMBildEntwicklungE008::Farbe8(C3I1Matrix& aus, bool plus, const char*& label)
{
    label = "SchachbrettFarbDifferenzInterpolation02";
    // The margins reach the kernel in plus runs alone; a full run ignores them.
    if (plus)
        return SchachbrettFarbDifferenzInterpolation02Plus_8Bit(&bmgm_, gm_, &aus, Phase(), werte_.maximum, Tabelle8(),
                                                                 oben_, unten_);
    return SchachbrettFarbDifferenzBlockInterpolationLut8(&bmgm_, gm_, &aus, Phase(), werte_.maximum, Tabelle8());
}

int BMBildEntwicklungE008::Farbe16(C3I2Matrizen& aus, bool plus, const char*& label)
{
    label = "SchachbrettFarbDifferenzInterpolation00";
    if (plus)
        return SchachbrettFarbDifferenzInterpolation00Plus_16Bit(&bmgm_, gm_, &aus, Phase(), werte_.maximum, lut_,
                                                                 oben_, unten_);
    return SchachbrettFarbDifferenzBlockInterpolationLut16(&bmgm_, gm_, &aus, Phase(), werte_.maximum, lut_);
}

int BMBildEntwicklungE008::FarbeRand16(C3I2Matrizen& aus, const char*& label)
{
    label = "SchachbrettFarbDifferenzInterpolation00";
    return SchachbrettFarbDifferenzInterpolationRandLut16(&bmgm_, gm_, &aus, Phase(), werte_.maximum, lut_, oben_,
                                                          unten_);
}

int BMBildEntwicklungE008::Ueberschrift(std::int32_t capacity, std::int32_t* length, char* text) const
{
    SchaerfungsBeschreibung("Schachbrettinterpolation", "RGB :  SchachbrettFarbDifferenzInterpolation02( BM_GM, GM,  )",
                            false, false, capacity, length, text);
    return 0;
}

int BMBildEntwicklungE008::HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const
{
    return Ueberschrift(capacity, length, text);
}
