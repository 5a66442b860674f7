#pragma once
// Edge-preserving smoothing by anisotropic diffusion of three colour planes or of the colour
// sub-images of a Bayer mosaic, in double, 16-bit integer or flux-table arithmetic.

#include "adarbeitsbild.h"

#include <functional>
#include <vector>

struct I2Matrix;

class ADProcessing001
{
public:
    // Called with (step, total); a nonzero answer ends the run by throwing the int 1.
    using Fortschritt = std::function<int(int, int)>;

    ADProcessing001() = default;
    ADProcessing001(const ADProcessing001&) = delete;
    ADProcessing001& operator=(const ADProcessing001&) = delete;
    virtual ~ADProcessing001() = default;

    // 3 x iterations.
    virtual int AnzahlSchritte();
    // Ints 21 to 26: iterations, precision, spacing, reserved2, tables, separate greens;
    // doubles 3 and 4: lambda, kappa. 0.
    virtual int SetzeParameter(const int* ints, const double* doubles);
    virtual int HoleParameter(int* ints, double* doubles);
    // Green at origin for Bayer phases 1 and 2; stores the maximum. 0.
    virtual int SetzeBildart(int bayerPhase, int maximum);

    // In place; 1 (nothing changed) when a plane has no pixels, fewer than 2 rows or columns,
    // or planes 2 and 3 differ in size from plane 1.
    int FiltereDreiEbenen(I2Matrix& ebene1, I2Matrix& ebene2, I2Matrix& ebene3, const Fortschritt& fortschritt);
    // The mosaic's colour sub-images in place; 1 (nothing changed) without pixels or below 4 x 4.
    int FiltereBild(I2Matrix& bild, const Fortschritt& fortschritt);

    int iterationen = 8;
    double lambda = 0.22;
    double kappa = 12.0;
    int praezision = 1;
    int gruenAmUrsprung = 0;
    int abstand = 2;
    int reserviert1 = 1;
    int reserviert2 = 1;
    int tabellen = 0;
    int getrennteGruene = 0;
    int maximum = 0x3fff;

private:
    enum class Anordnung { Ebene, Gruen };
    void Lauf(ADArbeitsbild& a, ADArbeitsbild& b, int c, double grenze, Anordnung anordnung, int grenzwert);
    void Fortschreiten();

    ADArbeitsbild arbeit_[6];
    std::vector<int> diagonalTabelle_;
    std::vector<int> kantenTabelle_;
    const Fortschritt* fortschritt_ = nullptr;
    int schritt_ = 0;
    int gesamt_ = 0;
};
