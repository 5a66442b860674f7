// Queries and edits of single pipeline stages, the parallel-mode names and the low-pass images.
#include "developmentfacade/bildentwicklunginterface1.h"

#include "general/bildalgorithmeninterface1.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr const char* kParallelOpenMp = "IDBE_PARALLEL_FKT_OPEN_MP";
constexpr const char* kKeinParallel = "IDBE_NO_PARALLEL_FUNKTION";

// Pipeline index -> block id; 3 and 4 have no block.
constexpr int kPipelineBloecke[13] = {1000, 2000, 3000, -1, -1, 10000, 12000, 13000, 14000, 1001, 1002, 1003, 2001};

// Index of the last stage holding funktion and how many hold it.
int LetzteStufe(const int* block, int funktion, int* anzahl)
{
    const int n = std::min(block[0], ParameterBloecke::kMaxStufen);
    int letzte = -1;
    *anzahl = 0;
    for (int i = 0; i < n; ++i)
        if (block[1 + 4 * i] == funktion) {
            letzte = i;
            ++*anzahl;
        }
    return letzte;
}

bool SpalteGueltig(int spalte)
{
    return spalte >= 1 && spalte <= 4;
}

}  // namespace

int BildEntwicklungInterface1::StufenPipeline(int funktion)
{
    int klasse = -1;
    HoleFunktionsKlasse(funktion, &klasse);
    return klasse < 0 ? -1 : HolePipelineIndex(klasse);
}

int BildEntwicklungInterface1::HoleStufenWert(const int* block, int funktion, int* wert, int spalte)
{
    int anzahl = 0;
    const int i = LetzteStufe(block, funktion, &anzahl);
    if (i < 0 || !SpalteGueltig(spalte))
        return 2;
    *wert = block[spalte + 4 * i];
    return anzahl > 1 ? 10 : 0;
}

int BildEntwicklungInterface1::SetzeStufenWert(int* block, int funktion, int wert, int spalte)
{
    int anzahl = 0;
    const int i = LetzteStufe(block, funktion, &anzahl);
    if (i < 0 || !SpalteGueltig(spalte))
        return 1;
    block[spalte + 4 * i] = wert;
    return anzahl > 1 ? 2 : 0;
}

int BildEntwicklungInterface1::HolePipelineIndex(int klasse)
{
    switch (klasse) {
    case 0: return 0;
    case 1: return 2;
    case 2: return 1;
    case 3: return 5;
    case 6: return 6;
    case 7: return 7;
    case 9: return 8;
    case 10: return 9;
    case 11: return 10;
    case 14: return 11;
    case 15: return 12;
    default: return -1;
    }
}

int* BildEntwicklungInterface1::HolePipelineBlock(int index)
{
    const int id = HolePipelineBlockId(index);
    return id < 0 ? nullptr : bloecke.pipelines[parameterbloecke::PipelineIndex(id)];
}

int BildEntwicklungInterface1::HolePipelineBlockId(int index)
{
    return index >= 0 && index < 13 ? kPipelineBloecke[index] : -1;
}

int BildEntwicklungInterface1::HoleFunktionsStufenWert(int funktion, int* wert, int spalte)
{
    const int index = StufenPipeline(funktion);
    if (index < 0)
        return 2;
    const int* block = HolePipelineBlock(index);
    if (!block)
        return 4;
    return HoleStufenWert(block, funktion, wert, spalte);
}

int BildEntwicklungInterface1::SetzeFunktionsStufenWert(int funktion, int wert, int spalte, bool speichern)
{
    const int index = StufenPipeline(funktion);
    if (index < 0)
        return 2;
    int* block = HolePipelineBlock(index);
    if (!block)
        return 4;
    const int r = SetzeStufenWert(block, funktion, wert, spalte);
    if (speichern && standardListe) {
        const int id = HolePipelineBlockId(index);
        const int position = parameterbloecke::kPipelines[parameterbloecke::PipelineIndex(id)].position;
        SpeichereParameterInListe(id, bloecke.b5000[position], standardListe);
    }
    return r;
}

int BildEntwicklungInterface1::FrageFunktionsArgumentAb(int funktion, int* wert)
{
    return HoleFunktionsStufenWert(funktion, wert, 3);
}

int BildEntwicklungInterface1::FrageFunktionAb(int funktion, int* wert)
{
    return HoleFunktionsStufenWert(funktion, wert, 4);
}

int BildEntwicklungInterface1::SetzeFunktionsArgument(int funktion, int wert, bool speichern)
{
    return SetzeFunktionsStufenWert(funktion, wert, 3, speichern);
}

int BildEntwicklungInterface1::SetzeFunktionAbschaltung(int funktion, int wert, bool speichern)
{
    return SetzeFunktionsStufenWert(funktion, wert, 4, speichern);
}

int BildEntwicklungInterface1::VerwerfeFunktionsVersion(int funktion)
{
    if (funktion >= 0 && funktion < kFunktionsPlaetze)
        versionen[funktion] = -1;
    return 0;
}

int BildEntwicklungInterface1::ZaehleAlleZoomStufen(int* anzahl)
{
    *anzahl = 0;
    for (int id : {1002, 1000, 2000, 2001}) {
        int n = 0;
        ZaehleZoomStufen(&n, bloecke.pipelines[parameterbloecke::PipelineIndex(id)]);
        *anzahl += n;
    }
    return 0;
}

int BildEntwicklungInterface1::HoleParallelModusName(int flag, char* name)
{
    std::strcpy(name, flag != 0 ? kKeinParallel : kParallelOpenMp);
    return 0;
}

int BildEntwicklungInterface1::HoleParallelModusNummer(int* modus, const char* name)
{
    *modus = name && std::strcmp(name, kParallelOpenMp) == 0 ? 0 : -1;
    return 0;
}

int BildEntwicklungInterface1::HoleParallelModusId(int flag, int* modus)
{
    *modus = flag != 0 ? -1 : 0;
    return 0;
}

int BildEntwicklungInterface1::GetRekursivenTiefpassReferenz(I2Matrix* bild, int, int)
{
    return algorithmen->GetRekursivenTiefpassReferenz(bild);
}

int BildEntwicklungInterface1::GetRekursivenTiefpassTPBild(I2Matrix* bild, int, int)
{
    return algorithmen->GetRekursivenTiefpassTPBild(bild);
}
