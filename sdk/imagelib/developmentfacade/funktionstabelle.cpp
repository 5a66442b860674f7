/*
 * Translates between function numbers, names, classes and pipeline indices by look-ups in constant
 * tables. PipelineIndex goes through Klasse, so both share one range check, and numbers outside
 * the table end in -1 or a fallback name.
 */
#include "funktionstabelle.h"

#include <cstring>

namespace funktionstabelle {

namespace {

bool IstPruefFunktion(int n)
{
    // Nummer skips these numbers while Name does not, so a text obtained from Name need not lead
    // back to its number.
    return n == 41 || (n >= 65 && n <= 68) || n == 94;
}

constexpr int kIsoBesitzer[] = {5, 6, 7, 9, 10, 11, 12, 13, 14, 22, 43, 72, 79, 89, 104, 109, 115};

// Pipeline index per class 0..16.
constexpr signed char kPipelineVonKlasse[17] = {0, 2, 1, 5, -1, -1, 6, 7, -1, 8, 9, 10, -1, -1, 11, 12, -1};

}  // namespace

void Name(int nummer, char* name)
{
    const char* text = "IDBE_NO_FUNKTION";
    if (nummer == -1)
        text = "IDBE_PROCESSING_FUNCTION";
    else if (nummer >= 0 && nummer < kAnzahlFunktionen && kNamen[nummer])
        text = kNamen[nummer];
    std::strcpy(name, text);
}

int Nummer(const char* name)
{
    if (!name)
        return -1;
    for (int n = 0; n < kAnzahlFunktionen; ++n)
        if (kNamen[n] && !IstPruefFunktion(n) && std::strcmp(kNamen[n], name) == 0)
            return n;
    return -1;
}

int Klasse(int nummer)
{
    return nummer >= 0 && nummer < kAnzahlFunktionen ? kKlassen[nummer] : -1;
}

int PipelineIndex(int nummer)
{
    const int klasse = Klasse(nummer);
    // Class 3 gives 5; classes 4 and 5 give -1.
    return klasse < 0 ? -1 : kPipelineVonKlasse[klasse];
}

int HatIsoTabelle(int nummer)
{
    for (int besitzer : kIsoBesitzer)
        if (besitzer == nummer)
            return 1;
    return -1;
}

}  // namespace funktionstabelle
