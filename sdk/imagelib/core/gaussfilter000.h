#pragma once
// Separable binomial ("Gauss") smoothing of length 2n+1 built from truncating pairwise
// averages (a + b) >> 1, in one streaming pass over the rows. Each row is extended by
// mirroring at its end pixels (pixel -k stands for pixel k) and reduced by 2n averaging
// levels; the row results feed one averaging triangle per column, kept for all columns in
// two alternating level-major arrays, with the rows mirrored the same way at the top and
// the bottom. No multiplications; the state is a few rows of integers.

#include "core/i2matrix.h"

#include <cstdint>

struct ZeilenKerne;

class GaussFilter000
{
public:
    GaussFilter000() = default;
    GaussFilter000(const GaussFilter000&) = delete;
    GaussFilter000& operator=(const GaussFilter000&) = delete;
    virtual ~GaussFilter000();

    // Filters ein into aus (two different images of one size). 1 after a run; the negative
    // answer of Init (nothing written) when the parameters are refused. A failed
    // allocation throws the int 2.
    virtual int Start(int n, const I2Matrix& ein, I2Matrix& aus);
    // -1 sizes differ (or the same image), -2 n < 1, -3 n above columns - 2 or rows - 2;
    // otherwise allocates the row buffer and the column state and returns 1 (throws 2
    // when that fails, with nothing left allocated).
    virtual int Init();
    // Frees both buffers. 1.
    virtual int Freigabe();

protected:
    // Row result of source row `zeile` into the row buffer (first `spalten` entries).
    void ZeilenDurchlauf(int zeile);
    // Feeds the row buffer as fed row number t into the column triangles; writes output
    // row t - 2n once the triangles are full.
    void SpaltenSchritt(int t);
    // The same two steps through the vector row loops, on 16-bit buffers (every average of
    // 16-bit samples fits) holding complemented values (see zeilenkerne.h).
    void ZeilenDurchlaufVektor(int zeile);
    void SpaltenSchrittVektor(int t);

    const I2Matrix* eingabe = nullptr;
    I2Matrix* ausgabe = nullptr;
    std::int32_t zeilen = 0;
    std::int32_t spalten = 0;
    std::int32_t fensterLaenge = 0;
    // Row extended by n mirrored pixels at each end; averaged in place level by level.
    std::int32_t* zeilenPuffer = nullptr;
    // Column triangles: two arrays of (2n+1) levels x columns, used alternately.
    std::int32_t* spaltenZustand[2] = {nullptr, nullptr};
    std::int32_t umschalter = 0;
    std::int32_t n = 0;
    // Vector row loops of this run (null: the scalar loops above) and their 16-bit row
    // buffer and column state, laid out as the 32-bit ones; only one set is allocated.
    const ZeilenKerne* kerne = nullptr;
    std::uint16_t* zeilenPuffer16 = nullptr;
    std::uint16_t* spaltenZustand16[2] = {nullptr, nullptr};
};
