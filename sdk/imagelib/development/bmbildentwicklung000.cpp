/*
 * Gives the five line bases their step log and their placeholder descriptions. Each chain object
 * owns one CTimeTable from construction on, which a run fills and the caller reads afterwards.
 * Lines B to E pass their class name to a common two-cell text, while line A lays out four cells
 * of its own.
 */
#include "bmbildentwicklung000.h"

#include "core/ctimetable.h"
#include "entwicklungshilfen.h"

#include <cstdio>

BMBildEntwicklungBasis::BMBildEntwicklungBasis() : log_(std::make_unique<CTimeTable>()) {}

// Defined here because the header only forward-declares CTimeTable, and unique_ptr needs the
// complete type to delete it.
BMBildEntwicklungBasis::~BMBildEntwicklungBasis() = default;

CTimeTable* BMBildEntwicklungBasis::HoleTimeTable()
{
    // Borrowed pointer: the log dies with the chain, so read it before destroying the object.
    return log_.get();
}

int BMBildEntwicklungBasis::BasisBeschreibung(const char* name, std::int32_t capacity, std::int32_t* length,
                                              char* text)
{
    // The fixed text takes 34 characters, so names up to 45 fit; "BMBildEntwicklungB000" gives 55.
    // snprintf cuts a longer name short.
    char titel[80];
    std::snprintf(titel, sizeof titel, "Basisklasse der BildEntwicklung [%s]", name);
    const char* const zellen[] = {titel, "Algorithmenbeschreibung nicht vorhanden beschrieben"};
    BeschreibungAusZellen(zellen, 2, 2, capacity, length, text);
    return 0;
}

int BMBildEntwicklungA000::HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const
{
    const char* const zellen[] = {"BMBildEntwicklungA000::", "Algorithmenbeschreibung nicht vorhanden beschrieben",
                                  kBeschreibungsLinie, "xxx"};
    BeschreibungAusZellen(zellen, 4, 20, capacity, length, text);
    return 0;
}

int BMBildEntwicklungB000::HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const
{
    return BasisBeschreibung("BMBildEntwicklungB000", capacity, length, text);
}

int BMBildEntwicklungC000::HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const
{
    return BasisBeschreibung("BMBildEntwicklungC000", capacity, length, text);
}

int BMBildEntwicklungD000::HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const
{
    return BasisBeschreibung("BMBildEntwicklungD000", capacity, length, text);
}

int BMBildEntwicklungE000::HoleBeschreibung(std::int32_t capacity, std::int32_t* length, char* text) const
{
    return BasisBeschreibung("BMBildEntwicklungE000", capacity, length, text);
}
