// Shading references: reference 4, the prepared black reference (single or interpolated by
// exposure) and the prepared white gains, reused while nothing relevant changed.
#include "developmentfacade/bildentwicklunginterface1.h"

#include "core/i2matrix.h"
#include "general/bildalgorithmeninterface1.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// Temporary image freed on every path out.
struct Temporaer
{
    I2Matrix bild;
    // Freeing a null pointer does nothing, so an image whose pixels were taken over by Uebernimm
    // is not freed a second time.
    ~Temporaer() { std::free(bild.pixels); }
};

// The prepared record takes over the image's pixels.
void Uebernimm(Referenzbild& r, I2Matrix& bild)
{
    // Only an own copy is freed; other pixels belong to whoever supplied them.
    if (r.eigeneKopie)
        std::free(r.pixel);
    r.pixel = bild.pixels;
    r.hoehe = bild.rows;
    r.breite = bild.columns;
    r.eigeneKopie = true;
    // Ownership has moved to the record, and a Temporaer holding this image must not free the
    // pixels.
    bild.pixels = nullptr;
}

}  // namespace

// The prepared gains come from reference 4, so they are invalidated together with their remembered
// geometry, whatever NimmReferenz answers.
int BildEntwicklungInterface1::UebernehmeBildEinstellungen4(const I2Matrix* bild, bool kopie)
{
    const int r = NimmReferenz(3, bild, kopie);
    referenzbilder[3].einstellungen[8] = 1;
    weissVorbereitet = false;
    LoescheWeissreferenzGeometrie();
    return r;
}

// Reading a reference has a side effect: its settings replace the first 11 ints and 7 doubles of
// block 6000, which later geometry comparisons read.
int BildEntwicklungInterface1::GebeReferenz(const Referenzbild& r, I2Matrix* bild)
{
    std::copy_n(r.einstellungen, 11, bloecke.b6000);
    std::copy_n(r.einstellungenDoubles, 7, bloecke.b6000d);
    *bild = r.Ansicht();
    return 0;
}

int BildEntwicklungInterface1::HoleReferenzbild1(I2Matrix* bild) { return GebeReferenz(referenzbilder[0], bild); }
int BildEntwicklungInterface1::HoleReferenzbild2(I2Matrix* bild) { return GebeReferenz(referenzbilder[1], bild); }
int BildEntwicklungInterface1::HoleReferenzbild3(I2Matrix* bild) { return GebeReferenz(referenzbilder[2], bild); }
int BildEntwicklungInterface1::HoleSchwarzreferenz(I2Matrix* bild)
{
    return GebeReferenz(vorbereiteteSchwarzreferenz, bild);
}
int BildEntwicklungInterface1::HoleReferenzbild4(I2Matrix* bild) { return GebeReferenz(referenzbilder[3], bild); }
int BildEntwicklungInterface1::HoleWeissreferenz(I2Matrix* bild) { return GebeReferenz(vorbereiteteWeissgewichte, bild); }

// Geometry means size and start position; entries 6 and 7 are the start values used for cutting a
// section out of a reference.
bool BildEntwicklungInterface1::GeometrieGeaendert(const Referenzbild& r, const int* groesse) const
{
    return groesse[0] != r.hoehe || groesse[1] != r.breite || bloecke.b6000[6] != r.einstellungen[6]
           || bloecke.b6000[7] != r.einstellungen[7];
}

// A stored kind of 0 makes BereiteWeissreferenzVor derive the kind from the pipeline. Pixels and
// size of the gains remain, so their buffer can be used again.
int BildEntwicklungInterface1::LoescheWeissreferenzGeometrie()
{
    std::fill_n(vorbereiteteWeissgewichte.einstellungen, 11, 0);
    std::fill_n(vorbereiteteWeissgewichte.einstellungenDoubles, 7, 0.0);
    return 0;
}

int BildEntwicklungInterface1::WeissreferenzGeometrieGeaendert(bool* geaendert, const int* groesse)
{
    *geaendert = GeometrieGeaendert(vorbereiteteWeissgewichte, groesse);
    return 0;
}

int BildEntwicklungInterface1::Referenzbild4GeometrieGeaendert(bool* geaendert, const int* groesse)
{
    *geaendert = GeometrieGeaendert(referenzbilder[3], groesse);
    return 0;
}

int BildEntwicklungInterface1::Referenzbild1GeometrieGeaendert(bool* geaendert, const int* groesse)
{
    *geaendert = GeometrieGeaendert(referenzbilder[0], groesse);
    return 0;
}

int BildEntwicklungInterface1::Referenzbild2GeometrieGeaendert(bool* geaendert, const int* groesse)
{
    *geaendert = GeometrieGeaendert(referenzbilder[1], groesse);
    return 0;
}

// The exposure, entry 4, is reported apart from the geometry because a new exposure alone already
// calls for a new interpolation.
int BildEntwicklungInterface1::SchwarzreferenzGeometrieGeaendert(bool* geaendert, bool* belichtungGeaendert,
                                                                 const int* groesse)
{
    *geaendert = GeometrieGeaendert(vorbereiteteSchwarzreferenz, groesse);
    *belichtungGeaendert = bloecke.b6000[4] != vorbereiteteSchwarzreferenz.einstellungen[4];
    return 0;
}

// A kind set in block 6000 takes precedence; 0 means that the conversion pipeline decides.
int BildEntwicklungInterface1::AktuelleReduktionsArt()
{
    int art = bloecke.b6000[8];
    if (art == 0)
        HoleReduktionsArt(&art);
    return art;
}

// Brings a stored reference into the geometry of the current image. Kind 1 copies it or cuts a
// section; the other kinds reduce the whole reference first and then cut, and do not look at
// geaendert.
int BildEntwicklungInterface1::ReferenzInGeometrie(const Referenzbild& ref, int art, const int* groesse,
                                                   bool geaendert, I2Matrix* aus)
{
    const I2Matrix quelle = ref.Ansicht();
    if (art == 1) {
        // Block 6003 now describes the reference; PasseSchwarzreferenzAn and BerechneWeissGewichte
        // take its range from there.
        std::copy_n(ref.einstellungen, 11, bloecke.b6003);
        std::copy_n(ref.einstellungenDoubles, 7, bloecke.b6003d);
        if (aus->Create(groesse[0], groesse[1]) != 0)
            return 6;
        if (!geaendert) {
            algorithmen->BildCopy(&quelle, aus);
        } else {
            const int start[2] = {bloecke.b6000[7], bloecke.b6000[6]};
            algorithmen->BildCopyBereich(start, &quelle, aus);
        }
        return 0;
    }
    Temporaer kopie, reduziert;
    if (const int r = KopiereReferenzMitEinstellungen(art, ref.einstellungen, ref.einstellungenDoubles, &quelle,
                                                      &kopie.bild))
        return r;
    // Code 2 for a scan kind also ends here, before aus is created.
    if (const int r = ReduziereRohbildNachArt(art, &kopie.bild, &reduziert.bild, 0))
        return r;
    if (aus->Create(groesse[0], groesse[1]) != 0)
        return 6;
    // The cut is made in the reduced image, and a negative start counts as 0.
    const int start[2] = {std::max(bloecke.b6000[7], 0), std::max(bloecke.b6000[6], 0)};
    algorithmen->BildCopyBereich(start, &reduziert.bild, aus);
    return 0;
}

// The old result is kept only if size, start, exposure, reduction kind and maximum all match the
// current request.
bool BildEntwicklungInterface1::SchwarzWiederverwendbar(const int* groesse, int art)
{
    if (!schwarzVorbereitet)
        return false;
    bool geaendert = true, belichtung = true;
    SchwarzreferenzGeometrieGeaendert(&geaendert, &belichtung, groesse);
    return !geaendert && !belichtung && vorbereiteteSchwarzreferenz.einstellungen[8] == art
           && vorbereiteteSchwarzreferenz.einstellungen[2] == bloecke.b6000[2];
}

void BildEntwicklungInterface1::MerkeSchwarzGeometrie(int art)
{
    std::copy_n(bloecke.b6000, 11, vorbereiteteSchwarzreferenz.einstellungen);
    std::copy_n(bloecke.b6000d, 7, vorbereiteteSchwarzreferenz.einstellungenDoubles);
    // Stores the kind actually used in place of a possible 0 from block 6000, because
    // SchwarzWiederverwendbar compares it with the resolved kind.
    vorbereiteteSchwarzreferenz.einstellungen[8] = art;
    vorbereiteteSchwarzreferenz.einstellungenGueltig = true;
}

// Entry 19 of block 4000 selects reference 1 alone if it is not 0, and otherwise the interpolation
// between references 2 and 3. Either way a missing reference is no error: the answer is 0, and
// schwarzVorbereitet is false.
int BildEntwicklungInterface1::BereiteSchwarzreferenzVor(const int* groesse)
{
    return bloecke.b4000[19] != 0 ? BereiteSchwarzreferenzEinzelnVor(groesse)
                                  : BereiteSchwarzreferenzInterpoliertVor(groesse);
}

int BildEntwicklungInterface1::BereiteSchwarzreferenzEinzelnVor(const int* groesse)
{
    const Referenzbild& ref = referenzbilder[0];
    if (!ref.pixel) {
        schwarzVorbereitet = false;
        return 0;
    }
    const int art = AktuelleReduktionsArt();
    if (SchwarzWiederverwendbar(groesse, art))
        return 0;
    // Cleared before the work starts, so that any early return leaves the reference marked as
    // unprepared. PasseSchwarzreferenzAn sets it again.
    schwarzVorbereitet = false;
    bool geaendert = true;
    Referenzbild1GeometrieGeaendert(&geaendert, groesse);
    Temporaer bild;
    if (const int r = ReferenzInGeometrie(ref, art, groesse, geaendert, &bild.bild))
        return r;
    // The order matters: the record must own the pixels before they are adapted in place, and the
    // geometry is noted last.
    Uebernimm(vorbereiteteSchwarzreferenz, bild.bild);
    PasseSchwarzreferenzAn(art);
    MerkeSchwarzGeometrie(art);
    return 0;
}

int BildEntwicklungInterface1::BereiteSchwarzreferenzInterpoliertVor(const int* groesse)
{
    const Referenzbild& a = referenzbilder[1];
    const Referenzbild& b = referenzbilder[2];
    if (!a.pixel || !b.pixel) {
        schwarzVorbereitet = false;
        return 0;
    }
    const int art = AktuelleReduktionsArt();
    if (SchwarzWiederverwendbar(groesse, art))
        return 0;
    schwarzVorbereitet = false;
    bool geaendert = true;
    Referenzbild2GeometrieGeaendert(&geaendert, groesse);
    // The stored images already fit, so they are interpolated directly without temporary copies.
    // Only reference 2 is compared, and InterpoliereSchwarzreferenz checks that reference 3 has
    // the same size.
    if (art == 1 && !geaendert) {
        std::copy_n(a.einstellungen, 11, bloecke.b6003);
        std::copy_n(a.einstellungenDoubles, 7, bloecke.b6003d);
        const I2Matrix ia = a.Ansicht(), ib = b.Ansicht();
        if (const int r = InterpoliereSchwarzreferenz(&ia, &ib))
            return r;
        // The interpolation also answers 0 if the two images do not match, so the flag tells
        // whether there is a result to adapt.
        if (schwarzVorbereitet) {
            PasseSchwarzreferenzAn(art);
            MerkeSchwarzGeometrie(art);
        }
        return 0;
    }
    // Reference 3 first, so that block 6003 ends as reference 2's settings.
    Temporaer bildA, bildB;
    if (const int r = ReferenzInGeometrie(b, art, groesse, geaendert, &bildB.bild))
        return r;
    if (const int r = ReferenzInGeometrie(a, art, groesse, geaendert, &bildA.bild))
        return r;
    if (const int r = InterpoliereSchwarzreferenz(&bildA.bild, &bildB.bild))
        return r;
    // A mismatch between the two references ends here without an error and without a prepared
    // reference.
    if (!schwarzVorbereitet)
        return 0;
    PasseSchwarzreferenzAn(art);
    MerkeSchwarzGeometrie(art);
    return 0;
}

int BildEntwicklungInterface1::InterpoliereSchwarzreferenz(const I2Matrix* a, const I2Matrix* b)
{
    const Referenzbild& ra = referenzbilder[1];
    const Referenzbild& rb = referenzbilder[2];
    // Images of different size or with different maxima cannot be mixed; the call then answers 0
    // and leaves the flag alone.
    if (!a->pixels || !b->pixels || a->rows != b->rows || a->columns != b->columns
        || ra.einstellungen[2] != rb.einstellungen[2])
        return 0;
    I2Matrix neu;
    if (neu.Create(a->rows, a->columns) != 0)
        return 6;
    // In 64 bits neither the differences of two ints nor the products with 256 can overflow.
    const std::int64_t ta = ra.einstellungen[4];
    const std::int64_t tb = rb.einstellungen[4];
    const std::int64_t t = bloecke.b6000[4];
    // Outside the two exposures the nearer reference is taken as it is. Past these two branches ta
    // < t < tb holds, so d is not 0.
    if (t >= tb) {
        algorithmen->BildCopy(b, &neu);
    } else if (t <= ta) {
        algorithmen->BildCopy(a, &neu);
    } else {
        const std::int64_t d = tb - ta;
        int wa = 0, wb = 0;
        if (d <= 1048576) {
            // Weights are in 1/256. With ta = 100, tb = 300 and t = 150, wa is 150 * 256 / 200 =
            // 192 and wb is 64. Both round down, so the sum can be 255: exposures 0 and 3 with t =
            // 1 give 170 and 85.
            wa = static_cast<int>((tb - t) * 256 / d);
            wb = static_cast<int>((t - ta) * 256 / d);
        } else {
            wa = static_cast<int>((tb - t) * 256.0 / d);
            wb = static_cast<int>((t - ta) * 256.0 / d);
        }
        // The target must hold b before the averaging, which mixes a into it.
        algorithmen->BildCopy(b, &neu);
        algorithmen->BildMittelung(wa, wb, a, &neu);
    }
    Uebernimm(vorbereiteteSchwarzreferenz, neu);
    schwarzVorbereitet = true;
    return 0;
}

// Scales the prepared black reference from its own value range to that of the current image,
// working directly on the record's pixels. Equal ranges need no change.
int BildEntwicklungInterface1::PasseSchwarzreferenzAn(int art)
{
    int b = 0;
    HoleReduktionsShift(art, &b);
    // A negative range has no k: nothing to adapt, and the reference stays unprepared.
    if (bloecke.b6003[2] < 0 || bloecke.b6000[2] < 0)
        return 0;
    // The reference's maximum is lowered by the bits that the reduction kind accounts for.
    const std::int64_t r = bloecke.b6003[2] >> b;
    const std::int64_t c = bloecke.b6000[2];
    I2Matrix bild = vorbereiteteSchwarzreferenz.Ansicht();
    if (c < r) {
        // Finds the smallest shift that brings the range down to c. For r = 4095 and c = 1023,
        // 1024 << 2 reaches 4096, so k is 2.
        int k = 1;
        while (k < 31 && (c + 1) << k < r + 1)
            ++k;
        // Adding half a step makes the following shift round to nearest. The cap at r matters at
        // the top: 4095 + 2 would shift to 1024, above c = 1023, while the capped 4095 gives 1023.
        algorithmen->GrauwertAdditionMitMaximum(1 << (k - 1), static_cast<int>(r), &bild, 0);
        algorithmen->GrauwertShiftRechts(k, &bild, 0);
    } else if (c > r) {
        // The mirrored search: r = 1023 and c = 4095 give k = 2, so 1023 becomes 4092. The maximum
        // c is passed along because c + 1 need not be a power of two multiple of r + 1.
        int k = 1;
        while (k < 31 && (r + 1) << k < c + 1)
            ++k;
        algorithmen->GrauwertShiftLinksMitMaximum(k, static_cast<int>(c), &bild);
    }
    schwarzVorbereitet = true;
    return 0;
}

// Sets weissVorbereitet only on success and does not clear it, so the caller has to do that first.
// An image without pixels answers 0 and prepares nothing.
int BildEntwicklungInterface1::BerechneWeissGewichte(const I2Matrix* weiss)
{
    if (!weiss->pixels)
        return 0;
    Referenzbild& g = vorbereiteteWeissgewichte;
    // The gain buffer is kept while the size stays the same; otherwise Uebernimm frees the old one
    // if the record owns it.
    if (g.hoehe != weiss->rows || g.breite != weiss->columns || !g.pixel) {
        I2Matrix neu;
        if (neu.Create(weiss->rows, weiss->columns) != 0)
            return 6;
        Uebernimm(g, neu);
    }
    I2Matrix gewichte = g.Ansicht();
    // 1 also when too many gains clipped: such gains are never applied.
    if (algorithmen->BerechneWhiteShading(bloecke.b6003[2], bloecke.b6003[0], weiss, &gewichte) == 0)
        weissVorbereitet = true;
    return 0;
}

// Prepares the gains from reference 4 for the current size, start and reduction kind. The settings
// of block 6000 are noted only after success, as the basis for the next reuse test.
int BildEntwicklungInterface1::BereiteWeissreferenzVor(const int* groesse)
{
    const Referenzbild& ref = referenzbilder[3];
    if (!ref.pixel) {
        weissVorbereitet = false;
        return 0;
    }
    int vorbereitet = vorbereiteteWeissgewichte.einstellungen[8];
    // The remembered geometry was cleared or never set, so the kind is taken from the pipeline for
    // the comparison.
    if (vorbereitet == 0)
        HoleReduktionsArt(&vorbereitet);
    const int art = AktuelleReduktionsArt();
    bool geaendert = true;
    WeissreferenzGeometrieGeaendert(&geaendert, groesse);
    if (weissVorbereitet && !geaendert && vorbereitet == art)
        return 0;
    // Must precede BerechneWeissGewichte, which reads the reference's range from block 6003.
    std::copy_n(ref.einstellungen, 11, bloecke.b6003);
    std::copy_n(ref.einstellungenDoubles, 7, bloecke.b6003d);
    weissVorbereitet = false;
    bool refGeaendert = true;
    Referenzbild4GeometrieGeaendert(&refGeaendert, groesse);
    const I2Matrix ganz = ref.Ansicht();
    if (art == 1 && !refGeaendert) {
        // Entry 9 of block 4000 decides what the gains are computed from: with 0 the whole
        // reference, otherwise only the section that the current image covers.
        if (const int r = BerechneWeissGewichte(&ganz))
            return r;
    } else if (art == 1 && bloecke.b4000[9] == 0) {
        // Gains of the whole reference first, then cut.
        if (const int r = BerechneWeissGewichte(&ganz))
            return r;
        if (weissVorbereitet) {
            Temporaer schnitt;
            if (schnitt.bild.Create(groesse[0], groesse[1]) != 0) {
                // The gains at hand still have the size of the whole reference and do not fit the
                // image, so they are marked as unprepared.
                weissVorbereitet = false;
                return 6;
            }
            const I2Matrix gewichte = vorbereiteteWeissgewichte.Ansicht();
            const int start[2] = {std::max(bloecke.b6000[7], 0), std::max(bloecke.b6000[6], 0)};
            // The section is copied while the record still holds the full gains; Uebernimm
            // replaces them only afterwards.
            algorithmen->BildCopyBereich(start, &gewichte, &schnitt.bild);
            Uebernimm(vorbereiteteWeissgewichte, schnitt.bild);
        }
    } else {
        Temporaer schnitt;
        if (art == 1) {
            if (schnitt.bild.Create(groesse[0], groesse[1]) != 0)
                return 6;
            const int start[2] = {std::max(bloecke.b6000[7], 0), std::max(bloecke.b6000[6], 0)};
            // Other reduction kinds go through ReferenzInGeometrie, which reduces and cuts; the
            // section then feeds the gains.
            algorithmen->BildCopyBereich(start, &ganz, &schnitt.bild);
        } else if (const int r = ReferenzInGeometrie(ref, art, groesse, true, &schnitt.bild)) {
            return r;
        }
        if (const int r = BerechneWeissGewichte(&schnitt.bild))
            return r;
    }
    if (weissVorbereitet) {
        std::copy_n(bloecke.b6000, 11, vorbereiteteWeissgewichte.einstellungen);
        std::copy_n(bloecke.b6000d, 7, vorbereiteteWeissgewichte.einstellungenDoubles);
        vorbereiteteWeissgewichte.einstellungen[8] = art;
    }
    return 0;
}
