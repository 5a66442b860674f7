#pragma once
// Curvature-smoothing noise filters: many curvature-smoothing passes in a row, alternating
// between two buffers, on one plane, on green plus two colour-difference planes, or phase by
// phase on a Bayer mosaic. RauschfilterKrmGlt000 (version 6016) passes with CKrmGltFilter002,
// RauschfilterKrmGlt001 (6017) with CKrmGltFilter006 and RauschfilterKrmGlt002 (6018) with
// CKrmGltFilter008, both with the bias.

#include "core/ablaufueberwachung.h"
#include "core/cbereich.h"
#include "core/ctimetable.h"
#include "core/i2matrix.h"

#include "rauschfilterlauf.h"
#include "rauschfilterprm.h"

#include <cstdint>

class RauschfilterKrmGlt000 : public RauschfilterLauf
{
public:
    // The runs return 0; before writing anything 8 when an image differs in size from the
    // first input or an output shares its input's pixels, 7 when the images have fewer than
    // 2 rows or columns (a mosaic fewer than 4); 2 when a work plane cannot be allocated, or
    // the monitor's id on a cancel.
    // One plane with IterationenRot passes; the input is the second buffer.
    virtual int Start(I2Matrix* ein, I2Matrix* aus);
    // Green and the differences of the other two planes to it; the inputs are work buffers.
    virtual int StartFarbDifferenzen(I2Matrix* ein1, I2Matrix* ein2, I2Matrix* ein3, I2Matrix* aus1,
                                     I2Matrix* aus2, I2Matrix* aus3);
    // The four phases of a Bayer mosaic, each with IterationenRot passes; the input stays; a
    // last odd row or column is copied from the input.
    virtual int StartBM(I2Matrix* ein, I2Matrix* aus);
    // One pass over the whole input. 0.
    virtual int FilterBild(I2Matrix* ein, I2Matrix* aus);
    // One pass over the region. 0.
    virtual int FilterBereich(const CBereich* bereich, I2Matrix* ein, I2Matrix* aus);
    // Frees both work planes. 0.
    int Freigabe() override;
    virtual int AnzahlSchritteFarbDifferenzen();
    virtual int AnzahlSchritte();
    // The three pass counts, each at most 32. 1.
    virtual int SetzeParameter(const RauschfilterPrm* prm);
    virtual int HoleParameter(RauschfilterPrm* prm);
    virtual int Beschreibung(std::int32_t kapazitaet, std::int32_t* laenge, char* text);

protected:
    // n passes from x into y and back (the result in y), or a copy for n below 1.
    void Iteriere(I2Matrix* x, I2Matrix* y, int n, const char* label, const char* kopie, bool ganzesBild);
    // Runs one pass of the filter object over the region.
    template <class Filter>
    static int Durchgang(Filter&& filter, const CBereich& bereich, I2Matrix* ein, I2Matrix* aus);
    // Class name and the remaining description lines.
    int BeschreibungMitName(const char* name, std::int32_t kapazitaet, std::int32_t* laenge, char* text);

    std::int32_t IterationenGruen = 1;
    std::int32_t IterationenRot = 1;
    std::int32_t IterationenBlau = 1;
    I2Matrix Arbeitsebene1;
    I2Matrix Arbeitsebene2;
};

class RauschfilterKrmGlt001 : public RauschfilterKrmGlt000
{
public:
    int FilterBereich(const CBereich* bereich, I2Matrix* ein, I2Matrix* aus) override;
    // Also the bias.
    int SetzeParameter(const RauschfilterPrm* prm) override;
    int HoleParameter(RauschfilterPrm* prm) override;
    int Beschreibung(std::int32_t kapazitaet, std::int32_t* laenge, char* text) override;

protected:
    std::int32_t Bias = 1;
};

class RauschfilterKrmGlt002 : public RauschfilterKrmGlt001
{
public:
    int FilterBereich(const CBereich* bereich, I2Matrix* ein, I2Matrix* aus) override;
    int Beschreibung(std::int32_t kapazitaet, std::int32_t* laenge, char* text) override;
};
