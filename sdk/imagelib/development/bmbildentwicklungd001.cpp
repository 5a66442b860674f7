/*
 * Runs an 8-bit demosaicing over the whole mosaic and keeps the settings and tables it needs.
 * Start fetches the table in use and hands the full picture to the virtual Interpoliere, which the
 * variants replace. The table is either borrowed through SetzeBilder or built by ErzeugeLut8 from
 * the output LUT and the current maximum, so both setters come before ErzeugeLut8. A later
 * SetzeBilder switches back to the borrowed table.
 */
#include "bmbildentwicklungd001.h"

#include "core/cbereich_offset.h"
#include "core/i2matrix.h"
#include "demosaicing/bmrgb888farbinterpolation017.h"
#include "entwicklungshilfen.h"

BMBildEntwicklungD001::BMBildEntwicklungD001()
{
    werte_.zweiteMatrix.Einheitsmatrix(3);
}

const std::uint16_t* BMBildEntwicklungD001::Tabelle8() const
{
    // An own table counts only for the maximum it was built with: built at 4095, it is refused
    // once the maximum is 1023. There is no fallback to the borrowed table.
    if (eigeneInGebrauch_)
        return lut8EigenMaximum_ == werte_.maximum ? lut8Eigen_.get() : nullptr;
    return lut8Geliehen_;
}

int BMBildEntwicklungD001::Start(const I2Matrix& ein, C3I1Matrix& aus)
{
    Schrittprotokoll protokoll(log_.get());
    protokoll.Beginne();
    const std::uint16_t* lut8 = Tabelle8();
    if (!lut8)
        return 1;
    CBereich_Offset bereich;
    // The corners are inclusive, hence the minus 1: a 640 x 480 mosaic gives 0..639 and 0..479.
    bereich.SetMitOffset(0, 0, ein.columns - 1, ein.rows - 1, BayerPhase(werte_.phase));
    const int ergebnis = Interpoliere(bereich, ein, aus, lut8);
    protokoll.Schritt("Farbinterpolation");
    return ergebnis;
}

int BMBildEntwicklungD001::Interpoliere(const CBereich_Offset& bereich, const I2Matrix& ein, C3I1Matrix& aus,
                                        const std::uint16_t* lut8)
{
    return Mit<BMRGB888Farbinterpolation017>(bereich, ein, aus, lut8);
}

int BMBildEntwicklungD001::ErzeugeLut8()
{
    // The leading :: reaches the free function, which this member's name would otherwise hide.
    const int ergebnis = ::ErzeugeLut8(lut_, werte_.maximum, lut8Eigen_);
    if (ergebnis == 0 && werte_.maximum > 0) {
        lut8EigenMaximum_ = werte_.maximum;
        eigeneInGebrauch_ = true;
    } else if (ergebnis == -2) {
        // -1 stops the own table from matching a real maximum, so Tabelle8 no longer hands it out.
        lut8EigenMaximum_ = -1;
    }
    return ergebnis;
}

int BMBildEntwicklungD001::SetzeBilder(const EntwicklungsBilder& bilder)
{
    lut_ = bilder.lut;
    lut8Geliehen_ = bilder.lut8;
    eigeneInGebrauch_ = false;
    return 0;
}

int BMBildEntwicklungD001::SetzeParameter(const std::int32_t* ints, const double* doubles)
{
    werte_.Setze(ints, doubles);
    modus_ = ints[3];
    werte_.WeissKorrigiereMatrix();
    return 0;
}

int BMBildEntwicklungD001::HoleBilder(EntwicklungsBilder& bilder) const
{
    bilder.lut = lut_;
    bilder.lut8 = lut8Geliehen_;
    return 0;
}

int BMBildEntwicklungD001::HoleParameter(std::int32_t* ints, double* doubles) const
{
    werte_.Hole(ints, doubles);
    // Written after Hole so that slot 3 carries the mode, whatever Hole put there.
    ints[3] = modus_;
    return 0;
}

int BMBildEntwicklungD001::HoleParameterAnzahl(std::int32_t* ints, std::int32_t* doubles) const
{
    return EntwicklungsGrundwerte::HoleAnzahl(ints, doubles);
}

const char* BMBildEntwicklungD001::Titel() const
{
    return "Richtungsinterpolation<Farbkruemmung>";
}

const char* const* BMBildEntwicklungD001::Schritte() const
{
    static const char* const s[] = {"Gruen            : Richtungsinterpolation nach Farbkruemmung  ",
                                    "Farbe            : Mittelung von Farbe - Gruen ", "Lut              : Kontrast Lut ",
                                    "Bemerkung        : 017 Pendant "};
    return s;
}

int BMBildEntwicklungD001::HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const
{
    VariantenBeschreibung(Klassenname(), Titel(), Schritte(), 4, capacity, length, text);
    return 0;
}
