#pragma once
// One-dimensional wavelet transforms with full decomposition down to two approximation
// coefficients. Layout: 2 approximations, then the detail bands from coarsest to finest.
// The decomposition alternates between two preallocated work buffers, so a transform
// allocates nothing; one object serves one thread.

class DWT00
{
public:
    static constexpr int kMaxLaenge = 8192;

    DWT00();
    DWT00(const DWT00&) = delete;
    DWT00& operator=(const DWT00&) = delete;
    virtual ~DWT00();

    // Any length 4 .. 8192: other lengths are mirrored at the end (last sample repeated) to
    // the next power of two and the first n coefficients returned. Other n: nothing. 0.
    virtual int Vorwaerts(int n, const double* ein, double* aus);
    // Exact inverse for powers of two; other lengths are zero-extended to the next power of
    // two (the cut finest details) and the first n samples returned. 0.
    virtual int Rueckwaerts(int n, const double* koeffizienten, double* aus);
    virtual int VorwaertsPotenz(int k, const double* ein, double* aus);
    virtual int Analyseschritt(int m, const double* ein, double* tief, double* hoch) = 0;
    // May run in place (koeffizienten == aus).
    virtual int RueckwaertsPotenz(int k, const double* koeffizienten, double* aus);
    virtual int Syntheseschritt(int m, const double* tief, const double* hoch, double* aus) = 0;
    virtual int Verschraenke(int m, const double* a, const double* b, double* aus);

    // False when the buffers could not be allocated; the transforms then do nothing.
    bool Bereit() const { return puffer1 && puffer2 && erweitert && ergebnis; }

protected:
    double* puffer1 = nullptr;
    double* puffer2 = nullptr;

private:
    // Extended signal and its coefficients for lengths that are not powers of two.
    double* erweitert = nullptr;
    double* ergebnis = nullptr;
};

// Daubechies wavelet with four taps, periodic at the signal's ends.
class DWT01 : public DWT00
{
public:
    DWT01();
    int Analyseschritt(int m, const double* ein, double* tief, double* hoch) override;
    int Syntheseschritt(int m, const double* tief, const double* hoch, double* aus) override;

private:
    double h[16] = {};
    double g[16] = {};
    double gerade[16] = {};
    double ungerade[16] = {};
};

class DWT02 : public DWT00
{
public:
    static constexpr double kFaktor = 0.707106781186547;
    int Analyseschritt(int m, const double* ein, double* tief, double* hoch) override;
    int Syntheseschritt(int m, const double* tief, const double* hoch, double* aus) override;
};
