/*
 * Keeps the settings of a colour transformation as numbered parameter blocks (1000, 2000 and so
 * on) and moves them in and out as flat int and double arrays. SetzeParameter hands matrix blocks
 * through Matrixblock to the typed setters and stores the others directly, while HoleParameter
 * reads back from the same members. The arrays carry no length, so a caller asks
 * HoleParameterGroesse for the sizes before calling HoleParameter. UebernehmeParameter uses that
 * sequence to copy another instance block by block. Block names live in per-instance buffers that
 * start out with the standard names from kNamen.
 */
#include "colour/quirmfarbtransformationsinterface1.h"

#include "colour/rgberweiterung.h"
#include "colour/farbdreieck.h"
#include "core/ctimetable.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Written out for ids without a name, such as 9000 and 11000, so a name query still yields a valid
// string.
constexpr const char* kUnbekannt = "ID_UNBEKANNT_PRM";

struct Standardname
{
    int id;
    const char* name;
};

// The named blocks in table order; HoleParameterId searches them in this order.
constexpr Standardname kNamen[] = {
    {1000, "ID_MONITOR_PRM"}, {2000, "ID_PCS_PRM"},    {3000, "ID_PCS_RG_PRM"},        {4000, "ID_PCS_BG_PRM"},
    {5000, "ID_PCS_RB_PRM"},  {6000, "ID_XYZ_PRM"},    {7000, "ID_XYZI_PRM"},          {8000, "ID_COLOR_BALANCE_PRM"},
    {10000, "ID_LIGHT_PRM"},  {12000, "ID_FT_PROCESSING_PRM"},
};

// Returns a pointer to a string literal, which the caller must not free, or null when the id is
// not in kNamen.
const char* StandardnameVon(int id)
{
    for (const Standardname& n : kNamen)
        if (n.id == id)
            return n.name;
    return nullptr;
}

// strnlen caps the count at 255, so the terminator lands at index 255 at the latest and the target
// needs at most kNameLaenge bytes. A 300-character name is cut to its first 255 characters.
void KopiereName(char* ziel, const char* quelle)
{
    // At most 255 characters; the source may be the target itself.
    const std::size_t n = strnlen(quelle, QuirmFarbtransformationsInterface1::kNameLaenge - 1);
    // memmove rather than memcpy because source and target may overlap, for example when a name
    // buffer is copied onto itself.
    std::memmove(ziel, quelle, n);
    ziel[n] = '\0';
}

// A rows x columns matrix (twice for a pair) from a block's ints and doubles.
void MatrixAusBlock(const std::int32_t* ints, const double* doubles, int welche, DMatrix* m)
{
    // The block stores columns before rows, while Create takes rows first; swapping the two would
    // transpose the shape of any matrix that is not square.
    const std::int32_t spalten = ints[0];
    const std::int32_t zeilen = ints[1];
    m->Create(zeilen, spalten);
    // An empty or negative shape counts as zero elements, so nothing is copied. For the second
    // matrix of a 3 x 3 pair, n is 9 and the copy takes doubles 9 to 17.
    const std::int64_t n = zeilen > 0 && spalten > 0 ? static_cast<std::int64_t>(zeilen) * spalten : 0;
    std::copy(doubles + welche * n, doubles + (welche + 1) * n, m->elements);
}

std::int64_t Elemente(const DMatrix& m)
{
    // The product is formed in 64 bits, and a matrix with no rows or no columns yields 0, so
    // copies driven by this count do nothing.
    return m.rows > 0 && m.columns > 0 ? static_cast<std::int64_t>(m.rows) * m.columns : 0;
}

// Mirror of MatrixAusBlock: the order columns, rows, model must stay the same in both, or a block
// that was read could not be set again.
void MatrixInBlock(const DMatrix& m, std::int32_t modell, std::int32_t* ints, double* doubles)
{
    ints[0] = m.columns;
    ints[1] = m.rows;
    ints[2] = modell;
    std::copy(m.elements, m.elements + Elemente(m), doubles);
}

}  // namespace

// Begins with an RGBErweiterung002 and a one-element term buffer, so the expansion pointer is
// valid before a model has been chosen.
QuirmFarbtransformationsInterface1::Auswertung::Auswertung() : erweiterung(new RGBErweiterung002)
{
    terme.Create(1);
}

QuirmFarbtransformationsInterface1::Auswertung::~Auswertung()
{
    delete erweiterung;
}

// The caller owns the returned object and has to delete it.
QuirmFarbtransformationsInterface1* ErzeugeQuirmFarbtransformationsInterface1()
{
    return new QuirmFarbtransformationsInterface1;
}

QuirmFarbtransformationsInterface1::QuirmFarbtransformationsInterface1()
{
    // The matrices become 3 x 3 identities before the setters below run, so no setter or update
    // method meets a matrix without a size.
    for (DMatrix* m : {&verstaerkung_, &saettigung_, &ausgabematrix_, &angepassteMonitormatrix_, &monitormatrix_,
                       &wirksameFarbmatrix_, &farbmatrix_, &xyzMatrix_, &xyziMatrix_})
        m->Einheitsmatrix(3);
    for (Matrixgruppe* g : {&rg_, &bg_, &rb_}) {
        for (DMatrix* m : {&g->b1, &g->b2, &g->e1, &g->e2, &g->x1, &g->x2})
            m->Einheitsmatrix(3);
        // The evaluation keeps addresses of members of this object, so they hold only as long as
        // the object stays where it is.
        g->auswertung.matrix = &g->b1;
        g->auswertung.matrix2 = &g->b2;
    }
    farbAuswertung_.matrix = &wirksameFarbmatrix_;
    xyzAuswertung_.matrix = &xyzMatrix_;
    xyziAuswertung_.matrix = &xyziMatrix_;

    DMatrix einheit;
    einheit.Einheitsmatrix(3);
    // The setters are virtual, but during construction the calls resolve to this class, so an
    // override in a derived class does not take part in this setup.
    SetzeMonitorMatrix(1, einheit);
    SetzeFarbmatrix(1, einheit);
    SetzeRGMatrizen(1, einheit, einheit, 1);
    SetzeBGMatrizen(1, einheit, einheit, 1);
    SetzeRBMatrizen(1, einheit, einheit, 1);
    SetzeXYZMatrix(1, einheit);
    SetzeInverseXYZMatrix(1, einheit);

    SetzeWeisspunkt(CIE_XYZ(0.9638, 1.0, 0.8246));
    // modi_ has no initialiser in the class, so this fill is what gives its 31 entries a defined
    // value.
    std::fill(modi_, modi_ + kModi, -1);
    // A null name selects the standard name, so each block in kNamen starts with its own entry.
    for (const Standardname& n : kNamen)
        SetzeParameterName(n.id, nullptr);
    zeitTabelle_ = std::make_unique<CTimeTable>();
    ergebnis_.Create(3);
}

// Defined here, where core/ctimetable.h is included, because unique_ptr needs the complete type to
// delete the table.
QuirmFarbtransformationsInterface1::~QuirmFarbtransformationsInterface1() = default;

int QuirmFarbtransformationsInterface1::HoleVersion(int* major, int* minor, int* patch)
{
    *major = 1;
    *minor = 2;
    *patch = 0;
    return 0;
}

int QuirmFarbtransformationsInterface1::Init()
{
    return 0;
}

CTimeTable* QuirmFarbtransformationsInterface1::HoleZeitTabelle()
{
    return zeitTabelle_.get();
}

// Accepts whole thousands from 1000 to 12000, including 9000 and 11000, which have no name; 2500
// fails the remainder test.
bool QuirmFarbtransformationsInterface1::BlockBekannt(int id) const
{
    return id >= 1000 && id <= 12000 && id % 1000 == 0;
}

// Returns the writable buffer itself, so writing through it renames the block. Each id listed here
// also needs an entry in kNamen, because SetzeParameterName falls back on that entry without a
// null check.
char* QuirmFarbtransformationsInterface1::Name(int id)
{
    switch (id) {
    case 1000: return nameMonitor_;
    case 2000: return nameFarbmatrix_;
    case 3000: return rg_.name;
    case 4000: return bg_.name;
    case 5000: return rb_.name;
    case 6000: return nameXYZ_;
    case 7000: return nameXYZI_;
    case 8000: return nameBalance_;
    case 10000: return nameLicht_;
    case 12000: return nameModi_;
    default: return nullptr;
    }
}

// Blocks with one matrix use three ints, pairs use a fourth for the flag and twice the doubles. An
// id that matches none of the tests ends up in the RB group, so callers may pass only 1000 to 7000
// in whole thousands.
int QuirmFarbtransformationsInterface1::Matrixblock(int id, const std::int32_t* ints, const double* doubles)
{
    DMatrix m1;
    MatrixAusBlock(ints, doubles, 0, &m1);
    const std::int32_t modell = ints[2];
    switch (id) {
    case 1000: return SetzeMonitorMatrix(modell, m1);
    case 2000: return SetzeFarbmatrix(modell, m1);
    // Setting this matrix is followed by an update of the monitor matrix, whose result is the one
    // returned. Block 7000 triggers no such update here.
    case 6000:
        SetzeXYZMatrix(modell, m1);
        return AktualisiereMonitorMatrix();
    case 7000: return SetzeInverseXYZMatrix(modell, m1);
    default: break;
    }
    // Read only after the single-matrix ids have returned, because their arrays hold no second
    // matrix.
    DMatrix m2;
    MatrixAusBlock(ints, doubles, 1, &m2);
    if (id == 3000)
        return SetzeRGMatrizen(modell, m1, m2, ints[3]);
    if (id == 4000)
        return SetzeBGMatrizen(modell, m1, m2, ints[3]);
    return SetzeRBMatrizen(modell, m1, m2, ints[3]);
}

// Ids without a case, among them the computed block 11000, are ignored and still return 0.
int QuirmFarbtransformationsInterface1::SetzeParameter(int id, const std::int32_t* ints, const double* doubles)
{
    switch (id) {
    case 1000:
    case 2000:
    case 3000:
    case 4000:
    case 5000:
    case 6000:
    case 7000: return Matrixblock(id, ints, doubles);
    case 8000:
        // The raw values are stored before the calculation, so HoleParameter gives back exactly
        // what was passed in.
        std::copy(ints, ints + 2, balanceSchalter_);
        std::copy(doubles, doubles + 4, balanceWerte_);
        BerechneFarbbalance();
        return 0;
    case 9000:
        std::copy(ints, ints + 3, verschiebungSchalter_);
        std::copy(doubles, doubles + 10, verschiebungWerte_);
        weissabgleichAn_ = ints[0] != 0;
        verschiebungAn_ = ints[1] != 0;
        return AktualisiereMonitorMatrix();
    case 10000:
        std::copy(ints, ints + 2, lichtInts_);
        farbtemperatur_ = doubles[3];
        tonung_ = doubles[4];
        // With a positive temperature, say 5000, the white point is stored directly beside the
        // given temperature and tint. With 0 or less it goes through SetzeWeisspunkt instead.
        if (doubles[3] > 0.0)
            weisspunkt_ = CIE_XYZ(doubles[0], doubles[1], doubles[2]);
        else
            SetzeWeisspunkt(CIE_XYZ(doubles[0], doubles[1], doubles[2]));
        return 0;
    case 12000: std::copy(ints, ints + kModi, modi_); return 0;
    default: return 0;
    }
}

// Block 1000 returns the output matrix and not the one given to SetzeMonitorMatrix, so reading and
// setting it is no round trip. The other blocks return the matrices as they were set.
int QuirmFarbtransformationsInterface1::HoleMatrixblock(int id, std::int32_t* ints, double* doubles)
{
    switch (id) {
    case 1000: MatrixInBlock(ausgabematrix_, monitorModell_, ints, doubles); return 0;
    case 2000: MatrixInBlock(farbmatrix_, farbModell_, ints, doubles); return 0;
    case 6000: MatrixInBlock(xyzMatrix_, xyzModell_, ints, doubles); return 0;
    case 7000: MatrixInBlock(xyziMatrix_, xyziModell_, ints, doubles); return 0;
    default: break;
    }
    const Matrixgruppe& g = id == 3000 ? rg_ : id == 4000 ? bg_ : rb_;
    MatrixInBlock(g.x1, g.modell, ints, doubles);
    ints[3] = g.flag;
    // Both matrices of a pair have the first one's size.
    const std::int64_t n = Elemente(g.x1);
    // The second matrix starts at n, 9 for a 3 x 3 pair. The minimum keeps the copy inside x2 if
    // it has fewer elements than x1; the remaining doubles then stay untouched.
    std::copy(g.x2.elements, g.x2.elements + std::min(n, Elemente(g.x2)), doubles + n);
    return 0;
}

int QuirmFarbtransformationsInterface1::HoleParameter(int id, std::int32_t* ints, double* doubles)
{
    switch (id) {
    case 1000:
    case 2000:
    case 3000:
    case 4000:
    case 5000:
    case 6000:
    case 7000: return HoleMatrixblock(id, ints, doubles);
    case 8000:
        std::copy(balanceSchalter_, balanceSchalter_ + 2, ints);
        std::copy(balanceWerte_, balanceWerte_ + 4, doubles);
        return 0;
    case 9000:
        std::copy(verschiebungSchalter_, verschiebungSchalter_ + 3, ints);
        std::copy(verschiebungWerte_, verschiebungWerte_ + 10, doubles);
        return 0;
    case 10000:
        std::copy(lichtInts_, lichtInts_ + 2, ints);
        doubles[0] = weisspunkt_.X;
        doubles[1] = weisspunkt_.Y;
        doubles[2] = weisspunkt_.Z;
        doubles[3] = farbtemperatur_;
        doubles[4] = tonung_;
        return 0;
    // Computed afresh on each call from the monitor matrix, with nothing stored, which is why this
    // block can be read but not set.
    case 11000: {
        CIE_XYZ p1, p2, p3, w;
        p1.PrimaerfarbenAusMatrix(&p2, &p3, &w, &monitormatrix_);
        return BerechneGamutFaktoren(p1, p2, p3, w, doubles, doubles + 1, doubles + 2, doubles + 3, doubles + 4,
                                     doubles + 5);
    }
    case 12000: std::copy(modi_, modi_ + kModi, ints); return 0;
    default: return 0;
    }
}

// Ids without a case of their own, 9000 among them, get the general size at the end. With 3 x 3
// matrices throughout that is 31 ints and 18 doubles.
int QuirmFarbtransformationsInterface1::HoleParameterGroesse(int id, int* intAnzahl, int* doubleAnzahl)
{
    auto anzahl = [](const DMatrix& m) { return static_cast<int>(Elemente(m)); };
    switch (id) {
    case 1000: *intAnzahl = 3; *doubleAnzahl = anzahl(ausgabematrix_); return 0;
    case 2000: *intAnzahl = 3; *doubleAnzahl = anzahl(farbmatrix_); return 0;
    case 3000: *intAnzahl = 4; *doubleAnzahl = 2 * anzahl(rg_.x1); return 0;
    case 4000: *intAnzahl = 4; *doubleAnzahl = 2 * anzahl(bg_.x1); return 0;
    case 5000: *intAnzahl = 4; *doubleAnzahl = 2 * anzahl(rb_.x1); return 0;
    case 6000: *intAnzahl = 3; *doubleAnzahl = anzahl(xyzMatrix_); return 0;
    case 7000: *intAnzahl = 3; *doubleAnzahl = anzahl(xyziMatrix_); return 0;
    case 8000: *intAnzahl = 2; *doubleAnzahl = 4; return 0;
    case 10000: *intAnzahl = 2; *doubleAnzahl = 5; return 0;
    case 11000: *intAnzahl = 0; *doubleAnzahl = 6; return 0;
    case 12000: *intAnzahl = kModi; *doubleAnzahl = 0; return 0;
    default: break;
    }
    // Room for every block: the largest row and column counts of all matrices.
    int zeilen = 0;
    int spalten = 0;
    // Rows and columns are maximised separately, so the result may exceed any single matrix: 3 x 9
    // and 4 x 3 give 4 x 9, doubled to 72 for a pair. The second halves of pairs are left out
    // because they are written in the size of the first.
    for (const DMatrix* m : {&ausgabematrix_, &farbmatrix_, &rg_.x1, &bg_.x1, &rb_.x1, &xyzMatrix_, &xyziMatrix_}) {
        zeilen = std::max(zeilen, m->rows);
        spalten = std::max(spalten, m->columns);
    }
    *intAnzahl = kModi;
    *doubleAnzahl = std::max(6, 2 * zeilen * spalten);
    return 0;
}

int QuirmFarbtransformationsInterface1::HoleStandardParameterName(int id, char* name)
{
    const char* standard = StandardnameVon(id);
    KopiereName(name, standard ? standard : kUnbekannt);
    return 0;
}

int QuirmFarbtransformationsInterface1::HoleParameterName(int id, char* name)
{
    const char* aktuell = Name(id);
    KopiereName(name, aktuell ? aktuell : kUnbekannt);
    return 0;
}

// Ids without a buffer are skipped silently, and a null name restores the standard name.
int QuirmFarbtransformationsInterface1::SetzeParameterName(int id, const char* name)
{
    char* ziel = Name(id);
    if (ziel)
        KopiereName(ziel, name ? name : StandardnameVon(id));
    return 0;
}

// Compares with the standard names only, so a name given through SetzeParameterName is not found.
// A null or unknown name leaves -1 in *id, and the return value is 0 either way.
int QuirmFarbtransformationsInterface1::HoleParameterId(int* id, const char* name)
{
    *id = -1;
    if (!name)
        return 0;
    for (const Standardname& n : kNamen)
        if (std::strcmp(n.name, name) == 0) {
            *id = n.id;
            break;
        }
    return 0;
}

int QuirmFarbtransformationsInterface1::UebernehmeParameter(QuirmFarbtransformationsInterface* andere)
{
    if (!andere || andere == this)
        return 0;
    char name[kNameLaenge];
    // Block 11000 is absent because it is derived. The monitor matrix goes in before blocks 6000
    // and 9000, whose setting runs AktualisiereMonitorMatrix.
    for (int id : {1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000, 12000}) {
        if (id == 1000) {
            // The monitor matrix as set: block 1000 reads back the output matrix, which would
            // apply balance and white-point shift a second time.
            int modell = 1;
            DMatrix m;
            andere->HoleMonitorMatrix(&modell, &m);
            SetzeMonitorMatrix(modell, m);
        } else {
            int ni = 0;
            int nd = 0;
            andere->HoleParameterGroesse(id, &ni, &nd);
            // One extra element keeps data() usable as a real array even for a size of 0, and a
            // negative count is treated as 0.
            std::vector<std::int32_t> ints(static_cast<std::size_t>(std::max(ni, 0)) + 1, 0);
            std::vector<double> doubles(static_cast<std::size_t>(std::max(nd, 0)) + 1, 0.0);
            andere->HoleParameter(id, ints.data(), doubles.data());
            SetzeParameter(id, ints.data(), doubles.data());
        }
        // Block 9000 has no name buffer, so there is no name to carry over.
        if (id != 9000) {
            andere->HoleParameterName(id, name);
            SetzeParameterName(id, name);
        }
    }
    return 0;
}

// Returns 1 when the array was filled to capacity, which does not mean that ids were left out: a
// capacity of 11 delivers all 11 ids and returns 1, a capacity of 20 delivers 11 and returns 0.
int QuirmFarbtransformationsInterface1::HoleParameterIds(int kapazitaet, int* anzahl, int* ids)
{
    static constexpr int kIds[] = {1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000, 12000};
    int n = 0;
    for (int id : kIds) {
        if (n >= kapazitaet)
            break;
        ids[n++] = id;
    }
    *anzahl = n;
    return n == kapazitaet ? 1 : 0;
}
