/*
 * Rebuilds green and then both colour planes from a Bayer mosaic in int arrays of mosaic size. One
 * lauf method drives each variant: its first passes fill G, corrections may refine it, and P1 and
 * P3 are then derived from M and G. All passes go through bloecke, whose border grows with the
 * iteration number, so that a pass reads neighbours an earlier pass has written. In the 2x2 block
 * at (y, x) the mosaic holds P1 at (y, x), P3 at (y + 1, x + 1) and green at the other two sites.
 * Options must be set before the run, and the results stand in G, P1 and P3.
 */
#pragma once
// Straightforward reference of the iterative line, written from the formulas with plain
// indices, for a region that covers the whole mosaic.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

struct IterativReferenz
{
    int R, C, fr, fc, n, m;
    std::vector<int> M, G, H, V, AH, AV, P1, P3;
    int lo = 1, hi = 0x3fff, T = 2000;
    float w = 0.8f;
    // Has several roles: the least difference that triggers or accepts a correction, and the limit
    // below which the horizontal and vertical green sums count as equal.
    int aenderung = 100;
    bool v030 = false, selektiv = false, gerade034 = false, verhaeltnisInit = false;
    int K = 100;
    // Border pixels added per iteration. It has to cover the reach of the neighbour reads in a
    // pass; lauf036 sets it to 4 and leaves it there for this object.
    int breite = 2;
    bool differenz035 = false;

    IterativReferenz(const std::vector<std::uint16_t>& mosaik, int zeilen, int spalten, int phase)
        : R(zeilen), C(spalten), fr((phase >> 1) & 1), fc(phase & 1), M(mosaik.begin(), mosaik.end()),
          G(M.size()), H(M.size()), V(M.size()), AH(M.size()), AV(M.size())
    {
        // After the phase offset the size is rounded down to whole 2x2 blocks: 8 rows with fr = 1
        // leave 7, so n becomes 6.
        n = (R - fr) & ~1;
        m = (C - fc) & ~1;
    }
    int& at(std::vector<int>& e, int y, int x) { return e[static_cast<std::size_t>(y) * C + x]; }
    int klemme(long long v) const { return v < lo ? lo : (v > hi ? hi : static_cast<int>(v)); }

    // Top-left sites of every block of iteration k (area shrunk by 2(k+1)), rows ending `innen` early.
    template <class F>
    void bloecke(int k, int innen, F f)
    {
        // With 30 rows, phase 0 and breite 2, iteration 1 has b = 4 and visits y = 4, 6, ..., 24.
        // With innen = 4 the last x is 20 instead of 24, while the rows are not shortened.
        const int b = breite * (k + 1);
        for (int y = fr + b; y < fr + n - b; y += 2)
            for (int x = fc + b; x < fc + m - b - innen; x += 2)
                f(y, x);
    }

    // Estimates green at a colour site as c times a ratio k, fitted by least squares over three
    // pairs: the centre and the two half steps. When colour varies less than green, k is sum(g*f)
    // / sum(f*f), otherwise sum(g*g) / sum(g*f). With c = cm = cp = 600 and both greens 300 the
    // second form applies, k is 0.5 and the estimate 300.
    int E(int y, int x, int dy, int dx)
    {
        const double c = at(M, y, x), gm = at(M, y - dy, x - dx), gp = at(M, y + dy, x + dx),
                     cm = at(M, y - 2 * dy, x - 2 * dx), cp = at(M, y + 2 * dy, x + 2 * dx);
        const double farbe[3] = {(cm + c) / 2, c, (c + cp) / 2}, gruen[3] = {gm, (gm + gp) / 2, gp};
        double z = 0, d = 0;
        const bool kruemmung = std::max(std::abs(c - cm), std::abs(c - cp)) < std::abs(gp - gm);
        for (int i = 0; i < 3; ++i) {
            z += kruemmung ? gruen[i] * farbe[i] : gruen[i] * gruen[i];
            d += kruemmung ? farbe[i] * farbe[i] : gruen[i] * farbe[i];
        }
        // A zero denominator means that the colours or both greens are zero. The estimate is 0 in
        // either case, but the division by zero must not happen.
        double k = d == 0 ? (c == 0 ? 1.0 : static_cast<double>((static_cast<long long>(gm) + static_cast<long long>(gp))
                                                                / (2 * static_cast<long long>(c))))
                          : z / d;
        // Truncated first and then reduced to 16 bits, so an estimate above 65535 wraps round
        // instead of being limited.
        return static_cast<std::uint16_t>(static_cast<long long>(c * k));
    }

    // Mean absolute second difference along (dy, dx) over the four direct neighbours of the site.
    // It reads up to two pixels away, so plane e must already be filled one iteration further out.
    int aktivitaet(std::vector<int>& e, int y, int x, int dy, int dx)
    {
        const int q[4][2] = {{y - 1, x}, {y, x - 1}, {y, x + 1}, {y + 1, x}};
        int s = 0;
        for (auto& p : q)
            s += std::abs(at(e, p[0] - dy, p[1] - dx) + at(e, p[0] + dy, p[1] + dx) - 2 * at(e, p[0], p[1]));
        return static_cast<std::uint16_t>(s / 4);
    }

    int F(int y, int x, int dy, int dx)
    {
        const int gm = at(G, y - dy, x - dx), gp = at(G, y + dy, x + dx);
        const int mm = at(M, y - dy, x - dx), mp = at(M, y + dy, x + dx);
        // A side counts only while both its green and its mosaic value are below hi. With G = 100
        // and differences 10 and 20 the result is 115; if the second side has reached hi it is
        // 110. When both sides have reached hi, both are used again.
        const bool a = gm < hi && mm < hi, b = gp < hi && mp < hi;
        const int d = a == b ? ((mm - gm) + (mp - gp)) / 2 : (a ? mm - gm : mp - gp);
        return std::clamp(at(G, y, x) + d, 0, 0x3fff);
    }

    // Replaces green at a colour site whose colour-minus-green difference stands out by more than
    // T from all four same-colour neighbours in the same direction. With T = 2000, a centre of
    // 2500 and neighbours of 100, green becomes M - 100. G is changed in place, so later blocks
    // compare against sites already corrected and the scan order is part of the result.
    void pik(int y, int x)
    {
        auto D = [&](int yy, int xx) { return at(M, yy, xx) - at(G, yy, xx); };
        const int d0 = D(y, x), q[4] = {D(y - 2, x), D(y, x - 2), D(y + 2, x), D(y, x + 2)};
        bool hoch = true, tief = true;
        for (int d : q) {
            hoch = hoch && d0 - d > T;
            tief = tief && d0 - d < -T;
        }
        if (hoch || tief)
            at(G, y, x) = klemme(at(M, y, x) - (q[2] + q[3] + q[1] + q[0]) / 4);
    }

    // Ratio line (026, 030).
    float VS(int a, int b, int c, int d, int e, int f) const
    {
        // The two options treat mixed cases differently. With K = 100 and second differences of
        // 150 in the plane and 50 in the guide, selektiv keeps a, while gerade034 goes on to an
        // estimate.
        if (selektiv && !(std::abs(b + c - 2 * a) > K && std::abs(e + f - 2 * d) > K))
            return static_cast<float>(a);
        if (gerade034 && std::abs(b + c - 2 * a) <= K && std::abs(e + f - 2 * d) <= K)
            return static_cast<float>(a);
        // Equals (b + c) / (e + f) * d, but is kept in this form because float rounding depends on
        // the order of operations. A zero guide sum is replaced by 1.
        if (differenz035) {
            const int x = e + f == 0 ? 1 : e + f;
            return (static_cast<float>(b + c - x) / static_cast<float>(x) + 1.0f) * static_cast<float>(d);
        }
        // Averages the relative deviations of the two sides, skipping a side whose guide value is
        // below 1. For d = 100, b = 110 over e = 100 and c = 260 over f = 200 give 0.1 and 0.3,
        // hence about 120. If neither side can be used, a is returned unchanged.
        float s = 0;
        int n = 0;
        if (e >= 1)
            s += static_cast<float>(b - e) / static_cast<float>(e), ++n;
        if (f >= 1)
            s += static_cast<float>(c - f) / static_cast<float>(f), ++n;
        return n ? static_cast<float>(d) * (1.0f + s / static_cast<float>(n)) : static_cast<float>(a);
    }
    // Uses the same fit as E with numerator and denominator both multiplied by 4, which removes
    // the halves and keeps the sums in integers. The factor cancels in the division, which is done
    // in float here and can therefore round differently from E.
    int E030(int y, int x, int dy, int dx)
    {
        const long long c = at(M, y, x), gm = at(M, y - dy, x - dx), gp = at(M, y + dy, x + dx),
                        cm = at(M, y - 2 * dy, x - 2 * dx), cp = at(M, y + 2 * dy, x + 2 * dx);
        const bool kruemmung = std::max(std::llabs(c - cm), std::llabs(c - cp)) < std::llabs(gp - gm);
        const long long z = kruemmung ? 4 * c * (gm + gp) + 2 * cm * gm + 2 * cp * gp
                                      : 4 * (gm * gm + gp * gp) + (gm + gp) * (gm + gp);
        const long long d = kruemmung ? cm * cm + 6 * c * c + cp * cp + 2 * c * (cm + cp)
                                      : 2 * c * (gm + gp) + 2 * gm * (cm + c) + 2 * gp * (c + cp);
        const float k = d == 0 ? (c > 0 ? static_cast<float>(gm + gp) / static_cast<float>(2 * c) : 1.0f)
                               : static_cast<float>(z) / static_cast<float>(d);
        return static_cast<std::uint16_t>(static_cast<long long>(static_cast<float>(c) * k));
    }
    // Correction at (y, x) of plane S guided by plane L along the given directions.
    int korrektur(std::vector<int>& S, std::vector<int>& L, int y, int x, int richtungen)
    {
        // The offsets are 2 so that each neighbour has the colour of the centre. Passing
        // richtungen = 2 uses the horizontal and vertical pairs, 4 adds both diagonals.
        const int d[4][2] = {{0, 2}, {2, 0}, {2, 2}, {2, -2}};
        const int s = at(S, y, x);
        float e[4];
        for (int i = 0; i < richtungen; ++i)
            e[i] = VS(s, at(S, y + d[i][0], x + d[i][1]), at(S, y - d[i][0], x - d[i][1]), at(L, y, x),
                      at(L, y + d[i][0], x + d[i][1]), at(L, y - d[i][0], x - d[i][1]));
        int beste = 0;
        const float sf = static_cast<float>(s);
        for (int i = 0; i < richtungen; ++i) {
            // With v030, one direction closer than aenderung to the present value is enough to
            // keep that value. A correction happens only when every direction disagrees, and then
            // the nearest estimate wins; on a tie the earlier direction stays.
            if (v030 && std::fabs(sf - e[i]) < static_cast<float>(aenderung))
                return s;
            if (v030 ? std::fabs(e[i] - sf) < std::fabs(e[beste] - sf) : (i == 1 && std::fabs(e[1] - sf) < std::fabs(e[0] - sf)))
                beste = i;
        }
        // Only the share 1 - w of the estimate enters: with w = 0.8, a value of 1000 and an
        // estimate of 1200 give about 1040.
        return klemme(static_cast<long long>((1.0f - w) * e[beste] + w * sf));
    }
    int Fv(int y, int x, int dy, int dx)
    {
        const int gm = at(G, y - dy, x - dx), gp = at(G, y + dy, x + dx);
        const int mm = at(M, y - dy, x - dx), mp = at(M, y + dy, x + dx);
        float f;
        // Ratio counterpart of F: green at the site is scaled by the mean relative excess of
        // mosaic over green on the sides with positive green. With both greens at zero there is no
        // ratio, and the mean of the two mosaic values is taken directly.
        if (gm > 0 || gp > 0) {
            float s = 0;
            int n = 0;
            if (gm > 0)
                s += static_cast<float>(mm - gm) / static_cast<float>(gm), ++n;
            if (gp > 0)
                s += static_cast<float>(mp - gp) / static_cast<float>(gp), ++n;
            f = static_cast<float>(at(G, y, x)) * (1.0f + s / static_cast<float>(n));
        } else {
            f = static_cast<float>(mm + mp) / 2.0f;
        }
        return klemme(static_cast<long long>(f));
    }
    // Passes 1 to 3 of 014 with the given directional estimate.
    template <class Est>
    void gruen(Est est)
    {
        // Green sites go into all three planes, raised to at least lo, because the next pass takes
        // second differences across green and colour sites alike. Colour sites get a horizontal
        // estimate in H and a vertical one in V.
        bloecke(0, 0, [&](int y, int x) {
            for (auto [yy, xx] : {std::pair{y, x + 1}, std::pair{y + 1, x}})
                at(G, yy, xx) = at(H, yy, xx) = at(V, yy, xx) = std::max(at(M, yy, xx), lo);
            for (auto [yy, xx] : {std::pair{y + 1, x + 1}, std::pair{y, x}}) {
                at(H, yy, xx) = est(yy, xx, 0, 1);
                at(V, yy, xx) = est(yy, xx, 1, 0);
            }
        });
        bloecke(1, 0, [&](int y, int x) {
            for (auto [yy, xx] : {std::pair{y, x}, std::pair{y + 1, x + 1}}) {
                at(AH, yy, xx) = aktivitaet(H, yy, xx, 0, 1);
                at(AV, yy, xx) = aktivitaet(V, yy, xx, 1, 0);
            }
        });
        // Each estimate is weighted with the activity of the other direction, so the calmer one
        // dominates. AH = 30, AV = 10, V = 100 and H = 200 give (3000 + 2000) / 40 = 125, nearer
        // to V. Two zero activities fall back to the plain mean.
        bloecke(2, 0, [&](int y, int x) {
            for (auto [yy, xx] : {std::pair{y, x}, std::pair{y + 1, x + 1}}) {
                const long long a = at(AH, yy, xx), b = at(AV, yy, xx);
                at(G, yy, xx) = klemme(a + b > 0 ? (at(V, yy, xx) * a + at(H, yy, xx) * b) / (a + b)
                                                 : (at(V, yy, xx) + at(H, yy, xx)) / 2);
            }
        });
    }
    // N = 2 green corrections from iteration i0 on, spare filled with `fuell`; `neu` decides a
    // recomputation from destination, source and position.
    template <class Neu>
    void gruenKorrekturen(int i0, int fuell, Neu neu)
    {
        // The two planes swap roles, and after two iterations the result is back in G. An odd
        // number of iterations would leave it in spare.
        std::vector<int> spare(M.size(), fuell);
        for (int k = 0; k < 2; ++k) {
            std::vector<int>& q = k == 0 ? G : spare;
            std::vector<int>& z = k == 0 ? spare : G;
            bloecke(i0 + k, 4, [&](int y, int x) {
                at(z, y, x + 1) = at(q, y, x + 1);
                at(z, y + 1, x) = at(q, y + 1, x);
                // The old destination value is handed to neu before it is overwritten. That is
                // fuell in the first iteration and the green from before the first correction in
                // the second.
                for (auto [yy, xx] : {std::pair{y, x}, std::pair{y + 1, x + 1}})
                    at(z, yy, xx) = neu(at(z, yy, xx), at(q, yy, xx), yy, xx) ? korrektur(q, M, yy, xx, v030 ? 4 : 2)
                                                                                : at(q, yy, xx);
            });
        }
    }
    // Colour initialisation at iteration i0, then N = 2 colour corrections.
    void farben(int i0)
    {
        // Sites outside the blocks initialised below keep the values of H and V.
        P1 = H;
        P3 = V;
        auto r = [&](int y, int x) {
            const int gg = at(G, y, x) == 0 ? 1 : at(G, y, x);
            return static_cast<float>(at(M, y, x) - gg) / static_cast<float>(gg);
        };
        // Averages the colour-to-green ratio deviations of the two neighbours and scales the green
        // of the site with the result, so green has to be final before this point.
        auto rb = [&](int y, int x, float r1, float r2) {
            return klemme(static_cast<long long>(((r1 + r2) / 2.0f + 1.0f) * static_cast<float>(at(G, y, x))));
        };
        auto d = [&](int y, int x) { return static_cast<float>(at(M, y, x) - at(G, y, x)); };
        // Divides both differences by the joint green sum instead of forming two ratios:
        // differences 20 and 40 over greens 100 and 200 with 150 at the site give about 180.
        auto db = [&](int y, int x, int dy, int dx, float d1, float d2) {
            int sum = at(G, y - dy, x - dx) + at(G, y + dy, x + dx);
            sum = sum == 0 ? 1 : sum;
            return klemme(static_cast<long long>(((d1 + d2) / static_cast<float>(sum) + 1.0f) * static_cast<float>(at(G, y, x))));
        };
        if (differenz035)
            bloecke(i0, 0, [&](int y, int x) {
                at(P1, y, x) = at(M, y, x);
                at(P3, y + 1, x + 1) = at(M, y + 1, x + 1);
                at(P1, y, x + 1) = db(y, x + 1, 0, 1, d(y, x), d(y, x + 2));
                at(P1, y + 1, x) = db(y + 1, x, 1, 0, d(y, x), d(y + 2, x));
                at(P1, y + 1, x + 1) = (db(y + 1, x + 1, 1, 1, d(y, x), d(y + 2, x + 2)) + db(y + 1, x + 1, 1, -1, d(y + 2, x), d(y, x + 2))) / 2;
                at(P3, y, x + 1) = db(y, x + 1, 1, 0, d(y - 1, x + 1), d(y + 1, x + 1));
                at(P3, y + 1, x) = db(y + 1, x, 0, 1, d(y + 1, x - 1), d(y + 1, x + 1));
                at(P3, y, x) = (db(y, x, 1, 1, d(y - 1, x - 1), d(y + 1, x + 1)) + db(y, x, 1, -1, d(y + 1, x - 1), d(y - 1, x + 1))) / 2;
            });
        else if (verhaeltnisInit)
            bloecke(i0, 0, [&](int y, int x) {
                at(P1, y, x) = at(M, y, x);
                at(P3, y + 1, x + 1) = at(M, y + 1, x + 1);
                at(P1, y, x + 1) = rb(y, x + 1, r(y, x), r(y, x + 2));
                at(P1, y + 1, x) = rb(y + 1, x, r(y, x), r(y + 2, x));
                at(P1, y + 1, x + 1) = (rb(y + 1, x + 1, r(y, x), r(y + 2, x + 2)) + rb(y + 1, x + 1, r(y + 2, x), r(y, x + 2))) / 2;
                at(P3, y, x + 1) = rb(y, x + 1, r(y - 1, x + 1), r(y + 1, x + 1));
                at(P3, y + 1, x) = rb(y + 1, x, r(y + 1, x - 1), r(y + 1, x + 1));
                at(P3, y, x) = (rb(y, x, r(y - 1, x - 1), r(y + 1, x + 1)) + rb(y, x, r(y + 1, x - 1), r(y - 1, x + 1))) / 2;
            });
        else
        bloecke(i0, 0, [&](int y, int x) {
            at(P1, y, x) = at(M, y, x);
            at(P3, y + 1, x + 1) = at(M, y + 1, x + 1);
            at(P1, y, x + 1) = Fv(y, x + 1, 0, 1);
            at(P1, y + 1, x) = Fv(y + 1, x, 1, 0);
            at(P1, y + 1, x + 1) = (Fv(y + 1, x + 1, 1, -1) + Fv(y + 1, x + 1, 1, 1)) / 2;
            at(P3, y, x + 1) = Fv(y, x + 1, 1, 0);
            at(P3, y + 1, x) = Fv(y + 1, x, 0, 1);
            at(P3, y, x) = (Fv(y, x, 1, -1) + Fv(y, x, 1, 1)) / 2;
        });
        // The value 257 lies inside the range of the data. In the first iteration, with aenderung
        // = 100, values from 157 to 357 are therefore taken over without correction, while the
        // second iteration compares against the initialised planes.
        std::vector<int> s1(M.size(), 257), s3(M.size(), 257);
        for (int k = 0; k < 2; ++k) {
            std::vector<int>& q1 = k == 0 ? P1 : s1;
            std::vector<int>& z1 = k == 0 ? s1 : P1;
            std::vector<int>& q3 = k == 0 ? P3 : s3;
            std::vector<int>& z3 = k == 0 ? s3 : P3;
            // Both colour planes are corrected at all four sites of a block, guided by the
            // finished G and along the horizontal and vertical pairs only, even with v030.
            bloecke(i0 + 1 + k, 4, [&](int y, int x) {
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        for (auto [q, z] : {std::pair{&q1, &z1}, std::pair{&q3, &z3}}) {
                            const int yy = y + dy, xx = x + dx;
                            at(*z, yy, xx) = std::abs(at(*z, yy, xx) - at(*q, yy, xx)) > aenderung
                                                 ? korrektur(*q, G, yy, xx, 2) : at(*q, yy, xx);
                        }
            });
        }
    }
    bool aenderungT(int z, int q, int, int) const { return std::abs(z - q) > aenderung; }
    void lauf026(bool vierGruen = false)
    {
        if (vierGruen)
            gruen([&](int y, int x, int dy, int dx) {
                const int gh = at(M, y, x - 1) + at(M, y, x + 1), gv = at(M, y - 1, x) + at(M, y + 1, x);
                // When both pair sums nearly agree, the mean of the four greens goes into H and V
                // alike, so the later blend has no direction to choose between.
                return std::abs(gh - gv) < aenderung ? (gh + gv) / 4 : E030(y, x, dy, dx);
            });
        else if (v030)
            gruen([&](int y, int x, int dy, int dx) { return E030(y, x, dy, dx); });
        else
            gruen([&](int y, int x, int dy, int dx) { return E(y, x, dy, dx); });
        // Against a fill of 65535 every value up to hi differs by more than the default aenderung,
        // so the first iteration recomputes each colour site. The second recomputes only those
        // that the first one moved by more than aenderung.
        gruenKorrekturen(3, 65535, [&](int z, int q, int y, int x) { return aenderungT(z, q, y, x); });
        farben(5);
    }
    // 031's directional estimate with its residual.
    long long E031(int y, int x, int dy, int dx, long long& r)
    {
        const double c = at(M, y, x), gm = at(M, y - dy, x - dx), gp = at(M, y + dy, x + dx),
                     cm = at(M, y - 2 * dy, x - 2 * dx), cp = at(M, y + 2 * dy, x + 2 * dx);
        const double farbe[3] = {(cm + c) / 2, c, (c + cp) / 2}, gruen[3] = {gm, (gm + gp) / 2, gp};
        double z = 0, d = 0;
        const bool kr = std::max(std::abs(c - cm), std::abs(c - cp)) < std::abs(gp - gm);
        for (int i = 0; i < 3; ++i) {
            z += kr ? gruen[i] * farbe[i] : gruen[i] * gruen[i];
            d += kr ? farbe[i] * farbe[i] : gruen[i] * farbe[i];
        }
        const double k = d == 0 ? (c == 0 ? 1.0 : std::floor((gm + gp) / (2 * c))) : z / d;
        const double est = static_cast<double>(static_cast<long long>(c * k));
        // The largest misfit of the three fitted pairs, doubled to avoid halves. It tells how far
        // one ratio k explains the colour and green samples of this direction.
        r = static_cast<long long>(std::max({std::abs(k * cp + est - 2 * gp), std::abs(gm + gp - 2 * est),
                                             std::abs(k * cm + est - 2 * gm)}));
        return static_cast<long long>(est);
    }
    // Blends the directions by their fit residuals in the first pass already, so green needs one
    // iteration less than in gruen and the later passes start one number lower. H and V are never
    // filled on this path.
    void lauf031()
    {
        std::vector<int> A(M.size());
        bloecke(0, 0, [&](int y, int x) {
            at(G, y, x + 1) = at(M, y, x + 1);
            at(G, y + 1, x) = at(M, y + 1, x);
            for (auto [yy, xx] : {std::pair{y + 1, x + 1}, std::pair{y, x}}) {
                long long rh, rv;
                const long long eh = E031(yy, xx, 0, 1, rh), ev = E031(yy, xx, 1, 0, rv);
                at(G, yy, xx) = klemme(static_cast<std::uint16_t>(rh + rv > 0 ? (rh * ev + rv * eh) / (rh + rv) : (eh + ev) / 2));
            }
        });
        // A takes the smaller of the horizontal and vertical second differences. A site is
        // therefore corrected only if green bends by more than K in both directions; an edge that
        // is smooth along one of them stays as it is.
        bloecke(1, 0, [&](int y, int x) {
            for (auto [yy, xx] : {std::pair{y, x}, std::pair{y + 1, x + 1}})
                at(A, yy, xx) = static_cast<std::uint16_t>(
                    std::min(std::abs(at(G, yy, xx - 1) + at(G, yy, xx + 1) - 2 * at(G, yy, xx)),
                             std::abs(at(G, yy - 1, xx) + at(G, yy + 1, xx) - 2 * at(G, yy, xx))));
        });
        gruenKorrekturen(2, 257, [&](int, int, int y, int x) { return at(A, y, x) > K; });
        farben(4);
    }
    // Fits a ratio like E030, but counts the centre pair twice and adds 128 to all five samples.
    // The offset keeps n above zero for dark samples, so no special case is needed, and it is
    // taken off again before clamping.
    int E037(int y, int x, int dy, int dx)
    {
        const long long c = at(M, y, x) + 128, gm = at(M, y - dy, x - dx) + 128, gp = at(M, y + dy, x + dx) + 128,
                        cm = at(M, y - 2 * dy, x - 2 * dx) + 128, cp = at(M, y + 2 * dy, x + 2 * dx) + 128;
        const long long kreuz = 4 * c * (gm + gp) + 2 * gm * (cm + c) + 2 * gp * (c + cp);
        const bool erst = std::max(std::llabs(c - cm), std::llabs(c - cp)) >= std::llabs(gp - gm);
        const long long z = erst ? 2 * (gm + gp) * (gm + gp) + 4 * gm * gm + 4 * gp * gp : kreuz;
        const long long n = erst ? kreuz : 8 * c * c + (c + cm) * (c + cm) + (c + cp) * (c + cp);
        const float k = static_cast<float>(z) / static_cast<float>(n);
        return klemme(static_cast<long long>(k * static_cast<float>(c) - 128.0f));
    }
    // 036 (variante 0), 037 (1), 040 (2).
    void lauf036(int variante)
    {
        // Nine passes, 0 to 8, with 4 pixels each leave a border of 36, so the area must be larger
        // than 72 in both directions for the last pass to visit any block.
        breite = 4;
        auto richtung = [&](int y, int x, int dy, int dx) { return variante ? E037(y, x, dy, dx) : E030(y, x, dy, dx); };
        gruen([&](int y, int x, int dy, int dx) {
            const int gh = at(M, y, x - 1) + at(M, y, x + 1), gv = at(M, y - 1, x) + at(M, y + 1, x);
            return variante < 2 && std::abs(gh - gv) < aenderung ? (gh + gv) / 4 : richtung(y, x, dy, dx);
        });
        const long long Kt = 16383;
        P1 = H;
        P3 = V;
        // Stores colour as its share of colour plus green, scaled to Kt: equal values give 8191.
        // Because gruen leaves green at 1 or more, the share stays below Kt, which keeps the
        // divisor Kt - a in chroma positive.
        auto ton = [&](int y, int x) {
            const long long s = at(M, y, x) + at(G, y, x);
            return static_cast<int>(Kt * at(M, y, x) / (s == 0 ? 1 : s));
        };
        bloecke(3, 0, [&](int y, int x) {
            at(P1, y, x) = ton(y, x);
            at(P3, y + 1, x + 1) = ton(y + 1, x + 1);
        });
        bloecke(4, 0, [&](int y, int x) {
            at(P1, y, x + 1) = (at(P1, y, x) + at(P1, y, x + 2)) / 2;
            at(P1, y + 1, x) = (at(P1, y, x) + at(P1, y + 2, x)) / 2;
            at(P3, y, x + 1) = (at(P3, y - 1, x + 1) + at(P3, y + 1, x + 1)) / 2;
            at(P3, y + 1, x) = (at(P3, y + 1, x - 1) + at(P3, y + 1, x + 1)) / 2;
        });
        // Weighted mean of four three-point means, where a direction loses weight as its gradient
        // grows. The weights S - gr add up to 3 * S, hence the divisor. The minimum gradient of 1
        // keeps S above zero on flat data.
        auto glatt = [&](std::vector<int>& e, int y, int x) {
            const int r[4][2] = {{0, 2}, {2, 0}, {1, 1}, {1, -1}};
            long long S = 0, sm = 0, gw = 0;
            for (auto& q : r) {
                const int a = at(e, y - q[0], x - q[1]), b = at(e, y, x), c = at(e, y + q[0], x + q[1]);
                const long long m = (a + b + c) / 3, gr = std::max(std::abs(c - b) + std::abs(b - a), 1);
                S += gr;
                sm += m;
                gw += gr * m;
            }
            return static_cast<int>((S * sm - gw) / (3 * S));
        };
        // The colour sites serve as storage for the smoothed value of the green site beside them.
        // glatt reads green sites only, so writing in place does not disturb later blocks, and the
        // next pass fetches each value from exactly this neighbour.
        bloecke(5, 0, [&](int y, int x) {
            at(P1, y, x) = glatt(P1, y, x + 1);
            at(P1, y + 1, x + 1) = glatt(P1, y + 1, x);
            at(P3, y, x) = glatt(P3, y, x + 1);
            at(P3, y + 1, x + 1) = glatt(P3, y + 1, x);
        });
        // Turns the shares a and b back into levels relative to green and then normalises all
        // three to a sum of about Kt. For green 600 and a = b = 8191, A and B are 599, X is 1798,
        // and G becomes 5467. From here on G holds a share at green sites, no longer a level.
        auto chroma = [&](int y, int x, int a, int b) {
            const long long gg = at(G, y, x) == 0 ? 1 : at(G, y, x);
            const long long A = std::max<long long>(a * gg / (Kt - a), 1), B = std::max<long long>(b * gg / (Kt - b), 1);
            const long long X = A + B + gg;
            at(G, y, x) = static_cast<int>(Kt * gg / X);
            at(P1, y, x) = static_cast<int>(A * Kt / X);
            at(P3, y, x) = static_cast<int>(B * Kt / X);
        };
        bloecke(6, 0, [&](int y, int x) {
            chroma(y, x + 1, at(P1, y, x), at(P3, y, x));
            chroma(y + 1, x, at(P1, y + 1, x + 1), at(P3, y + 1, x + 1));
        });
        // Each mean is weighted with the gradient of the other direction, so the flatter one
        // counts more: means of 100 and 200 with gradients gh = 10 and gv = 30 give 125.
        auto nachbarn = [&](std::vector<int>& e, int y, int x) {
            const long long mh = (at(e, y, x - 1) + at(e, y, x + 1)) / 2, gh = std::max(std::abs(at(e, y, x + 1) - at(e, y, x - 1)), 1);
            const long long mv = (at(e, y - 1, x) + at(e, y + 1, x)) / 2, gv = std::max(std::abs(at(e, y + 1, x) - at(e, y - 1, x)), 1);
            return static_cast<int>((mv * gh + mh * gv) / (gh + gv));
        };
        // G is about to receive the interpolated share, so the green level of the colour site is
        // first saved in the plane of that site's own colour. That colour's share needs no
        // storage, since it is the rest to Kt.
        bloecke(7, 0, [&](int y, int x) {
            at(P1, y, x) = at(G, y, x);
            at(G, y, x) = nachbarn(G, y, x);
            at(P3, y, x) = nachbarn(P3, y, x);
            at(P3, y + 1, x + 1) = at(G, y + 1, x + 1);
            at(G, y + 1, x + 1) = nachbarn(G, y + 1, x + 1);
            at(P1, y + 1, x + 1) = nachbarn(P1, y + 1, x + 1);
        });
        // Level divided by green share gives the total, and total times share gives each colour.
        // The order inside a site matters: the own colour is computed from the other two shares
        // before these are overwritten with levels.
        bloecke(8, 0, [&](int y, int x) {
            auto s = [&](long long z, int gg) { return Kt * z / std::max(gg, 1); };
            long long gruen0 = at(P1, y, x), s0 = s(gruen0, at(G, y, x));
            at(P1, y, x) = klemme(s0 * (Kt - at(P3, y, x) - at(G, y, x)) / Kt);
            at(P3, y, x) = klemme(at(P3, y, x) * s0 / Kt);
            at(G, y, x) = static_cast<int>(gruen0);
            for (auto [yy, xx] : {std::pair{y, x + 1}, std::pair{y + 1, x}}) {
                const long long sg = s(at(M, yy, xx), at(G, yy, xx));
                at(P1, yy, xx) = klemme(sg * at(P1, yy, xx) / Kt);
                at(P3, yy, xx) = klemme(at(P3, yy, xx) * sg / Kt);
                at(G, yy, xx) = at(M, yy, xx);
            }
            long long gruen1 = at(P3, y + 1, x + 1), s1 = s(gruen1, at(G, y + 1, x + 1));
            at(P3, y + 1, x + 1) = klemme(s1 * (Kt - at(P1, y + 1, x + 1) - at(G, y + 1, x + 1)) / Kt);
            at(P1, y + 1, x + 1) = klemme(at(P1, y + 1, x + 1) * s1 / Kt);
            at(G, y + 1, x + 1) = static_cast<int>(gruen1);
        });
    }

    // Peaks in G are removed before the colour pass, because F carries the colour-minus-green
    // differences of its neighbours into the new values.
    void lauf014()
    {
        gruen([&](int y, int x, int dy, int dx) { return E(y, x, dy, dx); });
        bloecke(3, 4, [&](int y, int x) {
            pik(y, x);
            pik(y + 1, x + 1);
        });
        P1 = H;
        P3 = V;
        bloecke(4, 0, [&](int y, int x) {
            at(P1, y, x) = at(M, y, x);
            at(P3, y + 1, x + 1) = at(M, y + 1, x + 1);
            at(P1, y, x + 1) = F(y, x + 1, 0, 1);
            at(P1, y + 1, x) = F(y + 1, x, 1, 0);
            at(P1, y + 1, x + 1) = (F(y + 1, x + 1, 1, -1) + F(y + 1, x + 1, 1, 1)) / 2;
            at(P3, y, x + 1) = F(y, x + 1, 1, 0);
            at(P3, y + 1, x) = F(y + 1, x, 0, 1);
            at(P3, y, x) = (F(y, x, 1, -1) + F(y, x, 1, 1)) / 2;
        });
    }
};
