// Parameter operations of the general-algorithms facade (slots 1 to 22 but 1 and 2).
#include "bildalgorithmeninterface1.h"

#include "core/prozessprm.h"
#include "core/prozessprmliste2.h"

#include <cmath>
#include <cstring>

namespace
{

// Only ids 1000 to 2000 report their changed marks.
bool MarkeGemeldet(int id)
{
    // Both ends are included. Ids 2100 and 2200 fall outside, so PrmGeaendert answers 0 for them
    // even after SetzePrm has raised their mark.
    return id >= 1000 && id <= 2000;
}

// Names are cut to 255 characters.
void KopiereName(char* ziel, const char* quelle)
{
    // The target needs 256 bytes: a 300-character source gives 255 characters and the terminator
    // at index 255. The source is not read past its first 255 characters, so a longer one needs no
    // terminator within that range.
    std::size_t laenge = 0;
    while (laenge < 255 && quelle[laenge] != '\0')
        ++laenge;
    std::memcpy(ziel, quelle, laenge);
    ziel[laenge] = '\0';
}

} // namespace

// Gives the other methods one way to reach any parameter block: the returned pointers lead into
// the facade's own members, so writing through them changes the live parameters. For an id without
// a table row vorgabe is null and the other fields are not filled, so callers test vorgabe first.
BildAlgorithmenInterface1::PrmSicht BildAlgorithmenInterface1::Sicht(int id)
{
    PrmSicht sicht;
    sicht.vorgabe = AlgorithmenPrmZeile(id);
    if (!sicht.vorgabe)
        return sicht;
    // The block must come in by reference; with a copy the stored pointers would dangle as soon as
    // the lambda returns.
    auto zeige = [&sicht](auto& block) {
        sicht.ints = block.IPrm;
        sicht.doubles = block.DPrm;
        sicht.geaendert = &block.geaendert;
        sicht.name = block.Name;
    };
    switch (id)
    {
    case 1000: zeige(prmWavelet); break;
    case 1100: zeige(prmRekursiverTiefpass); break;
    case 1200: zeige(prmClusterung); break;
    case 1300: zeige(prmFourier); break;
    case 1400: zeige(prmLut[0]); break;
    case 1401: zeige(prmLut[1]); break;
    case 1402: zeige(prmLut[2]); break;
    case 1403: zeige(prmLut[3]); break;
    case 1500: zeige(prmShading); break;
    case 1600: zeige(prmTestbild); break;
    case 1700: zeige(prmPixelVerdopplung); break;
    case 1800: zeige(prmBereich); break;
    case 1900: zeige(prmKreisBereich); break;
    case 2000: zeige(prmHough); break;
    case 2100: zeige(prmMedian); break;
    // A new table row needs its own case above. Without one its id lands here and reads and writes
    // prmAllgemein.
    default: zeige(prmAllgemein); break;  // 2200, the last row of the table
    }
    return sicht;
}

// Keeps streifenAnzahl and prmAllgemein.IPrm[1] equal, both holding the limited value. Every
// change of the count goes through here; writing only one of the two would make HolePrm(2200) and
// HoleStreifenAnzahl disagree.
void BildAlgorithmenInterface1::UebernehmeStreifenAnzahl(int anzahl)
{
    // The descriptor arrays end at kMaxStreifen; counts below 1 stay as given and divide
    // into one strip.
    if (anzahl > kMaxStreifen)
        anzahl = kMaxStreifen;
    streifenAnzahl = anzahl;
    prmAllgemein.IPrm[1] = anzahl;
}

// Either array may be null and is then skipped; otherwise it must hold the n or m values of the
// table row. The mark is only ever raised here, and only by a value that differs, so writing the
// same values again leaves it alone. An unknown id is ignored and still answers 0.
int BildAlgorithmenInterface1::SetzePrm(int id, const int* ints, const double* doubles)
{
    const PrmSicht sicht = Sicht(id);
    if (!sicht.vorgabe)
        return 0;
    for (int i = 0; ints && i < sicht.vorgabe->n; ++i)
    {
        if (ints[i] != sicht.ints[i])
        {
            sicht.ints[i] = ints[i];
            *sicht.geaendert = 1;
        }
    }
    for (int i = 0; doubles && i < sicht.vorgabe->m; ++i)
    {
        // A NaN on either side counts as equal: nothing is stored.
        if (std::isnan(doubles[i]) || std::isnan(sicht.doubles[i]))
            continue;
        if (doubles[i] != sicht.doubles[i])
        {
            sicht.doubles[i] = doubles[i];
            *sicht.geaendert = 1;
        }
    }
    // Block 2200 has working copies in members, which must follow it. The strip count goes through
    // UebernehmeStreifenAnzahl, which writes the limited value back over the raw one the loop has
    // just stored.
    if (id == 2200)
    {
        maxWert = sicht.ints[0];
        UebernehmeStreifenAnzahl(sicht.ints[1]);
        seriellFlag = sicht.ints[2];
    }
    return 0;
}

// The caller's arrays need room for the n and m values that PrmGroesse reports. For an unknown id
// they stay untouched although the answer is 0.
int BildAlgorithmenInterface1::HolePrm(int id, int* ints, double* doubles)
{
    const PrmSicht sicht = Sicht(id);
    if (!sicht.vorgabe)
        return 0;
    for (int i = 0; ints && i < sicht.vorgabe->n; ++i)
        ints[i] = sicht.ints[i];
    for (int i = 0; doubles && i < sicht.vorgabe->m; ++i)
        doubles[i] = sicht.doubles[i];
    return 0;
}

int BildAlgorithmenInterface1::SetzeMaxWert(int wert)
{
    // Member and block entry are written together so that HolePrm(2200) shows the same value. The
    // changed mark of the block is not raised on this path.
    maxWert = wert;
    prmAllgemein.IPrm[0] = wert;
    return 0;
}

int BildAlgorithmenInterface1::HoleMaxWert(int* wert)
{
    if (wert)
        *wert = maxWert;
    return 0;
}

int BildAlgorithmenInterface1::SetzeStreifenAnzahl(int anzahl)
{
    UebernehmeStreifenAnzahl(anzahl);
    return 0;
}

int BildAlgorithmenInterface1::HoleStreifenAnzahl(int* anzahl)
{
    if (anzahl)
        *anzahl = streifenAnzahl;
    return 0;
}

int BildAlgorithmenInterface1::PrmGeaendert(int id)
{
    const PrmSicht sicht = Sicht(id);
    if (!sicht.vorgabe || !MarkeGemeldet(id))
        return 0;
    return *sicht.geaendert ? 1 : 0;
}

int BildAlgorithmenInterface1::LoeschePrmGeaendert(int id)
{
    const PrmSicht sicht = Sicht(id);
    if (sicht.vorgabe && MarkeGemeldet(id))
        *sicht.geaendert = 0;
    return 0;
}

// An unknown id gets the fallback constants instead of 0, so a nonzero size does not prove that
// the id exists.
int BildAlgorithmenInterface1::PrmGroesse(int id, int* ints, int* doubles)
{
    const AlgorithmenPrmVorgabe* vorgabe = AlgorithmenPrmZeile(id);
    if (ints)
        *ints = vorgabe ? vorgabe->n : kGroessteIntAnzahl;
    if (doubles)
        *doubles = vorgabe ? vorgabe->m : kGroessteDoubleAnzahl;
    return 0;
}

int BildAlgorithmenInterface1::HolePrmName(int id, char* name)
{
    const PrmSicht sicht = Sicht(id);
    // The buffer must take 256 bytes, since SetzePrmName keeps up to 255 characters and strcpy
    // adds the terminator.
    if (name)
        std::strcpy(name, sicht.vorgabe ? sicht.name : kUnbekannterPrmName);
    return 0;
}

int BildAlgorithmenInterface1::StandardPrmName(int id, char* name)
{
    const AlgorithmenPrmVorgabe* vorgabe = AlgorithmenPrmZeile(id);
    if (name)
        std::strcpy(name, vorgabe ? vorgabe->standardName : kUnbekannterPrmName);
    return 0;
}

int BildAlgorithmenInterface1::SetzePrmName(int id, const char* name)
{
    const PrmSicht sicht = Sicht(id);
    // A null name restores the default name of the table row. Renaming does not raise the changed
    // mark.
    if (sicht.vorgabe)
        KopiereName(sicht.name, name ? name : sicht.vorgabe->standardName);
    return 0;
}

// Searches the default names of the table, not the current ones: a block renamed with SetzePrmName
// is still found only under its default name. No match, or a null name, gives -1 in *id, while the
// return value stays 0.
int BildAlgorithmenInterface1::PrmIdAusName(int* id, const char* name)
{
    int gefunden = -1;
    const AlgorithmenPrmVorgabe* tabelle = AlgorithmenPrmTabelle();
    for (int b = 0; name && b < kAnzahlAlgorithmenPrm; ++b)
    {
        if (std::strcmp(name, tabelle[b].standardName) == 0)
        {
            gefunden = tabelle[b].id;
            break;
        }
    }
    if (id)
        *id = gefunden;
    return 0;
}

int BildAlgorithmenInterface1::SpeicherePrm(int id, int satz, ProzessPrmListe2* liste)
{
    const PrmSicht sicht = Sicht(id);
    if (!sicht.vorgabe || !liste)
        return 0;
    // The key is facade kind, block id and set number, in this order. LadePrm, LoeschePrm and
    // PrmSatzListe build or read the same three values, so a change here has to be made there too.
    const std::int32_t schluessel[3] = {kAlgorithmenFassadenArt, id, satz};
    ProzessPrm block;
    block.Setze(3, schluessel, sicht.vorgabe->n, sicht.ints, sicht.vorgabe->m, sicht.doubles, sicht.name);
    // The old entry goes first, so saving the same id and set twice replaces the entry instead of
    // leaving two under one key.
    liste->LoescheNachSchluessel(3, schluessel);
    liste->FuegeVorneEin(&block);
    return 0;
}

int BildAlgorithmenInterface1::SpeichereAllePrm(ProzessPrmListe2* liste, int satz)
{
    const AlgorithmenPrmVorgabe* tabelle = AlgorithmenPrmTabelle();
    for (int b = 0; b < kAnzahlAlgorithmenPrm; ++b)
        SpeicherePrm(tabelle[b].id, satz, liste);
    return 0;
}

int BildAlgorithmenInterface1::LadePrm(int id, int satz, ProzessPrmListe2* liste)
{
    const PrmSicht sicht = Sicht(id);
    if (!sicht.vorgabe || !liste)
        return 0;
    const std::int32_t schluessel[3] = {kAlgorithmenFassadenArt, id, satz};
    ProzessPrm block;
    if (liste->HoleNachSchluessel(3, schluessel, &block) != 0)
        return 0;
    // A stored block is outside input: take at most the block's own counts; missing
    // values keep their current ones.
    int ints[100] = {};
    // Both arrays hold 100 values and HolePrm fills n and m of them unchecked, so no table row may
    // have more than 100 of either kind.
    double doubles[100] = {};
    HolePrm(id, ints, doubles);
    // With n = 5 and a stored block of 3 ints, entries 0 to 2 come from the block, while 3 and 4
    // keep what HolePrm has just put there.
    for (int i = 0; i < sicht.vorgabe->n && i < block.IPrmLen; ++i)
        ints[i] = block.IPrm[i];
    for (int i = 0; i < sicht.vorgabe->m && i < block.DPrmLen; ++i)
        doubles[i] = block.DPrm[i];
    char name[256];
    KopiereName(name, block.name);
    SetzePrmName(id, name);
    // Going through SetzePrm raises the mark only if the loaded values differ, and for id 2200
    // also refreshes maxWert, the strip count and seriellFlag.
    SetzePrm(id, ints, doubles);
    return 0;
}

int BildAlgorithmenInterface1::LadeAllePrm(ProzessPrmListe2* liste, int satz)
{
    const AlgorithmenPrmVorgabe* tabelle = AlgorithmenPrmTabelle();
    for (int b = 0; b < kAnzahlAlgorithmenPrm; ++b)
        LadePrm(tabelle[b].id, satz, liste);
    return 0;
}

int BildAlgorithmenInterface1::LoeschePrm(int id, int satz, ProzessPrmListe2* liste)
{
    if (!liste)
        return 0;
    // The id is not looked up in the table, so entries saved under an id that has no row can be
    // removed too.
    const std::int32_t schluessel[3] = {kAlgorithmenFassadenArt, id, satz};
    liste->LoescheNachSchluessel(3, schluessel);
    return 0;
}

int BildAlgorithmenInterface1::PrmSatzListe(int id, int kapazitaet, int* anzahl, int* saetze, ProzessPrmListe2* liste)
{
    int n = 0;
    for (const ProzessPrmKnoten* knoten = liste ? liste->first : nullptr; knoten; knoten = knoten->next)
    {
        const ProzessPrm& block = knoten->block;
        // OPrmLen is tested first because the list may hold blocks with shorter keys. Once n
        // reaches kapazitaet further matches are skipped, so *anzahl is the number written; if it
        // equals kapazitaet, there may be more sets.
        if (block.OPrmLen >= 3 && block.OPrm[0] == kAlgorithmenFassadenArt && block.OPrm[1] == id && n < kapazitaet)
            saetze[n++] = block.OPrm[2];
    }
    if (anzahl)
        *anzahl = n;
    return 0;
}

int BildAlgorithmenInterface1::PrmIdListe(int kapazitaet, int* anzahl, int* ids)
{
    const AlgorithmenPrmVorgabe* tabelle = AlgorithmenPrmTabelle();
    int n = 0;
    for (int b = 0; b < kAnzahlAlgorithmenPrm && n < kapazitaet; ++b)
        ids[n++] = tabelle[b].id;
    if (anzahl)
        *anzahl = n;
    // 1 means the buffer was filled to the end, which includes an exact fit; a caller that wants 0
    // passes room for at least one id more than the table has.
    return n == kapazitaet ? 1 : 0;
}
