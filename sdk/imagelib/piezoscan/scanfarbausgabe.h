#pragma once
// Colour output of an assembled scan: the two greens are fused, red and blue are corrected with
// the green as guide (a strong colour curvature where the green is smooth is pulled towards green
// plus the local colour difference), optionally followed by curvature smoothing. Regions are
// inclusive; input planes are read inside the region, output planes have the region's size.
// Every function returns 0, or -1 when its planes do not fit the region (nothing written) or when
// a step it skips on a size mismatch was not done (the rest still runs).

#include <cstdint>

class CBereich;
struct I2Matrix;

// g1 becomes the fusion, each green weighted by the other's curvature; the outermost rows and
// columns of the plane stay.
int FusioniereGruenNachKruemmung(const CBereich* bereich, I2Matrix* g1, const I2Matrix* g2);
// Fusion weighted by the distance to the Gauss-smoothed greens into fused; mean gets the mean.
int FusioniereGruenNachGlaettung(const CBereich* bereich, const I2Matrix* g1, const I2Matrix* g2, I2Matrix* fused,
                                 I2Matrix* mean);
// In place over the region inset by two, gated by the green's curvature shifted left by s; colour
// and reference at the same image coordinates.
int KorrigiereMitGruenReferenz(const CBereich* bereich, int maximum, int s, I2Matrix* farbe, const I2Matrix* gruen);
// Into an output of the region's size from unchanged inputs; a two-pixel frame copied from the
// colour plane. Gated / ungated / weighted by the colour difference's curvature.
int KorrigiereMitGruenReferenzSchwelle(const CBereich* bereich, int maximum, int s, const I2Matrix* farbe,
                                       const I2Matrix* gruen, I2Matrix* aus);
int KorrigiereMitGruenReferenzAusgabe(const CBereich* bereich, int maximum, const I2Matrix* farbe,
                                      const I2Matrix* gruen, I2Matrix* aus);
int KorrigiereMitFarbdifferenz(const CBereich* bereich, int maximum, const I2Matrix* farbe, const I2Matrix* gruen,
                               I2Matrix* aus);
// Gb becomes (Gr + Gb) >> 1 (when both have one size), then the region of R, Gb, B is copied /
// curvature-smoothed into the outputs.
int MittleGruenUndKopiere(const CBereich* bereich, I2Matrix* r, const I2Matrix* gr, I2Matrix* gb, I2Matrix* b,
                          I2Matrix* rotAus, I2Matrix* gruenAus, I2Matrix* blauAus);
int MittleGruenUndGlaette(const CBereich* bereich, I2Matrix* r, const I2Matrix* gr, I2Matrix* gb, I2Matrix* b,
                          I2Matrix* rotAus, I2Matrix* gruenAus, I2Matrix* blauAus);
// Fusion by smoothing, smoothed green, red and blue corrected against it and smoothed; one
// temporary plane.
int ErzeugeGeglaettetesRGBNachGruen(const CBereich* bereich, int maximum, I2Matrix* r, I2Matrix* gr, I2Matrix* gb,
                                    I2Matrix* b, I2Matrix* rotAus, I2Matrix* gruenAus, I2Matrix* blauAus);
int ErzeugeGeglaettetesRGBNachFarbdifferenz(const CBereich* bereich, int maximum, I2Matrix* r, I2Matrix* gr,
                                            I2Matrix* gb, I2Matrix* b, I2Matrix* rotAus, I2Matrix* gruenAus,
                                            I2Matrix* blauAus);
int ErzeugeGeglaettetesRGBMitSchwelle(const CBereich* bereich, int maximum, int s, I2Matrix* r, I2Matrix* gr,
                                      I2Matrix* gb, I2Matrix* b, I2Matrix* rotAus, I2Matrix* gruenAus,
                                      I2Matrix* blauAus);
int ErzeugeGeglaettetesRGBMitSchwelle001(const CBereich* bereich, int maximum, int s, int filter, I2Matrix* r,
                                         I2Matrix* gr, I2Matrix* gb, I2Matrix* b, I2Matrix* rotAus,
                                         I2Matrix* gruenAus, I2Matrix* blauAus);
// In place: fused green into Gb, smoothed into Gr; R and B corrected and smoothed back through
// Gb as scratch. Results in R, Gr, B.
int GlaetteScanFarbebenen(const CBereich* bereich, int maximum, int s, int filter, I2Matrix* r, I2Matrix* gr,
                          I2Matrix* gb, I2Matrix* b);
