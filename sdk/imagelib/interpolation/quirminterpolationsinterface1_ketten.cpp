// Development chains: a stack chain per call, chosen by 21xyy (hundreds digit = line), set up
// from the chain block, the work images of pointer parameter 21001 and the sharpening block.
#include "interpolation/quirminterpolationsinterface1.h"

#include "core/c3i1matrix.h"
#include "core/c3i2matrizen.h"
#include "core/ctimetable.h"
#include "development/bmbildentwicklunga001.h"
#include "development/bmbildentwicklunga002.h"
#include "development/bmbildentwicklunga003.h"
#include "development/bmbildentwicklunga004.h"
#include "development/bmbildentwicklunga005.h"
#include "development/bmbildentwicklunga006.h"
#include "development/bmbildentwicklunga007.h"
#include "development/bmbildentwicklungb001.h"
#include "development/bmbildentwicklungb002.h"
#include "development/bmbildentwicklungb003.h"
#include "development/bmbildentwicklungb004.h"
#include "development/bmbildentwicklungb005.h"
#include "development/bmbildentwicklungb006.h"
#include "development/bmbildentwicklungb007.h"
#include "development/bmbildentwicklungb008.h"
#include "development/bmbildentwicklungb009.h"
#include "development/bmbildentwicklungc001.h"
#include "development/bmbildentwicklungc002.h"
#include "development/bmbildentwicklungc003.h"
#include "development/bmbildentwicklungc004.h"
#include "development/bmbildentwicklungc005.h"
#include "development/bmbildentwicklungc006.h"
#include "development/bmbildentwicklungc007.h"
#include "development/bmbildentwicklungc008.h"
#include "development/bmbildentwicklungc009.h"
#include "development/bmbildentwicklungd001.h"
#include "development/bmbildentwicklungd002.h"
#include "development/bmbildentwicklungd003.h"
#include "development/bmbildentwicklungd004.h"
#include "development/bmbildentwicklungd005.h"
#include "development/bmbildentwicklungd006.h"
#include "development/bmbildentwicklungd006f.h"
#include "development/bmbildentwicklungd007.h"
#include "development/bmbildentwicklungd007f.h"
#include "development/bmbildentwicklunge001.h"
#include "development/bmbildentwicklunge002.h"
#include "development/bmbildentwicklunge003.h"
#include "development/bmbildentwicklunge004.h"
#include "development/bmbildentwicklunge005.h"
#include "development/bmbildentwicklunge006.h"
#include "development/bmbildentwicklunge007.h"
#include "development/bmbildentwicklunge008.h"
#include "development/bmbildentwicklunge009.h"
#include "development/bmbildentwicklunge010.h"
#include "development/bmbildentwicklunge011.h"
#include "development/entwicklungsbilder.h"

#include <algorithm>
#include <type_traits>

namespace {

// Chain run operation of a version.
enum class Lauf { A, Start, Start16, Plus };

// Empty tag that carries a chain type into the generic lambda of MitKette as an argument, so that
// the chain itself is constructed only in the selected case.
template <class T>
struct Art {
    using type = T;
};

// Constructs the chain of the version on the stack and calls f(chain, run). The 16-bit table
// offers only the A chains and E003 to E011; every other number runs A001 there, and every
// unknown number runs A001 in both.
template <class F>
int MitKette(int v, bool sechzehn, F&& f)
{
    // The chain exists only while f runs, so f must not keep a reference or pointer to it. As f is
    // called with every chain type, its body has to compile for all of them.
    auto mit = [&](auto art, Lauf lauf) {
        typename decltype(art)::type k;
        return f(k, lauf);
    };
    // Run for the numbers that exist in both tables: 21407 gives E005 with Start, or with Start16
    // when sechzehn is set.
    const Lauf e = sechzehn ? Lauf::Start16 : Lauf::Start;
    switch (v) {
    case 21003: return mit(Art<BMBildEntwicklungA002>{}, Lauf::A);
    case 21004: return mit(Art<BMBildEntwicklungA003>{}, Lauf::A);
    case 21005: return mit(Art<BMBildEntwicklungA004>{}, Lauf::A);
    case 21006: return mit(Art<BMBildEntwicklungA005>{}, Lauf::A);
    case 21007: return mit(Art<BMBildEntwicklungA006>{}, Lauf::A);
    case 21008: return mit(Art<BMBildEntwicklungA007>{}, Lauf::A);
    case 21405: return mit(Art<BMBildEntwicklungE003>{}, e);
    case 21406: return mit(Art<BMBildEntwicklungE004>{}, e);
    case 21407: return mit(Art<BMBildEntwicklungE005>{}, e);
    case 21408: return mit(Art<BMBildEntwicklungE006>{}, e);
    case 21409: return mit(Art<BMBildEntwicklungE007>{}, e);
    case 21410: return mit(Art<BMBildEntwicklungE008>{}, e);
    case 21411: return mit(Art<BMBildEntwicklungE009>{}, e);
    case 21412: return mit(Art<BMBildEntwicklungE010>{}, e);
    case 21413: return mit(Art<BMBildEntwicklungE011>{}, e);
    // The 215xx numbers reuse the classes of 21410 to 21413 and differ only in the run: 21510
    // builds E008 like 21410, but asks for Plus. They apply to both tables.
    case 21510: return mit(Art<BMBildEntwicklungE008>{}, Lauf::Plus);
    case 21511: return mit(Art<BMBildEntwicklungE009>{}, Lauf::Plus);
    case 21512: return mit(Art<BMBildEntwicklungE010>{}, Lauf::Plus);
    case 21513: return mit(Art<BMBildEntwicklungE011>{}, Lauf::Plus);
    default: break;
    }
    // These chains must stay out of the 16-bit table, because EntwicklungsLauf has 16-bit calls
    // only for chains based on A001, E003 or E008. With sechzehn set, 21107 skips this switch and
    // runs A001.
    if (!sechzehn) {
        switch (v) {
        case 21103: return mit(Art<BMBildEntwicklungB001>{}, e);
        case 21104: return mit(Art<BMBildEntwicklungB002>{}, e);
        case 21105: return mit(Art<BMBildEntwicklungB003>{}, e);
        case 21106: return mit(Art<BMBildEntwicklungB004>{}, e);
        case 21107: return mit(Art<BMBildEntwicklungB005>{}, e);
        case 21108: return mit(Art<BMBildEntwicklungB006>{}, e);
        case 21109: return mit(Art<BMBildEntwicklungB007>{}, e);
        case 21110: return mit(Art<BMBildEntwicklungB008>{}, e);
        case 21111: return mit(Art<BMBildEntwicklungB009>{}, e);
        case 21203: return mit(Art<BMBildEntwicklungC001>{}, e);
        case 21204: return mit(Art<BMBildEntwicklungC002>{}, e);
        case 21205: return mit(Art<BMBildEntwicklungC003>{}, e);
        case 21206: return mit(Art<BMBildEntwicklungC004>{}, e);
        case 21207: return mit(Art<BMBildEntwicklungC005>{}, e);
        case 21208: return mit(Art<BMBildEntwicklungC006>{}, e);
        case 21209: return mit(Art<BMBildEntwicklungC007>{}, e);
        case 21210: return mit(Art<BMBildEntwicklungC008>{}, e);
        case 21211: return mit(Art<BMBildEntwicklungC009>{}, e);
        case 21303: return mit(Art<BMBildEntwicklungD001>{}, e);
        case 21304: return mit(Art<BMBildEntwicklungD002>{}, e);
        case 21305: return mit(Art<BMBildEntwicklungD003>{}, e);
        case 21306: return mit(Art<BMBildEntwicklungD004>{}, e);
        case 21307: return mit(Art<BMBildEntwicklungD005>{}, e);
        case 21308: return mit(Art<BMBildEntwicklungD006>{}, e);
        case 21309: return mit(Art<BMBildEntwicklungD006f>{}, e);
        case 21310: return mit(Art<BMBildEntwicklungD007>{}, e);
        case 21311: return mit(Art<BMBildEntwicklungD007f>{}, e);
        case 21403: return mit(Art<BMBildEntwicklungE001>{}, e);
        case 21404: return mit(Art<BMBildEntwicklungE002>{}, e);
        default: break;
        }
    }
    return mit(Art<BMBildEntwicklungA001>{}, Lauf::A);
}

// A null matrix counts as size 0, which lets the log entries be written without a test at the
// call.
int Zeilen(const I2Matrix* m) { return m != nullptr ? m->rows : 0; }
int Spalten(const I2Matrix* m) { return m != nullptr ? m->columns : 0; }

} // namespace

// Prepares a newly built chain before its start. The tests are made at compile time on the base
// class, and is_base_of also holds for the class itself. They are separate ifs, not alternatives,
// so a chain derived from several of these bases gets every matching step.
template <class Kette>
void QuirmInterpolationsInterface1::RichteKetteEin(Kette& k)
{
    ParameterBlock* block = bloecke.Block(21001);
    constexpr bool istD = std::is_base_of_v<BMBildEntwicklungD000, Kette>;
    constexpr bool istE = std::is_base_of_v<BMBildEntwicklungE000, Kette>;
    // The border mode is written into the shared block before SetzeParameter hands the block over.
    // It stays there after the run, so a later chain finds it in ints[3].
    if constexpr (istD || istE)
        block->ints[3] = bayerRandmodus;
    k.SetzeParameter(block->ints, block->doubles);
    // The slots are cast without a check, so each must hold exactly the type named here. A slot
    // may be null; only the A line's need for the second one is tested, in EntwicklungsLauf.
    EntwicklungsBilder bilder;
    bilder.gruen = static_cast<I2Matrix*>(kettenPuffer[0]);
    bilder.arbeit = static_cast<C3I2Matrizen*>(kettenPuffer[1]);
    bilder.lut = static_cast<const std::uint16_t*>(kettenPuffer[2]);
    bilder.lut8 = static_cast<const std::uint16_t*>(kettenPuffer[3]);
    k.SetzeBilder(bilder);
    // Comes after SetzeBilder, so the chain already has its images and tables when it builds this
    // one.
    if constexpr (std::is_base_of_v<BMBildEntwicklungC001, Kette>)
        k.ErzeugeLut8();
    // The two tables are passed by address and remain members of this object, which outlives the
    // chain on the stack.
    if constexpr (std::is_base_of_v<BMBildEntwicklungC009, Kette>) {
        const ParameterBlock* schaerfe = bloecke.Block(11001);
        k.SetzeSchaerfungsParameter(schaerfe->ints);
        k.SetzeDaempfungsLut(&daempfungsLut);
        k.SetzeWurzelLuts(&wurzelLuts);
    }
    if constexpr (std::is_base_of_v<BMBildEntwicklungE003, Kette>) {
        // Strength 1..3, threshold not below 0; E003 to E006 use only count and threshold.
        const int* g = bloecke.Block(11001)->ints;
        Gruenfilterungsparameter p;
        // For example, g = {5, 2, -4} gives strength 3, count 2 and threshold 0. The count is
        // passed on unchecked.
        p.staerke = std::clamp(g[0], 1, 3);
        p.zaehler = g[1];
        p.shift = std::max(g[2], 0);
        k.SetzeGruenfilterung(p);
    }
}

// The output type and sechzehn have to agree: C3I1Matrix with false, C3I2Matrizen with true, as
// both callers do. Otherwise a chain could be chosen for which no start is compiled in, and the
// result would still be 0.
template <class Aus>
int QuirmInterpolationsInterface1::EntwicklungsLauf(int version, I2Matrix* ein, Aus* aus, bool sechzehn)
{
    const int rows = Zeilen(ein), columns = Spalten(ein);
    // Holds references to the running flag and to the changed flag of block 21001 and clears both
    // on leaving the function. Nothing is caught here, so the destructor is what resets them when
    // a chain throws.
    struct Flags {
        bool& kette;
        bool& block;
        ~Flags() { kette = block = false; }
    } flags{protokoll.kette, bloecke.Block(21001)->geaendert};
    protokoll.kette = true;
    // Both logs start empty, so after the call they describe this run alone.
    protokoll.algorithmen->Clear();
    protokoll.schritte->Clear();
    protokoll.Eintrag(0, "Start : %d %d %d %d", rows, columns, 0, 0);
    // The callback is compiled once per chain type; if constexpr picks the calls that type offers,
    // and lauf decides at run time between normal and Plus. An A chain without the work descriptor
    // returns 1 before any setup, and "Ende" is still logged.
    const int ergebnis = MitKette(version, sechzehn, [&](auto& k, Lauf lauf) {
        using Kette = std::remove_reference_t<decltype(k)>;
        // The A line's half-size planes are read through the work descriptor.
        if (lauf == Lauf::A && kettenPuffer[1] == nullptr)
            return 1;
        RichteKetteEin(k);
        int r = 0;
        // For A chains the output type alone selects the start; lauf plays no further part.
        if constexpr (std::is_base_of_v<BMBildEntwicklungA001, Kette>) {
            if constexpr (std::is_same_v<Aus, C3I1Matrix>)
                r = k.StartRGB888(*ein, *aus);
            else
                r = k.Start(*ein, *aus);
        } else if constexpr (std::is_same_v<Aus, C3I1Matrix>) {
            // Only chains based on E008 have the Plus runs, so the comparison with lauf is
            // compiled for them alone.
            if constexpr (std::is_base_of_v<BMBildEntwicklungE008, Kette>)
                r = lauf == Lauf::Plus ? k.StartPlus(*ein, *aus) : k.Start(*ein, *aus);
            else
                r = k.Start(*ein, *aus);
        } else if constexpr (std::is_base_of_v<BMBildEntwicklungE008, Kette>) {
            r = lauf == Lauf::Plus ? k.StartPlus16(*ein, *aus) : k.Start16(*ein, *aus);
        } else if constexpr (std::is_base_of_v<BMBildEntwicklungE003, Kette>) {
            r = k.Start16(*ein, *aus);
        }
        // The time table has to be taken over here, since the chain is destroyed once the callback
        // returns.
        protokoll.algorithmen->Append(k.HoleTimeTable());
        return r;
    });
    // Written for failed results as well, but skipped when an exception leaves the run.
    protokoll.Eintrag(1, "Ende : %d %d %d %d", rows, columns, 0, 0);
    return ergebnis;
}

int QuirmInterpolationsInterface1::FuehreBildEntwicklungAus(int version, I2Matrix* ein, C3I1Matrix* aus)
{
    // A negative version means that the number is taken from block 18001. If that number is
    // unknown too, MitKette falls back to A001.
    if (version < 0)
        version = bloecke.Block(18001)->ints[15];
    return EntwicklungsLauf(version, ein, aus, false);
}

// Has no replacement for negative versions: they match no case and run A001.
int QuirmInterpolationsInterface1::FuehreBildEntwicklungAus2(int version, I2Matrix* ein, C3I2Matrizen* aus)
{
    return EntwicklungsLauf(version, ein, aus, true);
}

// Only 21008, the A007 chain, has the wider border of 8; all other numbers, unknown ones included,
// report 4.
int QuirmInterpolationsInterface1::HoleEntwicklungsRandbreite(int version) { return version == 21008 ? 8 : 4; }

// Builds the chain just to ask for its text, without RichteKetteEin, so no parameters or work
// images are needed. The 8-bit table is used because it knows every chain. An unknown version
// yields the text of A001, and the chain's own answer is dropped in favour of 0.
int QuirmInterpolationsInterface1::HoleEntwicklungsBeschreibung(int version, int kapazitaet, int* laenge, char* text)
{
    MitKette(version, false, [&](auto& k, Lauf) { return k.HoleBeschreibung(kapazitaet, laenge, text); });
    return 0;
}
