/*
 * Execute derives the tile grid from the image size and sends each requested seam through Naht,
 * once per side. Naht splits a seam into segments, has Schaetze measure a ratio per boundary and
 * Bayer channel, and lets Anwenden scale the pixels by interpolated ratios. Everything works
 * directly on pixels_, so a later seam measures what the earlier ones left. Anwenden reports its
 * largest result through laufenderMax_, from which Execute decides whether to scale the input down
 * and repeat.
 */
#include "trggbbitmapdestitchhv.h"

#include "core/kanalwerte.h"

#include <algorithm>
#include <cmath>

// Two parallel sample lines, the first on the first side from (r1, c1) toward (r2, c2), the
// second on the second side from (r3, c3) toward (r4, c4); all coordinates even.
struct TRGGBBitmapDestitchHV::Strecke
{
    // Only the first line's end stops the sampling; Naht gives both lines the same von and bis, so
    // they arrive together.
    int r1, c1, r2, c2, r3, c3, r4, c4;
    bool ersteUnten;  // row seams: the window row nearest the seam counts twice
};

// The pixel buffer is borrowed, neither copied nor freed, and must hold height rows of width
// samples without padding.
TRGGBBitmapDestitchHV::TRGGBBitmapDestitchHV(int width, int height, std::uint16_t* pixels, int mode)
    : width_(width), height_(height), pixels_(pixels), mode_(mode)
{
}

void TRGGBBitmapDestitchHV::Statistik()
{
    for (int k = 0; k < 4; ++k) {
        kanalMax_[k] = 0;
        kanalMin_[k] = 0xffff;
    }
    for (int r = 0; r < height_; ++r) {
        const std::uint16_t* z = pixels_ + static_cast<std::ptrdiff_t>(r) * width_;
        for (int c = 0; c < width_; ++c) {
            // Channel index from row and column parity: row 5, column 2 gives 2. Anwenden uses the
            // same numbering.
            const int k = ((r & 1) << 1) | (c & 1);
            kanalMax_[k] = std::max(kanalMax_[k], z[c]);
            kanalMin_[k] = std::min(kanalMin_[k], z[c]);
        }
    }
    statistikVeraltet_ = false;
}

std::uint32_t TRGGBBitmapDestitchHV::Execute()
{
    if (width_ < 2 || height_ < 2 || width_ % 2 != 0 || height_ % 2 != 0 || !pixels_)
        return 0;
    // The middle tile is 24 columns wider than the left one: width 3000 gives c = 1016 and d =
    // 992, so seams at 992 and 2008. Clearing the low bit of e keeps the horizontal seam between
    // Bayer cells.
    const int c = (width_ + 48) / 3, d = c - 24, e = (height_ / 2) & ~1;
    const float W = static_cast<float>(width_), H = static_cast<float>(height_);
    const Kachel tl{0, 0, float(d), float(e)}, tm{float(d), 0, float(c), float(e)},
        tr{float(d + c), 0, W - float(d + c), float(e)};
    // The lower right tile needs no entry: its left seam belongs to bm and its upper one to tr.
    const Kachel bl{0, float(e), float(d), H - float(e)}, bm{float(d), float(e), float(c), H - float(e)};
    const std::size_t anzahl = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    // A repeat starts from this copy, so corrections of a discarded pass do not accumulate.
    const std::vector<std::uint16_t> reserve(pixels_, pixels_ + anzahl);

    for (;;) {
        if (statistikVeraltet_)
            Statistik();
        laufenderMax_ = *std::max_element(kanalMax_, kanalMax_ + 4);
        if (mode_ & 1)
            for (int seite = 0; seite < 2; ++seite)
                for (const Kachel* k : {&tl, &tm, &bl, &bm})
                    Naht(*k, true, seite);
        // Here the lower side goes first. Each Naht call measures afresh, so the second side is
        // scaled by the ratio that then remains.
        if (mode_ & 2)
            for (int seite = 0; seite < 2; ++seite)
                for (const Kachel* k : {&tl, &tm, &tr})
                    Naht(*k, false, 1 - seite);
        if (laufenderMax_ < 65536)
            break;
        // Brings the running maximum to 65520 or less in 10-bit fixed point: for 68200 s is 983,
        // and a sample of 62000 restarts as 59517.
        const std::int64_t s = 67092480 / static_cast<std::int64_t>(laufenderMax_);
        for (std::size_t i = 0; i < anzahl; ++i)
            pixels_[i] = static_cast<std::uint16_t>((reserve[i] * s) >> 10);
    }
    // The pixels have changed, so the next Execute must count again.
    statistikVeraltet_ = true;
    return laufenderMax_;
}

void TRGGBBitmapDestitchHV::Naht(const Kachel& k, bool spalten, int seite)
{
    const int x = static_cast<int>(std::floor(k.x)), y = static_cast<int>(std::floor(k.y));
    const int w = static_cast<int>(k.x + k.w - static_cast<float>(x));
    const int h = static_cast<int>(k.y + k.h - static_cast<float>(y));
    // Along the seam: position a0 and length l; across it: the seam at q0 + lq.
    const int a0 = spalten ? y : x, l = spalten ? h : w;
    const int q0 = spalten ? x : y, lq = spalten ? w : h;
    const int quer = spalten ? width_ : height_, laengs = spalten ? height_ : width_;
    // About one boundary per 40 lines, rounded down to an even count: l = 1000 gives 24. Below 160
    // lines n stays under 4 and the seam is left alone.
    const int n = static_cast<int>(std::floor(l * 0.025)) & ~1;
    // Both 6-wide windows touch the seam without crossing it: for a seam at 992 they cover 992 to
    // 997 and 986 to 991.
    const int erste = (q0 + lq + 2) & ~1, zweite = (q0 + lq - 4) & ~1;
    // Too few boundaries, or sample windows or the seam outside the image: no pass.
    if (n < 4 || a0 < 0 || q0 < 0 || a0 + l > laengs || zweite - 2 < 0 || erste + 3 >= quer)
        return;

    std::vector<int>& b = grenzen_;
    b.assign(n, 0);
    // The end segments are about half as long as the inner ones: l = 1000 and n = 24 give q = 20,
    // so from a0 = 0 the boundaries start 0, 22, 66 and end 976, 998.
    const int q = (((l - 2) / (n - 1)) & ~3) / 2;
    b[0] = a0;
    b[1] = a0 + 2 + q;
    b[n - 1] = a0 + l - 2;
    b[n - 2] = b[n - 1] - q - 2;
    // Dividing the distance still left at each step keeps the rounding from piling up before b[n -
    // 2].
    for (int i = 2; i <= n - 3; ++i)
        b[i] = (b[i - 1] + (b[n - 2] - b[i - 1]) / (n - 1 - i)) & ~1;

    faktoren_.assign(n, KanalWerte());
    for (int i = 0; i < n; ++i) {
        int von, bis;
        if (i == 0) {
            von = b[0] + 2;
            bis = (b[0] + b[1]) / 2;
        } else if (i == n - 1) {
            von = b[n - 1] - 2;
            bis = (b[n - 2] + b[n - 1]) / 2;
        } else {
            von = (b[i - 1] + b[i]) / 2;
            bis = (b[i] + b[i + 1]) / 2;
        }
        // Schaetze moves in steps of 2 and would never meet an odd end, so both ends are made
        // even.
        von &= ~1;
        bis &= ~1;
        const Strecke s = spalten ? Strecke{von, erste, bis, erste, von, zweite, bis, zweite, false}
                                  : Strecke{erste, von, erste, bis, zweite, von, zweite, bis, true};
        faktoren_[i] = Schaetze(s);
    }
    // Smoothing runs in place: the left neighbour is already averaged, the right one is not. The
    // two end factors stay as measured.
    for (int i = 1; i <= n - 2; ++i)
        for (int ch = 0; ch < 4; ++ch)
            faktoren_[i].wert[ch] =
                (faktoren_[i - 1].wert[ch] + faktoren_[i].wert[ch] + faktoren_[i + 1].wert[ch]) / 3;

    // The tile's own side fades away from the seam toward smaller positions.
    const int start = seite == 0 ? q0 + lq - 2 : q0 + lq;
    const int schritt = seite == 0 ? -2 : 2;
    // Boundaries of either parity make a row-pair walk revisit or skip a line at a parity
    // change; only lines from `frei` on are corrected, so each line is corrected once.
    int frei = b[0];
    auto anwenden = [&](const KanalWerte& f, int a) {
        // If a block at 65 has covered 65 and 66, the next segment's block at 66 gets ab = 1 and
        // corrects only 67.
        const int ab = std::max(0, frei - a);
        if (ab < 2) {
            if (spalten)
                Anwenden(f, a, start, 0, schritt, ab, 0);
            else
                Anwenden(f, start, a, schritt, 0, 0, ab);
        }
        frei = std::max(frei, a + 2);
    };
    for (int i = 0; i + 1 < n; ++i) {
        KanalWerte f = faktoren_[i];
        // Dividing by the blocks still to come makes the last step, with rest = 1, land exactly on
        // the next boundary's factor.
        const int paare = (b[i + 1] - b[i] + 1) / 2;
        int m = 0;
        for (int a = b[i]; a < b[i + 1]; a += 2, ++m) {
            anwenden(f, a);
            const int rest = paare - m;
            for (int ch = 0; ch < 4; ++ch)
                f.wert[ch] += (faktoren_[i + 1].wert[ch] - f.wert[ch]) / rest;
        }
    }
    // The loop stops before the last boundary; this corrects the tile's final two lines.
    anwenden(faktoren_[n - 1], b[n - 1]);
}

// Averages the window ratio of first to second side along the line, with 32768 standing for 1.0.
KanalWerte TRGGBBitmapDestitchHV::Schaetze(const Strecke& s) const
{
    std::int64_t summe[4] = {0, 0, 0, 0};
    int angenommen[4] = {0, 0, 0, 0}, abgelehnt[4] = {0, 0, 0, 0}, proben[4] = {0, 0, 0, 0};
    int r1 = s.r1, c1 = s.c1, r3 = s.r3, c3 = s.c3;
    const std::ptrdiff_t W = width_;
    auto fenster = [&](int r, int c, int ch, int doppelt) {
        const std::uint16_t* p = pixels_ + (r + (ch >> 1)) * W + c + (ch & 1);
        std::int64_t summe = 0;
        // Steps of 2 stay within one Bayer channel. A doppelt of 99 matches no row, so all nine
        // samples then weigh the same.
        for (int dr = -2; dr <= 2; dr += 2) {
            const std::uint16_t* z = p + dr * W;
            const std::int64_t zeile = std::int64_t(z[-2]) + z[0] + z[2];
            summe += dr == doppelt ? 2 * zeile : zeile;
        }
        return summe;
    };
    auto naeher = [](int& v, int ziel) {
        if (v < ziel)
            v += 2;
        else if (v > ziel)
            v -= 2;
    };
    do {
        for (int ch = 0; ch < 4; ++ch) {
            const std::int64_t s1 = fenster(r1, c1, ch, s.ersteUnten ? -2 : 99);
            const std::int64_t s2 = fenster(r3, c3, ch, s.ersteUnten ? 2 : 99);
            // Two black windows count as equal; a zero divisor alone passes the numerator on as
            // the ratio.
            const double v = s2 != 0 ? double(s1) / double(s2) : (s1 != 0 ? double(s1) : 1.0);
            if (v >= 0.9 && v <= 1.1) {
                summe[ch] += static_cast<std::int64_t>(std::floor(v * 32768 + 0.5));
                ++angenommen[ch];
            } else {
                ++abgelehnt[ch];
            }
            ++proben[ch];
        }
        // Moves 6 pixels, one window width, so successive windows do not overlap.
        for (int i = 0; i < 3; ++i) {
            naeher(r1, s.r2);
            naeher(c1, s.c2);
            naeher(r3, s.r4);
            naeher(c3, s.c4);
        }
    } while (r1 != s.r2 || c1 != s.c2);

    KanalWerte f;
    for (int ch = 0; ch < 4; ++ch) {
        // The allowance is truncated: 25 samples tolerate 2 rejections, fewer than 10 none. One
        // failing channel discards all four; otherwise at least one sample was accepted, so the
        // division below has a nonzero divisor.
        if (abgelehnt[ch] > proben[ch] * 10 / 100)
            return KanalWerte();
        f.wert[ch] = static_cast<std::int32_t>(summe[ch] / angenommen[ch]);
    }
    return f;
}

// f is a copy, so fading it here leaves the caller's interpolation untouched. The walk is not
// bound to the tile and runs on until the factor is no longer set or the image ends.
void TRGGBBitmapDestitchHV::Anwenden(KanalWerte f, int zeile, int spalte, int schrittZeile, int schrittSpalte,
                                     int abZeile, int abSpalte)
{
    const std::ptrdiff_t W = width_;
    // The ratio is first side over second, so the second side, walked with negative steps, is
    // multiplied and the first is divided.
    const bool teilen = schrittZeile + schrittSpalte > 0;
    // The fade stops at the image border.
    while (f.IstGesetzt() && zeile >= 0 && spalte >= 0 && zeile + 1 < height_ && spalte + 1 < width_) {
        std::uint32_t groesster = 0;
        for (int dr = abZeile; dr < 2; ++dr)
            for (int dc = abSpalte; dc < 2; ++dc) {
                // Blocks at odd positions: each pixel keeps the factor of its own channel.
                const int ch = (((zeile + dr) & 1) << 1) | ((spalte + dc) & 1);
                std::uint16_t& p = pixels_[(zeile + dr) * W + spalte + dc];
                const std::int64_t fk = f.wert[ch];
                const std::int64_t neu = teilen ? (std::int64_t(p) * 32768) / fk : (std::int64_t(p) * fk) >> 15;
                // Taken before the cut to 16 bits: 62000 times 36045 / 32768 gives 68200, which is
                // stored wrapped but makes Execute repeat the pass.
                groesster = std::max(groesster, static_cast<std::uint32_t>(neu));
                p = static_cast<std::uint16_t>(neu);
            }
        laufenderMax_ = std::max(laufenderMax_, groesster);
        zeile += schrittZeile;
        spalte += schrittSpalte;
        f.NaeherungSchritt();
    }
}
