#pragma once
// Version 2113: D008 with a single green re-estimation pass on a preliminary green image
// (kept in the red plane) instead of D001's second green pass; 2 x rounds + 8 iterations.
// Its run is the skeleton of D013 and later: the hooks select the green passes and smoothing.

#include "bmfarbinterpolationd008.h"

class BMFarbinterpolationD012 : public BMFarbinterpolationD008
{
public:
    BMFarbinterpolationD012() = default;

    int GeometrieAufGruen() override;

    std::int32_t gruenAktivitaet = 0;

protected:
    void Lauf() override;
    int Iterationsanzahl() override;

    // Green passes of the front half (1 here).
    virtual int GruenDurchgaenge() const { return 1; }
    // Steps 0 to 2 + passes: green estimate, shares, preliminary green into the red plane,
    // the green passes and the restore. Returns the next step index.
    int Vorderteil();
    // One green re-estimation pass from plane `quelle` into plane `ziel`.
    void SchrittGruenPass(int k, std::uint16_t* quelle, std::uint16_t* ziel);
    // Called after the hue step (D013: arms the masks).
    virtual void NachFarbton() {}
    // One smoothing round (two steps from k).
    virtual void GlaettungsRunde(int k);
};
