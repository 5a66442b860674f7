#pragma once

class CIE_XYZ;
class DVektor;
class FarbTripel;
class FarbTripelVektor;

// CIE daylight and Planckian illuminants of a colour temperature (K), sampled at start,
// start + step, ... end (nm), and the temperature searches along their loci. The
// colour-matching functions hold one triple per sample (element 0 stands in beyond them).
// A step <= 0 or a non-finite bound gives no samples.

// -1 below 4000 K (or NaN), -2 above 25000 K (vector unchanged), else 0.
int TageslichtSpektrum(double t, double start, double end, double schritt, DVektor* aus);
// Sums of S_D x-bar, y-bar, z-bar; -2 above 25000 K (output untouched), else 0.
int TageslichtXYZ(double t, double start, double end, double schritt, const FarbTripelVektor& beobachter,
                  CIE_XYZ* aus);
int PlanckSpektrum(double t, double start, double end, double schritt, DVektor* aus);
int PlanckXYZ(double t, double start, double end, double schritt, const FarbTripelVektor& beobachter, CIE_XYZ* aus);

// The temperature whose illuminant matches the target's x chromaticity, or by the direction
// test in the chromaticity plane. 0.
int FarbtemperaturTageslicht(double* t, double start, double end, double schritt,
                             const FarbTripelVektor& beobachter, const FarbTripel& ziel);
int FarbtemperaturTageslichtRichtung(double* t, double start, double end, double schritt,
                                     const FarbTripelVektor& beobachter, const FarbTripel& ziel);
int FarbtemperaturPlanck(double* t, double start, double end, double schritt, const FarbTripelVektor& beobachter,
                         const FarbTripel& ziel);
int FarbtemperaturPlanckRichtung(double* t, double start, double end, double schritt,
                                 const FarbTripelVektor& beobachter, const FarbTripel& ziel);

// Cosine between the directions P -> Q and P -> T in the (x, y) plane.
double RichtungsKosinus(const FarbTripel& p, const FarbTripel& t, const FarbTripel& q);
