/*
 * Keeps a set of pixels as one marker byte each, together with a first and last column per row and
 * a first and last row, so that taking or flushing pixels skips the unmarked surroundings. Erzeuge
 * must succeed before pixels are set; Setze widens the extents, Hole narrows them from the front,
 * and Uebertrage writes out and clears what is left. An empty row or set has first 0xffff and last
 * -1, which makes a loop from first to last run zero times.
 */
#include "stackbild000.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

StackBild000::~StackBild000()
{
    // The three arrays exist together or not at all, since Erzeuge releases them all when one
    // allocation fails, so testing one pointer is enough.
    if (marker)
        Freigabe();
}

int StackBild000::Erzeuge(int neueSpalten, int neueZeilen)
{
    Freigabe();
    if (neueSpalten < 0 || neueZeilen < 0)
        return 7;
    const std::size_t flaeche = static_cast<std::size_t>(neueSpalten) * static_cast<std::size_t>(neueZeilen);
    int code = 0;
    // malloc(0) may return null, which would read as a failed allocation, so an empty picture
    // still asks for one byte.
    marker = static_cast<std::uint8_t*>(std::malloc(flaeche ? flaeche : 1));
    if (!marker)
        code += 1;
    ersteSpalte = static_cast<std::int32_t*>(std::malloc(sizeof(std::int32_t) * (neueZeilen ? neueZeilen : 1)));
    if (!ersteSpalte)
        code += 2;
    letzteSpalte = static_cast<std::int32_t*>(std::malloc(sizeof(std::int32_t) * (neueZeilen ? neueZeilen : 1)));
    if (!letzteSpalte)
        code += 4;
    if (code)
    {
        Freigabe();
        return code;
    }
    zeilen = neueZeilen;
    spalten = neueSpalten;
    groesse = static_cast<std::int32_t>(flaeche);
    Leeren();
    return 0;
}

int StackBild000::Leeren()
{
    if (marker)
        std::memset(marker, 0, static_cast<std::size_t>(zeilen) * static_cast<std::size_t>(spalten));
    for (int r = 0; r < zeilen; ++r)
    {
        ersteSpalte[r] = 0xffff;
        letzteSpalte[r] = -1;
    }
    anzahl = 0;
    ersteZeile = 0xffff;
    letzteZeile = -1;
    return 0;
}

int StackBild000::Freigabe()
{
    std::free(marker);
    std::free(ersteSpalte);
    std::free(letzteSpalte);
    marker = nullptr;
    ersteSpalte = nullptr;
    letzteSpalte = nullptr;
    zeilen = spalten = groesse = 0;
    anzahl = 0;
    ersteZeile = 0xffff;
    letzteZeile = -1;
    return 0;
}

bool StackBild000::IstGesetzt(int spalte, int zeile) const
{
    return marker[static_cast<std::size_t>(zeile) * spalten + spalte] != 0;
}

int StackBild000::Setze(int spalte, int zeile)
{
    marker[static_cast<std::size_t>(zeile) * spalten + spalte] = 1;
    if (spalte < ersteSpalte[zeile])
        ersteSpalte[zeile] = spalte;
    if (spalte > letzteSpalte[zeile])
        letzteSpalte[zeile] = spalte;
    if (zeile < ersteZeile)
        ersteZeile = zeile;
    if (zeile > letzteZeile)
        letzteZeile = zeile;
    ++anzahl;
    return 0;
}

int StackBild000::Hole(int& spalte, int& zeile)
{
    zeile = ersteZeile;
    const std::size_t basis = static_cast<std::size_t>(zeile) * spalten;
    spalte = ersteSpalte[zeile];
    // After an earlier take ersteSpalte is only a lower bound, hence the scan; letzteSpalte is
    // exact and ends it. With columns 3 and 5 marked, the first call returns 3 and sets the bound
    // to 4, the second steps over 4 to 5.
    while (!marker[basis + spalte] && spalte < letzteSpalte[zeile])
        ++spalte;
    marker[basis + spalte] = 0;
    --anzahl;
    if (anzahl <= 0)
    {
        ersteSpalte[zeile] = 0xffff;
        letzteSpalte[zeile] = -1;
        ZeilenbereichZuruecksetzen();
    }
    else if (spalte < letzteSpalte[zeile])
        ersteSpalte[zeile] = spalte + 1;
    else
    {
        ersteSpalte[zeile] = 0xffff;
        letzteSpalte[zeile] = -1;
        if (zeile < letzteZeile)
        {
            int naechste = zeile + 1;
            // Rows in between may be empty; letzteZeile itself holds a mark, so the search can end
            // there untested.
            while (naechste < letzteZeile && letzteSpalte[naechste] == -1)
                ++naechste;
            ersteZeile = naechste;
        }
        else
            ZeilenbereichZuruecksetzen();
    }
    return 0;
}

int StackBild000::Uebertrage(std::uint16_t* label, std::uint16_t wert)
{
    if (anzahl <= 0)
        return 0;
    for (int r = ersteZeile; r <= letzteZeile && r < zeilen; ++r)
    {
        const std::size_t basis = static_cast<std::size_t>(r) * spalten;
        for (int c = ersteSpalte[r]; c <= letzteSpalte[r]; ++c)
            if (marker[basis + c])
            {
                label[basis + c] = wert;
                marker[basis + c] = 0;
            }
        // Rows outside the row extent already have empty extents, so the result is the state
        // Leeren leaves, without touching the whole picture.
        ersteSpalte[r] = 0xffff;
        letzteSpalte[r] = -1;
    }
    anzahl = 0;
    ZeilenbereichZuruecksetzen();
    return 0;
}

int StackBild000::ZeilenbereichZuruecksetzen()
{
    ersteZeile = 0xffff;
    letzteZeile = -1;
    return 0;
}
