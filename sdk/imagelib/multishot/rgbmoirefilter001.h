#pragma once
// Classification layer of the sieve filters: the shape of green around a red or blue site,
// fuzzy classes per direction (above, level, below) and the moire weights of the pattern
// table.

#include "rgbmoirefilter000.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

// Deviation -> class coordinate 0..256 over -16384..16383.
class CFuzzySet2
{
public:
    static constexpr std::int32_t kHalb = 16384;

    // Allocates the table (null when that fails).
    CFuzzySet2();
    CFuzzySet2(const CFuzzySet2&) = delete;
    CFuzzySet2& operator=(const CFuzzySet2&) = delete;
    virtual ~CFuzzySet2();
    // Fills the table from the inner and outer limit; nothing without a table.
    void Init(std::int32_t innen, std::int32_t aussen);
    bool HatTabelle() const { return tabelle != nullptr; }
    // The table addressed from its middle.
    const std::int32_t* Mitte() const { return tabelle + kHalb; }

    std::int32_t n = kHalb;
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::int32_t stufen[3] = {0, 128, 256};

private:
    std::int32_t* tabelle = nullptr;
};

// Fuzzy classes of one pixel over two directions: up to four (code, weight) entries.
class CIPPxlKls
{
public:
    CIPPxlKls();
    virtual ~CIPPxlKls() = default;
    // Tables for t = 0..256.
    void Init();
    // Entries := the one or two classes of t.
    void Setze(std::int32_t t)
    {
        anzahl = anzahlKlassen[t];
        codes[0] = ersteKlasse[t];
        gewichteE[0] = ersteGewicht[t];
        codes[1] = zweiteKlasse[t];
        gewichteE[1] = zweiteGewicht[t];
    }
    // Each entry (k, w) becomes (4k + class, w x weight >> 7); with two classes the second
    // goes to count + i and the count doubles.
    void Kombiniere(std::int32_t t)
    {
        const std::int32_t k1 = ersteKlasse[t], w1 = ersteGewicht[t];
        if (anzahlKlassen[t] == 2)
        {
            const std::int32_t k2 = zweiteKlasse[t], w2 = zweiteGewicht[t];
            for (std::int32_t i = 0; i < anzahl; ++i)
            {
                codes[anzahl + i] = 4 * codes[i] + k2;
                gewichteE[anzahl + i] = (gewichteE[i] * w2) >> 7;
                codes[i] = 4 * codes[i] + k1;
                gewichteE[i] = (gewichteE[i] * w1) >> 7;
            }
            anzahl *= 2;
            return;
        }
        for (std::int32_t i = 0; i < anzahl; ++i)
        {
            codes[i] = 4 * codes[i] + k1;
            gewichteE[i] = (gewichteE[i] * w1) >> 7;
        }
    }

    std::int32_t anzahl = 0;
    std::int32_t codes[20] = {};
    std::int32_t gewichteE[20] = {};
    std::int32_t halb = 128;
    std::int32_t voll = 256;
    std::int32_t anzahlKlassen[257];
    std::int32_t ersteKlasse[257];
    std::int32_t zweiteKlasse[257];
    std::int32_t ersteGewicht[257];
    std::int32_t zweiteGewicht[257];
};

// Declared with the filters; nothing constructs it.
class RtgTabZeile
{
public:
    virtual ~RtgTabZeile();
};

// Shape deviations (positive: the centre lies below its neighbours at -d and +d).
struct AbweichungHalbeDifferenz
{
    static std::int32_t Wert(const std::uint16_t* p, std::ptrdiff_t d) { return ((p[-d] + p[d]) >> 1) - p[0]; }
};

struct AbweichungSpanne
{
    static std::int32_t Wert(const std::uint16_t* p, std::ptrdiff_t d)
    {
        const std::int32_t lo = std::min(p[-d], p[d]), hi = std::max(p[-d], p[d]), m = p[0];
        return m < lo ? lo - m : (m > hi ? hi - m : 0);
    }
};

struct AbweichungRelativ
{
    static std::int32_t Wert(const std::uint16_t* p, std::ptrdiff_t d)
    {
        const std::int32_t lo = std::min(p[-d], p[d]), hi = std::max(p[-d], p[d]), m = p[0];
        if (m < lo)
            return m == 0 ? 1000 : std::min((lo - m) * 1000 / m, 1000);
        if (m > hi)
            return std::max((hi - m) * 1000 / m, -1000);
        return 0;
    }
};

class RGBMoireFilter001 : public RGBMoireFilter000
{
public:
    RGBMoireFilter001();

    // Evidence images: green copied, K1 into blue and K2 into red around every classified
    // pixel. 0, or the geometry's code; no step log.
    int Start(CBereich_Offset* bereich, I2Matrix* rotEin, I2Matrix* gruenEin, I2Matrix* blauEin, I2Matrix* rotAus,
              I2Matrix* gruenAus, I2Matrix* blauAus) override;
    // Geometry, then the fuzzy tables and the pattern table; 2 when a table is missing.
    int InitGeometrie() override;
    virtual int AuswertungUntenRechts();
    virtual int AuswertungObenLinks();
    virtual int GruenBlockCopy();
    virtual int Abweichung(const std::uint16_t* p, std::ptrdiff_t d);
    virtual int Klassifiziere(const std::uint16_t* p);
    virtual int MoireAnteile(std::uint16_t* blau, std::uint16_t* rot);
    virtual int SetzeParameter(const std::int32_t* record);
    virtual int HoleParameter(std::int32_t* record);

    // Moire weights of the last classification.
    std::int32_t K1() const { return k1; }
    std::int32_t K2() const { return k2; }
    const CIPPxlKls& Achse() const { return achse; }
    const CIPPxlKls& Diagonale() const { return diagonale; }
    // Class coordinate of a deviation (clamped to the tables' range).
    std::int32_t AchsenKlasse(std::int32_t v) const { return achsenTabelle[Begrenzt(v)]; }
    std::int32_t DiagonalKlasse(std::int32_t v) const { return diagonalTabelle[Begrenzt(v)]; }

protected:
    static std::int32_t Begrenzt(std::int32_t v) { return std::clamp(v, -CFuzzySet2::kHalb, CFuzzySet2::kHalb - 1); }
    // K1 and K2 at green pixel p with the deviation rule A (the classifiers are filled only
    // where a pattern can match).
    template <class A>
    void KlassifiziereMit(const std::uint16_t* p)
    {
        const std::ptrdiff_t c = eingabeSpalten;
        const std::int32_t th = AchsenKlasse(A::Wert(p, 1)), tv = AchsenKlasse(A::Wert(p, c));
        // A direction that is only level gives axis codes that no pattern holds.
        if (th == 128 || tv == 128)
        {
            k1 = k2 = 0;
            return;
        }
        achse.Setze(th);
        achse.Kombiniere(tv);
        diagonale.Setze(DiagonalKlasse(A::Wert(p, c + 1)));
        diagonale.Kombiniere(DiagonalKlasse(A::Wert(p, c - 1)));
        Gewichte();
    }
    // K1 and K2 over the pairs of axis and diagonal entries.
    void Gewichte()
    {
        std::int32_t s1 = 0, s2 = 0;
        for (std::int32_t i = 0; i < achse.anzahl; ++i)
        {
            const std::int32_t* zeile = muster[achse.codes[i]];
            const std::int32_t wa = achse.gewichteE[i];
            for (std::int32_t n = 0; n < diagonale.anzahl; ++n)
            {
                const std::int32_t art = zeile[diagonale.codes[n]];
                const std::int32_t w = (wa * diagonale.gewichteE[n]) >> 7;
                s1 += art == 1 ? w : 0;
                s2 += art == 2 ? w : 0;
            }
        }
        k1 = s1;
        k2 = s2;
    }
    // Evidence of one pixel: 4K at it and K at its diagonal neighbours.
    void Anteil(std::uint16_t* p, std::int32_t k) const;

    CIPPxlKls achse;
    CIPPxlKls diagonale;
    CFuzzySet2 achsenMenge;
    CFuzzySet2 diagonalMenge;
    const std::int32_t* achsenTabelle = nullptr;
    const std::int32_t* diagonalTabelle = nullptr;
    std::int32_t achseInnen = 200;
    std::int32_t achseAussen = 400;
    std::int32_t diagonaleInnen = 4000;
    std::int32_t diagonaleAussen = 5000;
    std::int32_t muster[16][16] = {};
    std::int32_t k1 = 0;
    std::int32_t k2 = 0;
};
