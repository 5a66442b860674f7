/*
 * Sharpens the green plane and takes colour out along the same detail, between the spreading and
 * the colour step of the C chain. Nachschritte writes a mean of W[1] into W[2], then
 * SchaerfungPlusEntsaettigung damps the difference of the two through borrowed tables and uses it
 * to change W[1], W[3] and W[5] in place. The tables come from two LUT objects set from outside;
 * the parameters decide their size and content, so each change of the parameters brings them up to
 * date again.
 */
#include "bmbildentwicklungc009.h"

#include "core/daempfungslut000.h"
#include "entwicklungshilfen.h"
#include "core/gaussfilter000.h"
#include "core/kastenfilter000.h"
#include "core/streifenlauf.h"
#include "schaerfungsspuren.h"
#include "wurzelluts000.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <vector>

namespace
{

// Positions in prm_. The numbers left out are copied in and out with the rest, but no step here
// reads them.
enum Feld
{
    kMittelLaenge = 0,
    kSchaerfung = 1,
    kSchaerfungsShift = 2,
    kEntsaettigung = 3,
    kEntsaettigungsShift = 4,
    kFilterWahl = 7,
    kDaempfungsGroesse = 10,
    kWurzelSchwelle = 11,
    kWurzelShift1 = 12,
    kWurzelShift2 = 13
};

// Keeps a shift within 0 to 30, as a negative or too wide shift is undefined: -3 becomes 0, 40
// becomes 30.
inline std::int32_t Shift(std::int32_t s)
{
    return std::min(std::max(s, 0), 30);
}

// Moves d towards m by a and stops there, for a >= 0. With m = 4095, d = 4200 and a = 300 end at
// 4095, d = 100 and a = 50 at 150. As the colour differences are stored around m, this shrinks
// them without turning their sign.
inline std::int64_t ZuM(std::int64_t d, std::int64_t a, std::int64_t m)
{
    return d > m ? std::max(d - a, m) : std::min(d + a, m);
}

// The box mean of a strip: its input holds the strip's rows with the neighbours' rows around
// them and its output the same rows of the result; only the strip's own rows are written there,
// the others' go to a row of its own.
class KastenStreifen : public KastenFilter000
{
public:
    // The range counts rows within the strip's piece, not the image, and ablage must hold a full
    // row.
    KastenStreifen(int eigeneVon, int eigeneBis, std::uint16_t* ablage)
        : eigeneVon_(eigeneVon), eigeneBis_(eigeneBis), ablage_(ablage)
    {
    }
    int ErsteZeile() override
    {
        return Schreibe([this] { return KastenFilter000::ErsteZeile(); });
    }
    int ZeileSchieben() override
    {
        return Schreibe([this] { return KastenFilter000::ZeileSchieben(); });
    }
    int RestZeilen() override
    {
        return Schreibe([this] { return KastenFilter000::RestZeilen(); });
    }

private:
    // Finds the row from the output pointer and lets the base class write it only if it is the
    // strip's own. A halo row is still computed, but into ablage_, because the neighbouring strip
    // writes the real one at the same time. The pointer is put back afterwards so the base class
    // continues from the right row.
    template <class F>
    int Schreibe(const F& zeile)
    {
        const std::ptrdiff_t y = (ausgabeZeile - ausgabe->pixels) / spalten;
        if (y >= eigeneVon_ && y < eigeneBis_)
            return zeile();
        std::uint16_t* const echt = ausgabeZeile;
        ausgabeZeile = ablage_;
        const int r = zeile();
        ausgabeZeile = echt;
        return r;
    }
    int eigeneVon_, eigeneBis_;
    std::uint16_t* ablage_;
};

// The box mean of half length n in row strips: each strip filters its rows with the n rows of
// its neighbours around them (at the image's top and bottom the mirrors of a whole run,
// elsewhere real rows) and writes its own rows. Strips only where each holds enough rows for
// the filter; otherwise, and for the errors, the whole run.
int KastenInStreifen(int n, const I2Matrix& ein, I2Matrix& aus)
{
    const int rows = ein.rows, cols = ein.columns;
    // The window in samples, 5 for n = 2; 64 bits keep a huge n from overflowing.
    const std::int64_t laenge = 2 * static_cast<std::int64_t>(n) + 1;
    // A strip filters its 2n halo rows again: several strips a worker only where those stay
    // below half its own rows.
    const int jeArbeiter = rows / ZeilenStreifenAnzahl(rows) >= 4 * laenge ? kStreifenJeArbeiter : 1;
    const int strips = ZeilenStreifenAnzahl(rows, jeArbeiter);
    // Equal planes rule strips out as well: a strip would read halo rows its neighbour has already
    // overwritten.
    if (strips < 2 || n < 1 || laenge > cols - 2 || rows / strips < laenge + 2 || ein.pixels == aus.pixels ||
        aus.rows != rows || aus.columns != cols) {
        KastenFilter000 filter;
        return filter.Start(n, ein, aus);
    }
    std::atomic<int> fehler{0};
    ZeilenStreifenLauf(0, rows, cols, kNsStufe, [&](int y0, int y1) {
        // With y0 = 100, y1 = 200 and n = 3 the piece covers rows 97 to 202, and the strip's own
        // rows are 3 to 102 within it. At the image edge the halo is cut off and the filter
        // mirrors there.
        const int von = std::max(0, y0 - n), bis = std::min(rows, y1 + n);
        const std::size_t zeile = static_cast<std::size_t>(cols);
        // Grown once per thread, never per frame.
        thread_local std::vector<std::uint16_t> ablage;
        ablage.resize(std::max(ablage.size(), zeile));
        // Both are views into the caller's planes and own no memory.
        I2Matrix teil, ziel;
        teil.rows = ziel.rows = bis - von;
        teil.columns = ziel.columns = cols;
        teil.pixels = ein.pixels + von * zeile;
        ziel.pixels = aus.pixels + von * zeile;
        KastenStreifen filter(y0 - von, y1 - von, ablage.data());
        const int r = filter.Start(n, teil, ziel);
        if (r != 0) {
            int keiner = 0;
            // Stores r only while fehler is still 0, so the first error reported stays.
            fehler.compare_exchange_strong(keiner, r);
        }
    }, jeArbeiter);
    return fehler.load();
}

}  // namespace

BMBildEntwicklungC009::BMBildEntwicklungC009()
{
    prm_[kMittelLaenge] = 1;
    // For a maximum of 4095 this makes 64 entries.
    prm_[kDaempfungsGroesse] = (werte_.maximum + 1) / 64;
    prm_[kWurzelSchwelle] = 256;
    prm_[kWurzelShift1] = 6;
    prm_[kWurzelShift2] = 6;
}

bool BMBildEntwicklungC009::TabellenDa() const
{
    // paarTabelle_ is not asked for here; it is only passed on to the block routine.
    return daempfungsTabelle_ && wurzelTabelle_ && verstaerkungsTabelle_;
}

// Scales e by the gain for the brightness, damps the amount by table and scales back by the root.
// With e = -40, gain 128 and shift 6, f is -80; a damping entry of 50, root 32 and shift 6 give
// 25, returned as -25.
inline std::int64_t BMBildEntwicklungC009::Gedaempft(std::int64_t e, int helligkeit) const
{
    // b indexes the root and gain tables, so it stays inside them.
    const std::int64_t b = std::min<std::int64_t>(std::max(0, std::min(werte_.maximum, helligkeit)), wurzelMaximum_);
    const std::int64_t f = (e * verstaerkungsTabelle_[b]) >> prm_[kWurzelShift2];
    const std::int64_t betrag = f < 0 ? -f : f;
    // Strong detail passes undamped. The test also guards the look-up, and with a size of 0
    // everything passes.
    if (betrag >= daempfungsGroesse_)
        return e;
    const std::int64_t d = (static_cast<std::int64_t>(daempfungsTabelle_[betrag]) * wurzelTabelle_[b]) >> prm_[kWurzelShift1];
    return f < 0 ? -d : d;
}

int BMBildEntwicklungC009::DaempfeWert(int x, int helligkeit) const
{
    // Without tables the value comes back unchanged.
    if (!TabellenDa())
        return x;
    const std::int64_t e = Gedaempft(x, helligkeit);
    return static_cast<int>(std::min<std::int64_t>(std::max<std::int64_t>(e, INT32_MIN), INT32_MAX));
}

int BMBildEntwicklungC009::SchaerfungPlusEntsaettigung()
{
    // Leaves before any plane is touched; Start still goes on to the colour step and reports the
    // code if no earlier step failed.
    if (!TabellenDa())
        return 7;
    const std::int64_t M = werte_.maximum;
    const std::int64_t sg = prm_[kSchaerfung];
    const std::int64_t dg = prm_[kEntsaettigung];
    const int ss = prm_[kSchaerfungsShift];
    const int ds = prm_[kEntsaettigungsShift];
    const std::size_t n =
        W[1].rows > 0 && W[1].columns > 0 ? static_cast<std::size_t>(W[1].rows) * static_cast<std::size_t>(W[1].columns) : 0;
    std::uint16_t* g = W[1].pixels;
    const std::uint16_t* m = W[2].pixels;
    std::uint16_t* w3 = W[3].pixels;
    std::uint16_t* w5 = W[5].pixels;
    const SchaerfungsQuelle q{g,  m,  w3, w5, daempfungsTabelle_, daempfungsGroesse_, wurzelTabelle_, verstaerkungsTabelle_,
                              wurzelMaximum_, static_cast<std::int32_t>(M), static_cast<std::int32_t>(sg), ss,
                              static_cast<std::int32_t>(dg), ds, prm_[kWurzelShift1], prm_[kWurzelShift2], paarTabelle_};
    // Decided once for the plane: either the block routine handles all pixels or the loop below
    // does.
    const bool spuren = SchaerfungInSpuren(q);
    // Each pixel reads and writes only its own samples: the plane runs in strips of blocks.
    const int bloecke = static_cast<int>((n + kSchaerfungsBlock - 1) / kSchaerfungsBlock);
    ZeilenStreifenLauf(0, bloecke, static_cast<int>(kSchaerfungsBlock), kNsStufe, [&](int b0, int b1) {
        const std::size_t ende = std::min(n, b1 * kSchaerfungsBlock);
        if (spuren) {
            for (std::size_t i = b0 * kSchaerfungsBlock; i < ende; i += kSchaerfungsBlock)
                SchaerfungsBlock(q, i, std::min(kSchaerfungsBlock, ende - i));
            return;
        }
        for (std::size_t i = b0 * kSchaerfungsBlock; i < ende; ++i) {
            // The detail has to be taken before g[i] is overwritten at the end of the loop, as
            // both corrections use it.
            const std::int64_t e = Gedaempft(static_cast<std::int64_t>(g[i]) - m[i], m[i]);
            const std::int64_t produkt = e * dg;
            // Only the amount counts for the colour: e = -25, dg = 3 and ds = 2 give 75 >> 2 = 18,
            // by which both differences move towards M.
            const std::int64_t a = (produkt < 0 ? -produkt : produkt) >> ds;
            w3[i] = static_cast<std::uint16_t>(ZuM(w3[i], a, M));
            w5[i] = static_cast<std::uint16_t>(ZuM(w5[i], a, M));
            // Here the sign counts: with e = -25, sg = 2 and ss = 1 a green of 500 falls to 475.
            // The clamp keeps it within 0 to M.
            const std::int64_t neu = g[i] + ((e * sg) >> ss);
            g[i] = static_cast<std::uint16_t>(std::min(std::max<std::int64_t>(neu, 0), M));
        }
    });
    return 0;
}

int BMBildEntwicklungC009::Nachschritte(Schrittprotokoll& protokoll)
{
    int ergebnis = 0;
    const int laenge = prm_[kMittelLaenge];
    // Either filter writes over W[2], whose differences the spreading has already used. The log
    // text is the same for both.
    if (prm_[kFilterWahl] != 0) {
        GaussFilter000 filter;
        try {
            const int r = filter.Start(laenge, W[1], W[2]);
            ergebnis = r == 1 ? 0 : r;  // 1 is its completed run
        } catch (int code) {
            // The thrown code becomes an ordinary step result, so the rest of the run takes place.
            ergebnis = code;
        }
    } else {
        ergebnis = KastenInStreifen(laenge, W[1], W[2]);
    }
    protokoll.Schritt("KastenMittelung0");
    Zuerst(ergebnis, SchaerfungPlusEntsaettigung());
    protokoll.Schritt("SchaerfungPlusEntsaettigung");
    return ergebnis;
}

int BMBildEntwicklungC009::SetzeDaempfungsLut(DaempfungsLut000* daempfung)
{
    daempfung_ = daempfung;
    // Cleared first, so that a null pointer detaches the old table and Start then reports 7 from
    // the sharpening. The object stays the caller's and has to outlive its use here.
    daempfungsTabelle_ = nullptr;
    daempfungsGroesse_ = 0;
    if (daempfung_)
        AktualisiereDaempfungsLut();
    return 0;
}

int BMBildEntwicklungC009::AktualisiereDaempfungsLut()
{
    if (!daempfung_)
        return 1;
    // Rebuilt only on another size or a missing table. The pointer and size are fetched again
    // afterwards, since a rebuild may move the table.
    if (daempfung_->Anzahl() != prm_[kDaempfungsGroesse] || !daempfung_->Tabelle())
        daempfung_->Aktualisiere(prm_[kDaempfungsGroesse]);
    daempfungsTabelle_ = daempfung_->Tabelle();
    daempfungsGroesse_ = daempfungsTabelle_ ? std::max(daempfung_->Anzahl(), 0) : 0;
    return 0;
}

int BMBildEntwicklungC009::SetzeWurzelLuts(WurzelLuts000* wurzel)
{
    wurzel_ = wurzel;
    // AktualisiereWurzelLuts returns early for null, so the old pointers have to go before the
    // call.
    wurzelTabelle_ = verstaerkungsTabelle_ = nullptr;
    paarTabelle_ = nullptr;
    AktualisiereWurzelLuts();
    return 0;
}

int BMBildEntwicklungC009::AktualisiereWurzelLuts()
{
    if (!wurzel_)
        return 1;
    const int t = prm_[kWurzelSchwelle], s1 = prm_[kWurzelShift1], s2 = prm_[kWurzelShift2];
    // All four values shape the tables, so one that differs is enough for a rebuild.
    if (wurzel_->Schwelle() != t || wurzel_->Shift1() != s1 || wurzel_->Shift2() != s2 ||
        wurzel_->Maximum() != werte_.maximum || !wurzel_->WurzelTabelle())
        wurzel_->Aktualisiere(t, s1, s2, werte_.maximum);
    wurzelTabelle_ = wurzel_->WurzelTabelle();
    verstaerkungsTabelle_ = wurzel_->VerstaerkungsTabelle();
    paarTabelle_ = wurzel_->PaarTabelle();
    // Becomes the highest index Gedaempft uses in the root and gain tables.
    wurzelMaximum_ = std::max(wurzel_->Maximum(), 0);
    return 0;
}

int BMBildEntwicklungC009::SetzeSchaerfungsParameter(const std::int32_t* werte)
{
    if (!werte)
        return 1;
    std::copy(werte, werte + kSchaerfungsWerte, prm_);
    // Clamped after copying, so HoleSchaerfungsParameter returns the values in force: a length of
    // 0 reads back as 1.
    prm_[kMittelLaenge] = std::max(prm_[kMittelLaenge], 1);
    for (int feld : {kSchaerfungsShift, kEntsaettigungsShift, kWurzelShift1, kWurzelShift2})
        prm_[feld] = Shift(prm_[feld]);
    if (daempfung_)
        AktualisiereDaempfungsLut();
    // Has to follow the clamping, as the shifts go into the tables.
    AktualisiereWurzelLuts();
    return 1;
}

int BMBildEntwicklungC009::HoleSchaerfungsParameter(std::int32_t* werte) const
{
    if (werte)
        std::copy(prm_, prm_ + kSchaerfungsWerte, werte);
    return 1;
}
