/*
 * Gives tests direct access to the facade's strip machinery by republishing its inherited members,
 * and adds helpers that read or change one value of a parameter block. Depending on the
 * constructor, the sub-facades are the default ones, the recording ones or those of a given
 * factory. The image structs pair a sample vector with a matrix pointing into it, so the vector
 * must not be resized while the matrix is in use.
 */
#pragma once
// A real facade with its working references and strip state open, and images the tests
// own, for the strip machinery and the stages.
#include "aufzeichnendefabrik.h"

#include "core/c3i1matrix.h"
#include "core/c3i2matrizen.h"
#include "core/ctimetable.h"
#include "core/i2matrix.h"

#include <cstdint>
#include <string>
#include <vector>

struct StreifenFassade : BildEntwicklungInterface1
{
    StreifenFassade() = default;
    explicit StreifenFassade(Aufzeichnung* a) : BildEntwicklungInterface1(std::make_unique<AufzeichnendeFabrik>(a)) {}
    explicit StreifenFassade(std::unique_ptr<SubfassadenFabrik> fabrik) : BildEntwicklungInterface1(std::move(fabrik)) {}

    using BildEntwicklungInterface1::arbeitsbilder;
    using BildEntwicklungInterface1::eigenePuffer;
    using BildEntwicklungInterface1::FuegeStreifenZeitenAn;
    using BildEntwicklungInterface1::LaufeStreifen;
    using BildEntwicklungInterface1::luts;
    using BildEntwicklungInterface1::referenzen;
    using BildEntwicklungInterface1::scanAnzahl;
    using BildEntwicklungInterface1::scanBilder;
    using BildEntwicklungInterface1::scanEbenen;
    using BildEntwicklungInterface1::streifen;
    using BildEntwicklungInterface1::WaehleStreifenAnzahl;
    using BildEntwicklungInterface1::StreifenKopie;

    // Accepts every argument, so this check never turns down a strip count.
    bool Passt(int) { return true; }
    // Strip count and working strip count n.
    void SetzeArbeitsStreifen(int n)
    {
        // Hands back the mode already in force so that only the count changes, and does so before
        // the selection that is to work with it.
        SetzeStreifen(*this, ParallelModus(), n);
        WaehleStreifenAnzahl(static_cast<Pruefung>(&StreifenFassade::Passt), 0);
    }
    // One value of a parameter block.
    void SetzeWert(int id, int index, int wert)
    {
        // Fetches the whole block first so that the other values are written back unchanged. The
        // block must fit into 64 ints and 32 doubles, and index must be below 64.
        int i[64] = {};
        double d[32] = {};
        HoleParameter(id, i, d);
        i[index] = wert;
        SetzeParameter(id, i, d);
    }
    void SetzeDouble(int id, int index, double wert)
    {
        // The same fetch, change and write for a double, so index must be below 32 here.
        int i[64] = {};
        double d[32] = {};
        HoleParameter(id, i, d);
        d[index] = wert;
        SetzeParameter(id, i, d);
    }
    int Wert(int id, int index)
    {
        int i[64] = {};
        double d[32] = {};
        HoleParameter(id, i, d);
        return i[index];
    }
    double Double(int id, int index)
    {
        int i[64] = {};
        double d[32] = {};
        HoleParameter(id, i, d);
        return d[index];
    }

    std::vector<std::string> Zeiten() const
    {
        std::vector<std::string> z;
        // HoleTimeTable is not const, hence the cast. The labels are copied into strings, so the
        // result stays valid when the table changes later.
        const CTimeTable* t = const_cast<StreifenFassade*>(this)->HoleTimeTable();
        for (int i = 0; i < t->count; ++i)
            z.emplace_back(t->labels[i]);
        return z;
    }
};

// A 16-bit image owning its samples.
struct Bild16
{
    // Must stay declared before bild: members are initialised in declaration order, and bild takes
    // its pointer from this vector once it is filled.
    std::vector<std::uint16_t> daten;
    I2Matrix bild;
    Bild16(int rows, int columns, std::uint16_t wert = 0)
        : daten(static_cast<std::size_t>(rows) * columns, wert), bild{rows, columns, daten.data()}
    {
    }
};

// Three 16-bit planes owning their samples.
struct Bild48
{
    std::vector<std::uint16_t> daten[3];
    C3I2Matrizen bild;
    Bild48(int rows, int columns, std::uint16_t wert = 0)
    {
        for (auto& d : daten)
            d.assign(static_cast<std::size_t>(rows) * columns, wert);
        // The pointers are taken only after all three assigns, since assign allocates the storage
        // they point to.
        bild.SetzeDaten(rows, columns, daten[0].data(), daten[1].data(), daten[2].data());
    }
};

// Interleaved 8-bit RGB owning its bytes.
struct Bild24
{
    // Three bytes per pixel without row padding: 2 rows of 4 columns take 24 bytes.
    std::vector<std::uint8_t> daten;
    C3I1Matrix bild;
    Bild24(int rows, int columns, std::uint8_t wert = 0) : daten(static_cast<std::size_t>(rows) * columns * 3, wert)
    {
        bild.SetzeDaten(rows, columns, daten.data(), 0);
    }
};
