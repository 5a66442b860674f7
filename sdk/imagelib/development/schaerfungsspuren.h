#pragma once
// The noise-adaptive sharpening and desaturation of the C line in vector lanes: per pixel the
// green minus its mean, damped by the brightness through the root, gain and damping tables,
// sharpens the green and pulls both colour differences toward the maximum.

#include <cstddef>
#include <cstdint>

struct SchaerfungsQuelle
{
    std::uint16_t* gruen;           // sharpened in place
    const std::uint16_t* mittel;    // its mean, the brightness
    std::uint16_t* differenz1;      // colour differences, offset by the maximum
    std::uint16_t* differenz2;
    const std::uint16_t* daempfung;  // entries 0 .. daempfungsGroesse
    std::int32_t daempfungsGroesse;
    const std::uint16_t* wurzel;     // root and gain tables, entries 0 .. wurzelMaximum
    const std::uint16_t* verstaerkung;
    std::int32_t wurzelMaximum;
    std::int32_t maximum;
    std::int32_t schaerfung, schaerfungsShift;
    std::int32_t entsaettigung, entsaettigungsShift;
    std::int32_t wurzelShift1, wurzelShift2;  // each 0 .. 30
    // Gain (low half) and root (high half) of each brightness the lanes index: one look-up
    // for both (WurzelLuts000::PaarTabelle).
    const std::uint32_t* paare;
};

// Whether the lanes run: the instruction set has them and every product of the step fits 32
// bits for any 16-bit samples with these tables and factors, which makes them exact.
bool SchaerfungInSpuren(const SchaerfungsQuelle& q);

// Pixels von .. von + anzahl - 1 (at most kSchaerfungsBlock) in lanes; only with
// SchaerfungInSpuren.
inline constexpr std::size_t kSchaerfungsBlock = 512;
void SchaerfungsBlock(const SchaerfungsQuelle& q, std::size_t von, std::size_t anzahl);
