#pragma once

// Entries of a parameter list keyed {tag, id, set}: the storage form shared by the facades' blocks
// (interpolation tag 0, development tag 3) and the strength tables (tags 4 to 6).
class ProzessPrm;
class ProzessPrmListe2;

namespace listeneintrag {

// Removes the entry with the same key, then inserts the new one at the front. 0.
int Speichere(ProzessPrmListe2* liste, int tag, int id, int satz, int intAnzahl, const int* ints,
              int doubleAnzahl, const double* doubles, const char* name);
// Copies the entry with that key into eintrag: true when found.
bool Hole(ProzessPrmListe2* liste, int tag, int id, int satz, ProzessPrm* eintrag);
// Removes the entry with that key. 0.
int Loesche(ProzessPrmListe2* liste, int tag, int id, int satz);
// Set indices of the entries keyed {tag, id, ...} in list order, at most kapazitaet. 0.
int Saetze(const ProzessPrmListe2* liste, int tag, int id, int kapazitaet, int* anzahl, int* saetze);

}  // namespace listeneintrag
