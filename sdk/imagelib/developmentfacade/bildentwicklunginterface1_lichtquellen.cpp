// Removing, calibrating, adding and naming light sources: the strength columns of the six colour
// functions, changed together and stored in the standard list so that they persist with it.
#include "developmentfacade/bildentwicklunginterface1.h"

#include "colour/quirmfarbmanagementinterface1.h"
#include "colour/quirmfarbtransformationsinterface1.h"
#include "core/cie_labvektor.h"
#include "core/cie_xyz.h"
#include "core/dmatrix.h"
#include "core/sensor_rgb.h"

#include <cstdio>

namespace {

constexpr int kAnzahl = 6;
// The order is shared by kLichtBloecke and the arrays in Notiz, which are indexed by position;
// function 89 has to stay first because FuegeLichtquelleHinzu uses block 0 for it.
constexpr int kLichtFunktionen[kAnzahl] = {89, 10, 11, 12, 13, 115};
// The colour-transformation block each function's set lives in.
constexpr int kLichtBloecke[kAnzahl] = {10000, 2000, 3000, 4000, 5000, 2000};
// The ISO value under which light-source sets are copied when a column is removed.
constexpr int kIsoAlle = 100;
constexpr int kSensorBlock = 2;
constexpr int kKalibrationsBlock = 7;
constexpr int kLabEintraege = 240;

// What every operation notes of the six functions before it changes anything.
struct Notiz
{
    // version is the selected version, satz the strength set the table is stored under, and
    // maximum the highest version in the table, so maximum + 1 serves as the number of a new set.
    int version[kAnzahl] = {};
    int satz[kAnzahl] = {};
    int maximum[kAnzahl] = {};
};

// Has to be taken before columns or sets are added, since those steps change the selection and the
// maxima recorded here.
Notiz Notiere(BildEntwicklungInterface1& f)
{
    Notiz n;
    for (int i = 0; i < kAnzahl; ++i) {
        const int fkt = kLichtFunktionen[i];
        n.version[i] = f.FunktionsVersion(fkt);
        f.HoleFunktionsStaerkeSatz(fkt, &n.satz[i]);
        f.HoleStaerkeTabellenMaximum(fkt, &n.maximum[i]);
    }
    return n;
}

// Restores the selection after sets were loaded or altered for storing. Functions that had no
// version selected are left alone.
void WaehleWiederAus(BildEntwicklungInterface1& f, const Notiz& n)
{
    for (int i = 0; i < kAnzahl; ++i)
        if (n.version[i] >= 0)
            f.WaehleFunktionsVersion(kLichtFunktionen[i], n.version[i]);
}

// The six tables grow together: elsewhere the column count of function 89 is used for the others
// as well.
void FuegeSpaltenHinzu(BildEntwicklungInterface1& f)
{
    for (int fkt : kLichtFunktionen)
        f.FuegeStaerkeSpalteHinzu(fkt);
}

}  // namespace

// Writes the six tables back under their noted set numbers and then applies the strengths, so the
// stored list and the active state match.
void BildEntwicklungInterface1::SpeichereLichtTabellen(const int* saetze)
{
    for (int i = 0; i < kAnzahl; ++i)
        SpeichereStaerkeTabelleInListe(kLichtFunktionen[i], saetze[i]);
    staerkenGesetzt = true;
    WendeFunktionsStaerkenAn();
}

// Removes one light source. Returns 2 for a column outside the table and also when a single column
// is left, so the table cannot become empty.
int BildEntwicklungInterface1::AktualisiereFarbtransformationen(int spalte)
{
    int n = 0;
    HoleStaerkeSpaltenAnzahl(89, &n);
    if (spalte < 0 || spalte >= n || n <= 1)
        return 2;
    const Notiz notiz = Notiere(*this);
    int spalte89 = -1;
    // Read before the columns move, because the comparison at the end concerns the old numbering.
    HoleFunktionsStaerke(89, &spalte89);
    // The sets move one column down, each under the version of the column it moves into.
    for (int k = spalte; k <= n - 2; ++k)
        for (int fkt : kLichtFunktionen)
            KopiereFunktionsParameterNachISO(fkt, kIsoAlle, k + 1, k);
    // After the shift the last column is a duplicate and is dropped. Removing column 1 of 4 copies
    // 2 to 1 and 3 to 2, then deletes column 3. The ascending order matters: each set is read
    // before it is overwritten.
    for (int fkt : kLichtFunktionen)
        EntferneStaerkeSpalte(fkt, n - 1);
    SpeichereLichtTabellen(notiz.satz);
    // The active light source was the removed one, so column 0 takes its place.
    if (spalte == lichtAuswahl.lichtIndex || spalte == spalte89) {
        lichtAuswahl.lichtIndex = 0;
        WendeLichtquelleAn();
    }
    return 0;
}

// Turns a measured light spectrum into a new light source: the colour management computes matrix
// and white, these are stored as a new set for each of the six functions, and the new column is
// selected. Returns 4 before changing anything if the colour management has no parameter list.
int BildEntwicklungInterface1::Spektrenkalibrierung(const DVektor* spektrum, int anfang, int ende, int schritt,
                                                    int modell)
{
    ProzessPrmListe2* eigeneListe = nullptr;
    farbmanagement->HoleProzessPrmListe(&eigeneListe);
    if (!eigeneListe)
        return 4;
    ProcessingPrm();
    const Notiz notiz = Notiere(*this);
    // Follows the note, so the recorded versions and maxima describe the tables before they grew.
    FuegeSpaltenHinzu(*this);

    QuirmFarbmanagementInterface1& fm = *farbmanagement;
    fm.LadeParameterAusListe(kSensorBlock, 0, standardListe);
    fm.SetzeLichtspektrum(spektrum, anfang, ende, schritt);
    int gemerktesModell = 0;
    fm.HoleModell(&gemerktesModell);
    // The caller's model applies to this one computation; the previous model is restored before
    // the calibration runs.
    fm.SetzeModell(modell);
    fm.BerechneRGBVektorAusSpektren(1);
    fm.SetzeModell(gemerktesModell);
    fm.LadeParameterAusStandardListe(kKalibrationsBlock, 0);
    CIE_LabVektor a, b;
    fm.Kalibriere(&a, &b);
    int art = 0;
    DMatrix matrix;
    fm.HoleKalibration(&art, &matrix);
    int art2 = 0;
    DMatrix matrix2;
    CIE_XYZ weiss;
    Sensor_RGB weissRGB;
    fm.HoleKalibrationMitWeiss(&art2, &matrix2, &weiss, &weissRGB);

    double temperatur = 0.0, tint = 0.0;
    // The colour temperature is derived from the RGB of the calibration white, not from the
    // spectrum directly.
    farbtransformation->HoleFarbtemperaturVonRGB(weissRGB.R, weissRGB.G, weissRGB.B, &temperatur, &tint, 0);

    int neu[kAnzahl];
    for (int i = 0; i < kAnzahl; ++i) {
        const int fkt = kLichtFunktionen[i];
        // With a maximum of 7 the new set gets number 8 and the name Spektrenkalibrierung_8.
        neu[i] = notiz.maximum[i] + 1;
        char name[64];
        std::snprintf(name, sizeof name, "Spektrenkalibrierung_%d", neu[i]);
        // The name is written into the block before the set is stored, so it is saved along with
        // the values.
        farbtransformation->SetzeParameterName(kLichtBloecke[i], name);
        // The transformation object serves as a workbench: each pass changes the part belonging to
        // one function and stores it. 89 takes temperature and tint, 11 to 13 a pair of equal
        // matrices, 10 and 115 the single matrix.
        switch (fkt) {
        case 89: farbtransformation->SetzeFarbtemperatur(temperatur, tint); break;
        case 11: farbtransformation->SetzeRGMatrizen(art, matrix, matrix, 1); break;
        case 12: farbtransformation->SetzeBGMatrizen(art, matrix, matrix, 1); break;
        case 13: farbtransformation->SetzeRBMatrizen(art, matrix, matrix, 1); break;
        default: farbtransformation->SetzeFarbmatrix(art, matrix); break;
        }
        SpeichereFunktionsParameterInListe(fkt, neu[i]);
    }
    // The loop left the new values in the transformation object; this brings back the sets that
    // were selected before.
    WaehleWiederAus(*this, notiz);
    // Column -2 is the place before the custom matrix, which keeps the last column. The index
    // spalten - 2 selected below names the same place.
    for (int i = 0; i < kAnzahl; ++i)
        SetzeStaerkeTabellenWert(kLichtFunktionen[i], -2, 0, neu[i]);
    SpeichereLichtTabellen(notiz.satz);
    int spalten = 0;
    HoleStaerkeSpaltenAnzahl(89, &spalten);
    lichtAuswahl.lichtIndex = spalten - 2;
    WendeLichtquelleAn();
    return 0;
}

// Adds a named light source based on the custom matrix. Copies of the custom sets get new numbers
// and fill the last column, while the column before it is named and, if weiss is given, receives
// its white point. The second parameter is not used.
int BildEntwicklungInterface1::FuegeLichtquelleHinzu(const char* name, int, const CIE_XYZ* weiss)
{
    ProcessingPrm();
    const Notiz notiz = Notiere(*this);
    int m[kAnzahl];
    for (int i = 0; i < kAnzahl; ++i) {
        const int fkt = kLichtFunktionen[i];
        m[i] = notiz.maximum[i] + 1;
        // A copy of the custom-matrix light source's set.
        int v = -1;
        // Read before the columns are added, while -1 still refers to the existing custom column.
        HoleStaerkeTabellenWert(fkt, -1, 0, &v);
        WaehleFunktionsVersion(fkt, v);
        SpeichereFunktionsParameterInListe(fkt, m[i]);
    }
    FuegeSpaltenHinzu(*this);
    int v89 = -1;
    HoleStaerkeTabellenWert(89, -2, 0, &v89);
    WaehleFunktionsVersion(89, v89);
    farbtransformation->SetzeParameterName(kLichtBloecke[0], name);
    // Without a white point the set keeps the one it was copied with.
    if (weiss)
        farbtransformation->SetzeWeisspunkt(*weiss);
    // Stored under the same version, so the table entry needs no change.
    SpeichereFunktionsParameterInListe(89, v89);
    BenenneLichtquelle(-2, name);
    WaehleWiederAus(*this, notiz);
    // The custom column now refers to the copies, which separates it from the newly named light
    // source: later changes to one do not reach the other.
    for (int i = 0; i < kAnzahl; ++i)
        SetzeStaerkeTabellenWert(kLichtFunktionen[i], -1, 0, m[i]);
    SpeichereLichtTabellen(notiz.satz);
    WendeLichtquelleAn();
    return 0;
}

// Gives the sets of the six functions in one column the same name.
int BildEntwicklungInterface1::BenenneLichtquelle(int spalte, const char* name)
{
    for (int fkt : kLichtFunktionen)
        SetzeFunktionsParameterNameAktuell(fkt, spalte, 0, name);
    return 0;
}
