/*
 * Finds the pixels that are the selected maximum of the (2n + 1) x (2n + 1) window centred on
 * them, and writes their values into an image or appends them to a list. Among equal maxima the
 * selection depends on what the left and upper neighbour windows selected; Lauf defines it by
 * carrying entries from window to window. EindeutigeMaxima is tried first: it decides sole maxima
 * by kernels and resolves ties through Aufgeloest. If ties exhaust its budget, the wave kernel or
 * Lauf repeats the search. The Init call must come first, as it sets the sizes, row buffers and
 * start position used by all routes.
 */
#include "maximumsuche000.h"

#include "maximumsuchkerne.h"

#include <algorithm>
#include <cstring>
#include <new>

MaximumSuche000::~MaximumSuche000()
{
    Freigabe();
}

// Shared set-up of both result kinds: size check, row buffers and the first centre. Centres run
// from n to zeilen - n - 1 and n to spalten - n - 1, so no window crosses the border.
int MaximumSuche000::Gemeinsam()
{
    zeilen = eingabe->rows;
    spalten = eingabe->columns;
    // Computed in 64 bits, since 2n + 1 could overflow int for a huge n. A window as large as the
    // image is allowed and leaves a single centre.
    if (n < 1 || 2 * static_cast<std::int64_t>(n) + 1 > spalten || 2 * static_cast<std::int64_t>(n) + 1 > zeilen)
        throw 7;
    fensterLaenge = 2 * n + 1;
    versatzObenLinks = static_cast<std::ptrdiff_t>(n) * (spalten + 1);
    versatzObenRechts = static_cast<std::ptrdiff_t>(n) * (spalten - 1);
    versatzUntenLinks = versatzObenRechts;
    versatzUntenRechts = versatzObenLinks;
    Freigabe();
    aktuelleZeile = new (std::nothrow) Eintrag[static_cast<std::size_t>(spalten)];
    vorigeZeile = new (std::nothrow) Eintrag[static_cast<std::size_t>(spalten)];
    if (!aktuelleZeile || !vorigeZeile)
    {
        // One of the two may have been allocated; Freigabe deletes both and accepts null.
        Freigabe();
        throw 2;
    }
    y = n;
    x = n;
    zeilenAnfang = eingabe->pixels + static_cast<std::size_t>(n) * spalten + n;
    zentrum = zeilenAnfang;
    return 1;
}

int MaximumSuche000::InitBild()
{
    // Compared before Gemeinsam, so a mismatch allocates nothing.
    if (eingabe->rows != ausgabe->rows || eingabe->columns != ausgabe->columns)
        throw 8;
    Gemeinsam();
    ausgabeDaten = ausgabe->pixels;
    return 1;
}

int MaximumSuche000::InitListe()
{
    return Gemeinsam();
}

int MaximumSuche000::Freigabe()
{
    delete[] aktuelleZeile;
    delete[] vorigeZeile;
    aktuelleZeile = nullptr;
    vorigeZeile = nullptr;
    return 1;
}

// Full scan, as a square growing from the upper left: for each i first column i, then row i. With
// >= the later sample wins a tie, so in a constant window the lower right corner is selected, not
// the centre.
MaximumSuche000::Eintrag MaximumSuche000::Fenster(int zeile, int spalte) const
{
    const int oben = zeile - n, links = spalte - n;
    Eintrag e{oben, links, Pixel(oben, links)};
    for (int i = 1; i < fensterLaenge; ++i)
    {
        for (int k = 0; k < i; ++k)
        {
            const int v = Pixel(oben + k, links + i);
            if (v >= e.wert)
                e = {oben + k, links + i, v};
        }
        for (int j = 0; j <= i; ++j)
        {
            const int v = Pixel(oben + i, links + j);
            if (v >= e.wert)
                e = {oben + i, links + j, v};
        }
    }
    return e;
}

// Extends the left neighbour's entry, whose window lacks just the new right column. Valid only
// while e still lies inside this window; a tie goes to the new column.
MaximumSuche000::Eintrag MaximumSuche000::MitSpalte(Eintrag e, int zeile, int spalte) const
{
    const int neu = spalte + n;
    for (int r = zeile - n; r <= zeile + n; ++r)
    {
        const int v = Pixel(r, neu);
        if (v >= e.wert)
            e = {r, neu, v};
    }
    return e;
}

// The same from the window above, which lacks just the new bottom row.
MaximumSuche000::Eintrag MaximumSuche000::MitZeile(Eintrag e, int zeile, int spalte) const
{
    const int neu = zeile + n;
    for (int c = spalte - n; c <= spalte + n; ++c)
    {
        const int v = Pixel(neu, c);
        if (v >= e.wert)
            e = {neu, c, v};
    }
    return e;
}

// The left and upper windows together cover everything but the lower right sample, so one
// comparison with it suffices. Entries at (5, 7) and (6, 5) with equal values have sums 12 and 11,
// so the left one wins; with equal sums the upper one stays.
MaximumSuche000::Eintrag MaximumSuche000::MitEcke(const Eintrag& l, const Eintrag& a, int zeile, int spalte) const
{
    // Of equal neighbours the one further along the diagonal; the corner wins ties. Written
    // as selects: on tied frames each comparison goes either way.
    const bool links = a.wert < l.wert || (a.wert == l.wert && l.zeile + l.spalte > a.zeile + a.spalte);
    const Eintrag& besser = links ? l : a;
    const int ecke = Pixel(zeile + n, spalte + n);
    const bool eckeGewinnt = ecke >= besser.wert;
    return {eckeGewinnt ? zeile + n : besser.zeile, eckeGewinnt ? spalte + n : besser.spalte,
            eckeGewinnt ? ecke : besser.wert};
}

int MaximumSuche000::SucheFenster()
{
    aktuelleZeile[x] = Fenster(y, x);
    return 0;
}

int MaximumSuche000::NeueSpalteRechts()
{
    // Needs the entry of x - 1 from this row, so a row must be worked through from left to right.
    aktuelleZeile[x] = MitSpalte(aktuelleZeile[x - 1], y, x);
    return 0;
}

int MaximumSuche000::NeueZeileUnten()
{
    aktuelleZeile[x] = MitZeile(vorigeZeile[x], y, x);
    return 0;
}

int MaximumSuche000::NeueEcke()
{
    aktuelleZeile[x] = MitEcke(aktuelleZeile[x - 1], vorigeZeile[x], y, x);
    return 0;
}

// Works out the selection Lauf would carry to this window, without running the whole image. It
// recurses to the left and upper neighbours only on ties and remembers finished windows in
// bekannt. False means that the budget or the depth ran out; e is then not to be used and nothing
// is stored for this window.
bool MaximumSuche000::Aufgeloest(int zeile, int spalte, Eintrag& e, std::int64_t& budget, int tiefe)
{
    // Row and column folded into one number, unique because spalte is below spalten.
    const std::int64_t schluessel = static_cast<std::int64_t>(zeile) * spalten + spalte;
    if (const Eintrag* gefunden = bekannt.Finde(schluessel))
    {
        e = *gefunden;
        return true;
    }
    // The chain of tied windows is followed on the stack: a long one means a plateau.
    constexpr int kTiefsteKette = 1024;
    // Counts only windows not yet known. The depth limit bounds the recursion on the call stack.
    if (--budget < 0 || tiefe > kTiefsteKette)
        return false;
    const std::ptrdiff_t anfang = static_cast<std::ptrdiff_t>(zeile - n) * spalten + spalte - n;
    const FensterZaehlung z = AktiveMaximumSuchKerne().zaehle(
        eingabe->pixels + anfang, spalten, n, static_cast<std::ptrdiff_t>(zeilen) * spalten - anfang);
    // z is relative to the window's upper left corner. With a sole maximum this is already the
    // answer, as each route to it must select that same sample.
    e = {zeile - n + z.zeile, spalte - n + z.spalte, z.hoechster};
    if (z.anzahl > 1)
    {
        // As the carried route: a neighbour's selection counts when it is still inside.
        Eintrag links{}, oben{};
        bool linksGueltig = false, obenGueltig = false;
        if (spalte > n)
        {
            if (!Aufgeloest(zeile, spalte - 1, links, budget, tiefe + 1))
                return false;
            // The same strict test as in Lauf: an entry in column spalte - n counts as lost. If
            // the two differed, the routes could select different samples.
            linksGueltig = links.spalte > spalte - n;
        }
        if (zeile > n)
        {
            if (!Aufgeloest(zeile - 1, spalte, oben, budget, tiefe + 1))
                return false;
            obenGueltig = oben.zeile > zeile - n;
        }
        // The same order of cases as in Lauf, ending in the full scan.
        e = linksGueltig && obenGueltig ? MitEcke(links, oben, zeile, spalte)
            : linksGueltig              ? MitSpalte(links, zeile, spalte)
            : obenGueltig               ? MitZeile(oben, zeile, spalte)
                                        : Fenster(zeile, spalte);
    }
    bekannt.Lege(schluessel, e);
    return true;
}

int MaximumSuche000::MarkiereMaximum()
{
    // Stores the pixel value itself, not a flag; the other pixels rely on having been cleared
    // beforehand.
    ausgabeDaten[static_cast<std::size_t>(y) * spalten + x] = static_cast<std::uint16_t>(aktuelleZeile[x].wert);
    return 0;
}

int MaximumSuche000::SpeichereMaximum()
{
    // When the list is full, further maxima are dropped and the search carries on.
    if (liste->anzahl < liste->kapazitaet)
        liste->eintraege[liste->anzahl++] = {y, x, aktuelleZeile[x].wert};
    return 0;
}

int MaximumSuche000::NaechsteZeile()
{
    ++y;
    x = n;
    zeilenAnfang += spalten;
    zentrum = zeilenAnfang;
    // The finished row becomes the upper neighbour; the older buffer is reused and overwritten
    // from left to right.
    std::swap(aktuelleZeile, vorigeZeile);
    return 0;
}

// Visits the centres row by row from the position set by Gemeinsam and takes the cheapest way to
// each entry: one sample, one line of 2n + 1 samples, or the full window. It frees the row buffers
// at the end, so a further run needs a new Init.
void MaximumSuche000::Lauf(bool bild)
{
    while (y < zeilen - n)
    {
        for (; x < spalten - n; ++x, ++zentrum)
        {
            // The position tests come first, because in the first column and row the neighbour's
            // entry has not been written in this run.
            const bool linksGueltig = x > n && aktuelleZeile[x - 1].spalte > x - n;
            const bool obenGueltig = y > n && vorigeZeile[x].zeile > y - n;
            // Qualified calls: bound at compile time and inlined, no virtual call per pixel.
            if (linksGueltig && obenGueltig)
                MaximumSuche000::NeueEcke();
            else if (linksGueltig)
                MaximumSuche000::NeueSpalteRechts();
            else if (obenGueltig)
                MaximumSuche000::NeueZeileUnten();
            else
                MaximumSuche000::SucheFenster();
            // A pixel counts as a maximum only when its own window selected it, so a tied centre
            // can lose to an equal sample.
            if (aktuelleZeile[x].zeile == y && aktuelleZeile[x].spalte == x)
                bild ? MaximumSuche000::MarkiereMaximum() : MaximumSuche000::SpeichereMaximum();
        }
        MaximumSuche000::NaechsteZeile();
    }
    Freigabe();
}

// Fast route over row maxima. Returns true when the result is complete, and false when ties are
// too frequent; the caller then has to repeat the whole search another way.
bool MaximumSuche000::EindeutigeMaxima(bool bild)
{
    const MaximumSuchKerne& kerne = AktiveMaximumSuchKerne();
    const int breite = spalten;
    // Centre columns n .. breite - n - 1 only; the ring holds their row maxima, and after them
    // the same without the centre sample.
    const int anzahl = breite - 2 * n;
    // One bit per centre, rounded up to whole words: breite 640 and n = 3 give 634 centres and 10
    // words.
    const int woerter = (anzahl + 63) / 64;
    ring.resize(2 * static_cast<std::size_t>(fensterLaenge) * static_cast<std::size_t>(anzahl));
    bits.resize(2 * static_cast<std::size_t>(woerter));
    andere.resize(2 * static_cast<std::size_t>(n));
    std::uint64_t* const eindeutig = bits.data();
    std::uint64_t* const gleich = eindeutig + woerter;
    const auto bildZeile = [this](int zeile) { return eingabe->pixels + static_cast<std::ptrdiff_t>(zeile) * spalten; };
    const auto ringZeile = [&](int zeile) {
        // Row numbers modulo the window height: row mitte + n replaces row mitte - n - 1, which
        // has just left the window.
        return ring.data() + static_cast<std::ptrdiff_t>(zeile % fensterLaenge) * anzahl;
    };
    const auto ohneZeile = [&](int zeile) { return ringZeile(zeile) + static_cast<std::ptrdiff_t>(fensterLaenge) * anzahl; };
    // Fills rows 0..2n - 1; the main loop adds row 2n at its first centre row.
    for (int zeile = 0; zeile < fensterLaenge - 1; ++zeile)
        kerne.fensterZeile(bildZeile(zeile) + n, ringZeile(zeile), ohneZeile(zeile), anzahl, n);
    const std::int32_t anzahlVorher = bild ? 0 : liste->anzahl;
    // Past this many tied windows (frames of plateaus) the carried route is the cheaper one.
    // The front costs a few times the vector route only: there a frame hands over as soon as
    // it has worked out more than one window in 16 so far, past a small start.
    const bool front = Front();
    // A 1000 x 2000 image without the front may work out 62500 windows. With the front it starts
    // at 256 and gains spalten / 16 per row, 100 for 1600 columns.
    const std::int64_t vorrat =
        front ? 256 : std::max<std::int64_t>(4096, static_cast<std::int64_t>(zeilen) * spalten / 32);
    std::int64_t budget = vorrat;
    // Selections hold for one image and one n only; entries of an earlier search would give wrong
    // answers.
    bekannt.Leere();
    const auto abbrechen = [&] {
        // Takes back the maxima appended so far, or the following route would list them twice.
        if (!bild)
            liste->anzahl = anzahlVorher;
        return false;
    };
    const std::int64_t mitten = zeilen - 2 * n;
    for (int mitte = n; mitte < zeilen - n; ++mitte)
    {
        // Handed over early when the rows so far would spend twice the budget over the frame.
        const std::int64_t fertig = mitte - n;
        if (front)
            budget += spalten / 16;
        else if (fertig >= 16 && (vorrat - budget) * mitten > 2 * vorrat * fertig)
            return abbrechen();
        kerne.fensterZeile(bildZeile(mitte + n) + n, ringZeile(mitte + n), ohneZeile(mitte + n), anzahl, n);
        for (int k = 1; k <= n; ++k)
        {
            // The 2n other rows of the window. The centre row is passed separately, in the form
            // without its centre sample, so that a centre is not compared with itself.
            andere[2 * static_cast<std::size_t>(k) - 2] = ringZeile(mitte - k);
            andere[2 * static_cast<std::size_t>(k) - 1] = ringZeile(mitte + k);
        }
        const std::uint16_t* zeile = bildZeile(mitte);
        std::uint16_t* ausZeile = bild ? ausgabeDaten + static_cast<std::ptrdiff_t>(mitte) * breite : nullptr;
        kerne.zentren(zeile + n, ohneZeile(mitte), andere.data(), n, anzahl, bild ? ausZeile + n : nullptr, eindeutig,
                      gleich);
        for (int w = 0; w < woerter; ++w)
        {
            // The image has its sole maxima already; the list takes every one in order.
            std::uint64_t offen = bild ? gleich[w] : eindeutig[w] | gleich[w];
            // Clearing the lowest set bit walks the columns in ascending order, so the list gets
            // the same row-by-row order as from Lauf. The loop condition also keeps zero away from
            // the bit scan, which is undefined for it.
            for (; offen != 0; offen &= offen - 1)
            {
                const int bit = __builtin_ctzll(offen);
                // Bit 5 of word 2 with n = 3 is column 136.
                const int spalte = n + 64 * w + bit;
                if ((gleich[w] >> bit) & 1u)
                {
                    Eintrag gewaehlt{};
                    if (!Aufgeloest(mitte, spalte, gewaehlt, budget))
                        return abbrechen();
                    // The tied window selected another sample, so this centre is not a maximum.
                    if (gewaehlt.zeile != mitte || gewaehlt.spalte != spalte)
                        continue;
                }
                if (bild)
                    ausZeile[spalte] = zeile[spalte];
                else if (liste->anzahl < liste->kapazitaet)
                    liste->eintraege[liste->anzahl++] = {mitte, spalte, zeile[spalte]};
            }
        }
    }
    return true;
}

// Tells whether the wave kernel exists and suits this size. The budget in EindeutigeMaxima and the
// fallback in both start methods rely on the same answer.
bool MaximumSuche000::Front() const
{
    return AktiveMaximumSuchKerne().welle && n <= kWelleHoechstesN && spalten - 2 * n >= kWelleMindestMitten;
}

// Image result: maxima keep their value, the rest becomes 0. aus must not share pixels with ein,
// since its border is cleared before the input is read.
int MaximumSuche000::StartBild(int halbeLaenge, const I2Matrix& ein, I2Matrix& aus)
{
    eingabe = &ein;
    ausgabe = &aus;
    n = halbeLaenge;
    InitBild();
    const std::size_t pixel = static_cast<std::size_t>(zeilen) * spalten;
    // The fast route writes every centre; only the border around them is cleared first (one
    // row's right border runs on into the next row's left one).
    const auto leere = [&aus](std::size_t von, std::size_t bis) {
        std::fill(aus.pixels + von, aus.pixels + bis, std::uint16_t{0});
    };
    const auto stelle = [this](int zeile, int spalte) { return static_cast<std::size_t>(zeile) * spalten + spalte; };
    // For 5 rows, 6 columns and n = 1 the cleared ranges are 0..6, 11..12, 17..18 and 23..29,
    // which leaves exactly the centres.
    leere(0, stelle(n, n));
    for (int zeile = n; zeile < zeilen - n - 1; ++zeile)
        leere(stelle(zeile, spalten - n), stelle(zeile + 1, n));
    leere(stelle(zeilen - n - 1, spalten - n), pixel);
    if (EindeutigeMaxima(true))
    {
        Freigabe();
        return 1;
    }
    // Frames of many ties; the front writes every centre again.
    if (Front())
    {
        AktiveMaximumSuchKerne().welle(ein.pixels, zeilen, spalten, n, aus.pixels, nullptr, welle);
        Freigabe();
        return 1;
    }
    // The abandoned fast route may have written some rows, and Lauf writes maxima only, so the
    // whole image is cleared again.
    std::fill(aus.pixels, aus.pixels + pixel, std::uint16_t{0});
    Lauf(true);
    return 1;
}

// List result, appended behind the entries already there. The list is borrowed and must provide
// room for kapazitaet entries.
int MaximumSuche000::StartListe(int halbeLaenge, const I2Matrix& ein, MaximaListe& ergebnis)
{
    eingabe = &ein;
    liste = &ergebnis;
    n = halbeLaenge;
    InitListe();
    if (EindeutigeMaxima(false))
    {
        Freigabe();
        return 1;
    }
    // Frames of many ties; the front appends to what the list held before the search.
    if (Front())
    {
        AktiveMaximumSuchKerne().welle(ein.pixels, zeilen, spalten, n, nullptr, &ergebnis, welle);
        Freigabe();
        return 1;
    }
    // Lauf releases the row buffers itself, unlike the two routes above.
    Lauf(false);
    return 1;
}
