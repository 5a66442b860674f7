#pragma once
// The binning's box-filter buffer: with the pre-filter on it owns samples of the mosaic's size
// (kept while the size stays), with it off it borrows the caller's mosaic for one run.
#include "core/i2matrix.h"

class KastenPuffer {
public:
    KastenPuffer() = default;
    KastenPuffer(const KastenPuffer&) = delete;
    KastenPuffer& operator=(const KastenPuffer&) = delete;
    ~KastenPuffer();

    // Own samples of this size: 0, or 2 when they cannot be allocated (buffer left empty).
    int PasseAn(int rows, int columns);
    // Frees own samples and borrows the mosaic's.
    void Leihe(const I2Matrix& mosaik);
    // Forgets borrowed samples (never freed); own samples stay.
    void GibGeliehenesZurueck();

    I2Matrix bild;
    bool eigen = false;

private:
    void Leere();
};
