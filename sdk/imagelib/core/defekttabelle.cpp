/*
 * Packs a defect list into a table of 16-bit words and reads such a table back. A 16-word header
 * is followed by points, column defects, double columns, row defects and clusters with bit-packed
 * masks. Where the counts stand in the header depends on the list's generation when writing and on
 * the table's version word when reading. Records carry no marks of their own, so writer and reader
 * must walk the sections in the same order and with the same lengths. Both work out the total size
 * with one formula before the first record is written or read.
 */
#include "defekttabelle.h"

#include "belegteanzahl.h"
#include "blemishsegmentliste.h"
#include "cblemishpixel.h"

#include <algorithm>
#include <ctime>
#include <limits>
#include <new>

namespace {

constexpr std::int64_t kKopf = 16;

std::int64_t MaskenWoerter(std::int64_t flaeche)
{
    // Rounds up to whole words: a box of 5 x 4 pixels has 20 mask bits and takes (20 + 15) / 16 =
    // 2 words.
    return flaeche > 0 ? (flaeche + 15) / 16 : 0;
}

std::int64_t NichtNegativ(std::int32_t anzahl)
{
    return std::max<std::int64_t>(anzahl, 0);
}

// Table size in words for the given counts.
std::int64_t Groesse(std::int64_t p, std::int64_t s, std::int64_t z, std::int64_t d, std::int64_t c, std::int64_t m)
{
    // Two points, one column defect and one 5 x 4 cluster need 16 + 4 + 3 + 4 + 2 = 29 words.
    return kKopf + 2 * p + 3 * (s + z + d) + 4 * c + m;
}

// Correlation length word: low byte K (255 from 256 on), high byte 255 - K.
std::uint16_t KorrelationsWort(std::int32_t laenge)
{
    const std::int32_t k = std::clamp(laenge, 0, 255);
    // A length of 30 gives 0xE11E; its bytes 225 and 30 add up to 255, which the reader checks in
    // version 2 tables.
    return static_cast<std::uint16_t>(((255 - k) << 8) | k);
}

std::uint16_t Wort(std::int64_t wert)
{
    // Keeps the low 16 bits; the upper half of a 32-bit value has to be shifted down first, as is
    // done for the time.
    return static_cast<std::uint16_t>(wert & 0xFFFF);
}

}  // namespace

// Returns the number of words in the table, or that number negated when the capacity is too small.
// In the second case words is not touched, so a call with capacity 0 asks for the size.
int SchreibeDefektTabelle(const DefektListenSicht& liste, std::int32_t capacity, std::uint16_t* words)
{
    const CBlemishPixel& b = *liste.basis;
    const int gen = liste.generation;
    // Header counts and records always agree: a count member never reaches beyond its sub-list.
    const std::int64_t p = BelegteAnzahl(b.pointCount, b.points);
    const std::int64_t s = BelegteAnzahl(b.columnCount, b.columnDefects);
    const std::int64_t z = BelegteAnzahl(b.rowCount, b.rowDefects);
    const std::int64_t c = gen >= 1 ? BelegteAnzahl(*liste.clusterCount, *liste.clusters) : 0;
    const std::int64_t d = gen >= 2 ? BelegteAnzahl(*liste.doubleColumnCount, *liste.doubleColumns) : 0;
    std::int64_t m = 0;
    for (std::int64_t k = 0; k < c; ++k)
        m += MaskenWoerter((*liste.clusters)[static_cast<std::int32_t>(k)].Flaeche());
    // Capped at the largest 32-bit value so that n and -n both fit the return type.
    const std::int64_t n = std::min<std::int64_t>(Groesse(p, s, z, d, c, m), std::numeric_limits<std::int32_t>::max());
    if (capacity < n)
        return static_cast<int>(-n);

    const std::uint32_t zeit = static_cast<std::uint32_t>(std::time(nullptr));
    words[0] = 1;
    words[1] = static_cast<std::uint16_t>(gen);
    words[2] = Wort(zeit);
    words[3] = Wort(zeit >> 16);
    words[4] = Wort(p);
    words[5] = Wort(s);
    // These three layouts must match the branches on the version in LeseTabelle.
    if (gen == 0) {
        words[6] = Wort(z);
        words[7] = Wort(b.Zeilenanzahl);
        words[8] = Wort(b.Spaltenanzahl);
    } else if (gen == 1) {
        words[6] = Wort(z);
        words[7] = Wort(c);
        words[8] = Wort(m);
        words[9] = Wort(b.Zeilenanzahl);
        words[10] = Wort(b.Spaltenanzahl);
    } else {
        // The double columns come before the rows here, as they do among the records, which moves
        // the later counts back by one word.
        words[6] = Wort(d);
        words[7] = Wort(z);
        words[8] = Wort(c);
        words[9] = Wort(m);
        words[10] = Wort(b.Zeilenanzahl);
        words[11] = Wort(b.Spaltenanzahl);
        words[12] = KorrelationsWort(*liste.korrelationslaenge);
    }

    std::int64_t pos = kKopf;
    for (std::int64_t k = 0; k < p; ++k) {
        const PunktDefekt& e = b.points[static_cast<std::int32_t>(k)];
        words[pos++] = Wort(e.column);
        words[pos++] = Wort(e.row);
    }
    // Advances the shared pos, so the sections follow each other without gaps. A run starts with
    // its row member, whereas a point starts with its column.
    auto laeufe = [&](const PunktWertListe& l, std::int64_t anzahl) {
        for (std::int64_t k = 0; k < anzahl; ++k) {
            const PunktWert& e = l[static_cast<std::int32_t>(k)];
            words[pos++] = Wort(e.row);
            words[pos++] = Wort(e.column);
            words[pos++] = Wort(e.value);
        }
    };
    laeufe(b.columnDefects, s);
    if (gen >= 2)
        laeufe(*liste.doubleColumns, d);
    laeufe(b.rowDefects, z);
    for (std::int64_t k = 0; k < c; ++k) {
        const BlemishSegment& e = (*liste.clusters)[static_cast<std::int32_t>(k)];
        words[pos++] = Wort(e.firstColumn);
        words[pos++] = Wort(e.firstRow);
        words[pos++] = Wort(e.width);
        words[pos++] = Wort(e.height);
        const std::int64_t flaeche = e.Flaeche();
        const std::int64_t t = MaskenWoerter(flaeche);
        // Bits are only ever set below, so the words must start at zero. A cluster without a mask
        // keeps its zero words, and the reader still finds the next record.
        std::fill(words + pos, words + pos + t, std::uint16_t{0});
        // Pixel i goes to bit i % 16 of word i / 16, lowest bit first: pixel 17 is bit 1 of the
        // second word.
        if (e.mask)
            for (std::int64_t i = 0; i < flaeche; ++i)
                if (e.mask[i])
                    words[pos + i / 16] = static_cast<std::uint16_t>(words[pos + i / 16] | (1u << (i % 16)));
        pos += t;
    }
    return static_cast<int>(n);
}

namespace {

int LeseTabelle(const DefektListenSicht& liste, std::int32_t n, const std::uint16_t* words)
{
    // Nothing, not even word 0, is read from a table shorter than its header.
    if (n < kKopf || !words)
        return -2;
    CBlemishPixel& b = *liste.basis;
    const int gen = liste.generation;
    // Generation 2 reads tables written in the other byte order; the caller's words stay as they are.
    const bool tausch = gen == 2 && words[0] > 255;
    // Format 1 in the other byte order shows up as 256 in word 0, which is why a value above 255
    // turns on the swap. Table words are to be read through w alone after this.
    auto w = [&](std::int64_t i) -> std::int64_t {
        const std::uint16_t v = words[i];
        return tausch ? static_cast<std::uint16_t>((v >> 8) | (v << 8)) : v;
    };
    const std::int64_t format = w(0);
    const std::int64_t version = w(1);
    const std::int64_t hoechsteVersion = gen == 2 ? 3 : gen;
    // Refused before anything is stored, so the list is unchanged on -1. Generation 2 also accepts
    // version 3; the others accept at most their own number.
    if (format > 1 || version > hoechsteVersion)
        return -1;
    // Stays in force for tables older than version 2 and for a version 2 word that fails its
    // check.
    if (gen == 2)
        *liste.korrelationslaenge = 8;

    std::int64_t p = 0;
    std::int64_t s = 0;
    std::int64_t z = 0;
    std::int64_t c = 0;
    std::int64_t d = 0;
    std::int64_t m = 0;
    // Generations 0 and 1 take their counts from the header in either format.
    if (format == 1 || gen < 2) {
        p = w(4);
        s = w(5);
        if (version == 0) {
            z = w(6);
            b.Zeilenanzahl = static_cast<std::int32_t>(w(7));
            b.Spaltenanzahl = static_cast<std::int32_t>(w(8));
        } else if (version == 1) {
            z = w(6);
            c = w(7);
            m = w(8);
            b.Zeilenanzahl = static_cast<std::int32_t>(w(9));
            b.Spaltenanzahl = static_cast<std::int32_t>(w(10));
        } else {
            d = w(6);
            z = w(7);
            c = w(8);
            m = w(9);
            b.Zeilenanzahl = static_cast<std::int32_t>(w(10));
            b.Spaltenanzahl = static_cast<std::int32_t>(w(11));
            const std::int64_t niedrig = w(12) & 0xFF;
            const std::int64_t hoch = w(12) >> 8;
            // Version 3 takes the low byte without looking at the high one; version 2 takes it
            // only when the two bytes add up to 255.
            if (version == 3 || niedrig + hoch == 255)
                *liste.korrelationslaenge = static_cast<std::int32_t>(niedrig);
        }
    } else {
        // Format 0 carries no counts: the list's own are used.
        p = NichtNegativ(b.pointCount);
        s = NichtNegativ(b.columnCount);
        z = NichtNegativ(b.rowCount);
        c = version >= 1 ? NichtNegativ(*liste.clusterCount) : 0;
        d = version >= 2 ? NichtNegativ(*liste.doubleColumnCount) : 0;
    }
    b.pointCount = static_cast<std::int32_t>(p);
    b.columnCount = static_cast<std::int32_t>(s);
    b.rowCount = static_cast<std::int32_t>(z);
    if (gen >= 1)
        *liste.clusterCount = static_cast<std::int32_t>(c);
    if (gen >= 2)
        *liste.doubleColumnCount = static_cast<std::int32_t>(d);

    // Covers the point and run records completely, so they are read below without further range
    // checks.
    const std::int64_t gesamt = Groesse(p, s, z, d, c, m);
    if (n < gesamt)
        return -2;

    std::int64_t pos = kKopf;
    b.points.Leere();
    b.columnDefects.Leere();
    b.rowDefects.Leere();
    if (gen >= 2)
        liste.doubleColumns->Leere();
    // The table holds the column before the row, so the second word is passed first.
    for (std::int64_t k = 0; k < p; ++k, pos += 2)
        b.points.Add(static_cast<std::int32_t>(w(pos + 1)), static_cast<std::int32_t>(w(pos)));
    auto laeufe = [&](PunktWertListe& l, std::int64_t anzahl) {
        for (std::int64_t k = 0; k < anzahl; ++k, pos += 3)
            l.Add(static_cast<std::int32_t>(w(pos)), static_cast<std::int32_t>(w(pos + 1)),
                  static_cast<std::int32_t>(w(pos + 2)));
    };
    laeufe(b.columnDefects, s);
    // Versions from 2 on get this far only with generation 2, where doubleColumns is set. For
    // older versions the list remains empty as cleared above.
    if (version >= 2)
        laeufe(*liste.doubleColumns, d);
    laeufe(b.rowDefects, z);

    if (gen >= 1) {
        BlemishSegmentListe& cluster = *liste.clusters;
        cluster.Clear();
        for (std::int64_t k = 0; k < c; ++k) {
            // The header gives only the sum of all mask words, while the length of each mask
            // follows from its own box. Each cluster is therefore checked twice: first its four
            // box words, then its mask.
            if (pos + 4 > gesamt) {
                *liste.clusterCount = cluster.count;
                return -2;
            }
            const std::int64_t spalte = w(pos);
            const std::int64_t zeile = w(pos + 1);
            const std::int64_t breite = w(pos + 2);
            const std::int64_t hoehe = w(pos + 3);
            const std::int64_t flaeche = breite * hoehe;
            const std::int64_t t = MaskenWoerter(flaeche);
            if (pos + 4 + t > gesamt) {
                *liste.clusterCount = cluster.count;
                return -2;
            }
            // Also the index of the new cluster if the call below appends one; a result above this
            // value is taken as success. Boxes of more than 2147483647 pixels, such as 65535 x
            // 65535, are not tried at all.
            const std::int32_t vorher = cluster.count;
            // A cluster whose mask cannot be allocated is left out with its mask words.
            if (flaeche <= std::numeric_limits<std::int32_t>::max()
                && cluster.AddRechteck(static_cast<std::int32_t>(zeile), static_cast<std::int32_t>(spalte),
                                       static_cast<std::int32_t>(hoehe), static_cast<std::int32_t>(breite))
                       > vorher) {
                std::uint8_t* maske = cluster.segments[static_cast<std::size_t>(vorher)].mask;
                for (std::int64_t i = 0; i < flaeche; ++i)
                    maske[i] = static_cast<std::uint8_t>((w(pos + 4 + i / 16) >> (i % 16)) & 1);
            }
            pos += 4 + t;
        }
        *liste.clusterCount = cluster.count;
    }
    return 0;
}

}  // namespace

int LeseDefektTabelle(const DefektListenSicht& liste, std::int32_t wordCount, const std::uint16_t* words)
{
    // Running out of memory while the lists grow is reported with the same code as a table that is
    // too short.
    try {
        return LeseTabelle(liste, wordCount, words);
    } catch (const std::bad_alloc&) {
        return -2;
    }
}
