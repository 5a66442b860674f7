#pragma once
// Row arithmetic of the strip layouts: which rows each strip reads and writes, and which
// rows the copy-back brings from the scratch output into the real one.

namespace streifengeometrie {

// A run of rows: the first and how many.
struct Zeilen
{
    int erste = 0;
    int anzahl = 0;
};

// Border rounded up to even, so every strip keeps the Bayer phase.
constexpr int GeraderRand(int rand) { return (rand + 1) & ~1; }
// Strip height d: ceil(zeilen / n) rounded up to even.
constexpr int Hoehe(int zeilen, int n) { return ((zeilen + n - 1) / n + 1) & ~1; }

// The fit rule: the last strip keeps more than B core rows, a strip is at least as high as
// its two borders, and the image holds two borders and one strip.
bool Passt(int zeilen, int n, int rand);

// View rows of strip i. alternierend: the last strip covers the last d + B rows.
Zeilen Ansicht(int zeilen, int n, int rand, int i, bool alternierend);

// Output view of strip i when the output is divided with border g and the input follows at
// s times the scale (scaled layout) or the output follows the input at f times the scale
// (high-frame layout): the alternating view of the s- or f-scaled image.
Zeilen Skaliert(Zeilen z, int faktor);

// Alternating layouts with an odd count: the last strip's view reaches into that of strip
// n - 3, so the two must not write at the same time.
bool LetzterUeberlappt(int zeilen, int n, int rand);

// The copy-back blocks of h rows each: the odd strips below n - 1 from row i·h, and the
// last h rows of an image of zeilen rows when n is even. Writes at most n blocks; the count.
int KopierBloecke(int zeilen, int n, int h, Zeilen* bloecke);

}  // namespace streifengeometrie
