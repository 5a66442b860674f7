/*
 * Runs the fast development on a half-size picture kept inside the caller's work planes:
 * extraction from the mosaic, colour step, then enlargement into the output. SetzeBilder and
 * SetzeParameter must come before a start, since the run works from the pointers, the half-size
 * view and the matrix they leave behind. Both starts share one sequence and differ only in their
 * output check and the enlargement they hand in. Variants change single steps through the virtual
 * hooks.
 */
#include "bmbildentwicklunga001.h"

#include "colour/farbkernel.h"
#include "core/c3i1matrix.h"
#include "core/i2matrix.h"
#include "entwicklungshilfen.h"
#include "filters/lutanwendung.h"
#include "rgbextraktion.h"
#include "core/schachbrettfilter.h"

BMBildEntwicklungA001::BMBildEntwicklungA001()
{
    // Until SetzeParameter is called, the colour step has an identity matrix to work with.
    werte_.zweiteMatrix.Einheitsmatrix(3);
}

bool BMBildEntwicklungA001::Bereit() const
{
    // SetzeBilder clears the half-size planes when there are no work planes, and a work picture
    // may itself lack one.
    if (!arbeit_ || !halb_.planes[0] || !halb_.planes[1] || !halb_.planes[2])
        return false;
    // Direct extraction never touches the green plane, so only the other two kinds insist on one
    // with pixels.
    return Art() == Extraktion::Direkt || (gruen_ && gruen_->pixels);
}

template <class Vergroesserung>
int BMBildEntwicklungA001::Lauf(const I2Matrix& ein, bool bereit, Vergroesserung vergroessere)
{
    // The log starts before the checks, so a refused run still leaves its beginning there.
    Schrittprotokoll protokoll(log_.get());
    protokoll.Beginne();
    if (!bereit || !Bereit() || !ein.pixels)
        return 1;
    int ergebnis = 0;
    if (!Extrahiere(ein, protokoll, ergebnis))
        return ergebnis;
    // A nonzero result does not stop the sequence: colour and enlargement still run, and the first
    // nonzero value is what the caller gets. If extraction gives 0, colour 3 and enlargement 5,
    // the answer is 3.
    Zuerst(ergebnis, Farbe(protokoll));
    Zuerst(ergebnis, vergroessere());
    protokoll.Schritt("BildVerdopplung");
    return ergebnis;
}

int BMBildEntwicklungA001::Start(const I2Matrix& ein, C3I2Matrizen& aus)
{
    // The enlargement runs only after the readiness checks, so its body can use the output planes
    // without testing them again.
    return Lauf(ein, aus.planes[0] && aus.planes[1] && aus.planes[2], [&] {
        int ergebnis = 0;
        for (int i = 0; i < 3; ++i) {
            const I2Matrix quelle{halb_.rows, halb_.columns, halb_.planes[i]};
            I2Matrix ziel{aus.planeRows, aus.planeColumns, aus.planes[i]};
            Zuerst(ergebnis, Diagonal() ? quelle.BildVerdopplungDiagonal(ziel) : quelle.BildVerdopplung(ziel));
        }
        return ergebnis;
    });
}

int BMBildEntwicklungA001::StartRGB888(const I2Matrix& ein, C3I1Matrix& aus)
{
    // The enlargement writes packed R, G, B whatever the format says.
    const bool packt = aus.format == 0 && aus.alphaState != 2 && aus.pixels;
    return Lauf(ein, packt, [&] { return halb_.BildVerdopplungC3I1(aus, AusgabeShift(werte_.maximum)); });
}

bool BMBildEntwicklungA001::Extrahiere(const I2Matrix& ein, Schrittprotokoll& protokoll, int& ergebnis)
{
    // Always continues, even after a failed extraction; an override that returns false skips
    // colour and enlargement, and its result becomes the run's.
    Zuerst(ergebnis, Extraktionsschritte(ein, protokoll));
    return true;
}

int BMBildEntwicklungA001::Extraktionsschritte(const I2Matrix& quelle, Schrittprotokoll& protokoll)
{
    const int phase = BayerPhase(werte_.phase);
    const Extraktion art = Art();
    // Must return before the green filter below, because gruen_ may be null for this kind.
    if (art == Extraktion::Direkt) {
        const int ergebnis = ExtractRGBAusBayermatrix(phase, quelle, halb_);
        protokoll.Schritt("ExtractRGBAusBayermatrix");
        return ergebnis;
    }
    // Fills the green plane that the extraction reads next, so the two calls cannot change places.
    int ergebnis = SchachbrettFilter00(&quelle, gruen_, GruenFlag(phase));
    protokoll.Schritt("SchachbrettFilter00");
    Zuerst(ergebnis, art == Extraktion::MitGruenbild2 ? ExtractRGBAusBayermatrixMitGruenbild2(phase, quelle, *gruen_, halb_)
                                                      : ExtractRGBAusBayermatrixMitGruenbild(phase, quelle, *gruen_, halb_));
    protokoll.Schritt("ExtractRGBAusBayermatrix");
    return ergebnis;
}

int BMBildEntwicklungA001::Farbe(Schrittprotokoll& protokoll)
{
    return FarbeDannLut(protokoll);
}

int BMBildEntwicklungA001::FarbeDannLut(Schrittprotokoll& protokoll)
{
    int ergebnis = WendeFarbtransformationAn(werte_.maximum, werte_.zweiteMatrix.elements, halb_.columns, halb_.rows,
                                             halb_.planes[0], halb_.planes[1], halb_.planes[2]);
    protokoll.Schritt("FarbTransformationInt_3x3");
    // Without a LUT the matrix result stays as it is and the log gets one entry fewer.
    if (lut_) {
        Zuerst(ergebnis, WendeLutAufDreiEbenenAn(halb_.columns, halb_.rows, halb_.planes[0], halb_.planes[1],
                                                 halb_.planes[2], werte_.maximum, lut_));
        protokoll.Schritt("LookUpTransformation");
    }
    return ergebnis;
}

int BMBildEntwicklungA001::FarbeMitLut(const DMatrix& matrix, Schrittprotokoll& protokoll)
{
    // Takes the matrix as an argument, so a variant can pass one other than the stored second
    // matrix. One log entry is written with or without a LUT.
    const int ergebnis =
        lut_ ? WendeFarbtransformationMitLutAn(werte_.maximum, matrix.elements, halb_.columns, halb_.rows,
                                               halb_.planes[0], halb_.planes[1], halb_.planes[2], lut_)
             : WendeFarbtransformationAn(werte_.maximum, matrix.elements, halb_.columns, halb_.rows, halb_.planes[0],
                                         halb_.planes[1], halb_.planes[2]);
    protokoll.Schritt("FarbTransformationInt_3x3");
    return ergebnis;
}

int BMBildEntwicklungA001::SetzeBilder(const EntwicklungsBilder& bilder)
{
    // Only pointers are kept, so the caller's pictures and LUT must outlive the run. The view's
    // size is fixed here: call again if the work picture's size or planes change. Odd sizes round
    // down, 7 x 5 giving 3 x 2.
    gruen_ = bilder.gruen;
    arbeit_ = bilder.arbeit;
    lut_ = bilder.lut;
    // The half-size picture lives in the first quarter of each work plane.
    if (arbeit_)
        halb_.SetzeDaten(arbeit_->rows / 2, arbeit_->columns / 2, arbeit_->planes[0], arbeit_->planes[1],
                         arbeit_->planes[2]);
    else
        halb_.SetzeDaten(0, 0, nullptr, nullptr, nullptr);
    return 0;
}

int BMBildEntwicklungA001::SetzeParameter(const std::int32_t* ints, const double* doubles)
{
    werte_.Setze(ints, doubles);
    // Comes after Setze because it works on the values just stored.
    werte_.WeissKorrigiereMatrix();
    return 0;
}

int BMBildEntwicklungA001::HoleBilder(EntwicklungsBilder& bilder) const
{
    bilder.gruen = gruen_;
    bilder.arbeit = arbeit_;
    bilder.lut = lut_;
    return 0;
}

int BMBildEntwicklungA001::HoleParameter(std::int32_t* ints, double* doubles) const
{
    werte_.Hole(ints, doubles);
    return 0;
}

int BMBildEntwicklungA001::HoleParameterAnzahl(std::int32_t* ints, std::int32_t* doubles) const
{
    return EntwicklungsGrundwerte::HoleAnzahl(ints, doubles);
}
