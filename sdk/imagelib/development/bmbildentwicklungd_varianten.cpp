// The D variants: demosaicing class, title and step cells.
#include "bmbildentwicklungd002.h"
#include "bmbildentwicklungd003.h"
#include "bmbildentwicklungd004.h"
#include "bmbildentwicklungd005.h"
#include "bmbildentwicklungd006.h"
#include "bmbildentwicklungd006f.h"
#include "bmbildentwicklungd007.h"
#include "bmbildentwicklungd007f.h"

#include "demosaicing/bmrgb888farbinterpolation017.h"

namespace
{

// Shared by D006, D006f, D007 and D007f, so an edit here changes four descriptions.
// HoleBeschreibung in D001 passes a fixed cell count of 4, so a table returned by Schritte needs
// four entries.
const char* const kMittelung[] = {"Gruen            : Mittelung  ", "Farbe            : Mittelung ",
                                 "Lut              : Kontrast Lut ", "Bemerkung        : M9 Pendant "};

}  // namespace

// D003 returns the same title, so a description is told apart by the class name and the colour
// cell, not by this text.
const char* BMBildEntwicklungD002::Titel() const
{
    return "Richtungsinterpolation<Gruendifferenz>";
}

const char* const* BMBildEntwicklungD002::Schritte() const
{
    // Static because the caller gets a bare pointer to the array and reads it after this method
    // has returned.
    static const char* const s[] = {"Gruen            : Richtungsinterpolation Gruendifferenz  ",
                                    "Farbe            : Mittelung von Farbe - Gruen ",
                                    "Lut              : Kontrast Lut ",
                                    "Bemerkung        : 017 Abweichung :: Richtungsauswahl "};
    return s;
}

// Reached from Start in D001, which has already turned away a missing lut8. Mit builds a fresh
// demosaicing object for the call and gives it border width 2, minimum 0, the current maximum and
// the mode, so the template argument is the only thing this variant decides.
int BMBildEntwicklungD002::Interpoliere(const CBereich_Offset& bereich, const I2Matrix& ein, C3I1Matrix& aus,
                                        const std::uint16_t* lut8)
{
    return Mit<BMRGB888Farbinterpolation018>(bereich, ein, aus, lut8);
}

const char* BMBildEntwicklungD003::Titel() const
{
    return "Richtungsinterpolation<Gruendifferenz>";
}

const char* const* BMBildEntwicklungD003::Schritte() const
{
    // Only the colour cell differs from D002: the colours themselves are averaged, not colour
    // minus green.
    static const char* const s[] = {"Gruen            : Richtungsinterpolation Gruendifferenz  ",
                                    "Farbe            : Mittelung der Farbe ",
                                    "Lut              : Kontrast Lut ",
                                    "Bemerkung        : 017 Abweichung :: Richtungsauswahl "};
    return s;
}

int BMBildEntwicklungD003::Interpoliere(const CBereich_Offset& bereich, const I2Matrix& ein, C3I1Matrix& aus,
                                        const std::uint16_t* lut8)
{
    // The return value of this class travels unchanged through Interpoliere and becomes the result
    // of Start.
    return Mit<BMRGB888Farbinterpolation019>(bereich, ein, aus, lut8);
}

const char* BMBildEntwicklungD004::Titel() const
{
    return "Richtungsinterpolation<017>";
}

const char* const* BMBildEntwicklungD004::Schritte() const
{
    // The first cell tells the difference from D001: one directional interpolation serves two
    // greens.
    static const char* const s[] = {"Gruen            : Richtungsinterpolation, einmal fuer zwei Gruen ",
                                    "Farbe            : Mittelung ",
                                    "Lut              : Kontrast Lut ",
                                    "Bemerkung        : reduzierte 017 "};
    return s;
}

int BMBildEntwicklungD004::Interpoliere(const CBereich_Offset& bereich, const I2Matrix& ein, C3I1Matrix& aus,
                                        const std::uint16_t* lut8)
{
    return Mit<BMRGB888Farbinterpolation020>(bereich, ein, aus, lut8);
}

const char* BMBildEntwicklungD005::Titel() const
{
    return "ABS-Interpolation<Mittelung+Abtastung>";
}

const char* const* BMBildEntwicklungD005::Schritte() const
{
    // Green combines averaging with sampling here, whereas the directional variants D002 to D004
    // name an interpolation direction in this cell.
    static const char* const s[] = {"Gruen            : Mittelung + Abtastung ",
                                    "Farbe            : Mittelung ",
                                    "Lut              : Kontrast Lut ",
                                    "Bemerkung        : ABS Pendant "};
    return s;
}

int BMBildEntwicklungD005::Interpoliere(const CBereich_Offset& bereich, const I2Matrix& ein, C3I1Matrix& aus,
                                        const std::uint16_t* lut8)
{
    return Mit<BMRGB888Farbinterpolation021>(bereich, ein, aus, lut8);
}

const char* BMBildEntwicklungD006::Titel() const
{
    // The one title among the four users of kMittelung without <M9>; the cells still call the
    // method an M9 counterpart.
    return "Gruenmittelung + Farbmittelung";
}

const char* const* BMBildEntwicklungD006::Schritte() const
{
    return kMittelung;
}

int BMBildEntwicklungD006::Interpoliere(const CBereich_Offset& bereich, const I2Matrix& ein, C3I1Matrix& aus,
                                        const std::uint16_t* lut8)
{
    return Mit<BMRGB888Farbinterpolation022>(bereich, ein, aus, lut8);
}

const char* BMBildEntwicklungD006f::Titel() const
{
    // D007 and D007f carry this same title and the same cells, so only Klassenname separates the
    // three in a description.
    return "Gruenmittelung<M9> + Farbmittelung";
}

const char* const* BMBildEntwicklungD006f::Schritte() const
{
    return kMittelung;
}

int BMBildEntwicklungD006f::Interpoliere(const CBereich_Offset& bereich, const I2Matrix& ein, C3I1Matrix& aus,
                                         const std::uint16_t* lut8)
{
    // Takes 022f where D006 takes 022; the settings filled in by Mit are the same for both.
    return Mit<BMRGB888Farbinterpolation022f>(bereich, ein, aus, lut8);
}

const char* BMBildEntwicklungD007::Titel() const
{
    return "Gruenmittelung<M9> + Farbmittelung";
}

const char* const* BMBildEntwicklungD007::Schritte() const
{
    // Green averaging over nine samples is not visible in these shared cells; it belongs to the
    // demosaicing class chosen below.
    return kMittelung;
}

int BMBildEntwicklungD007::Interpoliere(const CBereich_Offset& bereich, const I2Matrix& ein, C3I1Matrix& aus,
                                        const std::uint16_t* lut8)
{
    return Mit<BMRGB888Farbinterpolation023>(bereich, ein, aus, lut8);
}

const char* BMBildEntwicklungD007f::Titel() const
{
    return "Gruenmittelung<M9> + Farbmittelung";
}

const char* const* BMBildEntwicklungD007f::Schritte() const
{
    return kMittelung;
}

int BMBildEntwicklungD007f::Interpoliere(const CBereich_Offset& bereich, const I2Matrix& ein, C3I1Matrix& aus,
                                         const std::uint16_t* lut8)
{
    // The colour differences carried along the row are the business of 023f. Mit creates that
    // object anew for each call, so its members do not outlast one picture.
    return Mit<BMRGB888Farbinterpolation023f>(bereich, ein, aus, lut8);
}
