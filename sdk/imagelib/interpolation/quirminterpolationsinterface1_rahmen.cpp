// The border frames and their pieces: thin entries into the one frame engine, each naming its
// table row, its core run and its piece operation.
#include "interpolation/quirminterpolationsinterface1.h"
#include "interpolation/rahmenlauf.h"

namespace {

using K = RahmenArt::Klasse;
using B = RahmenArt::Breite;
using M = RahmenArt::Modus;

// The rows are filled by position: class, width rule, mode and two flags. The flags have the same
// type, so swapping them would still compile and silently change the frame. This row and kEinkanal
// differ in the mode alone.
constexpr RahmenArt kBayer{K::R000, B::Version, M::Bayer, true, false};
constexpr RahmenArt kEinkanal{K::R000, B::Version, M::Einkanal, true, false};
// Differs from kHochbildA in the last flag alone; class, width rule and mode are the same.
constexpr RahmenArt kHochbildE{K::R001, B::Version, M::Hochbild, false, false};
constexpr RahmenArt kHochbildA{K::R001, B::Version, M::Hochbild, false, true};
// Holds the same values as kHochbildB. The two frames differ in what their entries pass along: RGB
// output and the F operations here, three planes and the B operations there.
constexpr RahmenArt kHochbildF{K::R002, B::Version, M::Hochbild64, false, true};
constexpr RahmenArt kHochbildB{K::R002, B::Version, M::Hochbild64, false, true};
// Has a width rule of its own, B::D, where the rows above use B::Version.
constexpr RahmenArt kHochbildD{K::R003, B::D, M::Hochbild, false, false};
// Shares class R002 with the F and B rows but has its own width rule and mode, and both flags are
// off.
constexpr RahmenArt kHochbildB001{K::R002, B::B001, M::B001, false, false};

// Packs the planes in the order aus1, aus2, aus3. The adapters unpack them by the same index, so a
// changed order here would swap the output planes. Only pointers are stored; the planes stay with
// the caller.
RahmenAusgabe Drei(I2Matrix* a1, I2Matrix* a2, I2Matrix* a3)
{
    RahmenAusgabe a;
    a.ebenen[0] = a1;
    a.ebenen[1] = a2;
    a.ebenen[2] = a3;
    a.anzahl = 3;
    return a;
}

// Sets the first plane and a count of 1. The other two plane entries stay as RahmenAusgabe
// initialises them, and KESTRIX_LAUF1 and KESTRIX_STUECK1 do not read them.
RahmenAusgabe Eine(I2Matrix* aus)
{
    RahmenAusgabe a;
    a.ebenen[0] = aus;
    a.anzahl = 1;
    return a;
}

// Sets the rgb pointer alone; planes and count keep their initial values. It belongs with the RGB
// adapters, which read a.rgb and nothing else from the output.
RahmenAusgabe Rgb(C3I1Matrix* aus)
{
    RahmenAusgabe a;
    a.rgb = aus;
    return a;
}

} // namespace

// Adapters from the engine's call shape to the facade's operations of three planes, one
// plane or RGB output.
#define KESTRIX_LAUF3(op) \
    [this](int v, CBereich_Offset* b, I2Matrix* e, RahmenAusgabe& a) { \
        return op(v, b, e, a.ebenen[0], a.ebenen[1], a.ebenen[2]); }
// The operation is named without an object and found through the captured this, so these macros
// work only inside members of the facade. It has to be paired with an output packed by Eine.
#define KESTRIX_LAUF1(op) \
    [this](int v, CBereich_Offset* b, I2Matrix* e, RahmenAusgabe& a) { return op(v, b, e, a.ebenen[0]); }
#define KESTRIX_LAUFRGB(op) \
    [this](int v, CBereich_Offset* b, I2Matrix* e, RahmenAusgabe& a) { return op(v, b, e, a.rgb); }
// The piece adapters take the piece number s in front of the version. Both are int, so exchanging
// them would compile and run the wrong piece with the wrong version.
#define KESTRIX_STUECK3(op) \
    [this](int s, int v, CBereich_Offset* b, I2Matrix* e, RahmenAusgabe& a) { \
        return op(s, v, b, e, a.ebenen[0], a.ebenen[1], a.ebenen[2]); }
#define KESTRIX_STUECK1(op) \
    [this](int s, int v, CBereich_Offset* b, I2Matrix* e, RahmenAusgabe& a) { return op(s, v, b, e, a.ebenen[0]); }
// The lambda keeps this and copies nothing from the output; a comes in by reference from the
// engine at each call.
#define KESTRIX_STUECKRGB(op) \
    [this](int s, int v, CBereich_Offset* b, I2Matrix* e, RahmenAusgabe& a) { return op(s, v, b, e, a.rgb); }

// Gives the engine the row, the core run and the piece operation. For piece s the engine's call
// goes to BayerInterpolationRandstueck, which packs the planes again in the same order, so aus1 is
// still ebenen[0] there.
int QuirmInterpolationsInterface1::BayerInterpolationMitRand(int version, CBereich_Offset* bereich, I2Matrix* ein,
                                                            I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3)
{
    RahmenAusgabe a = Drei(aus1, aus2, aus3);
    return RahmenFuehreAus(*this, kBayer, version, bereich, ein, a, KESTRIX_LAUF3(FuehreBayerInterpolationAus),
                           KESTRIX_STUECK3(BayerInterpolationRandstueck));
}

// Uses the same row and core run as BayerInterpolationMitRand. The two have to stay in step,
// otherwise the pieces would be computed with another class, width or mode than the frame. No
// piece operation is passed, so a piece does not split into further pieces by this route.
int QuirmInterpolationsInterface1::BayerInterpolationRandstueck(int stueck, int version, CBereich_Offset* bereich,
                                                               I2Matrix* ein, I2Matrix* aus1, I2Matrix* aus2,
                                                               I2Matrix* aus3)
{
    RahmenAusgabe a = Drei(aus1, aus2, aus3);
    return RahmenStueckFuehreAus(*this, kBayer, stueck, version, bereich, ein, a,
                                 KESTRIX_LAUF3(FuehreBayerInterpolationAus));
}

// Same course as the three-plane frame, with one output plane, the one-channel row and its own
// core operation.
int QuirmInterpolationsInterface1::BayerInterpolationEinkanalMitRand(int version, CBereich_Offset* bereich,
                                                                    I2Matrix* ein, I2Matrix* aus)
{
    RahmenAusgabe a = Eine(aus);
    return RahmenFuehreAus(*this, kEinkanal, version, bereich, ein, a, KESTRIX_LAUF1(BayerInterpolationEinkanal),
                           KESTRIX_STUECK1(BayerInterpolationEinkanalRandstueck));
}

// The plane goes through Eine, as in the frame, so the core run finds it in ebenen[0].
int QuirmInterpolationsInterface1::BayerInterpolationEinkanalRandstueck(int stueck, int version,
                                                                       CBereich_Offset* bereich, I2Matrix* ein,
                                                                       I2Matrix* aus)
{
    RahmenAusgabe a = Eine(aus);
    return RahmenStueckFuehreAus(*this, kEinkanal, stueck, version, bereich, ein, a,
                                 KESTRIX_LAUF1(BayerInterpolationEinkanal));
}

// The RGB image travels in a.rgb, so both adapters have to be the RGB ones. A plane adapter would
// compile against RahmenAusgabe only if the operation took planes.
int QuirmInterpolationsInterface1::HighFrameEMitRand(int version, CBereich_Offset* bereich, I2Matrix* ein,
                                                    C3I1Matrix* aus)
{
    RahmenAusgabe a = Rgb(aus);
    return RahmenFuehreAus(*this, kHochbildE, version, bereich, ein, a, KESTRIX_LAUFRGB(HighFrameEKernbereich),
                           KESTRIX_STUECKRGB(HighFrameERandstueck));
}

// Ends in HighFrameEKernbereich like the frame, so core and border pieces come from the same
// operation.
int QuirmInterpolationsInterface1::HighFrameERandstueck(int stueck, int version, CBereich_Offset* bereich,
                                                       I2Matrix* ein, C3I1Matrix* aus)
{
    RahmenAusgabe a = Rgb(aus);
    return RahmenStueckFuehreAus(*this, kHochbildE, stueck, version, bereich, ein, a,
                                 KESTRIX_LAUFRGB(HighFrameEKernbereich));
}

// Writes three planes, unlike the E frame, although its row has the same class and mode.
int QuirmInterpolationsInterface1::HighFrameAMitRand(int version, CBereich_Offset* bereich, I2Matrix* ein,
                                                    I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3)
{
    RahmenAusgabe a = Drei(aus1, aus2, aus3);
    return RahmenFuehreAus(*this, kHochbildA, version, bereich, ein, a, KESTRIX_LAUF3(HighFrameAKernbereich),
                           KESTRIX_STUECK3(HighFrameARandstueck));
}

// The row has to remain kHochbildA: kHochbildE would also compile, but it carries a different last
// flag.
int QuirmInterpolationsInterface1::HighFrameARandstueck(int stueck, int version, CBereich_Offset* bereich,
                                                       I2Matrix* ein, I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3)
{
    RahmenAusgabe a = Drei(aus1, aus2, aus3);
    return RahmenStueckFuehreAus(*this, kHochbildA, stueck, version, bereich, ein, a,
                                 KESTRIX_LAUF3(HighFrameAKernbereich));
}

// Pairs the RGB output with the F core and piece operations. As its row equals the B row, these
// arguments are what make it the F frame.
int QuirmInterpolationsInterface1::HighFrameFMitRand(int version, CBereich_Offset* bereich, I2Matrix* ein,
                                                    C3I1Matrix* aus)
{
    RahmenAusgabe a = Rgb(aus);
    return RahmenFuehreAus(*this, kHochbildF, version, bereich, ein, a, KESTRIX_LAUFRGB(HighFrameFKernbereich),
                           KESTRIX_STUECKRGB(HighFrameFRandstueck));
}

// Takes the piece number from the caller and passes it on unchecked, with the core run that the F
// frame uses.
int QuirmInterpolationsInterface1::HighFrameFRandstueck(int stueck, int version, CBereich_Offset* bereich,
                                                       I2Matrix* ein, C3I1Matrix* aus)
{
    RahmenAusgabe a = Rgb(aus);
    return RahmenStueckFuehreAus(*this, kHochbildF, stueck, version, bereich, ein, a,
                                 KESTRIX_LAUFRGB(HighFrameFKernbereich));
}

// Core run and piece operation both have to be the B ones. The A and D operations fit the same
// adapters, so the compiler would not report a mix-up.
int QuirmInterpolationsInterface1::HighFrameBMitRand(int version, CBereich_Offset* bereich, I2Matrix* ein,
                                                    I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3)
{
    RahmenAusgabe a = Drei(aus1, aus2, aus3);
    return RahmenFuehreAus(*this, kHochbildB, version, bereich, ein, a, KESTRIX_LAUF3(HighFrameBKernbereich),
                           KESTRIX_STUECK3(HighFrameBRandstueck));
}

int QuirmInterpolationsInterface1::HighFrameBRandstueck(int stueck, int version, CBereich_Offset* bereich,
                                                       I2Matrix* ein, I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3)
{
    RahmenAusgabe a = Drei(aus1, aus2, aus3);
    return RahmenStueckFuehreAus(*this, kHochbildB, stueck, version, bereich, ein, a,
                                 KESTRIX_LAUF3(HighFrameBKernbereich));
}

// The row's own width rule makes it the one to edit for the width of D; the other rows are not
// affected.
int QuirmInterpolationsInterface1::HighFrameDMitRand(int version, CBereich_Offset* bereich, I2Matrix* ein,
                                                    I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3)
{
    RahmenAusgabe a = Drei(aus1, aus2, aus3);
    return RahmenFuehreAus(*this, kHochbildD, version, bereich, ein, a, KESTRIX_LAUF3(HighFrameDKernbereich),
                           KESTRIX_STUECK3(HighFrameDRandstueck));
}

// Repacks the planes and runs the piece with the D row, so it follows the same width rule as the
// whole frame.
int QuirmInterpolationsInterface1::HighFrameDRandstueck(int stueck, int version, CBereich_Offset* bereich,
                                                       I2Matrix* ein, I2Matrix* aus1, I2Matrix* aus2, I2Matrix* aus3)
{
    RahmenAusgabe a = Drei(aus1, aus2, aus3);
    return RahmenStueckFuehreAus(*this, kHochbildD, stueck, version, bereich, ein, a,
                                 KESTRIX_LAUF3(HighFrameDKernbereich));
}

// One output plane, as in the one-channel Bayer frame, but with the B001 row and operations.
int QuirmInterpolationsInterface1::HighFrameB001MitRand(int version, CBereich_Offset* bereich, I2Matrix* ein,
                                                       I2Matrix* aus)
{
    RahmenAusgabe a = Eine(aus);
    return RahmenFuehreAus(*this, kHochbildB001, version, bereich, ein, a, KESTRIX_LAUF1(HighFrameB001Kernbereich),
                           KESTRIX_STUECK1(HighFrameB001Randstueck));
}

// The version is passed on as given, here and in the other entries, so any meaning it has for
// width or core is left to the engine and the core operation.
int QuirmInterpolationsInterface1::HighFrameB001Randstueck(int stueck, int version, CBereich_Offset* bereich,
                                                          I2Matrix* ein, I2Matrix* aus)
{
    RahmenAusgabe a = Eine(aus);
    return RahmenStueckFuehreAus(*this, kHochbildB001, stueck, version, bereich, ein, a,
                                 KESTRIX_LAUF1(HighFrameB001Kernbereich));
}
