/*
 * Writes a defect list as tab-separated text and reads it back, for three list generations: 0 has
 * points, columns and rows, 1 adds clusters, 2 adds double columns and the correlation length.
 * Writing collects the whole text in memory before storing it. Reading loads the file, takes the
 * count line and then walks the sections in the fixed order PD, SD, ZD, CDB with its CDZ runs, DS.
 * The reading steps share one current line, and a completed section leaves it on the first line
 * that it does not use. Finally the counts are matched to the records read.
 */
#include "defektlistendatei.h"

#include "belegteanzahl.h"
#include "blemishsegmentliste.h"
#include "cblemishpixel.h"
#include "textdatei.h"
#include "textzahlen.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <limits>
#include <new>

namespace {

constexpr const char* kKommentar = "Log  ";
constexpr std::size_t kMaxZeile = 8191;
// Cluster masks of a text file take memory by their boxes alone (the runs only mark cells), so a
// few short lines could ask for gigabytes. Boxes beyond this total area (16 Mi cells, far above
// any sensor's defects) are left out like broken ones.
constexpr std::int64_t kMaxMaskenFlaeche = std::int64_t{1} << 24;
// No single box may cover more than the list's image, or 64 Mi cells before its size is known.
constexpr std::int64_t kMaxBoxOhneBild = std::int64_t{1} << 26;

// ---------------------------------------------------------------- writing

class Schreiber
{
public:
    void Zeile(const std::string& text)
    {
        inhalt_ += text;
        inhalt_ += "\r\n";
    }

    // keyword, then " \t %d" for every number, then the trailing blanks of the record kind.
    void Satz(const char* keyword, std::initializer_list<std::int32_t> zahlen, const char* schluss)
    {
        // Column 5 and row 7 with keyword PD give "PD \t 5 \t 7 ". LeseZahlen looks for the tab in
        // front of each number, so the tabs must stay.
        std::string text = keyword;
        for (std::int32_t zahl : zahlen) {
            text += " \t ";
            HaengeGanzzahlAn(&text, zahl);
        }
        text += schluss;
        Zeile(text);
    }

    const std::string& Inhalt() const { return inhalt_; }

private:
    std::string inhalt_;
};

// Label and " : " are part of the format: the reader finds the values by label and colon in
// generation 2, and by the order of the colons below that.
void Anzahlteil(std::string* text, const char* label, std::int32_t wert)
{
    *text += "\t ";
    *text += label;
    *text += " : ";
    HaengeGanzzahlAn(text, wert);
}

// The runs of marked mask bytes of each mask row, in image coordinates.
void SchreibeClusterLaeufe(Schreiber& s, const BlemishSegment& c)
{
    if (!c.mask)
        return;
    for (std::int32_t r = 0; r < c.height; ++r) {
        // The offset is computed in 64 bits, so that row times width cannot overflow 32 bits.
        const std::uint8_t* zeile = c.mask + std::int64_t{r} * c.width;
        std::int32_t k = 0;
        while (k < c.width) {
            if (!zeile[k]) {
                ++k;
                continue;
            }
            // A run ends in front of the next zero byte, and its last column is inclusive. A mask
            // row 0 1 1 0 1 with firstColumn 10 gives the runs 11 to 12 and 14 to 14.
            const std::int32_t start = k;
            while (k < c.width && zeile[k])
                ++k;
            s.Satz("CDZ", {c.firstRow + r, c.firstColumn + start, c.firstColumn + (k - 1)}, "   ");
        }
    }
}

}  // namespace

// Returns 0 when the file was written, else -1. The cluster and double-column pointers of the view
// are used only from the generation that has them, so older lists may leave them unset.
int SchreibeDefektDatei(const DefektListenSicht& liste, const std::string& pfad)
{
    const CBlemishPixel& b = *liste.basis;
    const int gen = liste.generation;
    // Counts and records always agree: a count member never reaches beyond its sub-list.
    const std::int32_t p = BelegteAnzahl(b.pointCount, b.points);
    const std::int32_t sp = BelegteAnzahl(b.columnCount, b.columnDefects);
    const std::int32_t z = BelegteAnzahl(b.rowCount, b.rowDefects);
    const std::int32_t c = gen >= 1 ? BelegteAnzahl(*liste.clusterCount, *liste.clusters) : 0;
    const std::int32_t d = gen >= 2 ? BelegteAnzahl(*liste.doubleColumnCount, *liste.doubleColumns) : 0;

    Schreiber s;
    s.Zeile(kKommentar);
    // The line holds the word "Log", by which the reader recognises and skips comments.
    s.Zeile("Log \t Erzeugungszeit (GM) : " + UtcZeitText(std::time(nullptr)));
    s.Zeile(kKommentar);

    std::string anzahl = "Anzahl ";
    Anzahlteil(&anzahl, "Punktdefekte", p);
    Anzahlteil(&anzahl, "Spaltendefekte", sp);
    Anzahlteil(&anzahl, "Zeilendefekte", z);
    if (gen >= 1)
        Anzahlteil(&anzahl, "Clusterdefekte", c);
    if (gen >= 2)
        Anzahlteil(&anzahl, "DoppelSpaltendefekte", d);
    Anzahlteil(&anzahl, "Zeilenanzahl", b.Zeilenanzahl);
    Anzahlteil(&anzahl, "Spaltenanzahl", b.Spaltenanzahl);
    if (gen >= 2)
        Anzahlteil(&anzahl, "Korrelationslaenge", *liste.korrelationslaenge);
    anzahl += " ";
    s.Zeile(anzahl);
    s.Zeile(kKommentar);

    // Points are written column first, unlike the SD, ZD and DS records, which start with the row.
    // Leser::Lies swaps the two back.
    for (std::int32_t i = 0; i < p; ++i)
        s.Satz("PD", {b.points[i].column, b.points[i].row}, " ");
    s.Zeile(kKommentar);
    for (std::int32_t i = 0; i < sp; ++i)
        s.Satz("SD", {b.columnDefects[i].row, b.columnDefects[i].column, b.columnDefects[i].value}, "  ");
    s.Zeile(kKommentar);
    for (std::int32_t i = 0; i < z; ++i)
        s.Satz("ZD", {b.rowDefects[i].row, b.rowDefects[i].column, b.rowDefects[i].value}, "  ");
    s.Zeile(kKommentar);
    if (gen >= 1) {
        for (std::int32_t i = 0; i < c; ++i) {
            const BlemishSegment& cluster = (*liste.clusters)[i];
            // The box has to precede its runs, because the reader assigns CDZ lines to the last
            // CDB line. Position and size are both written horizontal value first.
            s.Satz("CDB", {cluster.firstColumn, cluster.firstRow, cluster.width, cluster.height}, "  ");
            SchreibeClusterLaeufe(s, cluster);
            s.Zeile(kKommentar);
        }
        s.Zeile(kKommentar);
    }
    if (gen >= 2) {
        const PunktWertListe& doppel = *liste.doubleColumns;
        for (std::int32_t i = 0; i < d; ++i)
            s.Satz("DS", {doppel[i].row, doppel[i].column, doppel[i].value}, "  ");
        s.Zeile(kKommentar);
    }

    return SchreibeGanzeDatei(pfad, s.Inhalt()) ? 0 : -1;
}

namespace {

// ---------------------------------------------------------------- reading

bool Enthaelt(std::string_view zeile, const char* wort)
{
    // Matches the word anywhere in the line, not just at its start.
    return zeile.find(wort) != std::string_view::npos;
}

// The numbers of a record: each is the integer behind the next tab, counted from behind
// the previous number. False when a tab or a number is missing.
template <std::size_t N>
bool LeseZahlen(std::string_view zeile, std::int32_t (&zahlen)[N])
{
    std::size_t pos = 0;
    for (std::int32_t& zahl : zahlen) {
        const std::size_t tab = zeile.find('\t', pos);
        if (tab == std::string_view::npos)
            return false;
        pos = tab + 1;
        if (!LeseGanzzahl(zeile, &pos, &zahl))
            return false;
    }
    return true;
}

// Reads one text into one list. The lines are consumed on the way, so an object serves for a
// single call of Lies. The view of the list is held by reference and must outlive the reader.
class Leser
{
public:
    Leser(const DefektListenSicht& liste, std::string_view text)
        : liste_(liste)
        , b_(*liste.basis)
        , zeilen_(text, kMaxZeile)
    {
    }

    int Lies();

private:
    bool Naechste() { return zeilen_.Naechste(&zeile_); }
    bool UeberspringeKommentare()
    {
        // The current line is tested before a new one is fetched, so a record line already
        // standing there is not lost.
        while (Enthaelt(zeile_, "Log"))
            if (!Naechste())
                return false;
        return true;
    }
    bool Anzahlzeile();
    void AnzahlzeileNachBezeichnung();
    void AnzahlzeileNachPosition();
    // Reads the records of one section; false when the text ends or a record is broken.
    template <std::size_t N, class Anhaengen>
    bool Abschnitt(const char* keyword, PunktWertListe* leerenVorher, Anhaengen anhaengen);
    bool Cluster();
    int Zaehlpruefung();

    std::int64_t maskenFlaeche_ = 0;  // cells of the cluster masks read so far

    const DefektListenSicht& liste_;
    CBlemishPixel& b_;
    ZeilenLeser zeilen_;
    std::string_view zeile_;
};

// Generation 2: finds each value by its label, searching from behind the previous match. The table
// must follow the order of the written line: "Spaltendefekte :" is also the end of
// "DoppelSpaltendefekte :", and the plain label is found first only because it stands first.
void Leser::AnzahlzeileNachBezeichnung()
{
    struct Teil
    {
        const char* label;
        std::int32_t* ziel;
    };
    const Teil teile[] = {
        {"Punktdefekte :", &b_.pointCount},
        {"Spaltendefekte :", &b_.columnCount},
        {"Zeilendefekte :", &b_.rowCount},
        {"Clusterdefekte :", liste_.clusterCount},
        {"DoppelSpaltendefekte :", liste_.doubleColumnCount},
        {"Zeilenanzahl :", &b_.Zeilenanzahl},
        {"Spaltenanzahl :", &b_.Spaltenanzahl},
        {"Korrelationslaenge :", liste_.korrelationslaenge},
    };
    std::size_t pos = 0;
    for (const Teil& teil : teile) {
        // The correlation length is preset to 8, which stays when the line lacks the label. Other
        // values without a label keep what they had.
        if (teil.ziel == liste_.korrelationslaenge)
            *teil.ziel = 8;
        const std::size_t gefunden = zeile_.find(teil.label, pos);
        if (gefunden == std::string_view::npos)
            continue;
        pos = gefunden + std::char_traits<char>::length(teil.label);
        // The number is parsed with a position of its own, so the next label search starts right
        // behind this label whether or not a number follows.
        std::size_t zahlPos = pos;
        LeseGanzzahl(zeile_, &zahlPos, teil.ziel);
    }
}

void Leser::AnzahlzeileNachPosition()
{
    // Generation 0: points, columns, rows, image rows, image columns; generation 1 adds
    // the clusters behind the rows. The labels are not examined.
    std::int32_t* ziele[6] = {&b_.pointCount, &b_.columnCount, &b_.rowCount, nullptr, nullptr, nullptr};
    std::size_t n = 0;
    if (liste_.generation == 1) {
        ziele[3] = liste_.clusterCount;
        ziele[4] = &b_.Zeilenanzahl;
        ziele[5] = &b_.Spaltenanzahl;
        n = 6;
    } else {
        ziele[3] = &b_.Zeilenanzahl;
        ziele[4] = &b_.Spaltenanzahl;
        n = 5;
    }
    // The k-th colon supplies the k-th target. In generation 0 the fourth value is therefore the
    // image's row count, in generation 1 the cluster count. When colons run out, the remaining
    // targets stay unchanged.
    std::size_t pos = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t doppelpunkt = zeile_.find(':', pos);
        if (doppelpunkt == std::string_view::npos)
            return;
        pos = doppelpunkt + 1;
        std::size_t zahlPos = pos;
        LeseGanzzahl(zeile_, &zahlPos, ziele[k]);
    }
}

// False makes Lies give up with -2. Generations 0 and 1 accept whatever the line holds; generation
// 2 insists on the labels of both image dimensions, though not on a number behind them.
bool Leser::Anzahlzeile()
{
    if (liste_.generation < 2) {
        AnzahlzeileNachPosition();
        return true;
    }
    AnzahlzeileNachBezeichnung();
    return zeile_.find("Zeilenanzahl :") != std::string_view::npos
           && zeile_.find("Spaltenanzahl :") != std::string_view::npos;
}

template <std::size_t N, class Anhaengen>
bool Leser::Abschnitt(const char* keyword, PunktWertListe* leerenVorher, Anhaengen anhaengen)
{
    // Happens before the first record is looked for, so a section without records also leaves an
    // empty list.
    if (leerenVorher)
        leerenVorher->Leere();
    while (Enthaelt(zeile_, keyword)) {
        std::int32_t zahlen[N];
        if (!LeseZahlen(zeile_, zahlen))
            return false;
        // Appended at once: records in front of a broken line stay in the list.
        anhaengen(zahlen);
        if (!Naechste())
            return false;
    }
    return UeberspringeKommentare();
}

// Reads CDB boxes, each followed by its CDZ runs. A box that is refused does not stop the reading;
// its runs are still parsed, so that the following lines keep their meaning. False means that the
// text ended or that a line lacked numbers.
bool Leser::Cluster()
{
    BlemishSegmentListe& cluster = *liste_.clusters;
    while (Enthaelt(zeile_, "CDB")) {
        std::int32_t box[4];  // first column, first row, width, height
        if (!LeseZahlen(zeile_, box))
            return false;
        // A box of negative size, too large an area, reaching past the largest coordinate or
        // without mask memory takes no runs.
        BlemishSegment* ziel = nullptr;
        // Kept to tell from the count returned by AddRechteck whether a segment was really added.
        const std::int32_t vorher = cluster.count;
        const std::int64_t flaeche = std::int64_t{box[2]} * box[3];
        const std::int64_t bild = std::int64_t{b_.Zeilenanzahl} * b_.Spaltenanzahl;
        // The image size comes from the count line, which is read before any cluster; the fixed
        // limit applies while either dimension is not positive.
        const std::int64_t maxBox = b_.Zeilenanzahl > 0 && b_.Spaltenanzahl > 0 ? bild : kMaxBoxOhneBild;
        constexpr std::int64_t kGroessteKoordinate = std::numeric_limits<std::int32_t>::max();
        // The last column and row must still fit 32 bits: first column 2147483647 passes with
        // width 1 but not with width 2.
        const bool imBereich = std::int64_t{box[0]} + box[2] - 1 <= kGroessteKoordinate
                               && std::int64_t{box[1]} + box[3] - 1 <= kGroessteKoordinate;
        // The limits are tested before AddRechteck, so an oversized box is refused before the list
        // is asked to add it. The area budget is shared by all boxes of the file: one of 4096 x
        // 4096 cells uses it up, and after it only boxes of area 0 pass.
        if (box[2] >= 0 && box[3] >= 0 && imBereich && flaeche <= maxBox && flaeche <= kMaxMaskenFlaeche - maskenFlaeche_
            && cluster.AddRechteck(box[1], box[0], box[3], box[2]) > vorher) {
            maskenFlaeche_ += flaeche;
            ziel = &cluster.segments[static_cast<std::size_t>(cluster.count - 1)];
            // The runs only set cells to 1, so the mask has to start at 0.
            if (ziel->mask)
                std::fill(ziel->mask, ziel->mask + ziel->Flaeche(), 0);
        }
        if (!Naechste())
            return false;
        while (Enthaelt(zeile_, "CDZ")) {
            std::int32_t lauf[3];  // row, first column, last column
            if (!LeseZahlen(zeile_, lauf))
                return false;
            if (ziel && ziel->mask) {
                // Runs use image coordinates and are clipped to the box. With firstRow 10,
                // firstColumn 20 and width 5, the run 11, 18, 22 gives r = 1, von = 0 (from -2)
                // and bis = 2, marking three cells of the second mask row. A run entirely beside
                // the box has von > bis and marks nothing.
                const std::int64_t r = std::int64_t{lauf[0]} - ziel->firstRow;
                const std::int64_t von = std::max<std::int64_t>(std::int64_t{lauf[1]} - ziel->firstColumn, 0);
                const std::int64_t bis = std::min<std::int64_t>(std::int64_t{lauf[2]} - ziel->firstColumn, ziel->width - 1);
                if (r >= 0 && r < ziel->height)
                    for (std::int64_t c = von; c <= bis; ++c)
                        ziel->mask[r * ziel->width + c] = 1;
            }
            if (!Naechste())
                return false;
        }
        if (!UeberspringeKommentare())
            return false;
    }
    return UeberspringeKommentare();
}

// Sets each count member to the number of records in its list and reports a difference as -3. With
// 5 points announced and 3 read, pointCount becomes 3. The result -3 thus still leaves counts that
// fit the lists.
int Leser::Zaehlpruefung()
{
    int ergebnis = 0;
    auto pruefe = [&ergebnis](std::int32_t* anzahl, std::int32_t gelesen) {
        if (*anzahl != gelesen) {
            *anzahl = gelesen;
            ergebnis = -3;
        }
    };
    pruefe(&b_.pointCount, b_.points.count);
    pruefe(&b_.columnCount, b_.columnDefects.count);
    pruefe(&b_.rowCount, b_.rowDefects.count);
    if (liste_.generation >= 1)
        pruefe(liste_.clusterCount, liste_.clusters->count);
    if (liste_.generation >= 2)
        pruefe(liste_.doubleColumnCount, liste_.doubleColumns->count);
    return ergebnis;
}

// Returns -2 when the text has no usable count line, otherwise the result of Zaehlpruefung, 0 or
// -3.
int Leser::Lies()
{
    // Has to come before the count line is parsed, which writes into the same object. Generation 0
    // is not cleared here; its lists are emptied one by one as their sections are reached.
    if (liste_.generation >= 1)
        b_.Clear();
    if (!Naechste())
        return -2;
    while (Enthaelt(zeile_, "Log"))
        if (!Naechste())
            return -2;
    if (!Anzahlzeile())
        return -2;

    // From here on the end of the text, or a line that fits no section, ends the records.
    const bool gen0 = liste_.generation == 0;
    // The lambda lets a return end the records alone, so Zaehlpruefung runs however far the
    // reading got.
    [&] {
        if (!Naechste() || !UeberspringeKommentare())
            return;
        if (gen0)
            b_.points.Leere();
        while (Enthaelt(zeile_, "PD")) {
            std::int32_t z[2];  // column, row
            if (!LeseZahlen(zeile_, z))
                return;
            // Swapped to row first: "PD \t 5 \t 7" becomes Add(7, 5).
            b_.points.Add(z[1], z[0]);
            if (!Naechste())
                return;
        }
        if (!UeberspringeKommentare())
            return;
        // Builds the append step for a given list, which is captured by reference; the three
        // numbers are passed on in file order.
        auto anhaengenAn = [](PunktWertListe& l) { return [&l](const std::int32_t (&z)[3]) { l.Add(z[0], z[1], z[2]); }; };
        if (!Abschnitt<3>("SD", gen0 ? &b_.columnDefects : nullptr, anhaengenAn(b_.columnDefects)))
            return;
        if (!Abschnitt<3>("ZD", gen0 ? &b_.rowDefects : nullptr, anhaengenAn(b_.rowDefects)))
            return;
        if (liste_.generation >= 1 && !Cluster())
            return;
        // The result is not needed, as no section follows.
        if (liste_.generation >= 2)
            Abschnitt<3>("DS", nullptr, anhaengenAn(*liste_.doubleColumns));
    }();
    return Zaehlpruefung();
}

}  // namespace

int LeseDefektDatei(const DefektListenSicht& liste, const std::string& pfad)
{
    std::string inhalt;
    // The file is loaded before the list is touched, so this failure leaves the list as it was.
    if (!LeseGanzeDatei(pfad, &inhalt))
        return -1;
    try {
        Leser leser(liste, inhalt);
        return leser.Lies();
    } catch (const std::bad_alloc&) {
        // Running out of memory while parsing gives the same -1 as an unreadable file, but the
        // list may already be cleared or partly filled.
        return -1;
    }
}
