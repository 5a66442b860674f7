#pragma once

#include "farbtripelvektor.h"

class CIE_XYZ;
class DMatrix;
class DVektor;
class RGBErweiterungVektor;
class XYZGewichtVektor;

class CIE_XYZVektor : public FarbTripelVektor
{
public:
    explicit CIE_XYZVektor(std::int32_t n) : FarbTripelVektor(n) {}

    // Calibration helpers (defined with the colour management).
    // Re-create aus with one value per element: the L*a*b* component at the coordinate
    // + 1 minus the one at - 1, relative to the white (twice the derivative). 1.
    int LabAbleitungBZ(const CIE_XYZ& weiss, DVektor& aus) const;
    int LabAbleitungBY(const CIE_XYZ& weiss, DVektor& aus) const;
    int LabAbleitungAY(const CIE_XYZ& weiss, DVektor& aus) const;
    int LabAbleitungAX(const CIE_XYZ& weiss, DVektor& aus) const;
    int LabAbleitungLY(const CIE_XYZ& weiss, DVektor& aus) const;
    // Appends per element the L*a*b* distances between X -/+ 1, Y -/+ 1 and Z -/+ 1. 1.
    int BerechneLabGewichte(const CIE_XYZ& weiss, XYZGewichtVektor& gewichte) const;
    // Joint fit of the 3 x T coefficients in linearised L*a*b* relative to the white; the
    // output is written only when it holds 3T elements. 1.
    int PasseKoeffizientenImLabRaumAn(const RGBErweiterungVektor& erweiterungen, const CIE_XYZ& weiss,
                                      DMatrix& koeffizienten) const;
    // out[i] = sum over k of (weighted targets) t_i(k); -1 when the counts differ or out's
    // length is not the term count, else 1.
    int GewichteteSummeX(const RGBErweiterungVektor& erweiterungen, const DVektor& wxx, const DVektor& wxy,
                         DVektor& aus) const;
    int GewichteteSummeY(const RGBErweiterungVektor& erweiterungen, const DVektor& wxy, const DVektor& wyy,
                         const DVektor& wyz, DVektor& aus) const;
    // Fit of the calibration models (defined with them): per channel c the weighted least
    // squares N_c^-1 b_c into the rows of the 3 x n matrix. 1.
    int PasseKoeffizientenAn(const RGBErweiterungVektor& erweiterungen, const XYZGewichtVektor& gewichte,
                             DMatrix& koeffizienten) const;
    // b(i) = sum over k of w_k[c] t_k[i] y_k[c]; -1 when the record count differs from the
    // count or b's length from the term count, else 1.
    int BerechneRechteSeite(const RGBErweiterungVektor& erweiterungen, const XYZGewichtVektor& gewichte, int kanal,
                            DVektor& b) const;
    // (target - model) L*a*b* per target relative to the white, into the emptied list. 1.
    int BerechneLabAbweichungen(const RGBErweiterungVektor& erweiterungen, const CIE_XYZ& weiss,
                                const DMatrix& koeffizienten, FarbTripelVektor& differenzen) const;
    int GewichteteSummeZ(const RGBErweiterungVektor& erweiterungen, const DVektor& wyz, const DVektor& wzz,
                         DVektor& aus) const;
};
