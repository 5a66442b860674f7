#pragma once
// Work memory of the library's runs. Every run allocates through here so that a test can make
// an allocation fail and check that the run frees what it got and leaves its outputs alone.
#include <cstddef>
#include <cstdint>

#include "i2matrix.h"

// malloc(bytes) (large blocks aligned for huge pages; free them with std::free), or null when the
// test seam says so.
void* ArbeitsspeicherHolen(std::size_t bytes);
// Test seam for the calling thread: the n-th following request (1 = the next) and every later
// one fail; n <= 0 switches the seam off.
void ArbeitsspeicherFehlschlagAb(int n);
// Requests made by the calling thread since the last reset, and the bytes they asked for.
std::int64_t ArbeitsspeicherAnforderungen();
std::int64_t ArbeitsspeicherBytes();
void ArbeitsspeicherZaehlerZuruecksetzen();

// Frees the image's pixels and gives it rows x columns fresh ones through the seam; false (the
// image empty) when that fails or the size is negative.
bool ArbeitsbildAnlegen(I2Matrix& bild, std::int32_t rows, std::int32_t columns);

// Owning guard of up to kMax work planes of one size; frees them on every path.
class ArbeitsEbenen
{
public:
    static constexpr int kMax = 14;
    ArbeitsEbenen() = default;
    ArbeitsEbenen(const ArbeitsEbenen&) = delete;
    ArbeitsEbenen& operator=(const ArbeitsEbenen&) = delete;
    ~ArbeitsEbenen();
    // n planes of rows x columns; false (all freed) when one cannot be allocated.
    bool Anlegen(int n, std::int32_t rows, std::int32_t columns);
    // As Anlegen, but planes that already hold as many pixels are kept (their contents are not
    // cleared), so that an object running frame after frame allocates only when the frame grows.
    bool Bereithalten(int n, std::int32_t rows, std::int32_t columns);
    I2Matrix& operator[](int i) { return ebenen_[i]; }
    void Freigeben();

private:
    I2Matrix ebenen_[kMax];
    int anzahl_ = 0;
    std::size_t pixel_ = 0;  // what each plane holds
};
