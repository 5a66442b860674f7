// Single-stage services of the interpolation facade: binning of Bayer mosaics, lens-distortion
// correction of developed planes, and line-noise compensation of 16- and 8-bit Bayer images
// through the facade's two compensators.
//
// Binning: the optional box pre-filter into the facade's buffer, defect columns stepped around
// or corrected first, and the bounds the binning object checks answered with 8 before anything
// of the caller's is written.
#include "interpolation/quirminterpolationsinterface1.h"

#include "core/c3i2matrizen.h"
#include "demosaicing/kastenfilterbm000.h"
#include "core/ebenenkopien.h"
#include "interpolation/laufergebnis.h"
#include "interpolation/quirminterpolationsinterface1_laufmuster.h"

#include <algorithm>
#include <vector>

namespace {

// One logged compensator run: the thread setting as slice count, the parallel mode, the
// block's apply mode and noise scale times the caller's factor.
template <class T, class Bild>
int LinienrauschLauf(QuirmInterpolationsInterface1& f, LineNoiseCompensator<T>& kompensator, int version,
                     Bild* bild, int* offset, int bits, double faktor)
{
    if (bild == nullptr)
        return -3;
    const int rows = bild->rows;
    const int columns = bild->columns;
    f.protokoll.schritte->Clear();
    f.protokoll.Eintrag(0, "Start : %d %d %d %d", rows, columns, 0, 0);
    f.protokoll.innen = true;
    if (version < 0)
        version = f.bloecke.Block(18001)->ints[17];
    const int threads = f.bloecke.Block(1999)->ints[2];
    kompensator.workerCount = static_cast<std::uint32_t>(threads < 1 ? 1 : threads);
    kompensator.executionMode = 2;
    const ParameterBlock& lnc = *f.bloecke.Block(23001);
    const int ergebnis = OhneWurf([&] {
        return kompensator.Compensate(bild->pixels, static_cast<std::uint32_t>(columns < 0 ? 0 : columns),
                                      static_cast<std::uint32_t>(rows < 0 ? 0 : rows), offset,
                                      static_cast<std::uint32_t>(bits), static_cast<std::uint32_t>(lnc.ints[0]),
                                      faktor * lnc.doubles[0]);
    });
    if (ergebnis > 0)
        OhneWurf([&] { return f.protokoll.monitor.Fertig(); });
    f.protokoll.Eintrag(1, "LNCFilter %d : %d %d %d %d", version, rows, columns, 0, 0);
    f.protokoll.innen = false;
    return ergebnis;
}

} // namespace

int QuirmInterpolationsInterface1::LNCFilterI2(int version, I2Matrix* bild, int* offset, int bits, double faktor)
{
    return LinienrauschLauf(*this, linienrauschen16, version, bild, offset, bits, faktor);
}

int QuirmInterpolationsInterface1::LNCFilterI1(int version, I1Matrix* bild, int* offset, int bits, double faktor)
{
    return LinienrauschLauf(*this, linienrauschen8, version, bild, offset, bits, faktor);
}

int QuirmInterpolationsInterface1::FuehreVerzeichnungAus(int version, I2Matrix* ein1, I2Matrix* ein2, I2Matrix* ein3,
                                                         I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3)
{
    if (!ein1 || !ein2 || !ein3 || !aus1 || !aus2 || !aus3)
        return 8;
    const int spalten = ein1->columns;
    const int zeilen = ein1->rows;
    const bool mitStart = !protokoll.innen;
    if (mitStart) {
        protokoll.schritte->Clear();
        protokoll.algorithmen->Clear();
        protokoll.Eintrag(0, "Start : %d %d %d %d", spalten - 1, zeilen - 1, 0, 0);
        protokoll.innen = true;
    }
    if (version < 0)
        version = bloecke.Block(18001)->ints[8];
    ParameterBlock& b = *bloecke.Block(19001);
    int ergebnis = 0;
    // Sizes outside 1..65535 initialise nothing and correct nothing.
    const bool gueltig = b.ints[1] >= 1 && b.ints[1] <= 65535 && b.ints[2] >= 1 && b.ints[2] <= 65535;
    if (b.geaendert && gueltig) {
        verzeichnung.SetzeParameter(b.doubles, b.ints[0], b.doubles + 9, b.ints[1], b.ints[2]);
        ergebnis = OhneWurf([&] { return verzeichnung.ErzeugeKoordinaten(); });
        b.geaendert = false;
    }
    if (ergebnis == 0 && gueltig && spalten == b.ints[1]) {
        C3I2Matrizen quelle, ziel;
        quelle.SetzeDaten(zeilen, spalten, ein1->pixels, ein2->pixels, ein3->pixels);
        ziel.SetzeDaten(aus1->rows, aus1->columns, aus1->pixels, aus2->pixels, aus3->pixels);
        ergebnis = version == 19002 ? verzeichnung.KorrigiereNaechster(quelle, ziel)
                                    : verzeichnung.KorrigiereInterpoliert(quelle, ziel);
    }
    protokoll.Eintrag(mitStart ? 1 : 0, "Ende : %d %d %d %d", spalten - 1, zeilen - 1, 0, 0);
    protokoll.innen = false;
    return ergebnis;
}

int QuirmInterpolationsInterface1::FuehreVerzeichnungBildAus(int version, I2Matrix* ebene1, I2Matrix* ebene2,
                                                             I2Matrix* ebene3)
{
    if (ebene1 == nullptr || ebene2 == nullptr || ebene3 == nullptr)
        return 8;
    if (version < 0)
        version = bloecke.Block(18001)->ints[8];
    I2Matrix* bilder[3] = {ebene1, ebene2, ebene3};
    return GanzesBildMuster("RauschFilter %d : %d %d %d %d", version, bilder, 3,
                            [&](CBereich_Offset*, I2Matrix* const* q, I2Matrix* const* z) {
                                return FuehreVerzeichnungAus(version, q[0], q[1], q[2], z[0], z[1], z[2]);
                            });
}

namespace {

// The object refuses (1) whatever it would read or write outside the images.
int BinningErgebnis(int r)
{
    return r == 0 ? 0 : 8;
}

// Box pre-filter into the facade's buffer (pre-filter on), or the buffer borrowing the mosaic.
// Returns what stops the run (2 without memory, the filter's refusal); a failed mean is kept
// in `mittelung` and the run goes on with the filtered mosaic.
int Vorfilter(QuirmInterpolationsInterface1& f, const I2Matrix& mosaik, int& mittelung)
{
    KastenPuffer& puffer = f.kastenPuffer;
    if (f.binningSchalter == 0) {
        puffer.Leihe(mosaik);
        return 0;
    }
    if (puffer.PasseAn(mosaik.rows, mosaik.columns) != 0)
        return 2;
    KastenFilterBM000 filter;
    const int r = filter.Start(f.binningEinstellungen[0], &mosaik, &puffer.bild);
    if (r != 0)
        return r;
    const int a = f.binningEinstellungen[1], b = f.binningEinstellungen[2];
    if (a > 0)
        mittelung = GewichteteBildMittelung(a, b, mosaik, puffer.bild);
    return 0;
}

// Pre-filter, binning from the buffer, the borrowed buffer emptied on every way out.
template <class Binning>
int MitVorfilter(QuirmInterpolationsInterface1& f, const I2Matrix& mosaik, Binning&& binning)
{
    struct Zurueck {
        KastenPuffer& p;
        ~Zurueck() { p.GibGeliehenesZurueck(); }
    } zurueck{f.kastenPuffer};
    return OhneWurf([&] {
        int mittelung = 0;
        const int halt = Vorfilter(f, mosaik, mittelung);
        if (halt != 0)
            return halt;
        const int r = BinningErgebnis(binning(static_cast<const I2Matrix&>(f.kastenPuffer.bild)));
        return mittelung != 0 ? mittelung : r;
    });
}

// What EntmischungRGB addresses: three planes of one size, at least 2 x 2, inside the mosaic.
bool EntmischungPasst(const I2Matrix& m, const I2Matrix& a, const I2Matrix& b, const I2Matrix& c, int phase)
{
    const bool gleich = a.rows == b.rows && a.rows == c.rows && a.columns == b.columns && a.columns == c.columns;
    return phase >= 0 && phase <= 3 && gleich && a.rows >= 2 && a.columns >= 2 && a.rows <= m.rows &&
           a.columns <= m.columns && m.pixels && a.pixels && b.pixels && c.pixels;
}

} // namespace

int QuirmInterpolationsInterface1::FuehreBinningInterpolationAus(int version, int phase, I2Matrix* mosaik,
                                                                 I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3)
{
    if (!mosaik || !aus1 || !aus2 || !aus3)
        return 8;
    binning.maximum = Maximalwert();
    return MitVorfilter(*this, *mosaik, [&](const I2Matrix& ein) {
        if (version == 5003)
            return binningDefekte ? binning.BinningRGBBlockMitSpalten(ein, *aus1, *aus2, *aus3, phase)
                                  : binning.BinningRGBBlock(ein, *aus1, *aus2, *aus3, phase);
        return binningDefekte ? binning.BinningRGBMitSpalten(ein, *aus1, *aus2, *aus3, phase)
                              : binning.BinningRGB(ein, *aus1, *aus2, *aus3, phase);
    });
}

int QuirmInterpolationsInterface1::FuehreBinningMitKorrekturAus(int, int phase, I2Matrix* mosaik, I2Matrix* aus1,
                                                                I2Matrix* aus2, I2Matrix* aus3)
{
    if (!mosaik || !aus1 || !aus2 || !aus3)
        return 8;
    binning.maximum = Maximalwert();
    // Checked before the correction writes into the caller's mosaic.
    if (!EntmischungPasst(*mosaik, *aus1, *aus2, *aus3, phase))
        return 8;
    int erster = 0;
    if (binningDefekte) {
        korrektur2.maximum = Maximalwert();
        struct Zurueck {
            BlemishKorrektur2& k;
            std::int32_t zeile, spalte;
            ~Zurueck()
            {
                k.rowOffset = zeile;
                k.columnOffset = spalte;
            }
        } zurueck{korrektur2, korrektur2.rowOffset, korrektur2.columnOffset};
        if (binningEinstellungen[3] == 1)
            korrektur2.columnOffset += binning.HoleBinning() - 1;
        Merke(erster, OhneWurf([&] {
                  return korrektur2.SpaltenkorrekturEinSchritt(*mosaik, defektListe.columnDefects, 1);
              }));
    }
    const int r = MitVorfilter(*this, *mosaik, [&](const I2Matrix& ein) {
        return binning.EntmischungRGB(ein, *aus1, *aus2, *aus3, phase);
    });
    Merke(erster, r);
    return erster;
}

int QuirmInterpolationsInterface1::FuehreBinningBMAus(int, int phase, I2Matrix* mosaik, I2Matrix* aus)
{
    if (!mosaik || !aus)
        return 8;
    binning.maximum = Maximalwert();
    return BinningErgebnis(binningDefekte ? binning.BinningBayerMitSpalten(*mosaik, *aus, phase)
                                          : binning.BinningBayer(*mosaik, *aus, phase));
}

int QuirmInterpolationsInterface1::FuehreBinningAus(int, I2Matrix* ein, I2Matrix* aus)
{
    if (!ein || !aus)
        return 8;
    binning.maximum = Maximalwert();
    return BinningErgebnis(binning.ZeilenMittelung(*ein, *aus, binning.HoleBinning()));
}

int QuirmInterpolationsInterface1::FuehreAbtastungAus(int, I2Matrix* ein, I2Matrix* aus)
{
    if (!ein || !aus)
        return 8;
    binning.maximum = Maximalwert();
    return BinningErgebnis(binning.Abtasten(*ein, *aus, binning.HoleBinning(), 1));
}

int QuirmInterpolationsInterface1::SetzeBinningDefekte(CBlemishPixel2* liste, int wert1, int wert2)
{
    binningDefekte = liste != nullptr;
    if (!liste)
        return 0;
    liste->AlsPunktliste(&defektListe, wert1, wert2);
    std::vector<std::int32_t> spalten;
    for (std::int32_t i = 0; i < defektListe.columnDefects.Gueltig(); ++i)
        spalten.push_back(defektListe.columnDefects[i].row);
    // The step table walks the columns in ascending order; double columns come after the
    // single ones in the list.
    std::sort(spalten.begin(), spalten.end());
    binning.SetzeSpalten(spalten);
    return 0;
}
