#pragma once
// One row of line B's difference kinds (B008, B009) in vector lanes: the green-green
// differences, the smoothed green, the colour-minus-green differences kept for the row and
// the rows around it, the matrix, then the table look-ups and the packed bytes.

#include "bmbildentwicklungb.h"

#include <cstdint>

struct BDifferenzZeile
{
    const std::uint16_t* z;  // the row; rows y - 2 .. y + 2 lie `spalten` samples apart
    int spalten;
    int start;       // first colour column
    int schritte;    // colour sites start, start + 2, ... each with the green site after it
    bool erweitert;  // B009's extended green means
    bool zeileRot;   // the row's colour is red
    // Green and colour-minus-green difference at the colour sites, one entry per site (column
    // c at c / 2): gruen of row y, differenz of rows y - 1, y and y + 1.
    const std::int32_t* gruen;
    const std::int32_t* differenz[3];
};

// Whether the lanes give the scalar loop's values for any 16-bit samples: every product of the
// row fits 32 bits with this context's factors, black level, maximum and matrix.
bool BDifferenzenInSpuren(const BKontext& k);

// The row's colour and green pixels into o (packed RGB, the row's start); only with
// BDifferenzenInSpuren and for rows whose reads stay inside the mosaic.
void BDifferenzZeileInSpuren(const BKontext& k, const BDifferenzZeile& q, std::uint8_t* o);

// Green and colour-minus-green difference (white factor f of the row's colour) at the colour sites
// erste, erste + 2, ... up to spalten - 3 of row z, into gruen and differenz at c / 2; only with
// BDifferenzenInSpuren and for rows 2 .. rows - 3.
void BFarbzeileInSpuren(const BKontext& k, const std::uint16_t* z, int spalten, int erste, bool erweitert,
                        std::int32_t f, std::int32_t* gruen, std::int32_t* differenz);
