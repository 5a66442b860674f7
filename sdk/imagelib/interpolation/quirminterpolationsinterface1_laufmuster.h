/*
 * Runs a plane operation either on the caller's planes or on copies in the work planes of
 * arbeitsbilder. The region pattern passes the input straight through when the first output has
 * the first input's size; otherwise it fits the work planes, copies the region over and runs on
 * the copy. The whole image pattern hands protokoll its sizing, copying and running as callables
 * and reads from the copy while writing to the original images. Both use the same work planes and
 * the same anzahl rule, so a run must not start another pattern that refits them.
 */
#pragma once
// The run patterns every plane operation of the facade goes through, written once.
#include "interpolation/quirminterpolationsinterface1.h"

template <class Lauf>
int QuirmInterpolationsInterface1::BereichsMuster(const CBereich_Offset& bereich, I2Matrix* const* ein,
                                                  I2Matrix* const* aus, int anzahl, Lauf&& lauf)
{
    if (aus[0]->rows == ein[0]->rows && aus[0]->columns == ein[0]->columns)
        return lauf(ein, bereich);
    // One plane goes into the second work plane, three into all three.
    const int ergebnis = anzahl == 1 ? arbeitsbilder.PasseArbeitsebene2AnBereich(&bereich)
                                     : arbeitsbilder.PasseArbeitsebenenAnBereich(&bereich);
    if (ergebnis != 0)
        return ergebnis;
    I2Matrix* arbeit[3] = {};
    for (int i = 0; i < anzahl; ++i) {
        arbeit[i] = anzahl == 1 ? &arbeitsbilder.ebenen[1] : &arbeitsbilder.ebenen[i];
        bereich.BereichCopyI2(*ein[i], *arbeit[i]);
    }
    CBereich_Offset& innen = arbeitsbilder.bereich;
    // The copy moves the region to a new origin, so the colour phase is recomputed from the old
    // offset and first row and column before lauf reads it.
    innen.offset = Arbeitsbilder::BayerPhase(bereich.offset, bereich.firstRow, bereich.firstColumn);
    const int r = lauf(static_cast<I2Matrix* const*>(arbeit), static_cast<const CBereich_Offset&>(innen));
    arbeitsbilder.GibArbeitsebenenFrei();
    return r;
}

template <class Variante>
int QuirmInterpolationsInterface1::GanzesBildMuster(const char* label, int version, I2Matrix* const* bilder,
                                                    int anzahl, Variante&& variante)
{
    const int rows = bilder[0]->rows;
    const int columns = bilder[0]->columns;
    I2Matrix* arbeit[3] = {};
    for (int i = 0; i < anzahl; ++i)
        arbeit[i] = anzahl == 1 ? &arbeitsbilder.ebenen[1] : &arbeitsbilder.ebenen[i];
    return protokoll.GanzesBild(
        rows, columns, label, version,
        [&] {
            return anzahl == 1 ? arbeitsbilder.PasseArbeitsebene2An(columns, rows)
                               : arbeitsbilder.PasseArbeitsebenenAn(columns, rows);
        },
        [&] {
            // Copying goes through arbeitsbilder.bereich, so the sizing step has to come before
            // it.
            for (int i = 0; i < anzahl; ++i)
                arbeitsbilder.bereich.BereichCopyI2(*bilder[i], *arbeit[i]);
        },
        [&] { return variante(&arbeitsbilder.bereich, static_cast<I2Matrix* const*>(arbeit), bilder); });
}
