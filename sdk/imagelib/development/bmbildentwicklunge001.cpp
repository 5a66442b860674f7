/*
 * Develops a mosaic in two stages: a filtered green picture is written to gm_ and the shifted
 * difference of mosaic and green to bmgm_, then a colour step turns both into 8-bit or 16-bit RGB
 * through a table. Lauf drives the stages for either output. The pictures are borrowed and must
 * outlive the runs, since bmgm_ and gmgm_ are only views onto planes of the work picture.
 * SetzeBilder builds the 8-bit table for the current maximum, so set the parameters first or call
 * ErzeugeLut8 after changing them.
 */
#include "bmbildentwicklunge001.h"

#include "core/c3i1matrix.h"
#include "core/c3i2matrizen.h"
#include "core/ctimetable.h"
#include "farbdifferenzfamilie.h"
#include "general/pixelarithmetik.h"
#include "core/schachbrettfilter.h"

BMBildEntwicklungE001::BMBildEntwicklungE001() : protokoll_(log_.get()) {}

BMBildEntwicklungE001::~BMBildEntwicklungE001() = default;

int BMBildEntwicklungE001::Start(const I2Matrix& bm, C3I1Matrix& aus)
{
    return Lauf(bm, &aus, nullptr, false);
}

int BMBildEntwicklungE001::Lauf(const I2Matrix& bm, C3I1Matrix* aus8, C3I2Matrizen* aus16, bool plus)
{
    protokoll_.Beginne();
    // aus8 decides the run: with it the derived 8-bit table is required, without it aus16 must be
    // given and the output LUT itself is enough.
    const bool tabelle = aus8 ? Tabelle8() != nullptr : lut_ != nullptr;
    if (!gm_ || !arbeit_ || !tabelle)
        return 1;
    int ergebnis = Gruenstufe(bm, aus16 != nullptr);
    const char* label = "";
    // The colour step runs whatever the green stage returned, and Zuerst folds its result into
    // ergebnis. It also sets label, which is why the log entry follows it.
    Zuerst(ergebnis, aus8 ? Farbe8(*aus8, plus, label) : Farbe16(*aus16, plus, label));
    protokoll_.Schritt(label);
    return ergebnis;
}

int BMBildEntwicklungE001::Gruenstufe(const I2Matrix& bm, bool sechzehn)
{
    return GruenUndDifferenz(bm, sechzehn);
}

int BMBildEntwicklungE001::GruenUndDifferenz(const I2Matrix& bm, bool sechzehn)
{
    const int m = werte_.maximum;
    int ergebnis = SchachbrettFilter00(&bm, gm_, Gruenflag());
    protokoll_.Schritt("Gruenfilterung");
    if (LutFormen(sechzehn)) {
        Zuerst(ergebnis, BildDifferenzVerschobenLut(m, bm, *gm_, bmgm_));
        protokoll_.Schritt("BildDifferenzVerschoben");
    } else if (bm.columns == gm_->columns) {
        // As the description says, the maximum is added so the difference cannot go negative: with
        // 4095, mosaic 100 and green 300 give 3895. This form runs only if both pictures have the
        // same width.
        Zuerst(ergebnis, BildDifferenzVerschoben(m, bm, *gm_, bmgm_, bm.columns));
        protokoll_.Schritt("BildDifferenzVerschoben");
    }
    return ergebnis;
}

int BMBildEntwicklungE001::Farbe8(C3I1Matrix& aus, bool, const char*& label)
{
    label = "SchachbrettFarbDifferenzInterpolation00";
    return SchachbrettFarbDifferenzInterpolation00Begrenzt_8Bit(&bmgm_, gm_, &aus, Phase(), werte_.maximum, Tabelle8());
}

// The 16-bit colour step of E003 and later (E001 and E002 have no 16-bit run).
int BMBildEntwicklungE001::Farbe16(C3I2Matrizen& aus, bool, const char*& label)
{
    label = "SchachbrettFarbDifferenzInterpolation00";
    return SchachbrettFarbDifferenzInterpolation00_16Bit(&bmgm_, gm_, &aus, Phase(), werte_.maximum, lut_);
}

const std::uint16_t* BMBildEntwicklungE001::Tabelle8() const
{
    if (!lut8_ || lut8Maximum_ != werte_.maximum)
        return nullptr;
    // In the three-part form the pointer skips the first maximum + 1 entries, so small negative
    // indices stay inside the table: at maximum 1023 it points to entry 1024, and index -1 reads
    // entry 1023.
    return Dreiteilig() ? lut8_.get() + werte_.maximum + 1 : lut8_.get();
}

int BMBildEntwicklungE001::ErzeugeLut8()
{
    const int ergebnis = Dreiteilig() ? ErzeugeLut8Dreiteilig(lut_, werte_.maximum, lut8_)
                                      : ::ErzeugeLut8(lut_, werte_.maximum, lut8_);
    if (ergebnis == 0 && werte_.maximum > 0)
        lut8Maximum_ = werte_.maximum;
    else if (ergebnis == -2)
        lut8Maximum_ = -1;
    return ergebnis;
}

int BMBildEntwicklungE001::SetzeBilder(const EntwicklungsBilder& bilder)
{
    gm_ = bilder.gruen;
    arbeit_ = bilder.arbeit;
    lut_ = bilder.lut;
    // Both views are emptied first, so without a work picture no pointer to an earlier one
    // remains.
    bmgm_ = I2Matrix{};
    gmgm_ = I2Matrix{};
    if (arbeit_) {
        bmgm_.rows = gmgm_.rows = arbeit_->rows;
        bmgm_.columns = gmgm_.columns = arbeit_->columns;
        bmgm_.pixels = arbeit_->planes[0];
        gmgm_.pixels = arbeit_->planes[1];
    }
    // The result is not passed on; a missing 8-bit table shows up later as 1 from Lauf.
    ErzeugeLut8();
    return 0;
}

int BMBildEntwicklungE001::SetzeParameter(const std::int32_t* ints, const double* doubles)
{
    werte_.Setze(ints, doubles);
    return 0;
}

int BMBildEntwicklungE001::HoleBilder(EntwicklungsBilder& bilder) const
{
    bilder.gruen = gm_;
    bilder.arbeit = arbeit_;
    bilder.lut = lut_;
    return 0;
}

int BMBildEntwicklungE001::HoleParameter(std::int32_t* ints, double* doubles) const
{
    werte_.Hole(ints, doubles);
    return 0;
}

int BMBildEntwicklungE001::HoleParameterAnzahl(std::int32_t* ints, std::int32_t* doubles) const
{
    return EntwicklungsGrundwerte::HoleAnzahl(ints, doubles);
}

void BMBildEntwicklungE001::Beschreibe(const char* titel, const char* const* zellen, int anzahl,
                                       std::int32_t capacity, std::int32_t* length, char* text) const
{
    VariantenBeschreibung(Klassenname(), titel, zellen, anzahl, capacity, length, text);
}

int BMBildEntwicklungE001::HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const
{
    // The 3 passed to Beschreibe must match the number of cells here.
    static const char* const zellen[] = {"GM                      : Schachbrettfilter(BM)",
                                         "BM_GM = BM-GM + GwMax   : BildDifferenzVerschoben",
                                         "RGB :  SchachbrettFarbDifferenzInterpolation00( BM_GM, GM,  )"};
    Beschreibe("Schachbrettfilter<BM> + SchachbrettFarbDifferenzInterpolation", zellen, 3, capacity, length, text);
    return 0;
}
