#pragma once

// Small helpers of the facade tests.

#include "colour/quirmfarbtransformationsinterface1.h"
#include "core/dmatrix.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace fassade {

inline std::unique_ptr<QuirmFarbtransformationsInterface1> Neu()
{
    return std::unique_ptr<QuirmFarbtransformationsInterface1>(ErzeugeQuirmFarbtransformationsInterface1());
}

inline void Setze(DMatrix& m, int zeilen, int spalten, std::initializer_list<double> werte)
{
    m.Create(zeilen, spalten);
    int i = 0;
    for (double w : werte)
        m.elements[i++] = w;
}

inline std::vector<double> Werte(const DMatrix& m)
{
    return std::vector<double>(m.elements, m.elements + m.rows * m.columns);
}

struct Block
{
    std::vector<std::int32_t> ints;
    std::vector<double> doubles;
    bool operator==(const Block& o) const { return ints == o.ints && doubles == o.doubles; }
};

inline Block Hole(QuirmFarbtransformationsInterface& f, int id)
{
    int ni = 0, nd = 0;
    f.HoleParameterGroesse(id, &ni, &nd);
    Block b{std::vector<std::int32_t>(ni), std::vector<double>(nd)};
    f.HoleParameter(id, b.ints.data(), b.doubles.data());
    return b;
}

}  // namespace fassade
