#pragma once
// The colour step of the C line up to its 8-bit table: per pixel the green plane and the two
// colour differences (offset by the maximum, pulled toward it by the desaturation amount above
// the threshold) become R, G, B through the black-level matrix, each limited to 0 .. maximum.

#include <cstddef>
#include <cstdint>

struct FarbschrittQuelle
{
    const std::uint16_t* gruen;
    const std::uint16_t* rotDifferenz;
    const std::uint16_t* entsaettigung;
    const std::uint16_t* blauDifferenz;
    std::int32_t schwelle;  // amounts above it desaturate
    std::int32_t maximum;
    std::int32_t schwarz;
    std::int32_t c[9];  // the black-level matrix, scaled by 1024
    bool spuren;        // FarbschrittInSpuren, worked out once a step
    bool paare;         // FarbschrittPaareMoeglich, likewise
};

// Whether the vector lanes run: the instruction set has them and every matrix row's sum fits 32
// bits for any 16-bit samples, which makes them exact.
bool FarbschrittInSpuren(const FarbschrittQuelle& q);

// The table indices of the pixels von .. von + anzahl - 1 into r, g and b (anzahl entries
// each). The scalar loop is the reference; with q.paare the 16-bit pair form takes the pixels it
// can, then with q.spuren the vector lanes every whole group of eight of the rest.
void FarbschrittIndizes(const FarbschrittQuelle& q, std::size_t von, std::size_t anzahl, std::int32_t* r,
                        std::int32_t* g, std::int32_t* b);

// Whether UYVY's vector lanes run: the instruction set has them and every coefficient fits a
// signed 16-bit half of their pair products.
bool UyvyInSpuren(const std::int32_t y[9]);

// The bytes of pixels von .. von + anzahl - 1 from their table indices r, g, b: packed RGB
// (3 a pixel), or UYVY (2 a pixel) through the RGB-to-YCbCr matrix y scaled by 1024, U at even
// pixel numbers, V at odd ones. With spuren (UyvyInSpuren, worked out once a step) the vector
// lanes take the UYVY groups of eight.
void FarbschrittRgb(const std::uint16_t* lut8, const std::int32_t* r, const std::int32_t* g, const std::int32_t* b,
                    std::size_t anzahl, std::uint8_t* o);
void FarbschrittUyvy(const std::int32_t y[9], bool spuren, const std::uint16_t* lut8, const std::int32_t* r,
                     const std::int32_t* g, const std::int32_t* b, std::size_t von, std::size_t anzahl,
                     std::uint8_t* o);
