/*
 * Runs either the full plan with hue interpolation passes or the front half alone into a caller's
 * green plane. GruenInterpolation sets up the geometry first, because the sizes of its two
 * temporary planes come from it, and one clean-up lambda serves failure and success alike.
 */
#include "bmfarbinterpolationd018.h"

#include <cstdlib>

int BMFarbinterpolationD018::Iterationsanzahl()
{
    return InterpolationsIterationen();
}

void BMFarbinterpolationD018::Lauf()
{
    InterpolationsLauf();
}

int BMFarbinterpolationD018::SetzeBilderGruen(CBereich_Offset* r, I2Matrix* e)
{
    ParameterKlemmen();
    iterationen = durchgaenge + (runden > 0 ? 4 : 3);
    // Goes past D001's override, which counts the iterations of the full run.
    return BMFarbinterpolationD000::SetzeBilder(r, e);
}

int BMFarbinterpolationD018::GruenInterpolation(CBereich_Offset* r, I2Matrix* e, I2Matrix* g)
{
    region = r;
    eingabe = e;
    gruen = g;
    rot = blau = nullptr;
    schrittNummer = 0;
    I2Matrix temp[2] = {};
    // Also works after a partial allocation, since free accepts null, and leaves no member
    // pointing at the local temp.
    auto aufraeumen = [&] {
        Freigabe();
        for (I2Matrix& t : temp)
            std::free(t.pixels);
        rot = blau = nullptr;
    };
    const int ergebnis = InitGeometrie();
    if (ergebnis == 0) {
        const std::size_t anzahl = static_cast<std::size_t>(ausZeilen) * static_cast<std::size_t>(ausSpalten);
        for (I2Matrix& t : temp) {
            t.rows = ausZeilen;
            t.columns = ausSpalten;
            // At least one element, so an empty size is not taken for lack of memory.
            t.pixels = static_cast<std::uint16_t*>(std::calloc(anzahl ? anzahl : 1, sizeof(std::uint16_t)));
            if (!t.pixels) {
                aufraeumen();
                throw 2;
            }
        }
    }
    if (ergebnis != 0) {
        aufraeumen();
        return ergebnis;
    }
    rot = &temp[0];
    blau = &temp[1];
    ProtokollBeginn();
    try {
        Vorderteil();
    } catch (...) {
        aufraeumen();
        throw;
    }
    aufraeumen();
    return 0;
}
