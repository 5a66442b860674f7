#pragma once
// Smoothing-and-weighting noise filter (version 6005), the root of its family: two low passes
// in a row, the absolute change of the second against the first as weight, and a blend of
// input and smoothed image by that weight. Colour images are filtered as green plus two
// colour-difference planes. The variants replace single virtual operations.

#include "core/ablaufueberwachung.h"
#include "core/cbereich.h"
#include "core/ctimetable.h"
#include "core/i2matrix.h"

#include "rauschfilterlauf.h"
#include "rauschfilterprm.h"

#include <cstdint>

class RauschfilterLM000 : public RauschfilterLauf
{
public:
    RauschfilterLM000() = default;

    // The runs return 0, 8 when an image differs in size from the first input (nothing
    // touched), 2 when a work image cannot be allocated, or the monitor's id on a cancel.
    // One plane.
    virtual int Start(I2Matrix* ein, I2Matrix* aus);
    // Two colour planes around green; the three inputs serve as work images.
    virtual int StartFarbDifferenzen(I2Matrix* ein1, I2Matrix* ein2, I2Matrix* ein3, I2Matrix* aus1,
                                     I2Matrix* aus2, I2Matrix* aus3);
    // The four phases of a Bayer mosaic; a last odd row or column is copied from the input.
    virtual int StartBM(I2Matrix* ein, I2Matrix* aus);
    // Green group: two low passes, their difference as weight, WichtungsFilterA. 0.
    virtual int TiefpassDifferenzWichtungA(I2Matrix* ein, I2Matrix* aus, I2Matrix* arbeit, int schwelle, int typ1,
                                           int laenge1, int typ2, int laenge2);
    // Colour-difference group: weighted against the green weight image and its own. 0.
    virtual int TiefpassDifferenzWichtungB(I2Matrix* ein, I2Matrix* aus, I2Matrix* arbeit, int schwelle1,
                                           int schwelle2, int typ3, int laenge3, int typ4, int laenge4);
    // Frees the three work images. 0.
    int Freigabe() override;
    virtual int AnzahlSchritteFarbDifferenzen();
    virtual int AnzahlSchritte();
    // The twelve low-pass parameters and the three thresholds. 1.
    virtual int SetzeParameter(const RauschfilterPrm* prm);
    virtual int HoleParameter(RauschfilterPrm* prm);
    virtual int SetzeMaximalwert(const int* wert);
    virtual int HoleMaximalwert(int* wert);
    virtual int Beschreibung(std::int32_t kapazitaet, std::int32_t* laenge, char* text);

protected:
    // Gives a work image fresh pixels of the size; throws 2 when that fails.
    static void Anlegen(I2Matrix& bild, int zeilen, int spalten);
    // The work images of the groups at the run's plane size (farbe: StartFarbDifferenzen,
    // whose outputs serve as weight images): Arbeitsbild1 for the plane runs.
    virtual void ArbeitsbilderAnlegen(int zeilen, int spalten, bool farbe);
    // Checks the six images against the first (8) and remembers them; 0.
    int MerkeFarbBilder(I2Matrix* ein1, I2Matrix* ein2, I2Matrix* ein3, I2Matrix* aus1, I2Matrix* aus2,
                        I2Matrix* aus3);
    // |zweites - erstes| into erstes when both have one size.
    static void BildDifferenzAbsolut(I2Matrix& erstes, const I2Matrix& zweites);
    static bool GleicheGroesse(const I2Matrix* a, const I2Matrix* b)
    {
        return a->rows == b->rows && a->columns == b->columns;
    }
    // The S1 and S3 thresholds of the colour-difference groups: sqrt(green^2 + colour^2).
    void FarbSchwellen(int& s1, int& s3) const;

    std::int32_t TiefpassParameter[12] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    std::int32_t SchwelleRot = 128;
    std::int32_t SchwelleGruen = 128;
    std::int32_t SchwelleBlau = 128;
    I2Matrix* WichtungsBild = nullptr;
    I2Matrix Arbeitsbild1;
    I2Matrix Arbeitsbild2;
    I2Matrix Arbeitsbild3;
};
