#pragma once
// Cluster segments corrected in three demosaiced 16-bit planes (facade version 805): every
// marked sensor pixel spoils the 2 x 2 block that starts at it in the plane of its colour;
// the blocks are spread into one padded mask per plane and filled from their rims inwards,
// first by colour ratios to another plane, then from the plane alone, until the patience
// for stalled cycles runs out.

#include <cstddef>
#include <cstdint>

class CBlemishPixel1;
struct I2Matrix;

class RGBBlemishClusterKorrektur000
{
public:
    static constexpr std::int32_t kRand = 4;
    static constexpr int kMaxKandidaten = 16;

    RGBBlemishClusterKorrektur000() = default;
    RGBBlemishClusterKorrektur000(const RGBBlemishClusterKorrektur000&) = delete;
    RGBBlemishClusterKorrektur000& operator=(const RGBBlemishClusterKorrektur000&) = delete;
    virtual ~RGBBlemishClusterKorrektur000() = default;

    // Every segment in list order; the patience is set to 3 once per run and carries over
    // between segments. 0; 2 when a segment was skipped because its masks could not be
    // allocated (the others are corrected); 8 (nothing written) when the planes differ in
    // size.
    virtual int Start(I2Matrix& ebene1, I2Matrix& ebene2, I2Matrix& ebene3, const CBlemishPixel1& liste);
    // ints[0] row offset, ints[1] column offset. 1.
    virtual int SetzeParameter(const std::int32_t* ints);
    virtual int HoleParameter(std::int32_t* ints) const;

    std::int32_t rowOffset = 0, columnOffset = 0;
    std::int32_t minimum = 1;
    std::int32_t maximum = 0x3fff;
    std::int32_t phase = 0;
    std::int32_t geduld = 3;

protected:
    struct Kandidaten
    {
        int anzahl = 0;
        std::int64_t mass[kMaxKandidaten];
        std::int64_t wert[kMaxKandidaten];
        void Add(std::int64_t m, std::int64_t w)
        {
            if (anzahl < kMaxKandidaten) {
                mass[anzahl] = m;
                wert[anzahl] = w;
                ++anzahl;
            }
        }
    };
    enum class Art { Verhaeltnis4, Verhaeltnis8, Einzeln4, Einzeln8 };

    // 1 corrected or skipped for its position, 2 skipped for memory.
    virtual int SegmentKorrigieren(std::int32_t i);
    // One pass over plane p's mask; returns the number of pixels corrected.
    int Durchlauf(Art art, int p);
    // Clears the bytes 2 of plane p's mask and returns the number of bytes 1.
    std::int32_t Nachzaehlen(int p);
    // Best candidate: the smallest measure, the first on ties.
    static int BesterKandidat(const Kandidaten& k);
    void KandidatenVerhaeltnis(int p, int r, std::int64_t bild, std::int64_t maske, bool acht, Kandidaten& k) const;
    void KandidatenEinzeln(int p, std::int64_t bild, std::int64_t maske, bool acht, Kandidaten& k) const;
    std::uint16_t Begrenzt(std::int64_t v) const;

    I2Matrix* ebenen_[3] = {nullptr, nullptr, nullptr};
    const CBlemishPixel1* liste_ = nullptr;
    std::int64_t rows_ = 0, columns_ = 0;
    // The current segment in image coordinates and its padded masks.
    std::int64_t r0_ = 0, c0_ = 0, hoehe_ = 0, breite_ = 0, stride_ = 0;
    std::uint8_t* masken_[3] = {nullptr, nullptr, nullptr};
    std::int32_t zaehler_[3] = {0, 0, 0};
    // The four two-sided and the eight one-sided directions as {image step, mask step}:
    // column, C - 1, row, C + 1; then -C, 1 - C, 1, C + 1, C, C - 1, -1, -C - 1.
    std::int64_t vier_[4][2] = {};
    std::int64_t acht_[8][2] = {};
};
