#pragma once

// Which versions each processing function can run and its preset versions.
namespace funktionsversionen {

struct Eintrag
{
    int funktionenAnzahl;
    int funktionen[26];
    int versionenAnzahl;
    int versionen[45];
};

extern const Eintrag kVersionen[];
extern const int kVersionenAnzahl;
extern const Eintrag kVorgaben[];
extern const int kVorgabenAnzahl;

// The entry of a table that lists function n, null when none does.
const Eintrag* Suche(const Eintrag* tabelle, int anzahl, int n);

}  // namespace funktionsversionen
