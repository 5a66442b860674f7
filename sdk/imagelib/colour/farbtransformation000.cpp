/*
 * Expands a colour into terms and multiplies them by a stored matrix to get three outputs.
 * SetzeModell has to come first; until then the outputs are 0. Both transforming calls overwrite
 * the same term buffer, so calls on one object must not overlap.
 */
#include "colour/farbtransformation000.h"

#include "colour/rgberweiterung.h"

FarbTransformation000::FarbTransformation000() : matrix_(3, 3), ergebnis_(1), terme_(1) {}

int FarbTransformation000::SetzeModell(const DMatrix* m, RGBErweiterung001* erweiterung)
{
    matrix_.Kopiere(m);
    // Only the pointer is kept, so the expansion must stay alive as long as colours are
    // transformed. Its term count is read once here; a later change needs a new call.
    erweiterung_ = erweiterung;
    termAnzahl_ = erweiterung ? erweiterung->termAnzahl : 0;
    ergebnis_.Create(3);
    terme_.Create(termAnzahl_);
    return 1;
}

void FarbTransformation000::Berechne(double r, double g, double b, double* aus)
{
    aus[0] = aus[1] = aus[2] = 0.0;
    const std::int32_t t = termAnzahl_;
    // Without a model, or with a matrix too small for three rows of T terms, the result is 0.
    if (!erweiterung_ || t < 1 || !terme_.elements || static_cast<std::int64_t>(matrix_.rows) * matrix_.columns <
                                                             3 * static_cast<std::int64_t>(t))
        return;
    erweiterung_->Erweitere(r, g, b, terme_.elements);
    for (int j = 0; j < 3; ++j) {
        double s = 0.0;
        // Rows lie t elements apart, whatever the column count of the matrix: with t = 4, row 1
        // starts at element 4.
        for (std::int32_t i = 0; i < t; ++i)
            s += matrix_.elements[j * t + i] * terme_.elements[i];
        aus[j] = s;
    }
}

int FarbTransformation000::TransformiereInFeld(double r, double g, double b, double* aus)
{
    Berechne(r, g, b, aus);
    return 1;
}

int FarbTransformation000::Transformiere(double r, double g, double b, double* x, double* y, double* z)
{
    double aus[3];
    Berechne(r, g, b, aus);
    if (ergebnis_.n >= 3)
        for (int j = 0; j < 3; ++j)
            ergebnis_.elements[j] = aus[j];
    *x = aus[0];
    *y = aus[1];
    *z = aus[2];
    return 1;
}
