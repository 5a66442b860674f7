#pragma once
// SUSAN noise filter (interpolation facade, noise versions 6003 and 6004): every pixel becomes
// the mean of its mask neighbours weighted by a Gaussian of the distance and one of the
// brightness difference to the centre; the centre weighs 0, and a pixel without any weighted
// neighbour keeps its value. Planes (mirrored margin) and Bayer mosaics (phase by phase,
// distances in sensor pixels). Kept by the facade between runs; one thread at a time.

#include "core/cbereich.h"
#include "core/i2matrix.h"

#include <cstdint>
#include <vector>

class CNoisefilterSUSAN
{
public:
    CNoisefilterSUSAN();
    virtual ~CNoisefilterSUSAN();
    CNoisefilterSUSAN(const CNoisefilterSUSAN&) = delete;
    CNoisefilterSUSAN& operator=(const CNoisefilterSUSAN&) = delete;

    // Stores the settings and rebuilds the tables: 0; non-zero with the tables released (the
    // runs then return 1) for a mask type outside 1..10 or a maximum outside 1..65535.
    int Init(int maximum, int reserve, double schwelle, int typ);
    // The region of the input plane into an output of the region's size: 0; 1 untouched when
    // the tables are missing, the output's size differs, the region leaves the input or an
    // allocation fails.
    int Filter(const CBereich& bereich, const I2Matrix& ein, I2Matrix& aus);
    // The same on a Bayer mosaic, phase by phase; after a failed allocation the phases already
    // done stay written.
    virtual int FilterBayer(const CBereich& bereich, const I2Matrix& ein, I2Matrix& aus);
    // The work image into the output image with the mask weights.
    virtual void Glaetten(const float* gewichte);

    double HoleRadius() const { return Radius; }
    // The settings of the last Init (the constructor's until then).
    void HoleEinstellungen(int* reserve, double* schwelle, int* typ) const
    {
        *reserve = Reserve;
        *schwelle = Schwelle;
        *typ = Typ;
    }
    const float* HoleMaske(bool bayer) const { return (bayer ? BayerMaske : EbenenMaske).data(); }

protected:
    int BaueHelligkeitstabelle();
    int BaueMaskentabellen();
    bool KopiereMitRand(const CBereich& bereich, const I2Matrix& ein);
    bool HolePhase(const CBereich& bereich, const I2Matrix& ein, int phase);
    void SchreibePhase(I2Matrix& aus, int phase);
    // Smooths the current phase (the variant picks its brightness tables by channel).
    virtual void GlaettePhase(int phase);
    void FreigebenPhasenausgabe();

    std::int32_t Maximum = 16383;
    std::int32_t Reserve = 1;
    double Schwelle = 350.0;
    double Radius = 1.99;
    I2Matrix Arbeitsbild;
    I2Matrix Ausgabe;
    bool AusgabeEigen = false;
    std::vector<float> Helligkeit;
    std::vector<float> BayerMaske;
    std::vector<float> EbenenMaske;
    std::int32_t Typ = 3;
};

// The noise-level form: forty brightness tables and per colour channel a table naming the
// brightness table for every grey value; the channel of each phase follows the Bayer pattern
// code (0 R G / G B, 1 G R / B G, 2 G B / R G, 3 B G / G R). Sums in double. Used by no
// operation of the system; its tables come from SetzeTabellen.
class CNoisefilterSUSANRauschpegel : public CNoisefilterSUSAN
{
public:
    static constexpr int kTabellen = 40;
    // helligkeit: 40 tables of 2 x maximum + 1 entries (difference -maximum first); auswahl:
    // three tables of maximum + 1 table numbers (above 39 meaning 39). 0; 1 when Init has not
    // succeeded or a count does not fit.
    int SetzeTabellen(const std::vector<std::vector<float>>& helligkeit,
                      const std::vector<std::vector<std::uint8_t>>& auswahl, int muster);
    int FilterBayer(const CBereich& bereich, const I2Matrix& ein, I2Matrix& aus) override;

protected:
    void GlaettePhase(int phase) override;

private:
    std::vector<std::vector<float>> Tabellen;
    std::vector<std::vector<std::uint8_t>> Auswahl;
    int Muster = 0;
};
