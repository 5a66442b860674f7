#pragma once
// Test images of the facade's run tests: owned planes, a deterministic 14-bit mosaic, regions
// and the step log as "tag label" lines.
#include "core/cbereich_offset.h"
#include "core/ctimetable.h"
#include "core/i2matrix.h"
#include "interpolation/quirminterpolationsinterface1.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using Fassade = std::unique_ptr<QuirmInterpolationsInterface1>;

inline Fassade Neu() { return Fassade(ErzeugeQuirmInterpolationsInterface1(0x3fff)); }

struct Ebene {
    std::vector<std::uint16_t> daten;
    I2Matrix m;
    Ebene(int rows, int columns, std::uint16_t wert = 0) : daten(std::size_t(rows) * columns, wert)
    {
        m.rows = rows;
        m.columns = columns;
        m.pixels = daten.data();
    }
    std::uint16_t at(int y, int x) const { return daten[std::size_t(y) * m.columns + x]; }
};

struct Drei {
    Ebene r, g, b;
    Drei(int rows, int columns, std::uint16_t wert = 0)
        : r(rows, columns, wert), g(rows, columns, wert), b(rows, columns, wert)
    {
    }
    bool operator==(const Drei& o) const { return r.daten == o.r.daten && g.daten == o.g.daten && b.daten == o.b.daten; }
};

// Samples 1 .. 0x3fff, never 0, so that zeroed bands stand out.
inline Ebene Mosaik(int rows, int columns)
{
    Ebene e(rows, columns);
    std::uint32_t s = 12345;
    for (auto& v : e.daten) {
        s = s * 1103515245u + 12345u;
        v = static_cast<std::uint16_t>(1 + ((s >> 8) & 0x3ffe));
    }
    return e;
}

inline CBereich_Offset Bereich(int y0, int x0, int y1, int x1, int phase = 0)
{
    CBereich_Offset b;
    b.SetMitOffset(x0, y0, x1, y1, phase);
    return b;
}

inline std::vector<std::string> Eintraege(const CTimeTable& t)
{
    std::vector<std::string> e;
    for (int i = 0; i < t.count; ++i)
        e.push_back(std::to_string(t.tags[i]) + " " + t.labels[i]);
    return e;
}

// Planes that Create allocates: I2Matrix has no destructor, so their pixels stay listed here
// for the life of the test program.
inline void Anlegen(I2Matrix& m, int rows, int columns)
{
    static auto* angelegt = new std::vector<std::uint16_t*>;
    m.Create(rows, columns);
    angelegt->push_back(m.pixels);
}
