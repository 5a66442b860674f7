#pragma once

#include <cstdint>
#include <vector>

class BildEntwicklungInterface1;

// What the SDK's development step writes into the facade before every frame, mirrored for the
// library's own tools and tests: the pipeline and parallel sets (block 5001), ProcessingPrm,
// the image-correction block 4000, the input/output block 6000 and, for compressed raw, the
// expansion curve.
struct SdkLauf
{
    int nummer = 0;        // pipeline number of the frame
    int parallelSatz = 0;  // block-7000 set: 0, 2 or 4
    int bits = 12;         // significant raw bits (8 for 8-bit and compressed raw)
    int phase = 0;         // Bayer phase (red offset)
    int matrixWahl = -2;   // -2 white balance, -1 user matrix
    bool komprimiert = false;
};

// ProcessingPrm's answer.
int SchreibeSdkBloecke(BildEntwicklungInterface1* facade, const SdkLauf& lauf);

// Output kinds of the development step, by raw depth the entry the SDK calls.
enum class SdkAusgabe { Rgb24, Rgb48, Grey8, Grey16 };

struct SdkBild
{
    int zeilen = 0;
    int spalten = 0;
    int kanaele = 0;                // 1 grey, 3 colour
    std::vector<std::uint8_t> acht;  // 8-bit outputs, interleaved
    std::vector<std::uint16_t> sechzehn;  // 16-bit outputs, plane after plane
};

// Develops raw samples (values below 2^bits; 8-bit raw for bits up to 8) as the SDK would;
// the facade's answer.
int EntwickleWieSdk(BildEntwicklungInterface1* facade, const std::vector<std::uint16_t>& roh, int zeilen,
                    int spalten, int bits, SdkAusgabe ausgabe, SdkBild* bild);
