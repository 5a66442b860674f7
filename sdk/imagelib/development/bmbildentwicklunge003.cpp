/*
 * Adds sharpening to the green stage and opens the run to 16-bit output. Gruenstufe first lets
 * GruenUndDifferenz fill gm_ and bmgm_, then Schaerfung filters bmgm_ and adds the weighted result
 * to gm_. The colour step afterwards reads the sharpened green together with the difference formed
 * before it. Derived variants steer this path through PlusDifferenz, LutFormen and Schaerfung,
 * while the helpers for sharpening and description text are shared.
 */
#include "bmbildentwicklunge003.h"

#include "farbdifferenzfamilie.h"
#include "general/pixelarithmetik.h"
#include "core/schachbrettfilter.h"

#include <algorithm>

int BMBildEntwicklungE003::Start16(const I2Matrix& bm, C3I2Matrizen& aus)
{
    return Lauf(bm, nullptr, &aus, false);
}

int BMBildEntwicklungE003::SetzeGruenfilterung(const Gruenfilterungsparameter& p)
{
    // The numerator is stored unchecked: 0 or a negative value switches the sharpening off in
    // Gruenstufe. The strength in p is ignored at this level.
    zaehler_ = p.zaehler;
    shift_ = std::max(p.shift, 0);
    return 1;
}

int BMBildEntwicklungE003::HoleGruenfilterung(Gruenfilterungsparameter& p) const
{
    p.zaehler = zaehler_;
    p.shift = shift_;
    return 1;
}

int BMBildEntwicklungE003::Gruenstufe(const I2Matrix& bm, bool sechzehn)
{
    int ergebnis = GruenUndDifferenz(bm, sechzehn);
    // Sharpening needs the finished BM_GM, so it comes second; it also runs after a failed first
    // step, whose result Zuerst keeps.
    if (zaehler_ >= 1)
        Zuerst(ergebnis, Schaerfung(bm, sechzehn));
    return ergebnis;
}

int BMBildEntwicklungE003::GruenUndDifferenz(const I2Matrix& bm, bool sechzehn)
{
    if (!PlusDifferenz())
        return BMBildEntwicklungE002::GruenUndDifferenz(bm, sechzehn);
    // One pass fills gm_ and bmgm_ together, hence the single log entry.
    const int ergebnis = SchachbrettFilter00_PlusDifferenz(werte_.maximum, &bm, gm_, &bmgm_, Gruenflag());
    protokoll_.Schritt("SchachbrettFilter00_PlusDifferenz");
    return ergebnis;
}

int BMBildEntwicklungE003::Schaerfung(const I2Matrix&, bool sechzehn)
{
    return SchaerfungMitSumme(sechzehn, &SchachbrettFilter00);
}

// The filter is passed in so that a stronger variant can reuse the same two steps. gmgm_ holds the
// filtered difference in between and is overwritten. With numerator 1 and shift 1, a filtered
// difference of 40 raises green by 20.
int BMBildEntwicklungE003::SchaerfungMitSumme(bool sechzehn, int (*filter)(const I2Matrix*, I2Matrix*, int))
{
    const int m = werte_.maximum;
    int ergebnis = filter(&bmgm_, &gmgm_, Gruenflag());
    protokoll_.Schritt("GruenfilterungPlus");
    Zuerst(ergebnis, LutFormen(sechzehn) ? BildSummeVerschobenPlusLut(m, m, gmgm_, *gm_, zaehler_, shift_)
                                         : BildSummeVerschobenPlus(m, m, gmgm_, *gm_, zaehler_, shift_));
    protokoll_.Schritt("BildSummeVerschobenPlus");
    return ergebnis;
}

int BMBildEntwicklungE003::SchaerfungSub()
{
    const int m = werte_.maximum;
    const int ergebnis = SchachbrettFilter00_PlusDifferenzSub(m, m, &bmgm_, gm_, Gruenflag(), zaehler_, shift_);
    protokoll_.Schritt("SchachbrettFilter00_PlusDifferenzSub");
    return ergebnis;
}

void BMBildEntwicklungE003::SchaerfungsBeschreibung(const char* titel, const char* rgb, bool zusammen1, bool zusammen2,
                                                    std::int32_t capacity, std::int32_t* length, char* text) const
{
    // With both merge notes eight cells are filled, so nine places suffice; a further cell beyond
    // that needs a larger array.
    const char* zellen[9];
    int n = 0;
    zellen[n++] = "GM                      : Schachbrettfilter(BM)";
    zellen[n++] = "BM_GM = BM-GM + GwMax   : BildDifferenzVerschoben";
    if (zusammen1)
        zellen[n++] = "zusammengefasst";
    zellen[n++] = "Verstaerkungzaehler >0  : ";
    zellen[n++] = " - GM_GM        : Schachbrettfilter(BM_GM) ";
    zellen[n++] = " - GM = GM + (Verstaerkungzaehler*GM_GM)>>Verstaerkungshift";
    if (zusammen2)
        zellen[n++] = "zusammengefasst";
    zellen[n++] = rgb;
    Beschreibe(titel, zellen, n, capacity, length, text);
}

int BMBildEntwicklungE003::HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const
{
    SchaerfungsBeschreibung("Schachbrettfilter<BM> + Schaerfefilter + FarbDifferenzInterpolation",
                            "RGB :  SchachbrettFarbDifferenzInterpolation01( BM_GM, GM,  )", false, false, capacity,
                            length, text);
    return 0;
}
