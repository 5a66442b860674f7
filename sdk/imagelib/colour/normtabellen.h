#pragma once

class FarbTripelVektor;

// Daylight component entries: 300, 305, ... 830 nm.
constexpr int kTageslichtWerte = 107;

// Fills the list with the 50 observer triples at 300, 310, ... 790 nm and returns the
// sampling. 0.
int SetzeStandardBeobachter(FarbTripelVektor* liste, int* start, int* end, int* schritt);
// Daylight components at 300 + 5k nm, k = 0 .. 106.
double TageslichtS0(int k);
double TageslichtS1(int k);
double TageslichtS2(int k);
