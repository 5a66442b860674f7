#pragma once

// The vector facade's 1-D filters; each keeps its state on the caller's stack for one run.

// Running median over a window of w values centred with w / 2 before the output.
class VektorMeanFilter000
{
public:
    // Nothing written unless 2 <= fenster <= anzahl.
    void Run(int fenster, int anzahl, const int* ein, int* aus) const;
};

// Binomial smoothing of 2n + 1 taps as a cascade of truncating pairwise means.
class VektorGaussFilter000
{
public:
    // Nothing written for an order below 1 or a count below order + 2.
    void Run(int ordnung, int anzahl, const int* ein, int* aus) const;
};

// Mean over 2n + 1 values, mirrored at both ends without repeating the end sample.
class VektorKastenFilter000
{
public:
    static constexpr int kLaengenFehler = 7;
    // Throws kLaengenFehler (an int) for a half width below 1 or a count below 2n + 3.
    void Run(int halbeBreite, int anzahl, const int* ein, int* aus) const;
};

// Circular autocorrelation normalised to 1000 at lag 0.
class VektorAutokorrelation000
{
public:
    void Run(int anzahl, const int* ein, int* aus) const;
};
