#pragma once
// Radix-2 decimation-in-time FFT over 2 to 16384 points with a positive exponent and no
// normalisation: X[k] = sum x[m] (cos + i sin)(2 pi m k / N). Twiddles come from two tables of
// 8192 entries (angle k pi / 8192). The transform runs in place over bit-reversed input,
// butterfly for butterfly as the recursive even/odd split; nothing is allocated per
// transform. Rows of any length from 2 to 16384 are extended to the next power of two by
// mirroring (x[n-1], x[n-2], ...) and the first n bins are returned.

#include <cstdint>

class FFT01
{
public:
    static constexpr int kMaxStufe = 14;
    static constexpr int kMaxLaenge = 1 << kMaxStufe;

    FFT01();
    FFT01(const FFT01&) = delete;
    FFT01& operator=(const FFT01&) = delete;
    virtual ~FFT01();

    // False when the tables or buffers could not be allocated (every transform then
    // returns 2).
    bool Bereit() const { return sinus != nullptr; }

    // 2^stufe complex values, stufe 1..14; the outputs may be the inputs. 0; 1 for another
    // level (nothing written); 2 when not ready.
    int Transformiere(int stufe, const double* reEin, const double* imEin, double* reAus, double* imAus);
    // Real row of n values (2..16384): n bins into each result. 0, 1 or 2 as above.
    int TransformiereReellGespiegelt(int n, const double* zeile, double* re, double* im);
    // Complex row of n values; the results may be the inputs. 0, 1 or 2 as above.
    int TransformiereKomplexGespiegelt(int n, const double* reEin, const double* imEin, double* reAus, double* imAus);
    // The first n bins of a c-point result (c >= n). 0.
    static int PasseLaengeAn(int c, int n, const double* ergebnis, double* aus);

private:
    // Mirrored row (imaginary part 0 when imEin is null) through the power-of-two transform.
    int Gespiegelt(int n, const double* reEin, const double* imEin, double* reAus, double* imAus);
    // Copies n values and mirrors them up to the next power of two into the input buffers;
    // the level (or -1 outside 2..16384).
    int Erweitere(int n, const double* re, const double* im);

    double* sinus = nullptr;
    double* cosinus = nullptr;
    // Level 0 (input) and level 14 (output) buffers of the row transforms.
    double* reEingang = nullptr;
    double* imEingang = nullptr;
    double* reAusgang = nullptr;
    double* imAusgang = nullptr;
    // Bit reversal of 14 bits; shifted right for shorter lengths.
    std::uint16_t* umkehr = nullptr;
};
