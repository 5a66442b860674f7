#pragma once
// Line A, the fast development: one RGB triple per 2 x 2 cell into a half-size view of the
// caller's work planes, the colour matrix in integer arithmetic, the optional output LUT and a
// 2x enlargement to full size. A001 holds what every A variant shares; the variants choose
// their extraction, colour step and enlargement.
#include "bmbildentwicklung000.h"
#include "core/c3i2matrizen.h"
#include "entwicklungsgrundwerte.h"

class Schrittprotokoll;

class BMBildEntwicklungA001 : public BMBildEntwicklungA000
{
public:
    BMBildEntwicklungA001();

    // Both return the first nonzero step result; 1 (after "Start", nothing written) without work
    // planes, without a green plane where the variant needs one, or - StartRGB888 only - for an
    // output that is not packed RGB without alpha.
    int Start(const I2Matrix& ein, C3I2Matrizen& aus) override;
    virtual int StartRGB888(const I2Matrix& ein, C3I1Matrix& aus);

    int SetzeBilder(const EntwicklungsBilder& bilder) override;
    int SetzeParameter(const std::int32_t* ints, const double* doubles) override;
    int HoleBilder(EntwicklungsBilder& bilder) const override;
    int HoleParameter(std::int32_t* ints, double* doubles) const override;
    int HoleParameterAnzahl(std::int32_t* ints, std::int32_t* doubles) const override;

protected:
    // After the green filter with the plain or the cored green-plane kernel, or from the mosaic alone.
    enum class Extraktion { MitGruenbild, MitGruenbild2, Direkt };
    virtual Extraktion Art() const { return Extraktion::MitGruenbild; }
    // The steps before the colour step; false stops the run with `ergebnis`.
    virtual bool Extrahiere(const I2Matrix& ein, Schrittprotokoll& protokoll, int& ergebnis);
    virtual int Farbe(Schrittprotokoll& protokoll);
    virtual bool Diagonal() const { return false; }

    // The extraction of Art() from `quelle`, with its log entries.
    int Extraktionsschritte(const I2Matrix& quelle, Schrittprotokoll& protokoll);
    // Colour kinds: the matrix held at the maximum then the LUT as its own step, or the matrix
    // with the LUT in one pass.
    int FarbeDannLut(Schrittprotokoll& protokoll);
    int FarbeMitLut(const DMatrix& matrix, Schrittprotokoll& protokoll);

    EntwicklungsGrundwerte werte_;  // the second matrix is the white-corrected colour matrix
    I2Matrix* gruen_ = nullptr;
    C3I2Matrizen* arbeit_ = nullptr;
    C3I2Matrizen halb_;
    C3I2Matrizen* halbZeiger_ = &halb_;
    const std::uint16_t* lut_ = nullptr;

private:
    bool Bereit() const;
    template <class Vergroesserung>
    int Lauf(const I2Matrix& ein, bool bereit, Vergroesserung vergroessere);
};
