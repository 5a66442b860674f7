#pragma once
// The demosaicing benchmark's reference chart: a deterministic full-colour 12-bit image
// (gradients, saturated and pastel patches with horizontal, vertical and slanted edges, an
// achromatic zone plate and a band of fine colour texture), its Bayer mosaic for a phase,
// and the PSNR of a result against it.

#include <cstdint>
#include <vector>

constexpr int kBildZeilen = 1200;
constexpr int kBildSpalten = 1920;
constexpr int kBildMaximum = 4095;
// Margin cropped before the PSNR: wider than every border width of the measured versions.
constexpr int kPsnrRand = 64;

struct Farbbild
{
    std::vector<std::uint16_t> kanal[3]; // red, green, blue
};

const Farbbild& Pruefbild();

// Colour 0 (red) at row p / 2, column p % 2 of every cell, green on the other diagonal, blue
// opposite. A constant colour gives a constant-colour mosaic.
std::vector<std::uint16_t> Mosaik(const Farbbild& bild, int phase);
Farbbild KonstantesBild(int rot, int gruen, int blau);

// Colour PSNR over the three channels and per channel (peak 4095; infinity for no error).
struct Psnr
{
    double farbe;
    double kanal[3];
};
Psnr Vergleich(const std::uint16_t* const ergebnis[3], const Farbbild& referenz);
// True when every channel equals the colour inside the PSNR crop.
bool IstKonstant(const std::uint16_t* const ergebnis[3], int rot, int gruen, int blau);
