#pragma once
// The numbered parameter blocks of the general-algorithms facade ("IDBA_" names): the
// block record, the table of ids with their sizes, default values, initial marks and
// default names.

#include <cstdint>

// One block: only the first n ints and m doubles of the table belong to it.
template <int AnzahlInts, int AnzahlDoubles>
struct AlgorithmenPrmBlockN
{
    std::int32_t IPrm[AnzahlInts] = {};
    double DPrm[AnzahlDoubles] = {};
    std::uint8_t geaendert = 0;
    char Name[256] = {};
};

using AlgorithmenPrmBlock = AlgorithmenPrmBlockN<20, 20>;
using AlgorithmenPrmBlockLut = AlgorithmenPrmBlockN<20, 40>;      // blocks 1400 to 1403
using AlgorithmenPrmBlockTestbild = AlgorithmenPrmBlockN<40, 20>; // block 1600

// Table row of one block id.
struct AlgorithmenPrmVorgabe
{
    std::int32_t id;
    const char* standardName;
    std::int32_t n;
    std::int32_t m;
    std::uint8_t anfangsMarke;
    const std::int32_t* ints;  // n default ints
    const double* doubles;     // m default doubles
};

constexpr int kAnzahlAlgorithmenPrm = 16;
// Name reported for an id outside the table.
constexpr const char* kUnbekannterPrmName = "IDBA_UNBEKANNT_PRM";
// Largest n and m over all blocks (the sizes reported for an unknown id).
constexpr int kGroessteIntAnzahl = 22;
constexpr int kGroessteDoubleAnzahl = 40;
// Facade kind of this facade in stored parameter keys.
constexpr std::int32_t kAlgorithmenFassadenArt = 2;

// The sixteen blocks in table order (1000 ... 2200), which is also the storing order.
const AlgorithmenPrmVorgabe* AlgorithmenPrmTabelle();
// The row of an id, or null.
const AlgorithmenPrmVorgabe* AlgorithmenPrmZeile(int id);
