/*
 * Moves the shared parameters between the flat int and double blocks and the object, and folds the
 * white values into a second matrix. Loading a block does not renew that matrix, so
 * WeissKorrigiereMatrix has to run after Setze.
 */
#include "entwicklungsgrundwerte.h"

#include <algorithm>

EntwicklungsGrundwerte::EntwicklungsGrundwerte()
{
    std::fill(farbmatrix.elements, farbmatrix.elements + 9, 0.0);
    // The identity stands in until the first white correction.
    zweiteMatrix.Einheitsmatrix(3);
}

void EntwicklungsGrundwerte::Setze(const std::int32_t* ints, const double* doubles)
{
    schwarz = ints[0];
    maximum = ints[1];
    phase = ints[2];
    std::copy(doubles, doubles + 3, weiss);
    std::copy(doubles + 3, doubles + 12, farbmatrix.elements);
}

void EntwicklungsGrundwerte::Hole(std::int32_t* ints, double* doubles) const
{
    ints[0] = schwarz;
    ints[1] = maximum;
    ints[2] = phase;
    std::copy(weiss, weiss + 3, doubles);
    std::copy(farbmatrix.elements, farbmatrix.elements + 9, doubles + 3);
}

double EntwicklungsGrundwerte::WeissMaximum() const
{
    return std::max(weiss[0], std::max(weiss[1], weiss[2]));
}

void EntwicklungsGrundwerte::WeissDiagonale(DMatrix& w) const
{
    w.Einheitsmatrix(3);
    // White values 2, 4, 1 give the factors 2, 1, 4; a channel at 0 or below keeps the 1 of the
    // identity.
    const double m = WeissMaximum();
    for (int i = 0; i < 3; ++i)
        if (weiss[i] > 0.0)
            w.elements[i * 4] = m / weiss[i];
}

void EntwicklungsGrundwerte::WeissKorrigiereMatrix()
{
    DMatrix w(3, 3);
    WeissDiagonale(w);
    farbmatrix.Multipliziere(&w, &zweiteMatrix);
}

int EntwicklungsGrundwerte::HoleAnzahl(std::int32_t* ints, std::int32_t* doubles)
{
    *ints = kInts;
    *doubles = kDoubles;
    return 0;
}
