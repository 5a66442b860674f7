#pragma once

#include <cstdint>

class C3I1Matrizen;
class C3I2Matrix;
class C3I2Matrizen;

// 8-bit colour image. The destructor never frees the pixels: they belong to whoever
// created or attached them, so the value can be copied as a plain record.
class C3I1Matrix
{
public:
    C3I1Matrix() = default;
    C3I1Matrix(const C3I1Matrix&) = default;
    C3I1Matrix& operator=(const C3I1Matrix&) = default;
    virtual ~C3I1Matrix();

    // Frees the old pixels; allocates rows x columns x 4 bytes for an alpha state above 0,
    // x 3 otherwise (format unchanged). 0, or 1 when out of memory or the size is too large.
    int Create(std::int32_t rows, std::int32_t columns, std::int32_t alphaState);
    // Attaches a buffer without taking ownership; 0.
    int SetzeDaten(std::int32_t rows, std::int32_t columns, std::uint8_t* pixels, std::int32_t alphaState);
    // Frees the pixels and zeroes every field; 1.
    int Freigabe();

    // Format conversions and alpha operations (defined with the further filters). Conversions:
    // 0 done; 1 on a size mismatch, a size below 1, a format not accepted or a negative shift
    // (nothing written). Bit replication: w = (v << s) | (v >> (8 - s)) (v alone above 8).

    // Three bytes a pixel (format 0 or 1) into the three planes (their allocated size), low
    // 16 bits.
    int KonvertiereNachC3I2(C3I2Matrizen& ziel, int shift) const;
    // Four bytes a pixel, the alpha byte ignored.
    int KonvertiereMitAlfaNachC3I2(C3I2Matrizen& ziel, int shift) const;
    // Each byte into one 16-bit value, order kept; both formats must be equal.
    int KonvertiereNachC3I2Matrix(C3I2Matrix& ziel, int shift) const;
    // Bytes 0, 1, 2 of each pixel into planes 1, 2, 3 (formats 0, 1, 10).
    int ZerlegeInEbenen(C3I1Matrizen& ziel) const;
    // UYVY (format 11, even width): plane 1 V, plane 2 Y0 and Y1, plane 3 U.
    int ZerlegeUYVY(C3I1Matrizen& ziel) const;
    // ZerlegeUYVY for format 11, ZerlegeInEbenen otherwise.
    int ZerlegeNachFormat(C3I1Matrizen& ziel) const;
    // Three bytes a pixel into four, alpha 255, any format.
    int ErgaenzeAlfa(C3I1Matrix& ziel) const;
    // State 1 -> 2: pixels spread from three to four bytes in place (backward), alpha 255.
    // 1 in another state. The mode-1 form moves whole 32-bit words.
    int InitAlfaKanalModus1();
    int InitAlfaKanal();
    // State 2 -> 1: pixels packed back to three bytes (forward). 1 in another state.
    int ResetAlfaKanalModus1();
    int ResetAlfaKanal();
    // The target frees its own buffer and takes over this image's size, format and buffer
    // (state 1), whose pixels are spread to four bytes with alpha 255. 1 when this image is
    // in state 0.
    int VerschiebeNach(C3I1Matrix& ziel) const;

    // Whole-image flips into aus (defined with the further filters): 1 (nothing written)
    // unless both have equal rows and columns (at least 1) and the format (0 three bytes a
    // pixel, 11 UYVY with an even width); 0. UYVY flips that reverse the pixel order move whole
    // groups and swap Y0 and Y1.
    int Drehung180RGB(C3I1Matrix& aus) const;
    int SpiegelungHorizontalRGB(C3I1Matrix& aus) const;
    int SpiegelungVertikalRGB(C3I1Matrix& aus) const;
    int Drehung180UYVY(C3I1Matrix& aus) const;
    int SpiegelungHorizontalUYVY(C3I1Matrix& aus) const;
    int SpiegelungVertikalUYVY(C3I1Matrix& aus) const;

    std::int32_t rows = 0;
    std::int32_t columns = 0;
    // 0 = R,G,B; 1 = B,G,R; 10 = three bytes as stored; 11 = UYVY, two pixels in four bytes.
    std::int32_t format = 0;
    // 0 = three bytes a pixel; 1 = room for four bytes holding the three-byte layout;
    // 2 = four bytes a pixel, the fourth alpha.
    std::int32_t alphaState = 0;
    std::uint8_t* pixels = nullptr;
};
