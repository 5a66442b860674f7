/*
 * Maps version numbers to algorithm objects and carries one mosaic through such an object into
 * three planes of its own. A test can walk AlleDVersionen, build each object with ErzeugeD, run it
 * through a DLauf of the mosaic's size, and then read the step names from the object's time table
 * with Schritte and Anzahl.
 */
#pragma once
// Shared pieces of the D-line tests: construction by version number, runs into fresh
// planes and the step labels of a run.

#include "bayertestbilder.h"
#include "demosaicing/bmfarbinterpolationd004.h"
#include "demosaicing/bmfarbinterpolationd008.h"
#include "demosaicing/bmfarbinterpolationd015.h"
#include "demosaicing/bmfarbinterpolationd031.h"
#include "demosaicing/bmfarbinterpolationd032.h"

#include <memory>
#include <string>
#include <vector>

inline std::unique_ptr<BMFarbinterpolationD001> ErzeugeD(int version)
{
    switch (version) {
    case 2102: return std::make_unique<BMFarbinterpolationD001>();
    case 2105: return std::make_unique<BMFarbinterpolationD004>();
    case 2109: return std::make_unique<BMFarbinterpolationD008>();
    case 2113: return std::make_unique<BMFarbinterpolationD012>();
    case 2114: return std::make_unique<BMFarbinterpolationD013>();
    case 2116: return std::make_unique<BMFarbinterpolationD015>();
    case 2117: return std::make_unique<BMFarbinterpolationD016>();
    case 2119: return std::make_unique<BMFarbinterpolationD018>();
    case 2131: return std::make_unique<BMFarbinterpolationD030>();
    case 2132: return std::make_unique<BMFarbinterpolationD031>();
    // 2133 is served by this default branch, as is any number without a case, so a further version
    // needs its own case to get its own class.
    default: return std::make_unique<BMFarbinterpolationD032>();
    }
}

inline const std::vector<int>& AlleDVersionen()
{
    static const std::vector<int> v = {2102, 2105, 2109, 2113, 2114, 2116, 2117, 2119, 2131, 2132, 2133};
    return v;
}

struct DLauf
{
    TestBild rot, gruen, blau;
    // All three planes start at wert and keep it wherever a run does not write.
    DLauf(int z, int s, std::uint16_t wert = 0) : rot(z, s, wert), gruen(z, s, wert), blau(z, s, wert) {}
    int Start(BMFarbinterpolationD000& alg, CBereich_Offset& b, TestBild& m)
    {
        return alg.Start(&b, &m.matrix, &rot.matrix, &gruen.matrix, &blau.matrix);
    }
};

// Step names of the log, without the "ParameterInitUndCheck" entry and the numbers.
inline std::vector<std::string> Schritte(const BMFarbinterpolationD000& alg)
{
    std::vector<std::string> namen;
    for (int i = 1; i < alg.zeitTabelle->count; ++i) {
        std::string s = alg.zeitTabelle->labels[i];
        // A label without " : " makes find return npos, and substr then keeps the label whole.
        namen.push_back(s.substr(0, s.find(" : ")));
    }
    return namen;
}

inline int Anzahl(const std::vector<std::string>& namen, const std::string& name)
{
    int n = 0;
    for (const auto& s : namen)
        n += s == name;
    return n;
}

// Block 2000 as the shipped camera parameter sets carry it.
struct Block2000
{
    int ints[10] = {0, 0, 2000, 100, 2, 1, 100, 1, 0, 0};
    double doubles[1] = {0.8};
};
