/*
 * Chooses the sharpening by a strength from 1 to 3 on top of the one-pass green and difference
 * step. Strength 1 folds filter and sum together, while the higher ones pass a larger filter to
 * the shared two-step form. The 16-bit run at strength 2 takes its own path with temporary planes.
 */
#include "bmbildentwicklunge007.h"

#include "general/pixelarithmetik.h"
#include "core/schachbrettfilter.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>

int BMBildEntwicklungE007::SetzeGruenfilterung(const Gruenfilterungsparameter& p)
{
    BMBildEntwicklungE003::SetzeGruenfilterung(p);
    // Out-of-range strengths are pulled in, not refused: 0 becomes 1 and 5 becomes 3.
    staerke_ = std::min(std::max(p.staerke, 1), 3);
    return 1;
}

int BMBildEntwicklungE007::HoleGruenfilterung(Gruenfilterungsparameter& p) const
{
    BMBildEntwicklungE003::HoleGruenfilterung(p);
    p.staerke = staerke_;
    return 1;
}

int BMBildEntwicklungE007::Schaerfung(const I2Matrix& bm, bool sechzehn)
{
    if (staerke_ <= 1)
        return SchaerfungSub();
    if (staerke_ == 3)
        return SchaerfungMitSumme(sechzehn, &SchachbrettFilter7x7_mitZeilenFiltern);
    // The 8-bit run filters the BM_GM already at hand; the 16-bit run below forms a new difference
    // from a more strongly filtered green.
    if (!sechzehn)
        return SchaerfungMitSumme(sechzehn, &SchachbrettFilter5x5_mitZeilenFiltern);
    return SchaerfungAusGefiltertemGruen(bm);
}

int BMBildEntwicklungE007::SchaerfungAusGefiltertemGruen(const I2Matrix& bm)
{
    // Two temporaries of the work planes' size; without them the three steps that need them
    // are skipped and count as 2.
    const std::size_t n = static_cast<std::size_t>(bmgm_.rows) * bmgm_.columns;
    std::unique_ptr<std::uint16_t[]> speicher(new (std::nothrow) std::uint16_t[2 * n]());
    const int m = werte_.maximum;
    int ergebnis = 0;
    if (!speicher) {
        ergebnis = 2;
    } else {
        // Both take rows and columns from bmgm_ and are then pointed at the two halves of
        // speicher, which must outlive them. The new difference goes to t2, so bmgm_ still holds
        // the original one for the colour step.
        I2Matrix t1 = bmgm_, t2 = bmgm_;
        t1.pixels = speicher.get();
        t2.pixels = speicher.get() + n;
        ergebnis = SchachbrettFilter5x5_mitZeilenFiltern(&bm, &t1, Gruenflag());
        protokoll_.Schritt("SchachbrettFilter5x5_mitZeilenFiltern");
        // On a size mismatch the difference is skipped and t2 keeps the zeros it was allocated
        // with.
        if (bm.rows == t1.rows && bm.columns == t1.columns)
            Zuerst(ergebnis, BildDifferenzVerschoben(m, bm, t1, t2, bm.columns));
        protokoll_.Schritt("BildDifferenzVerschoben");
        Zuerst(ergebnis, SchachbrettFilter5x5_mitZeilenFiltern(&t2, &gmgm_, Gruenflag()));
        protokoll_.Schritt("GruenfilterungPlus");
    }
    Zuerst(ergebnis, BildSummeVerschobenPlus(m, m, gmgm_, *gm_, zaehler_, shift_));
    protokoll_.Schritt("BildSummeVerschobenPlus");
    return ergebnis;
}

int BMBildEntwicklungE007::HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const
{
    SchaerfungsBeschreibung("Schachbrettfilter<BM> + Schaerfefilter + FarbDifferenzInterpolation",
                            "RGB :  SchachbrettFarbDifferenzInterpolation02( BM_GM, GM,  )", true, true, capacity,
                            length, text);
    return 0;
}
