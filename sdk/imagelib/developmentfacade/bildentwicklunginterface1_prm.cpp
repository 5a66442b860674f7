// Parameter preparation of a run and the single-pipeline entries.
#include "developmentfacade/bildentwicklunginterface1.h"

#include "core/ctimetable.h"
#include "developmentfacade/abgesichert.h"
#include "general/bildalgorithmeninterface1.h"
#include "interpolation/quirminterpolationsinterface1.h"

namespace {

// Prepares the parameters of a run and runs one pipeline on one image. ProcessingPrmAllgemein
// loads changed parameter blocks, copies ranges and factors into the interpolation and algorithm
// copy of each strip, and then prepares the stages. ProcessingPrm and ProcessingPrmA are its two
// modes. Each ProcessingA overload calls ProcessingEinBlock, which runs the A preparation first
// because its checks read the loaded blocks, and then assigns the image roles for FuehreBlockAus.
constexpr int kAllgemein = 1999;
constexpr int kBlockWerte = 64;

}  // namespace

int BildEntwicklungInterface1::ProcessingPrmAllgemein(bool a)
{
    // The single-pipeline run takes block 5000 from its own set index.
    if (a)
        LadeSatzWennGeaendert(5000, bloecke.b5001[5], &geladeneAuswahlSaetze[0]);
    else
        LadeWennGeaendert(5000);
    // The pipelines in this list find their set index in block 5000, so that block has to be
    // loaded before this loop.
    for (int id : {4000, 7000, 8000, 1002, 1001, 1003, 1000, 2000, 2001, 3000, 12000, 13000, 10000, 14000})
        LadeWennGeaendert(id);
    // The kind is valid only if exactly one conversion is in use; otherwise art stays -1 and
    // umwandlung is false.
    int art = -1;
    const bool umwandlung = HoleUmwandlungsArt(&art) == 0;
    int stufen[3] = {};
    HoleStufenAnzahl(&stufen[0], bloecke.pipelines[parameterbloecke::PipelineIndex(1002)]);
    HoleStufenAnzahl(&stufen[1], bloecke.pipelines[parameterbloecke::PipelineIndex(1000)]);
    HoleStufenAnzahl(&stufen[2], bloecke.pipelines[parameterbloecke::PipelineIndex(2000)]);

    const int maximum = bloecke.b4000[2];
    for (int i = 0; i < streifenAnzahl; ++i) {
        int ints[kBlockWerte] = {};
        double doubles[kBlockWerte] = {};
        QuirmInterpolationsInterface1* q = interpolationsKopien[i];
        // Read, change and write back: entries from index 3 on return to the strip copy as they
        // were read.
        q->HoleParameter(kAllgemein, ints, doubles);
        ints[0] = a ? bloecke.b6000[2] : maximum;
        ints[1] = a ? bloecke.b6000[0] : bloecke.b4000[0];
        ints[2] = bloecke.b7000[1];
        for (int k = 0; k < 3; ++k)
            doubles[k] = bloecke.b4000d[k];
        q->SetzeParameter(kAllgemein, ints, doubles);
        // The maximum comes from block 4000 in both modes, while the interpolation above takes its
        // range from block 6000 in mode A.
        algorithmenKopien[i]->SetzeMaxWert(maximum);
        if (!a)
            algorithmenKopien[i]->SetzeStreifenAnzahl(bloecke.b7000[1]);
    }
    WaehleLichtquelle();
    AktualisiereFarbbalance();
    AktualisiereWeissabgleich();
    WaehleBlinkerStaerke();

    // Results are added up, so a failing part does not stop the later ones, and the sum of several
    // failures is no longer a single code.
    int r = stufen[0] > 0 ? FuehrePipelineBMI1PrmAus() : 0;
    if (stufen[1] > 0)
        r += FuehrePipelineBMI2PrmAus();
    // Mode A prepares conversion kind 0 regardless of how many conversions are in use.
    if (a)
        r += FuehreBMRGBUmwandlungPrmAus(0);
    else if (umwandlung)
        r += FuehreBMRGBUmwandlungPrmAus(art);
    if (stufen[2] > 0)
        r += FuehrePipelineRGBI2PrmAus();
    timeTable->AddEntry(1, a ? "ProcessingPrmA" : "ProcessingPrm");
    return r;
}

int BildEntwicklungInterface1::ProcessingPrm()
{
    return Abgesichert([&] { return ProcessingPrmAllgemein(false); });
}

int BildEntwicklungInterface1::ProcessingPrmA()
{
    return Abgesichert([&] { return ProcessingPrmAllgemein(true); });
}

namespace {

// Sizes of the four image kinds for the checks.
void Groesse(const C3I1Matrix* b, int* g) { g[0] = b->rows; g[1] = b->columns; }
void Groesse(const C3I2Matrizen* b, int* g) { g[0] = b->planeRows; g[1] = b->planeColumns; }
void Groesse(const I2Matrix* b, int* g) { g[0] = b->rows; g[1] = b->columns; }
void Groesse(const I1Matrix* b, int* g) { g[0] = b->rows; g[1] = b->columns; }

}  // namespace

// One pipeline on one image kind; the result always ends in aus (for an odd count of
// spare-writing stages ein serves as scratch and changes).
template <class Bild, class Kopie>
int BildEntwicklungInterface1::ProcessingEinBlock(int id, Bild* ein, Bild* aus, BildRollen<Bild>& rollen, Kopie kopie)
{
    return Abgesichert([&] {
        // Image roles of an earlier run are dropped first, so that a rejected run leaves none
        // behind.
        referenzen.Loesche();
        bloecke.b9000[0] = 0;
        timeTable->Clear();
        timeTable->AddEntry(0, "ProcessingA Start");
        ZaehleLaufWeiter(laufzaehlerA);
        ProcessingPrmA();
        int g[2], h[2];
        Groesse(ein, g);
        Groesse(aus, h);
        // The three checks run before any image is copied or given a role, and the first non-zero
        // code ends the run.
        if (const int r = PruefeGeradeGroesse(g))
            return r;
        if (const int r = PruefeParameter())
            return r;
        if (const int r = PruefeUmwandlungsGroesse(g, h))
            return r;
        if (!Aktiv(id))
            return 1;
        rollen.eingabe = ein;
        // Stages that write to the spare image swap the two roles. With three of them the picture
        // goes ein, aus, ein, aus and needs no copy. With two, it is copied to aus first and goes
        // aus, ein, aus.
        if (Zweitbildstufen(id) % 2) {
            rollen.zweit = aus;
            rollen.aktuell = ein;
        } else {
            kopie(ein, aus);
            rollen.zweit = ein;
            rollen.aktuell = aus;
        }
        return FuehreBlockAus(id);
    });
}

// The four overloads differ in pipeline id, role set and copy operation; the rest of the run is
// shared.
int BildEntwicklungInterface1::ProcessingA(C3I1Matrix* ein, C3I1Matrix* aus)
{
    return ProcessingEinBlock(2001, ein, aus, referenzen.rgb8,
                              [&](C3I1Matrix* q, C3I1Matrix* z) { return algorithmen->BildCopyC3I1(q, z); });
}

int BildEntwicklungInterface1::ProcessingA(C3I2Matrizen* ein, C3I2Matrizen* aus)
{
    return ProcessingEinBlock(2000, ein, aus, referenzen.rgb16,
                              [&](C3I2Matrizen* q, C3I2Matrizen* z) { return algorithmen->BildCopyEbenen(q, z); });
}

int BildEntwicklungInterface1::ProcessingA(I2Matrix* ein, I2Matrix* aus)
{
    return ProcessingEinBlock(1000, ein, aus, referenzen.bm16,
                              [&](I2Matrix* q, I2Matrix* z) { return algorithmen->BildCopy(q, z); });
}

int BildEntwicklungInterface1::ProcessingA(I1Matrix* ein, I1Matrix* aus)
{
    return ProcessingEinBlock(1002, ein, aus, referenzen.bm8,
                              [&](I1Matrix* q, I1Matrix* z) { return algorithmen->BildCopyI1(q, z); });
}
