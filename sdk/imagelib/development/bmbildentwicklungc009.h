#pragma once
// Line C008 with a noise-adaptive sharpening and desaturation before the colour step, through the
// borrowed damping table and square-root tables.
#include "bmbildentwicklungc008.h"

#include <cstdint>

class DaempfungsLut000;
class WurzelLuts000;

class BMBildEntwicklungC009 : public BMBildEntwicklungC008
{
public:
    static constexpr int kSchaerfungsWerte = 14;

    BMBildEntwicklungC009();

    // 7 (nothing changed) without damping or square-root tables; 0.
    virtual int SchaerfungPlusEntsaettigung();
    // Stores the object (or none); an object is brought to the damping size and its table taken. 0.
    virtual int SetzeDaempfungsLut(DaempfungsLut000* daempfung);
    // 1 without object; else the same rebuild, 0.
    virtual int AktualisiereDaempfungsLut();
    // Stores the object and runs AktualisiereWurzelLuts. 0.
    virtual int SetzeWurzelLuts(WurzelLuts000* wurzel);
    // 1 without object; else rebuilt with (t, s1, s2, maximum) unless already so, tables taken. 0.
    virtual int AktualisiereWurzelLuts();
    // The damped difference of x at a brightness (x itself without tables).
    virtual int DaempfeWert(int x, int helligkeit) const;
    // The 14-int record: mean length at least 1, every shift in 0..30; then the tables follow. 1.
    virtual int SetzeSchaerfungsParameter(const std::int32_t* werte);
    // The values in use. 1.
    virtual int HoleSchaerfungsParameter(std::int32_t* werte) const;

protected:
    const char* Klassenname() const override { return "BMBildEntwicklungC009"; }
    const CAblauf& Ablauf() const override;
    int Nachschritte(Schrittprotokoll& protokoll) override;

private:
    bool TabellenDa() const;
    std::int64_t Gedaempft(std::int64_t e, int helligkeit) const;

    std::int32_t prm_[kSchaerfungsWerte] = {};
    DaempfungsLut000* daempfung_ = nullptr;
    const std::uint16_t* daempfungsTabelle_ = nullptr;
    std::int32_t daempfungsGroesse_ = 0;  // entries 0..size of the table taken
    WurzelLuts000* wurzel_ = nullptr;
    const std::uint16_t* wurzelTabelle_ = nullptr;
    const std::uint16_t* verstaerkungsTabelle_ = nullptr;
    const std::uint32_t* paarTabelle_ = nullptr;
    std::int32_t wurzelMaximum_ = 0;  // last index of the root and gain tables taken
};
