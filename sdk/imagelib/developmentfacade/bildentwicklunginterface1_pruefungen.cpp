// Input checks of the entry operations and the geometry of the conversion functions.
#include "developmentfacade/bildentwicklunginterface1.h"

#include "core/c3i1matrix.h"
#include "core/c3i2matrizen.h"
#include "core/cbereich_offset.h"
#include "core/i2matrix.h"
#include "general/bildalgorithmeninterface1.h"
#include "interpolation/quirminterpolationsinterface1.h"

#include <algorithm>

namespace {

// Checks image sizes, lookup tables and settings before a run, and works out the output size and
// input range of the conversion functions. Blocks are reloaded only when their set index changed;
// the checks then read stage count, function and version from the pipeline blocks. Size rules hang
// on the function number, with Gruppenbreite and DoppelteGroesse as the shared description of the
// high-frame functions. Checks answer 0 for a fit, 3 for a wrong size and 2 for settings out of
// range, and the entry checks also log their result.
constexpr int kCheckGroesse = 41;

// x made even towards zero.
int Gerade(int x)
{
    // The remainder has the sign of x, so 5 becomes 4 and -5 becomes -4.
    return x - x % 2;
}

bool Ungerade(const int* groesse)
{
    return groesse[0] % 2 != 0 || groesse[1] % 2 != 0;
}

bool Gleich(const int* a, const int* b)
{
    return a[0] == b[0] && a[1] == b[1];
}

bool In(int n, std::initializer_list<int> liste)
{
    return std::find(liste.begin(), liste.end(), n) != liste.end();
}

// Column group width of a high-frame function, 0 for others.
int Gruppenbreite(int n)
{
    if (n == 20 || n == 21)
        return 4;
    if (In(n, {23, 24, 58, 59}))
        return 2;
    if (n == 25 || n == 26)
        return 8;
    if (n == 90 || n == 91)
        return 6;
    return 0;
}

// These are the second members of the high-frame pairs, such as 21 next to 20: same group width,
// but two output rows for each input row.
bool DoppelteGroesse(int n)
{
    return In(n, {21, 24, 26, 59, 91});
}

}  // namespace

// An id that is not among the four settings blocks is taken as a pipeline. Its set index comes
// from block 5000, so callers load 5000 before any pipeline.
void BildEntwicklungInterface1::LadeWennGeaendert(int id)
{
    // Settings blocks by their set index in block 5001; pipelines by theirs in block 5000.
    static constexpr int kAuswahl[4] = {5000, 7000, 8000, 4000};
    // One index serves all three arrays: id 8000 is entry 2 and so uses b5001[2] and
    // geladeneAuswahlSaetze[2].
    for (int i = 0; i < 4; ++i)
        if (id == kAuswahl[i])
            return LadeSatzWennGeaendert(id, bloecke.b5001[i], &geladeneAuswahlSaetze[i]);
    const int position = parameterbloecke::kPipelines[parameterbloecke::PipelineIndex(id)].position;
    LadeSatzWennGeaendert(id, bloecke.b5000[position], &geladenePipelineSaetze[position]);
}

// Only the set index is compared, not the content of the set. Without a standard list nothing is
// loaded and the remembered index stays.
void BildEntwicklungInterface1::LadeSatzWennGeaendert(int id, int satz, int* geladen)
{
    if (!standardListe || satz == *geladen)
        return;
    LadeParameterAusListe(id, satz, standardListe);
    *geladen = satz;
}

// Finds the function of the first stage whose fourth value is 0. Answers 2 if neither or both
// conversion pipelines are in use and 1 if no stage qualifies; in both cases the function stays
// -1.
int BildEntwicklungInterface1::HoleUmwandlungsFunktion(int* funktion)
{
    *funktion = -1;
    const bool rgb = bloecke.b5000[2] >= 0;
    const bool ci1 = bloecke.b5000[7] >= 0;
    if (rgb == ci1)
        return 2;
    const int* b = bloecke.pipelines[parameterbloecke::PipelineIndex(rgb ? 3000 : 13000)];
    // The stage count comes from the block itself, so it is capped to keep the loop inside the
    // stage entries. A stage takes four ints after the count: stage 1 has its function in b[5] and
    // the tested value in b[8].
    const int n = std::min(b[0], ParameterBloecke::kMaxStufen);
    for (int i = 0; i < n; ++i)
        if (b[4 + 4 * i] == 0) {
            *funktion = b[1 + 4 * i];
            return 0;
        }
    return 1;
}

// The output size equals the input size unless the conversion pipeline has exactly one stage and
// that stage has b[4] equal to 0.
int BildEntwicklungInterface1::HoleUmwandlungsGroesse(const int* ein, int* aus, int extra)
{
    for (int id : {5000, 4000, 3000, 13000})
        LadeWennGeaendert(id);
    aus[0] = ein[0];
    aus[1] = ein[1];
    // Pipeline 3000 wins here if both are in use, unlike in HoleUmwandlungsFunktion, which rejects
    // that case.
    const int id = bloecke.b5000[2] >= 0 ? 3000 : bloecke.b5000[7] >= 0 ? 13000 : 0;
    if (id == 0)
        return 0;
    const int* b = bloecke.pipelines[parameterbloecke::PipelineIndex(id)];
    if (b[0] == 1 && b[4] == 0)
        HoleFunktionsAusgabeGroesse(b[1], b[2], ein, aus, extra);
    return 0;
}

int BildEntwicklungInterface1::ReduziereRohbild(const I2Matrix* ein, I2Matrix* aus)
{
    for (int id : {5000, 4000, 3000, 13000})
        LadeWennGeaendert(id);
    // Kind 1, the plain copy, remains if no conversion pipeline is in use.
    int art = 1;
    HoleReduktionsArt(&art);
    return ReduziereRohbildNachArt(art, ein, aus, 0);
}

int BildEntwicklungInterface1::HoleFunktionsAusgabeGroesse(int n, int v, const int* ein, int* aus, int extra)
{
    WaehleVersionWennNoetig(n, v);
    // The offset packs two values: half of it is the number of skipped rows, its lowest bit the
    // skipped column. An extra of 3 skips one row and one column.
    const int h = extra / 2;
    const int p = extra % 2;
    const int r = ein[0];
    const int c = ein[1];
    // A function without a rule below keeps the input size.
    aus[0] = r;
    aus[1] = c;
    const int k = Gruppenbreite(n);
    if (n == 16) {
        // Halved first and then made even: 1002 rows give 501 and then 500.
        aus[0] = Gerade(r / 2);
        aus[1] = Gerade(c / 2);
    } else if (n == 27) {
        aus[0] = Gerade(r / 4);
        aus[1] = Gerade(c / 4);
    } else if (n == 19) {
        int ints[64] = {};
        double doubles[64] = {};
        // The factor is the first int of parameter set 5001. With factor 3, 1000 columns give 333
        // and then 332.
        interpolation->HoleParameter(5001, ints, doubles);
        aus[1] = 2 * ((c / std::max(ints[0], 1)) / 2);  // a factor below 1 counts as 1
    } else if (n == 23 || n == 58) {
        aus[0] = r - h;
        // An odd remainder rounds up here, so 1001 columns without offset give 501. The doubled
        // variant below drops the odd column and gives 1000.
        aus[1] = (c - p + 1) / 2;
    } else if (n == 24 || n == 59) {
        aus[0] = 2 * (r - h);
        aus[1] = 2 * ((c - p) / 2);
    } else if (k > 0 && DoppelteGroesse(n)) {
        // Function 21 has groups of four columns: 100 rows by 400 columns without offset become
        // 200 by 200, while function 20 gives 100 by 100.
        aus[0] = 2 * r - 2 * h;
        aus[1] = 2 * ((c - p) / k);
    } else if (k > 0) {
        aus[0] = r - h;
        aus[1] = (c - p) / k;
    }
    return 0;
}

// Works backwards from the output: finds the part of the input that fills it without running past
// either image. The offset a is packed as in HoleFunktionsAusgabeGroesse.
int BildEntwicklungInterface1::BerechneHighframeBereich(int n, int a, CBereich_Offset* bereich, const int* ein,
                                                        const int* aus)
{
    const int h = a / 2;
    const int p = a % 2;
    const int k = Gruppenbreite(n);
    int zeilen = ein[0] - h;
    int spalten = ein[1] - p;
    if (k > 0) {
        // All counts are made even before they are compared. Function 20 with a = 1, an input of
        // 101 by 403 and an output of 100 by 100 gives 100 rows and 4 * 100 = 400 columns, so rows
        // 0 to 99 and columns 1 to 400.
        const int r = Gerade(ein[0] - h);
        const int oR = Gerade(aus[0]);
        const int oC = Gerade(aus[1]);
        const int g = Gerade((ein[1] - p) / k);
        if (DoppelteGroesse(n)) {
            zeilen = 2 * r <= oR ? r : oR / 2;
            // A group yields two output columns here, so one output column costs k / 2 input
            // columns. Function 21 with 400 input and 150 output columns uses 2 * 150 = 300.
            spalten = (k / 2) * std::min(2 * g, oC);
        } else {
            zeilen = std::min(r, oR);
            spalten = k * std::min(g, oC);
        }
    }
    // The end positions are inclusive, hence the -1.
    bereich->SetMitOffset(p, h, p + spalten - 1, h + zeilen - 1, a);
    return 0;
}

int BildEntwicklungInterface1::HoleHighframeFaktor(int n, int* faktor)
{
    *faktor = DoppelteGroesse(n) ? 2 : 1;
    return 0;
}

int BildEntwicklungInterface1::PruefeGeradeGroesse(const int* groesse)
{
    const int r = Ungerade(groesse) ? 3 : 0;
    // Logged for a fit as well, so the log has an entry for each check made.
    ProtokolliereErgebnis(kCheckGroesse, r);
    return r;
}

// A function that no rule names passes. For high frame and binning only the row count is compared;
// functions 58 and 59 have a rule only when ci1 is set.
int BildEntwicklungInterface1::FunktionsGroesse(int n, int v, const int* ein, const int* aus, bool ci1)
{
    WaehleVersionWennNoetig(n, v);
    bool passt = true;
    if (In(n, {0, 36, 37, 97, 98}))
        passt = Gleich(ein, aus);
    else if (n == 16)
        passt = ein[0] == 2 * aus[0] && ein[1] == 2 * aus[1];
    else if (n == 27)
        passt = ein[0] == 4 * aus[0] && ein[1] == 4 * aus[1];
    else if (In(n, {19, 20, 23, 25, 90}) || (ci1 && n == 58))
        passt = aus[0] == ein[0];
    else if (In(n, {21, 24, 26, 91}) || (ci1 && n == 59))
        passt = aus[0] == 2 * ein[0];
    return passt ? 0 : 3;
}

int BildEntwicklungInterface1::PruefeFunktionsGroesse(int n, int v, const int* ein, const int* aus)
{
    return FunktionsGroesse(n, v, ein, aus, false);
}

// Loads nothing itself, so the pipeline blocks must be current; ProcessingEinBlock sees to that by
// running ProcessingPrmA first. Odd sizes fail before any function rule is looked at, and a
// pipeline with other than one stage needs equal sizes.
int BildEntwicklungInterface1::PruefeUmwandlungsGroesse(const int* ein, const int* aus)
{
    int r = 0;
    const int id = bloecke.b5000[2] >= 0 ? 3000 : bloecke.b5000[7] >= 0 ? 13000 : 0;
    if (Ungerade(ein) || Ungerade(aus)) {
        r = 3;
    } else if (id == 0) {
        r = Gleich(ein, aus) ? 0 : 3;
    } else {
        const int* b = bloecke.pipelines[parameterbloecke::PipelineIndex(id)];
        if (b[0] != 1)
            r = Gleich(ein, aus) ? 0 : 3;
        else if (b[4] == 0)
            r = PruefeFunktionsGroesse(b[1], b[2], ein, aus);
    }
    ProtokolliereErgebnis(kCheckGroesse, r);
    return r;
}

int BildEntwicklungInterface1::PruefeGeradeGroesseRGB(const C3I2Matrizen* bild)
{
    const int g[2] = {bild->planeRows, bild->planeColumns};
    return PruefeGeradeGroesse(g);
}

int BildEntwicklungInterface1::PruefeGeradeGroesseBM(const I2Matrix* bild)
{
    const int g[2] = {bild->rows, bild->columns};
    return PruefeGeradeGroesse(g);
}

// Passes ci1 as true, which brings the row rules of functions 58 and 59 into force.
int BildEntwicklungInterface1::PruefeFunktionsGroesseCI1(int n, int v, const int* ein, const C3I1Matrix* aus)
{
    const int g[2] = {aus->rows, aus->columns};
    return FunktionsGroesse(n, v, ein, g, true);
}

int BildEntwicklungInterface1::PruefeGleicheGroesseCI1(const int* ein, const C3I1Matrix* aus)
{
    const int g[2] = {aus->rows, aus->columns};
    const int r = Gleich(ein, g) && !Ungerade(ein) ? 0 : 3;
    ProtokolliereErgebnis(kCheckGroesse, r);
    return r;
}

int BildEntwicklungInterface1::PruefeUmwandlungsGroesseCI1(const int* ein, const C3I1Matrix* aus)
{
    const int g[2] = {aus->rows, aus->columns};
    int r = Gleich(ein, g) && !Ungerade(ein) ? 0 : 3;
    if (r == 0) {
        LadeWennGeaendert(5000);
        LadeWennGeaendert(13000);
        const int* b = bloecke.pipelines[parameterbloecke::PipelineIndex(13000)];
        if (b[0] == 1 && b[4] == 0)
            r = PruefeFunktionsGroesseCI1(b[1], b[2], ein, aus);
    }
    ProtokolliereErgebnis(kCheckGroesse, r);
    return r;
}

int BildEntwicklungInterface1::PruefeFunktionsGroesseRGB(int n, int v, const int* ein, const C3I2Matrizen* aus)
{
    const int g[2] = {aus->planeRows, aus->planeColumns};
    return PruefeFunktionsGroesse(n, v, ein, g);
}

int BildEntwicklungInterface1::PruefeUmwandlungsGroesseRGB(const int* ein, const C3I2Matrizen* aus)
{
    const int g[2] = {aus->planeRows, aus->planeColumns};
    int r = Ungerade(ein) || Ungerade(g) ? 3 : 0;
    // The blocks are loaded only once both sizes are even, and 5000 goes first because it holds
    // the set index of 3000.
    if (r == 0) {
        LadeWennGeaendert(5000);
        LadeWennGeaendert(3000);
        const int* b = bloecke.pipelines[parameterbloecke::PipelineIndex(3000)];
        if (b[0] == 1 && b[4] == 0)
            r = PruefeFunktionsGroesseRGB(b[1], b[2], ein, aus);
    }
    ProtokolliereErgebnis(kCheckGroesse, r);
    return r;
}

// More than a test: it brings the lookup tables up to date and reports how that went.
int BildEntwicklungInterface1::PruefeLut()
{
    const int r = UpdateLuts();
    ProtokolliereErgebnis(65, r);
    return r;
}

int BildEntwicklungInterface1::PruefeLutBM()
{
    const int r = UpdateLutsBM();
    ProtokolliereErgebnis(66, r);
    return r;
}

int BildEntwicklungInterface1::PruefeBildInOutPrm()
{
    const int* b = bloecke.b6000;
    // b[3] is the packed offset, so 0 to 3 covers each mix of one skipped row and one skipped
    // column. b[8] is the reduction kind, where 0 leaves the choice to the pipeline.
    const bool gut = b[2] >= 0 && b[0] <= b[2] && b[3] >= 0 && b[3] <= 3 && b[5] >= 0 && b[5] <= 3 && b[8] >= 0
                     && b[8] <= 11;
    const int r = gut ? 0 : 2;
    ProtokolliereErgebnis(67, r);
    return r;
}

int BildEntwicklungInterface1::PruefeBildKorrekturPrm()
{
    const int* b = bloecke.b4000;
    bool gut = b[2] >= 0 && b[0] <= b[2] && b[3] >= 0 && b[3] <= 3 && b[7] >= 0 && b[7] <= 3;
    // These entries are switches, and any value other than 0 or 1 fails the block.
    for (int i : {1, 8, 9, 10, 11, 12, 13, 18})
        gut = gut && (b[i] == 0 || b[i] == 1);
    const int r = gut ? 0 : 2;
    ProtokolliereErgebnis(68, r);
    return r;
}

int BildEntwicklungInterface1::PruefeParameter()
{
    // Separate variables fix the order of the log entries 65 to 68, which the operands of a sum
    // would not. All four checks run even if the first one fails.
    const int lut = PruefeLut();
    const int lutBM = PruefeLutBM();
    const int inOut = PruefeBildInOutPrm();
    return lut + lutBM + inOut + PruefeBildKorrekturPrm();
}

// Reduces the raw image as the given function would. Answers 6 if the output image cannot be
// created.
int BildEntwicklungInterface1::ReduziereNachFunktion(int n, int v, const I2Matrix* ein, I2Matrix* aus)
{
    WaehleVersionWennNoetig(n, v);
    const int r = ein->rows;
    const int c = ein->columns;
    int zeilen = r;
    int spalten = c;
    if (n == 16 || n == 27) {
        const int schritt = n == 16 ? 2 : 4;
        if (aus->Create(Gerade(r / schritt), Gerade(c / schritt)) != 0)
            return 6;
        algorithmen->Unterabtastung(schritt, 0, 0, ein, aus);
        return 0;
    }
    // The interpolation calls take a non-const pointer for their source.
    I2Matrix* quelle = const_cast<I2Matrix*>(ein);
    if (n == 19) {
        int ints[64] = {};
        double doubles[64] = {};
        interpolation->HoleParameter(5001, ints, doubles);
        if (aus->Create(2 * ((r / std::max(ints[0], 1)) / 2), c) != 0)
            return 6;
        interpolation->FuehreBinningAus(-1, quelle, aus);
        return 0;
    }
    const int k = Gruppenbreite(n);
    if (k > 0) {
        // Row counts round up so that an incomplete last group still gets a row: 10 rows with
        // function 20 give 13 / 4 = 3.
        zeilen = n == 20 || n == 21 ? (r + 3) / 4 : n == 25 || n == 26 ? (r + 7) / 8 : n == 90 || n == 91 ? (r + 2) / 3
                                                                                                             : (r + 1) / 2;
        // The column count is read from aus before it is created anew, so the caller has to hand
        // in an image that already has the wanted width.
        spalten = aus->columns;
        if (aus->Create(zeilen, spalten) != 0)
            return 6;
        CBereich_Offset bereich;
        bereich.SetMitOffset(0, 0, c - 1, r - 1, bloecke.b6000[3]);
        if (n == 20 || n == 21)
            interpolation->FuehreHFCreate005Aus(-1, &bereich, quelle, aus);
        else if (n == 25 || n == 26)
            interpolation->FuehreHFCreate001Aus(-1, &bereich, quelle, aus);
        else if (n == 90 || n == 91)
            interpolation->FuehreHFCreate000Aus(-1, &bereich, quelle, aus);
        else
            interpolation->FuehreHFCreate002Aus(-1, &bereich, quelle, aus);
        // The offset counts for one reduction; the next call starts at 0 unless block 6000 is set
        // again.
        bloecke.b6000[3] = 0;
        return 0;
    }
    if (aus->Create(zeilen, spalten) != 0)
        return 6;
    algorithmen->BildCopy(ein, aus);
    return 0;
}

// The kind is the position among the three conversion entries: with only b5000[7] in use it is 2.
// None or several in use gives -1 and code 2.
int BildEntwicklungInterface1::HoleUmwandlungsArt(int* art)
{
    const bool inGebrauch[3] = {bloecke.b5000[2] >= 0, bloecke.b5000[6] >= 0, bloecke.b5000[7] >= 0};
    const int anzahl = static_cast<int>(std::count(inGebrauch, inGebrauch + 3, true));
    if (anzahl != 1) {
        *art = -1;
        return 2;
    }
    *art = static_cast<int>(std::find(inGebrauch, inGebrauch + 3, true) - inGebrauch);
    return 0;
}

// The input size comes from the current 16-bit raw image, so that role has to be set before; a
// missing image answers 2.
int BildEntwicklungInterface1::BerechneHighframeBereichCI1(int n, int a, CBereich_Offset* bereich, const C3I1Matrix* aus)
{
    const I2Matrix* ein = referenzen.bm16.aktuell;
    if (!ein || !aus)
        return 2;
    const int groesseEin[2] = {ein->rows, ein->columns};
    const int groesseAus[2] = {aus->rows, aus->columns};
    return BerechneHighframeBereich(n, a, bereich, groesseEin, groesseAus);
}

int BildEntwicklungInterface1::BerechneHighframeBereichRGB(int n, int a, CBereich_Offset* bereich)
{
    const I2Matrix* ein = referenzen.bm16.aktuell;
    const C3I2Matrizen* aus = referenzen.rgb16.zweit;
    if (!ein || !aus)
        return 2;
    const int groesseEin[2] = {ein->rows, ein->columns};
    const int groesseAus[2] = {aus->rows, aus->columns};
    return BerechneHighframeBereich(n, a, bereich, groesseEin, groesseAus);
}
