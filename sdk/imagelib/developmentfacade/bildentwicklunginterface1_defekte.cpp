// The camera and working defect lists, and taking reference images 1 to 3.
#include "developmentfacade/bildentwicklunginterface1.h"

#include "core/i2matrix.h"
#include "general/bildalgorithmeninterface1.h"
#include "interpolation/quirminterpolationsinterface1.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Frees the pixels of images this file allocated with I2Matrix::Create.
struct Temporaer
{
    // The I2Matrix destructor does not release pixels, as NimmReferenz keeps neu.pixels after neu
    // is gone, so this wrapper has to. A Temporaer must not be copied, or two destructors would
    // free one buffer.
    I2Matrix bild;
    ~Temporaer() { std::free(bild.pixels); }
};

}  // namespace

// Stores the caller's pointer without copying the list, so the list must stay alive while it is
// set here. Null is accepted and turns AktualisiereBlemishListe into a call that only marks the
// geometry as unprepared.
int BildEntwicklungInterface1::SetzeBlemishListe(CBlemishPixel2* liste)
{
    kameraDefektliste = liste;
    defektGeometrie.vorbereitet = false;
    return 0;
}

int BildEntwicklungInterface1::HoleBlemishListe(CBlemishPixel2** liste)
{
    *liste = kameraDefektliste;
    return 0;
}

int BildEntwicklungInterface1::HoleArbeitsBlemishListe(CBlemishPixel2** liste)
{
    *liste = &arbeitsDefektliste;
    return 0;
}

// Compares the requested size, rows first, and the two offsets b6000[6] and b6000[7] with what the
// last successful update left behind. A change of reduction mode is not noticed here;
// AktualisiereBlemishListe tests that itself.
int BildEntwicklungInterface1::BlemishGeometrieGeaendert(bool* geaendert, const int* groesse)
{
    *geaendert = groesse[0] != arbeitsDefektliste.Zeilenanzahl || groesse[1] != arbeitsDefektliste.Spaltenanzahl
                 || bloecke.b6000[6] != defektGeometrie.einstellungen[6]
                 || bloecke.b6000[7] != defektGeometrie.einstellungen[7];
    return 0;
}

// Zeroes the remembered settings only. The flag vorbereitet, the mode and the working list keep
// their values.
int BildEntwicklungInterface1::LoescheBlemishGeometrie()
{
    std::fill(std::begin(defektGeometrie.einstellungen), std::end(defektGeometrie.einstellungen), 0);
    std::fill(std::begin(defektGeometrie.einstellungenDoubles), std::end(defektGeometrie.einstellungenDoubles), 0.0);
    return 0;
}

// Brings the working defect list into the geometry of the coming run. Mode 1 keeps camera
// coordinates and passes the offsets on in block 4000. The other modes draw the defects into an
// image, reduce that image like a raw image, cut out the requested area and search it for defects
// again.
int BildEntwicklungInterface1::AktualisiereBlemishListe(const int* groesse)
{
    if (!kameraDefektliste) {
        defektGeometrie.vorbereitet = false;
        return 0;
    }
    const int modus = AktuelleReduktionsArt();
    bool geaendert = true;
    BlemishGeometrieGeaendert(&geaendert, groesse);
    if (defektGeometrie.vorbereitet && !geaendert && modus == defektGeometrie.modus)
        return 0;
    const int vorherigerModus = defektGeometrie.modus;
    // Cleared before the work starts, so a return of 6 further down leaves the geometry unprepared
    // and the next call tries again.
    defektGeometrie.vorbereitet = false;
    if (modus == 1) {
        // The list stays uncropped in this mode, so the offsets travel separately. The other
        // branch sets both to 0 because its cut-out has already applied them.
        bloecke.b4000[5] = bloecke.b6000[6];
        bloecke.b4000[6] = bloecke.b6000[7];
        if (vorherigerModus != 1 || arbeitsDefektliste.Zeilenanzahl != kameraDefektliste->Zeilenanzahl
            || arbeitsDefektliste.Spaltenanzahl != kameraDefektliste->Spaltenanzahl) {
            arbeitsDefektliste.Clear();
            arbeitsDefektliste.Zeilenanzahl = kameraDefektliste->Zeilenanzahl;
            arbeitsDefektliste.Spaltenanzahl = kameraDefektliste->Spaltenanzahl;
            arbeitsDefektliste.VereinigeUeberMarkierung(kameraDefektliste);
        }
        std::copy_n(bloecke.b6000, 11, bloecke.b6003);
        std::copy_n(bloecke.b6000d, 7, bloecke.b6003d);
    } else {
        std::copy_n(bloecke.b6000, 11, bloecke.b6003);
        std::copy_n(bloecke.b6000d, 7, bloecke.b6003d);
        bloecke.b4000[5] = 0;
        bloecke.b4000[6] = 0;
        Temporaer karte, kopie, reduziert, ausschnitt;
        if (karte.bild.Create(kameraDefektliste->Zeilenanzahl, kameraDefektliste->Spaltenanzahl) != 0)
            return 6;
        // The background must be zero before the marks are drawn; filling afterwards would erase
        // them.
        algorithmen->BildFuellen(0, &karte.bild, 0);
        kameraDefektliste->ZeichneMarkierung(&karte.bild, 1024, 1024, 1024, 1024, -1);
        int einstellungen[11];
        double einstellungenDoubles[7];
        // KopiereReferenzMitEinstellungen writes its arguments into b6003 and b6003d, so it gets
        // local copies instead of the blocks it is about to overwrite.
        std::copy_n(bloecke.b6003, 11, einstellungen);
        std::copy_n(bloecke.b6003d, 7, einstellungenDoubles);
        if (KopiereReferenzMitEinstellungen(modus, einstellungen, einstellungenDoubles, &karte.bild, &kopie.bild) != 0
            || ReduziereRohbildNachArt(modus, &kopie.bild, &reduziert.bild, 0) != 0 || !reduziert.bild.pixels)
            return 6;
        if (ausschnitt.bild.Create(groesse[0], groesse[1]) != 0)
            return 6;
        // The order is b6000[7], then b6000[6], and negative offsets are raised to 0. With
        // b6000[6] = 16 and b6000[7] = -8 the start is {0, 16}.
        const int start[2] = {std::max(bloecke.b6000[7], 0), std::max(bloecke.b6000[6], 0)};
        algorithmen->BildCopyBereich(start, &reduziert.bild, &ausschnitt.bild);
        arbeitsDefektliste.Clear();
        interpolation->BlemishSuchen(-1, &ausschnitt.bild, &arbeitsDefektliste);
    }
    // Reached only when every checked step succeeded. The values stored here are what the next
    // call compares against to skip the work.
    defektGeometrie.vorbereitet = true;
    std::copy_n(bloecke.b6003, 11, defektGeometrie.einstellungen);
    std::copy_n(bloecke.b6003d, 7, defektGeometrie.einstellungenDoubles);
    defektGeometrie.modus = modus;
    return 0;
}

// Stores an image together with the current block 6000 settings as a reference. The index is not
// checked; the three callers pass 0, 1 and 2.
int BildEntwicklungInterface1::NimmReferenz(int index, const I2Matrix* bild, bool kopie)
{
    Referenzbild& r = referenzbilder[index];
    std::copy_n(bloecke.b6000, 11, r.einstellungen);
    std::copy_n(bloecke.b6000d, 7, r.einstellungenDoubles);
    r.einstellungenGueltig = true;
    int ergebnis = 0;
    if (kopie) {
        I2Matrix neu;
        if (neu.Create(bild->rows, bild->columns) != 0) {
            ergebnis = 6;
        } else {
            // The pixels are copied before the old buffer is freed, so bild may even be the image
            // this reference already owns. If Create fails, the previous pixels stay in place.
            algorithmen->BildCopy(bild, &neu);
            if (r.eigeneKopie)
                std::free(r.pixel);
            r.pixel = neu.pixels;
            r.breite = bild->columns;
            r.hoehe = bild->rows;
            r.eigeneKopie = true;
        }
    } else {
        if (r.eigeneKopie)
            std::free(r.pixel);
        // The pixels are only borrowed here, so the caller must keep them alive until the
        // reference is replaced. eigeneKopie = false keeps a later call from freeing them.
        r.pixel = bild->pixels;
        r.breite = bild->columns;
        r.hoehe = bild->rows;
        r.eigeneKopie = false;
    }
    return ergebnis;
}

int BildEntwicklungInterface1::UebernehmeBildEinstellungen(const I2Matrix* bild, bool kopie)
{
    const int r = NimmReferenz(0, bild, kopie);
    // Done even when NimmReferenz returns 6, because the settings of the reference have been
    // replaced by then and black reference data prepared from the old ones no longer fits.
    schwarzVorbereitet = false;
    LoescheSchwarzreferenzGeometrie();
    return r;
}

int BildEntwicklungInterface1::UebernehmeBildEinstellungen2(const I2Matrix* bild, bool kopie)
{
    const int r = NimmReferenz(1, bild, kopie);
    schwarzVorbereitet = false;
    LoescheSchwarzreferenzGeometrie();
    return r;
}

int BildEntwicklungInterface1::UebernehmeBildEinstellungen3(const I2Matrix* bild, bool kopie)
{
    const int r = NimmReferenz(2, bild, kopie);
    schwarzVorbereitet = false;
    LoescheSchwarzreferenzGeometrie();
    return r;
}

// Copies ein into a newly created aus, which the caller has to free, and loads the given settings
// into block 6003. If the mode has a reduction shift b, samples and b6003[0] are scaled down by
// 2^b.
int BildEntwicklungInterface1::KopiereReferenzMitEinstellungen(int art, const int* ints, const double* doubles,
                                                               const I2Matrix* ein, I2Matrix* aus)
{
    if (aus->Create(ein->rows, ein->columns) != 0)
        return 6;
    algorithmen->BildCopy(ein, aus);
    std::copy_n(ints, 11, bloecke.b6003);
    std::copy_n(doubles, 7, bloecke.b6003d);
    int b = 0;
    HoleReduktionsShift(art, &b);
    if (b > 0) {
        // Adding half the divisor makes the shift round to nearest. With b = 2, a sample of 7
        // becomes (7 + 2) >> 2 = 2 and a 5 becomes 1. The test b > 0 also rules out a shift by -1.
        algorithmen->GrauwertAdditionMitMaximum(1 << (b - 1), ints[2], aus, 0);
        algorithmen->GrauwertShiftRechts(b, aus, 0);
        // This value is shifted without rounding, so 10 with b = 2 becomes 2.
        bloecke.b6003[0] >>= b;
    }
    return 0;
}

int BildEntwicklungInterface1::LoescheSchwarzreferenzGeometrie()
{
    std::fill(std::begin(vorbereiteteSchwarzreferenz.einstellungen), std::end(vorbereiteteSchwarzreferenz.einstellungen), 0);
    std::fill(std::begin(vorbereiteteSchwarzreferenz.einstellungenDoubles), std::end(vorbereiteteSchwarzreferenz.einstellungenDoubles), 0.0);
    return 0;
}
