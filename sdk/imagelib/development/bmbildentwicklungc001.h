#pragma once
// Line C: green plane by a checkerboard filter, mosaic-minus-green differences spread over the
// picture, colour differences shrunk where the green detail is strong (edge desaturation), then
// the colour matrix in fixed point and the chain's own 8-bit table into packed RGB or UYVY.
// C001 holds the run and the members every C variant shares; the variants choose their steps.
#include "bmbildentwicklung000.h"
#include "core/i2matrix.h"
#include "entwicklungsgrundwerte.h"

#include <memory>

class Schrittprotokoll;

// The step choices and description texts of one C variant.
struct CAblauf
{
    enum class Gruen { Filter000, Filter003, Filter00 };
    enum class Folge { Filter002, Filter002Gruen00, Filter004Gruen00, FarbeMitteln, Differenzen1 };
    Gruen gruen;
    Folge folge;
    bool mitSchwelle;             // the final step through RGBEntwicklungMitSchwelle
    const char* gruenText;        // the "Gruen" description cell
    const char* farbeText;        // "Farbe   - Gruen"
    const char* gruenGruenText;   // "BMGruen - Gruen", or none
    const char* farbe1Text;       // "Farbe     1"
};

class BMBildEntwicklungC001 : public BMBildEntwicklungC000
{
public:
    BMBildEntwicklungC001();
    ~BMBildEntwicklungC001() override;

    // The first nonzero step result. 1 (after "Start", nothing written) without an 8-bit table
    // or for an output that lacks the mosaic's rows and columns or has alpha (C007 also for a
    // format other than 0); 2 (after "Start") when the work planes cannot be allocated.
    int Start(const I2Matrix& ein, C3I1Matrix& aus) override;
    int SetzeBilder(const EntwicklungsBilder& bilder) override;
    int SetzeParameter(const std::int32_t* ints, const double* doubles) override;
    int HoleBilder(EntwicklungsBilder& bilder) const override;
    int HoleParameter(std::int32_t* ints, double* doubles) const override;
    int HoleParameterAnzahl(std::int32_t* ints, std::int32_t* doubles) const override;
    int HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const override;

    // W0 to W5 at rows x columns; the number of planes that could not be allocated.
    virtual int ErzeugeArbeitsbilder(int rows, int columns);
    // UYVY for format 11, packed RGB otherwise.
    virtual int RGBEntwicklung(C3I1Matrix& aus);
    // The colour step desaturating only where the amount exceeds `schwelle`; format kept.
    virtual int RGBEntwicklungMitSchwelle(C3I1Matrix& aus, int schwelle);
    // Packed RGB (format 0) and UYVY (format 11). These three return 1 (nothing written) without
    // an 8-bit table or for an output of another size than the work planes.
    virtual int RGBEntwicklungRGB(C3I1Matrix& aus);
    virtual int RGBEntwicklungUYVY(C3I1Matrix& aus);
    // The chain's own 8-bit table from the output LUT; the record's 8-bit LUT is never used.
    virtual int ErzeugeLut8();

protected:
    virtual const char* Klassenname() const { return "BMBildEntwicklungC001"; }
    virtual const CAblauf& Ablauf() const;
    // C009's steps between the spreading and the colour step.
    virtual int Nachschritte(Schrittprotokoll& /*protokoll*/) { return 0; }

    const std::uint16_t* Tabelle8() const;
    bool PasstZuArbeitsbildern(const C3I1Matrix& aus) const;
    template <bool uyvy>
    void Farbschritt(C3I1Matrix& aus, int schwelle) const;
    int Gruenfilterung();
    int Folgeschritte(Schrittprotokoll& protokoll);

    EntwicklungsGrundwerte werte_;  // the second matrix is RGB to YCbCr
    std::unique_ptr<std::uint16_t[]> lut8_;
    std::int32_t lut8Maximum_ = -1;  // the maximum the own table was built for
    const std::uint16_t* lut_ = nullptr;
    I2Matrix W[6];
};
