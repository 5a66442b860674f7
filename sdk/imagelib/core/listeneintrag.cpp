#include "listeneintrag.h"

#include "core/prozessprm.h"
#include "core/prozessprmknoten.h"
#include "core/prozessprmliste2.h"

#include <cstdint>

namespace listeneintrag {

int Speichere(ProzessPrmListe2* liste, int tag, int id, int satz, int intAnzahl, const int* ints,
              int doubleAnzahl, const double* doubles, const char* name)
{
    if (!liste)
        return 0;
    const std::int32_t schluessel[3] = {tag, id, satz};
    ProzessPrm eintrag;
    eintrag.Setze(3, schluessel, intAnzahl, ints, doubleAnzahl, doubles, name);
    liste->LoescheNachSchluessel(3, schluessel);
    liste->FuegeVorneEin(&eintrag);
    return 0;
}

bool Hole(ProzessPrmListe2* liste, int tag, int id, int satz, ProzessPrm* eintrag)
{
    const std::int32_t schluessel[3] = {tag, id, satz};
    return liste && liste->HoleNachSchluessel(3, schluessel, eintrag) == 0;
}

int Loesche(ProzessPrmListe2* liste, int tag, int id, int satz)
{
    if (liste) {
        const std::int32_t schluessel[3] = {tag, id, satz};
        liste->LoescheNachSchluessel(3, schluessel);
    }
    return 0;
}

int Saetze(const ProzessPrmListe2* liste, int tag, int id, int kapazitaet, int* anzahl, int* saetze)
{
    int n = 0;
    for (const ProzessPrmKnoten* k = liste ? liste->first : nullptr; k; k = k->next) {
        const ProzessPrm& e = k->block;
        if (e.OPrmLen > 2 && e.OPrm[0] == tag && e.OPrm[1] == id && n < kapazitaet)
            saetze[n++] = e.OPrm[2];
    }
    if (anzahl)
        *anzahl = n;
    return 0;
}

}  // namespace listeneintrag
