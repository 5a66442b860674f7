// The IDFM blocks 0-10: sizes, names, and setting and getting their arrays.
#include "colour/quirmfarbmanagementinterface1.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The position in this list is the block id, and HoleParameterId hands that position back as the
// id. A new name therefore belongs at the end, in step with kBloecke and the tables in Name and
// HoleParameterGroesse.
const char* const kStandardNamen[] = {
    "IDFM_SPEKTREN_AUSWAHL_PRM", "IDFM_XYZ_SPEKTRUM_PRM",        "IDFM_RGB_SPEKTRUM_PRM", "IDFM_LICHT_SPEKTRUM_PRM",
    "IDFM_FILTER_SPEKTRUM_PRM",  "IDFM_CC_SPEKTREN_PRM",         "IDFM_KALIBRATION_AUSWAHL_PRM",
    "IDFM_KALIBRATION_PRM",      "IDFM_XYZ_VEKTOR_PRM",          "IDFM_RGB_VEKTOR_PRM",   "IDFM_A_VEKTOR_PRM"};
const char* const kUnbekannt = "IDFM_UNBEKANNT_PRM";

// The target must offer all kNameLaenge bytes even for a short name, because strncpy fills the
// rest of its span with NULs.
void Kopiere(char* ziel, const char* quelle)
{
    // At most 255 characters and the NUL.
    std::strncpy(ziel, quelle, QuirmFarbmanagementInterface1::kNameLaenge - 1);
    // strncpy sets no terminator when the source fills the whole span, so the last byte is closed
    // by hand.
    ziel[QuirmFarbmanagementInterface1::kNameLaenge - 1] = '\0';
}

bool Bekannt(int id)
{
    return id >= 0 && id < QuirmFarbmanagementInterface1::kBloecke;
}

// Counts both ends of the range: 380 to 780 in steps of 10 gives 400 / 10 + 1 = 41, and 400 to 405
// in steps of 2 gives 2 + 1 = 3. The 64-bit difference cannot overflow for extreme ends. The step
// must not be 0, which BlockPasst checks first.
std::int64_t Abtastwerte(std::int32_t start, std::int32_t end, std::int32_t schritt)
{
    return (static_cast<std::int64_t>(end) - start) / schritt + 1;
}

} // namespace

// Returns the member buffer itself, so SetzeParameterName can write through the pointer. Blocks 0
// and 6 have no buffer of their own and give nullptr, as an unknown id does.
char* QuirmFarbmanagementInterface1::Name(int id)
{
    char* namen[kBloecke] = {nullptr, name1_, name2_, name3_, name4_, name5_, nullptr, name7_, name8_, name9_, name10_};
    return Bekannt(id) ? namen[id] : nullptr;
}

// Tells a caller how large the arrays for HoleParameter must be, based on the data held now; ask
// again after a block has changed. A change to what HoleParameter writes for a block must be
// repeated in these two tables.
int QuirmFarbmanagementInterface1::HoleParameterGroesse(int id, int* intAnzahl, int* doubleAnzahl)
{
    // Block 10 puts ten header values before its entries, so a vector of 24 needs 34 ints. A
    // negative length counts as empty.
    const int ints[kBloecke] = {5, 3, 3, 3, 3, 4, 4, 2, 4, 1, std::max(aVektor_.n, 0) + 10};
    const int doubles[kBloecke] = {0,
                                   3 * xyzAbtastung_.Anzahl(),
                                   3 * rgbAbtastung_.Anzahl(),
                                   lichtAbtastung_.Anzahl(),
                                   filterAbtastung_.Anzahl(),
                                   ccSpektren_.rows * ccSpektren_.columns,
                                   0,
                                   7,
                                   3 * xyzVektor_.count,
                                   3 * rgbVektor_.count,
                                   0};
    // For an unknown id the two maxima are taken separately and may come from different blocks, so
    // one pair of arrays of these sizes holds whichever block is fetched next.
    if (Bekannt(id)) {
        *intAnzahl = ints[id];
        *doubleAnzahl = doubles[id];
    } else {
        *intAnzahl = *std::max_element(ints, ints + kBloecke);
        *doubleAnzahl = *std::max_element(doubles, doubles + kBloecke);
    }
    return 0;
}

int QuirmFarbmanagementInterface1::HoleParameterName(int id, char* name)
{
    const char* n = Name(id);
    // A block with its own buffer gives the stored name, blocks 0 and 6 give the standard name,
    // and an unknown id gives kUnbekannt.
    Kopiere(name, n ? n : Bekannt(id) ? kStandardNamen[id] : kUnbekannt);
    return 0;
}

int QuirmFarbmanagementInterface1::HoleStandardParameterName(int id, char* name)
{
    Kopiere(name, Bekannt(id) ? kStandardNamen[id] : kUnbekannt);
    return 0;
}

// A null name puts the standard name back. Ids without a buffer are ignored, still with 0 as the
// answer.
int QuirmFarbmanagementInterface1::SetzeParameterName(int id, const char* name)
{
    char* n = Name(id);
    if (n)
        Kopiere(n, name ? name : kStandardNamen[id]);
    return 0;
}

// Compares with the standard names only, not with names given through SetzeParameterName. Without
// a match, or with a null name, *id keeps its value, so the caller should preset it and look
// there, not at the return value.
int QuirmFarbmanagementInterface1::HoleParameterId(int* id, const char* name)
{
    static const int kReihenfolge[] = {0, 6, 1, 2, 3, 4, 5, 7, 8, 9, 10};
    for (int k : kReihenfolge)
        if (name && std::strcmp(name, kStandardNamen[k]) == 0) {
            *id = k;
            break;
        }
    return 0;
}

// Answers whether arrays of the given lengths can hold what their own header announces. Only
// blocks 1 to 5 and 8 to 10 are measured; other ids pass.
bool QuirmFarbmanagementInterface1::BlockPasst(int id, std::int64_t intAnzahl, const std::int32_t* ints,
                                               std::int64_t doubleAnzahl) const
{
    switch (id) {
    case 1:
    case 2:
    case 3:
    case 4: {
        // The length is tested before the header is read, and a step below 1 is turned away before
        // Abtastwerte divides by it.
        if (intAnzahl < 3 || ints[2] < 1 || ints[1] < ints[0])
            return false;
        const std::int64_t n = Abtastwerte(ints[0], ints[1], ints[2]);
        // Blocks 1 and 2 hold triples, so 41 samples need 123 doubles; blocks 3 and 4 need 41.
        return (id <= 2 ? 3 * n : n) <= doubleAnzahl;
    }
    case 5:
        return intAnzahl >= 4 && ints[0] >= 0 && ints[1] >= 0 &&
               static_cast<std::int64_t>(ints[0]) * ints[1] <= doubleAnzahl;
    case 8:
    case 9:
        return intAnzahl >= 1 && ints[0] >= 0 && 3 * static_cast<std::int64_t>(ints[0]) <= doubleAnzahl;
    case 10:
        return intAnzahl >= 1 && ints[0] >= 0 && static_cast<std::int64_t>(ints[0]) + 10 <= intAnzahl;
    default:
        return true;
    }
}

// Gets bare pointers without lengths, so the arrays must already be long enough for their header;
// BlockPasst answers that question. A refused block returns 0 just like a stored one.
int QuirmFarbmanagementInterface1::SetzeParameter(int id, const std::int32_t* ints, const double* doubles)
{
    if (!Bekannt(id))
        return 0;
    // No array length excuses these; the block stays as it is.
    const bool spektrum = id >= 1 && id <= 4;
    if ((spektrum && (ints[2] < 1 || ints[1] < ints[0])) || (id == 5 && (ints[0] < 0 || ints[1] < 0)) ||
        ((id == 8 || id == 9 || id == 10) && ints[0] < 0))
        return 0;
    switch (id) {
    case 0:
        std::copy(ints, ints + 5, block0_);
        break;
    case 6:
        std::copy(ints, ints + 4, block6_);
        break;
    case 1:
    case 2: {
        Abtastung& a = id == 1 ? xyzAbtastung_ : rgbAbtastung_;
        // One arm is cast to the base class so that both arms of the conditional share a type and
        // yield a reference to the member, not a copy.
        FarbTripelVektor& v = id == 1 ? static_cast<FarbTripelVektor&>(xyzSpektrum_) : rgbSpektrum_;
        a = Abtastung{ints[0], ints[1], ints[2]};
        const std::int32_t n = a.Anzahl();
        v.SetzeKapazitaet(n);
        // The triples lie interleaved: sample 2 is read from doubles 6, 7 and 8.
        for (std::int32_t k = 0; k < n; ++k)
            v.Add(doubles[3 * k], doubles[3 * k + 1], doubles[3 * k + 2]);
        break;
    }
    case 3:
    case 4: {
        Abtastung& a = id == 3 ? lichtAbtastung_ : filterAbtastung_;
        DVektor& v = id == 3 ? lichtSpektrum_ : filterSpektrum_;
        a = Abtastung{ints[0], ints[1], ints[2]};
        v.Create(a.Anzahl());
        // The copy is bounded by the length the vector really has after Create, not by the
        // requested one.
        std::copy(doubles, doubles + std::max(v.n, 0), v.elements);
        break;
    }
    case 5: {
        // The header carries columns first and rows second, the reverse of the order Create takes;
        // HoleParameter writes them back in the same places.
        tafelReferenzFeld_ = ints[2];
        tafelZeilen_ = ints[3];
        // A chart that cannot be allocated is no chart (sizes included).
        if (ccSpektren_.Create(ints[1], ints[0]) != 0)
            ccSpektren_.Create(0, 0);
        if (!ccSpektren_.pixels)
            break;
        const std::int64_t n = static_cast<std::int64_t>(ints[0]) * ints[1];
        for (std::int64_t k = 0; k < n; ++k) {
            // 12.9 is stored as 12, 70000.0 as 65535 and -3.0 as 0. The limits come before the
            // cast because converting an out-of-range double to an integer is undefined.
            const double t = std::trunc(doubles[k]);
            // Truncated, then held to the 16-bit range (NaN counts as 0).
            ccSpektren_.pixels[k] = static_cast<std::uint16_t>(t > 0.0 ? std::min(t, 65535.0) : 0.0);
        }
        break;
    }
    case 7:
        // Only modell_ changes here. The transformations go on using kameraModell_, which takes
        // the number over in the next Kalibriere.
        modell_ = ints[0];
        lichtart_ = ints[1];
        weisspunkt_ = CIE_XYZ(doubles[0], doubles[1], doubles[2]);
        arbeitsWeiss_ = weisspunkt_;
        temperatur_ = doubles[3];
        kanalGewichte_.R = doubles[4];
        kanalGewichte_.G = doubles[5];
        kanalGewichte_.B = doubles[6];
        // Comes after the assignments because the derived matrices depend on arbeitsWeiss_.
        AktualisiereTransformationen();
        break;
    case 8:
    case 9: {
        // Block 9 has a header of one int, so the three settings are read for block 8 only.
        if (id == 8) {
            referenzIndex_ = ints[1];
            vektorZeilen_ = ints[2];
            tafelTyp_ = ints[3];
        }
        FarbTripelVektor& v = id == 8 ? static_cast<FarbTripelVektor&>(xyzVektor_) : rgbVektor_;
        v.SetzeKapazitaet(ints[0]);
        for (std::int32_t k = 0; k < ints[0]; ++k)
            v.Add(doubles[3 * k], doubles[3 * k + 1], doubles[3 * k + 2]);
        break;
    }
    case 10:
        aVektor_.Create(ints[0]);
        // Entries start at int 10; ints 1 to 9 are not read.
        std::copy(ints + 10, ints + 10 + std::max(aVektor_.n, 0), aVektor_.elements);
        break;
    default:
        break;
    }
    SetzeParameterIndex(id, -1);
    return 0;
}

// Both arrays must have the sizes HoleParameterGroesse reports. An unknown id writes nothing.
int QuirmFarbmanagementInterface1::HoleParameter(int id, std::int32_t* ints, double* doubles)
{
    auto tripel = [&](const Abtastung& a, const FarbTripelVektor& v) {
        ints[0] = a.start;
        ints[1] = a.end;
        ints[2] = a.schritt;
        // The smaller of the two counts limits the loop, so a range with fewer stored triples
        // behind it never reads past the vector.
        const std::int32_t n = std::min(a.Anzahl(), v.count);
        for (std::int32_t k = 0; k < n; ++k) {
            doubles[3 * k] = v[k].x;
            doubles[3 * k + 1] = v[k].y;
            doubles[3 * k + 2] = v[k].z;
        }
    };
    auto werte = [&](const Abtastung& a, const DVektor& v) {
        ints[0] = a.start;
        ints[1] = a.end;
        ints[2] = a.schritt;
        std::copy(v.elements, v.elements + std::max(std::min(a.Anzahl(), v.n), 0), doubles);
    };
    switch (id) {
    case 0:
        std::copy(block0_, block0_ + 5, ints);
        break;
    case 6:
        std::copy(block6_, block6_ + 4, ints);
        break;
    case 1:
        tripel(xyzAbtastung_, xyzSpektrum_);
        break;
    case 2:
        tripel(rgbAbtastung_, rgbSpektrum_);
        break;
    case 3:
        werte(lichtAbtastung_, lichtSpektrum_);
        break;
    case 4:
        werte(filterAbtastung_, filterSpektrum_);
        break;
    case 5: {
        ints[0] = ccSpektren_.columns;
        ints[1] = ccSpektren_.rows;
        ints[2] = tafelReferenzFeld_;
        ints[3] = tafelZeilen_;
        // Without pixels nothing is copied, whatever the sizes say.
        const std::int64_t n =
            ccSpektren_.pixels ? static_cast<std::int64_t>(ccSpektren_.rows) * ccSpektren_.columns : 0;
        for (std::int64_t k = 0; k < n; ++k)
            doubles[k] = ccSpektren_.pixels[k];
        break;
    }
    case 7:
        ints[0] = modell_;
        ints[1] = lichtart_;
        // Reports the working white, which differs from weisspunkt_ once SetzeKalibration has
        // derived it from a matrix.
        doubles[0] = arbeitsWeiss_.X;
        doubles[1] = arbeitsWeiss_.Y;
        doubles[2] = arbeitsWeiss_.Z;
        doubles[3] = temperatur_;
        doubles[4] = kanalGewichte_.R;
        doubles[5] = kanalGewichte_.G;
        doubles[6] = kanalGewichte_.B;
        break;
    case 8:
    case 9: {
        const FarbTripelVektor& v = id == 8 ? static_cast<const FarbTripelVektor&>(xyzVektor_) : rgbVektor_;
        ints[0] = v.count;
        if (id == 8) {
            ints[1] = referenzIndex_;
            ints[2] = vektorZeilen_;
            ints[3] = tafelTyp_;
        }
        for (std::int32_t k = 0; k < v.count; ++k) {
            doubles[3 * k] = v[k].x;
            doubles[3 * k + 1] = v[k].y;
            doubles[3 * k + 2] = v[k].z;
        }
        break;
    }
    case 10:
        ints[0] = std::max(aVektor_.n, 0);
        // The count just written to ints[0] bounds the copy; ints 1 to 9 keep what the caller had
        // in them.
        std::copy(aVektor_.elements, aVektor_.elements + ints[0], ints + 10);
        break;
    default:
        break;
    }
    return 0;
}
