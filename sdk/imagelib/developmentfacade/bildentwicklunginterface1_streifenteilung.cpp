// Strip-parallel execution: fit checks, strip divisions, running the strips and joining
// their answers, and the copy-backs of the odd strips.
#include "developmentfacade/bildentwicklunginterface1.h"

#include "colour/quirmfarbtransformationsinterface1.h"
#include "core/ctimetable.h"
#include "developmentfacade/streifengeometrie.h"
#include "general/bildalgorithmeninterface1.h"
#include "interpolation/quirminterpolationsinterface1.h"

#include <algorithm>
#include <cstring>

namespace sg = streifengeometrie;
using B = BildEntwicklungInterface1;

namespace {

// A missing image counts as zero rows, so the fit checks and copy-back heights can ask for the
// rows of an image that is not set.
int Zeilen(const I2Matrix* b) { return b ? b->rows : 0; }
int Zeilen(const C3I2Matrizen* b) { return b ? b->rows : 0; }
int Zeilen(const C3I1Matrix* b) { return b ? b->rows : 0; }

// Bytes of one pixel in the 8-bit layout (alpha state 2 holds four).
int PixelBytes(const C3I1Matrix& b) { return b.alphaState == 2 ? 4 : 3; }

// Rows z of b, cut to the image so that no view reaches past it.
sg::Zeilen Innerhalb(sg::Zeilen z, int rows)
{
    // The start is limited first because the limit of the count depends on it. With 100 rows, rows
    // {90, 20} become {90, 10}, and a start past the end becomes {100, 0}. A negative start moves
    // to 0 without shortening the count.
    z.erste = std::clamp(z.erste, 0, std::max(rows, 0));
    z.anzahl = std::clamp(z.anzahl, 0, std::max(rows - z.erste, 0));
    return z;
}

I2Matrix Sicht(const I2Matrix& b, sg::Zeilen z)
{
    z = Innerhalb(z, b.rows);
    // The view points into the pixels of b and copies nothing, so it is usable only while that
    // buffer stays in place. The offset is widened before the multiplication so that a large image
    // does not overflow an int.
    return {z.anzahl, b.columns, b.pixels ? b.pixels + static_cast<std::ptrdiff_t>(z.erste) * b.columns : nullptr};
}

I1Matrix Sicht(const I1Matrix& b, sg::Zeilen z)
{
    z = Innerhalb(z, b.rows);
    return {z.anzahl, b.columns, b.pixels ? b.pixels + static_cast<std::ptrdiff_t>(z.erste) * b.columns : nullptr};
}

void Sicht(const C3I2Matrizen& b, sg::Zeilen z, C3I2Matrizen& sicht)
{
    z = Innerhalb(z, b.rows);
    const std::ptrdiff_t o = static_cast<std::ptrdiff_t>(z.erste) * b.columns;
    // Each plane is tested on its own: a plane that is missing in b stays null in the view instead
    // of becoming a bare offset.
    auto p = [&](int k) { return b.planes[k] ? b.planes[k] + o : nullptr; };
    sicht.SetzeDaten(z.anzahl, b.columns, p(0), p(1), p(2));
}

void Sicht(const C3I1Matrix& b, sg::Zeilen z, C3I1Matrix& sicht)
{
    z = Innerhalb(z, b.rows);
    // This layout is interleaved, so the offset is in bytes and counts the pixel size. Starting at
    // row 10 of a 100-column image with alpha state 2 gives 10 * 100 * 4 = 4000 bytes.
    const std::ptrdiff_t o = static_cast<std::ptrdiff_t>(z.erste) * b.columns * PixelBytes(b);
    sicht.SetzeDaten(z.anzahl, b.columns, b.pixels ? b.pixels + o : nullptr, b.alphaState);
    sicht.format = b.format;
}

// Copies rows z of every plane from von into the same rows of nach (equal columns).
void KopiereZeilen(const C3I2Matrizen& von, C3I2Matrizen& nach, sg::Zeilen z)
{
    // Limited to the shorter of the two images, so neither the read nor the write leaves its
    // buffer. Images of different width are left uncopied without any report, because their row
    // offsets would not agree.
    z = Innerhalb(z, std::min(von.rows, nach.rows));
    if (von.columns != nach.columns)
        return;
    const std::ptrdiff_t o = static_cast<std::ptrdiff_t>(z.erste) * von.columns;
    for (int k = 0; k < 3; ++k)
        if (von.planes[k] && nach.planes[k] && z.anzahl > 0)
            std::memcpy(nach.planes[k] + o, von.planes[k] + o, sizeof(std::uint16_t) * z.anzahl * von.columns);
}

}  // namespace

// Fit checks.

bool B::PruefeStreifenBM(int rand)
{
    // The strip count comes from arbeitsStreifenAnzahl and not from a parameter, so it must be set
    // before the call. WaehleStreifenAnzahl does this with each count it tries.
    return sg::Passt(Zeilen(referenzen.bm16.aktuell), arbeitsStreifenAnzahl, rand);
}

bool B::PruefeStreifenRGB(int rand)
{
    // Judged on the spare RGB image, into which the developing layouts write;
    // PruefeStreifenRGBAktuell judges the current image, on which the in-place layout works.
    return sg::Passt(Zeilen(referenzen.rgb16.zweit), arbeitsStreifenAnzahl, rand);
}

bool B::PruefeStreifenCI1(int rand)
{
    return sg::Passt(Zeilen(referenzen.rgb8.eingabe), arbeitsStreifenAnzahl, rand);
}

bool B::PruefeStreifenBMGerade(int rand)
{
    const int r = Zeilen(referenzen.bm16.aktuell);
    // An odd number of rows is refused at every strip count, so WaehleStreifenAnzahl then runs
    // down to 1 and returns false.
    return r % 2 == 0 && sg::Passt(r, arbeitsStreifenAnzahl, rand);
}

bool B::PruefeStreifenRGB2(int rand) { return PruefeStreifenRGB(rand); }

bool B::PruefeStreifenRGBAktuell(int rand)
{
    return sg::Passt(Zeilen(referenzen.rgb16.aktuell), arbeitsStreifenAnzahl, rand);
}

bool B::WaehleStreifenAnzahl(Pruefung pruefe, int rand)
{
    // Counts down from the configured number, so the first count that fits is the largest. The
    // member itself is the loop variable because the check reads it. With 4 strips configured, if
    // 4 and 3 fail and 2 passes, the result is true and 2 stays set for the division, the run and
    // the copy-back.
    for (arbeitsStreifenAnzahl = streifenAnzahl; arbeitsStreifenAnzahl > 1; --arbeitsStreifenAnzahl)
        if ((this->*pruefe)(rand))
            return true;
    arbeitsStreifenAnzahl = 1;
    return false;
}

// Scratch images.

namespace {

bool UeberGrenze(std::int64_t grenze, int rows, int columns)
{
    // A negative limit means no limit, and an image of exactly the limit is still allowed. The
    // product is formed in 64 bits so that large sizes cannot wrap and slip under the limit.
    return grenze >= 0 && static_cast<std::int64_t>(rows) * columns > grenze;
}

}  // namespace

int B::BereiteKratzbildVor(I2Matrix& b, int rows, int columns)
{
    // The limit is tested before any memory is requested. Both ways of failing give a nonzero
    // answer, which is what the divisions test for.
    return UeberGrenze(streifen.grenze, rows, columns) ? 6 : Bereitstellen(b, rows, columns);
}

int B::BereiteKratzbildVor(C3I2Matrizen& b, int rows, int columns)
{
    return UeberGrenze(streifen.grenze, rows, columns) ? 6 : Bereitstellen(b, rows, columns);
}

int B::BereiteKratzbildVor(C3I1Matrix& b, int rows, int columns, int alphaState, int format)
{
    return UeberGrenze(streifen.grenze, rows, columns) ? 6 : Bereitstellen(b, rows, columns, alphaState, format);
}

void B::SetzeStreifenBereich(int i, int zeilen, int spalten)
{
    // The corners are inclusive and relative to the strip's own view, columns before rows: 100
    // rows of 200 columns give (0, 0) to (199, 99).
    streifenPuffer.bereiche[i].SetMitOffset(0, 0, spalten - 1, zeilen - 1, bloecke.b4000[3]);
}

// Strip divisions. Slots of strip i: bayer[0] the 16-bit Bayer input view, bayer[1] the
// 16-bit Bayer output view, bayer[2] the 16-bit work view; rgb[0] the RGB output (or
// in-place) view, rgb[1] the RGB input or work view; ci1 the 8-bit RGB output view;
// streifen.i1 the 8-bit Bayer view.

namespace {

constexpr int kEin = 0, kAus = 1, kArbeit = 2;

}  // namespace

int B::TeileStreifenBM(int rand)
{
    const I2Matrix* bild = referenzen.bm16.aktuell;
    if (!bild)
        return 6;
    const int n = arbeitsStreifenAnzahl;
    // This flag survives from one division to the next. Without the reset, a value left by an
    // alternating layout would make LaufeStreifen hold back the last strip here too.
    streifen.letzterNachher = false;
    for (int i = 0; i < n; ++i) {
        I2Matrix& v = streifenPuffer.bayer[kEin][i];
        v = Sicht(*bild, sg::Ansicht(bild->rows, n, rand, i, false));
        // The region takes the size from the finished view and not from the requested rows,
        // because Sicht may have cut them to the image.
        SetzeStreifenBereich(i, v.rows, v.columns);
    }
    return 0;
}

int B::TeileStreifenI1(int rand)
{
    const I1Matrix* bild = referenzen.bm8.aktuell;
    if (!bild)
        return 6;
    const int n = arbeitsStreifenAnzahl;
    streifen.letzterNachher = false;
    for (int i = 0; i < n; ++i) {
        // The 8-bit Bayer views have slots of their own, so this division leaves the 16-bit views
        // of earlier divisions as they are.
        I1Matrix& v = streifen.i1[i];
        v = Sicht(*bild, sg::Ansicht(bild->rows, n, rand, i, false));
        SetzeStreifenBereich(i, v.rows, v.columns);
    }
    return 0;
}

int B::TeileStreifenRGB(int rand)
{
    const C3I2Matrizen* bild = referenzen.rgb16.aktuell;
    if (!bild)
        return 6;
    const int n = arbeitsStreifenAnzahl;
    streifen.letzterNachher = false;
    for (int i = 0; i < n; ++i) {
        C3I2Matrizen& v = streifenPuffer.rgb[0][i];
        Sicht(*bild, sg::Ansicht(bild->rows, n, rand, i, false), v);
        SetzeStreifenBereich(i, v.rows, v.columns);
    }
    return 0;
}

int B::TeileStreifenRGB_CI1(int rand)
{
    const C3I2Matrizen* bild = referenzen.rgb16.aktuell;
    const C3I1Matrix* aus = referenzen.rgb8.eingabe;
    if (!bild || !aus)
        return 6;
    const int n = arbeitsStreifenAnzahl;
    streifen.letzterNachher = false;
    for (int i = 0; i < n; ++i) {
        // The rows are worked out once, from the 16-bit image, and used for both views so that
        // input and output match row for row. If the 8-bit image is shorter, Sicht cuts only its
        // view.
        const sg::Zeilen z = sg::Ansicht(bild->rows, n, rand, i, false);
        C3I2Matrizen& v = streifenPuffer.rgb[0][i];
        Sicht(*bild, z, v);
        Sicht(*aus, z, streifenPuffer.ci1[i]);
        SetzeStreifenBereich(i, v.rows, v.columns);
    }
    return 0;
}

namespace {

// Gives the 16-bit Bayer image the same call form as the RGB images, so that TeileMitKopie can
// serve both types.
void Sicht(const I2Matrix& b, sg::Zeilen z, I2Matrix& sicht) { sicht = Sicht(b, z); }

void KopiereZeilen(const I2Matrix& von, I2Matrix& nach, sg::Zeilen z)
{
    z = Innerhalb(z, std::min(von.rows, nach.rows));
    if (von.columns == nach.columns && von.pixels && nach.pixels && z.anzahl > 0)
        std::memcpy(nach.pixels + static_cast<std::ptrdiff_t>(z.erste) * von.columns,
                    von.pixels + static_cast<std::ptrdiff_t>(z.erste) * von.columns,
                    sizeof(std::uint16_t) * z.anzahl * von.columns);
}

// Alternating layout whose odd strips read a private copy of their input rows and write into
// the scratch output.
template <class Bild>
void TeileMitKopie(const Bild& ein, const Bild& aus, const Bild& kratz, Bild& kopie, int n, int rand,
                   Bild* einSichten, Bild* ausSichten)
{
    for (int i = 0; i < n; ++i) {
        const sg::Zeilen z = sg::Ansicht(ein.rows, n, rand, i, true);
        const bool ungerade = i % 2 == 1;
        // The copy is taken here, before LaufeStreifen starts any strip, so the odd strips see the
        // input as it was at the time of the division. Only their rows are filled; the rest of the
        // copy holds no valid image.
        if (ungerade)
            KopiereZeilen(ein, kopie, z);
        Sicht(ungerade ? kopie : ein, z, einSichten[i]);
        // The output rows are divided from the output's own height. The scratch image must have
        // the size of the output, as the callers prepare it, or the same row numbers would not
        // match at the copy-back.
        Sicht(ungerade ? kratz : aus, sg::Ansicht(aus.rows, n, rand, i, true), ausSichten[i]);
    }
}

}  // namespace

int B::TeileStreifenBM_BM(int rand)
{
    const I2Matrix* ein = referenzen.bm16.aktuell;
    I2Matrix* aus = referenzen.bm16.zweit;
    if (!ein || !aus)
        return 6;
    // The scratch output stands in for the spare image; the copy for the current one.
    if (BereiteKratzbildVor(streifen.bayerAusgabe, aus->rows, aus->columns)
        || BereiteKratzbildVor(streifen.bayerKopie, ein->rows, ein->columns))
        return 6;
    const int n = arbeitsStreifenAnzahl;
    // Decides in LaufeStreifen whether the last strip waits for all the others. It must use the
    // same rows, count and border as the division below it.
    streifen.letzterNachher = sg::LetzterUeberlappt(ein->rows, n, rand);
    TeileMitKopie(*ein, *aus, streifen.bayerAusgabe, streifen.bayerKopie, n, rand, streifenPuffer.bayer[kEin],
                  streifenPuffer.bayer[kAus]);
    for (int i = 0; i < n; ++i)
        SetzeStreifenBereich(i, streifenPuffer.bayer[kEin][i].rows, ein->columns);
    return 0;
}

int B::TeileStreifenRGB_RGB(int rand)
{
    const C3I2Matrizen* ein = referenzen.rgb16.aktuell;
    C3I2Matrizen* aus = referenzen.rgb16.zweit;
    if (!ein || !aus)
        return 6;
    if (BereiteKratzbildVor(arbeitsbilder.rgbStreifenAusgabe, aus->rows, aus->columns)
        || BereiteKratzbildVor(arbeitsbilder.rgbEingabeKopie, ein->rows, ein->columns))
        return 6;
    const int n = arbeitsStreifenAnzahl;
    streifen.letzterNachher = sg::LetzterUeberlappt(ein->rows, n, rand);
    // The slot order is the reverse of the Bayer pair: the input views go to rgb[1] and the output
    // views to rgb[0]. Swapping the two arguments would still compile.
    TeileMitKopie(*ein, *aus, arbeitsbilder.rgbStreifenAusgabe, arbeitsbilder.rgbEingabeKopie, n, rand,
                  streifenPuffer.rgb[1], streifenPuffer.rgb[0]);
    for (int i = 0; i < n; ++i)
        SetzeStreifenBereich(i, streifenPuffer.rgb[1][i].rows, ein->columns);
    return 0;
}

int B::TeileStreifenBM_RGB(int rand)
{
    const I2Matrix* ein = referenzen.bm16.aktuell;
    C3I2Matrizen* aus = referenzen.rgb16.zweit;
    if (!ein || !aus)
        return 6;
    if (BereiteKratzbildVor(arbeitsbilder.rgbStreifenAusgabe, aus->rows, aus->columns))
        return 6;
    const int n = arbeitsStreifenAnzahl;
    streifen.letzterNachher = sg::LetzterUeberlappt(ein->rows, n, rand);
    for (int i = 0; i < n; ++i) {
        I2Matrix& v = streifenPuffer.bayer[kEin][i];
        // Unlike in TeileStreifenBM_BM, the odd strips view the current image itself. A strip that
        // wrote to its input would therefore change rows that a neighbour may still be reading.
        v = Sicht(*ein, sg::Ansicht(ein->rows, n, rand, i, true));
        Sicht(i % 2 ? arbeitsbilder.rgbStreifenAusgabe : *aus, sg::Ansicht(aus->rows, n, rand, i, true),
              streifenPuffer.rgb[0][i]);
        SetzeStreifenBereich(i, v.rows, v.columns);
    }
    return 0;
}

namespace {

// Input rows of a scaled strip: s times its output rows, the last strip the last rows.
sg::Zeilen SkalierteEingabe(sg::Zeilen aus, int s, bool letzter, int einZeilen)
{
    // The last strip is anchored at the end of the input, as the input height need not be an exact
    // multiple. With s = 2, 1001 input rows and the last output rows {400, 100}, the count is 200
    // and the start becomes 1001 - 200 = 801 instead of 800.
    sg::Zeilen z = sg::Skaliert(aus, s);
    if (letzter)
        z.erste = einZeilen - z.anzahl;
    return z;
}

}  // namespace

// Scaled layout: the output is divided with border g, the input follows at s times the scale;
// regions in output rows with the phase of block 6000.
static void TeileSkaliert(int rand, int s, const I2Matrix& ein, C3I2Matrizen& aus, C3I2Matrizen& kratz, int n,
                          int phase, StreifenPuffer& p)
{
    // The border is given in input rows and is needed here in output rows. The division drops the
    // remainder before GeraderRand sees the value: 8 at scale 2 gives 4, while 6 at scale 4 gives
    // 1.
    const int g = sg::GeraderRand(rand / s);
    for (int i = 0; i < n; ++i) {
        const sg::Zeilen za = sg::Ansicht(aus.rows, n, g, i, true);
        p.bayer[kEin][i] = Sicht(ein, SkalierteEingabe(za, s, i == n - 1, ein.rows));
        C3I2Matrizen& v = p.rgb[0][i];
        Sicht(i % 2 ? kratz : aus, za, v);
        p.bereiche[i].SetMitOffset(0, 0, v.columns - 1, v.rows - 1, phase);
    }
}

int B::TeileStreifenBM_RGBHalb(int rand) { return TeileStreifenSkaliert(rand, 2); }

int B::TeileStreifenBM_RGBViertel(int rand) { return TeileStreifenSkaliert(rand, 4); }

int B::TeileStreifenSkaliert(int rand, int s)
{
    const I2Matrix* ein = referenzen.bm16.aktuell;
    C3I2Matrizen* aus = referenzen.rgb16.zweit;
    if (!ein || !aus)
        return 6;
    if (BereiteKratzbildVor(arbeitsbilder.rgbStreifenAusgabe, aus->rows, aus->columns))
        return 6;
    const int n = arbeitsStreifenAnzahl;
    // Measured in output rows and with the same reduced border as in TeileSkaliert. If one of the
    // two formulas changes, the other must follow, or the last strip is judged by a different
    // layout from the one it gets.
    streifen.letzterNachher = sg::LetzterUeberlappt(aus->rows, n, sg::GeraderRand(rand / s));
    TeileSkaliert(rand, s, *ein, *aus, arbeitsbilder.rgbStreifenAusgabe, n, bloecke.b6000[3], streifenPuffer);
    return 0;
}

// Fast interpolations: alternating input and output views, and per strip a 16-bit and an RGB
// work view at its input rows, from work pair A (even strips) or B (odd strips).
int B::TeileStreifenSchnell(int rand, bool ci1, bool ohneRand)
{
    // The 8-bit form divides the input image, the 16-bit form the current one. The Bayer work
    // images take their size from the input image in both cases.
    const I2Matrix* ein = ci1 ? referenzen.bm16.eingabe : referenzen.bm16.aktuell;
    const I2Matrix* bayerEingabe = referenzen.bm16.eingabe;
    C3I2Matrizen* aus = referenzen.rgb16.zweit;
    C3I1Matrix* aus8 = referenzen.rgb8.eingabe;
    const C3I2Matrizen* rgbEingabe = referenzen.rgb16.eingabe;
    // The 8-bit form needs only its output, while the 16-bit form also needs the RGB input image,
    // which is used here for nothing but the size of the work images.
    if (!ein || !bayerEingabe || (ci1 ? !aus8 : !aus || !rgbEingabe))
        return 6;
    // The RGB work images follow the 8-bit output into which a fast form develops.
    const int rgbZeilen = ci1 ? aus8->rows : rgbEingabe->rows;
    const int rgbSpalten = ci1 ? aus8->columns : rgbEingabe->columns;
    // This image has two roles: in the 16-bit form it is the scratch output, in the 8-bit form the
    // RGB work image of the odd strips.
    C3I2Matrizen& kratzRGB = arbeitsbilder.rgbStreifenAusgabe;
    if (BereiteKratzbildVor(streifen.bayerAusgabe, bayerEingabe->rows, bayerEingabe->columns)
        || BereiteKratzbildVor(eigenePuffer.bayerZweitbild, bayerEingabe->rows, bayerEingabe->columns)
        || BereiteKratzbildVor(arbeitsbilder.rgbZweitbild, rgbZeilen, rgbSpalten))
        return 6;
    if (ci1) {
        if (BereiteKratzbildVor(kratzRGB, rgbZeilen, rgbSpalten)
            || BereiteKratzbildVor(arbeitsbilder.ci1StreifenAusgabe, aus8->rows, aus8->columns, aus8->alphaState,
                                   aus8->format))
            return 6;
    } else if (BereiteKratzbildVor(kratzRGB, aus->rows, aus->columns)
               || BereiteKratzbildVor(arbeitsbilder.rgbEingabeKopie, rgbZeilen, rgbSpalten)) {
        return 6;
    }
    const int n = arbeitsStreifenAnzahl;
    streifen.letzterNachher = sg::LetzterUeberlappt(ein->rows, n, rand);
    for (int i = 0; i < n; ++i) {
        const bool ungerade = i % 2 == 1;
        const sg::Zeilen z = sg::Ansicht(ein->rows, n, rand, i, true);
        streifenPuffer.bayer[kEin][i] = Sicht(*ein, z);
        streifenPuffer.bayer[kArbeit][i] = Sicht(ungerade ? streifen.bayerAusgabe : eigenePuffer.bayerZweitbild, z);
        // Even strips share one work image and odd strips another, so direct neighbours never
        // write to the same one. In the 16-bit form the odd strips fall back on the input copy
        // because kratzRGB already serves as their output.
        const C3I2Matrizen& arbeitRGB = !ungerade ? arbeitsbilder.rgbZweitbild
                                        : ci1     ? kratzRGB
                                                  : arbeitsbilder.rgbEingabeKopie;
        Sicht(arbeitRGB, z, streifenPuffer.rgb[1][i]);
        // Without a border the odd strips write straight into the real output, as the even ones
        // do, so their rows need no copy-back.
        const bool inKratz = ungerade && !ohneRand;
        if (ci1)
            Sicht(inKratz ? arbeitsbilder.ci1StreifenAusgabe : *aus8, sg::Ansicht(aus8->rows, n, rand, i, true),
                  streifenPuffer.ci1[i]);
        else
            Sicht(inKratz ? kratzRGB : *aus, sg::Ansicht(aus->rows, n, rand, i, true), streifenPuffer.rgb[0][i]);
    }
    // Unlike the other divisions, this one sets no regions: streifenPuffer.bereiche keeps what an
    // earlier division left there, so a strip body must not take its region from it.
    return 0;
}

int B::TeileStreifenFast(int rand) { return TeileStreifenSchnell(rand, false, false); }
int B::TeileStreifenFastOhneRand(int rand) { return TeileStreifenSchnell(rand, false, true); }
int B::TeileStreifenFast2(int rand) { return TeileStreifenSchnell(rand, true, false); }
int B::TeileStreifenFast2OhneRand(int rand) { return TeileStreifenSchnell(rand, true, true); }

// High-frame layout: the input alternating, the output at the function's factor.
int B::TeileStreifenHF(int funktion, int rand, bool ci1)
{
    const I2Matrix* ein = referenzen.bm16.aktuell;
    const I2Matrix* bayerEingabe = referenzen.bm16.eingabe;
    C3I2Matrizen* aus = referenzen.rgb16.zweit;
    C3I1Matrix* aus8 = referenzen.rgb8.eingabe;
    // The Bayer input image is required only in the 8-bit form, where it gives the size of two
    // work images.
    if (!ein || (ci1 ? !aus8 || !bayerEingabe : !aus))
        return 6;
    if (ci1) {
        if (BereiteKratzbildVor(streifen.bayerAusgabe, bayerEingabe->rows, bayerEingabe->columns)
            || BereiteKratzbildVor(eigenePuffer.bayerZweitbild, bayerEingabe->rows, bayerEingabe->columns)
            || BereiteKratzbildVor(arbeitsbilder.rgbZweitbild, aus8->rows, aus8->columns)
            || BereiteKratzbildVor(arbeitsbilder.ci1StreifenAusgabe, aus8->rows, aus8->columns, aus8->alphaState,
                                   aus8->format))
            return 6;
    } else if (BereiteKratzbildVor(arbeitsbilder.rgbStreifenAusgabe, aus->rows, aus->columns)) {
        return 6;
    }
    int f = 1;
    HoleHighframeFaktor(funktion, &f);
    const int n = arbeitsStreifenAnzahl;
    const int ausZeilen = ci1 ? aus8->rows : aus->rows;
    streifen.letzterNachher = sg::LetzterUeberlappt(ein->rows, n, rand);
    for (int i = 0; i < n; ++i) {
        const sg::Zeilen z = sg::Ansicht(ein->rows, n, rand, i, true);
        // The helper is used in the opposite direction here, from input rows to output rows. At
        // factor 2, input rows {100, 50} give output rows {200, 100}, and the last strip ends with
        // the last output row.
        const sg::Zeilen za = SkalierteEingabe(z, f, i == n - 1, ausZeilen);
        I2Matrix& v = streifenPuffer.bayer[kEin][i];
        v = Sicht(*ein, z);
        int groesseAus[2];
        if (ci1) {
            C3I1Matrix& o = streifenPuffer.ci1[i];
            Sicht(i % 2 ? arbeitsbilder.ci1StreifenAusgabe : *aus8, za, o);
            groesseAus[0] = o.rows, groesseAus[1] = o.columns;
        } else {
            C3I2Matrizen& o = streifenPuffer.rgb[0][i];
            Sicht(i % 2 ? arbeitsbilder.rgbStreifenAusgabe : *aus, za, o);
            groesseAus[0] = o.rows, groesseAus[1] = o.columns;
        }
        const int groesseEin[2] = {v.rows, v.columns};
        // The region depends on the function and on both view sizes, rows before columns, so
        // SetzeStreifenBereich cannot be used here.
        BerechneHighframeBereich(funktion, bloecke.b4000[3], &streifenPuffer.bereiche[i], groesseEin, groesseAus);
    }
    return 0;
}

int B::TeileStreifenHighframe(int funktion, int rand) { return TeileStreifenHF(funktion, rand, false); }
int B::TeileStreifenHighframeFast2(int funktion, int rand) { return TeileStreifenHF(funktion, rand, true); }

// Copy-backs.

void B::KopiereStreifenZurueck(const char* start, const char* ende, int h, int rows, int columns,
                               std::uint16_t* const* aus, std::uint16_t* const* kratz, int ebenen)
{
    timeTable->AddEntry(2, start);
    // This local array hides the member of the same name, so the parameter blocks cannot be
    // reached by that name in this method.
    sg::Zeilen bloecke[StreifenZustand::kStreifen];
    const int anzahl = sg::KopierBloecke(rows, arbeitsStreifenAnzahl, h, bloecke);
    // One block of one plane an iteration: half the frame is copied, in parallel as the 8-bit
    // copy-backs are, so that it does not stand alone between the parallel stages.
    auto kopiere = [&](int i) {
        // The iterations run through all planes of a block before the next block. With 2 blocks
        // and 3 planes there are 6 iterations, and i = 4 is plane 1 of block 1.
        const int e = i % ebenen;
        const sg::Zeilen z = Innerhalb(bloecke[i / ebenen], rows);
        const std::ptrdiff_t o = static_cast<std::ptrdiff_t>(z.erste) * columns;
        if (aus[e] && kratz[e] && z.anzahl > 0)
            std::memcpy(aus[e] + o, kratz[e] + o, sizeof(std::uint16_t) * z.anzahl * columns);
    };
    // Callers pass zero planes when output and scratch image do not match. Nothing is copied then,
    // but both time table entries are still written.
    if (ebenen > 0) {
        const StreifenAufwand aufwand{std::int64_t(rows) * columns * ebenen / 2, kNsKopie};
        StreifenLauf(anzahl * ebenen, parallelModus == 0, kopiere, true, 0, aufwand);
    }
    timeTable->AddEntry(2, ende);
}

namespace {

bool GleicheGroesse(const C3I2Matrizen* a, const C3I2Matrizen& b)
{
    return a && a->rows == b.rows && a->columns == b.columns;
}

}  // namespace

int B::CopyParallelisierungsBildBM()
{
    I2Matrix* aus = referenzen.bm16.zweit;
    const I2Matrix& kratz = streifen.bayerAusgabe;
    // The size test matters because TeileStreifenSchnell prepares the same scratch image to the
    // size of another image. On a mismatch the output pointer is null and the rows are 0, so the
    // call copies nothing and still returns 0.
    const bool passt = aus && aus->rows == kratz.rows && aus->columns == kratz.columns;
    std::uint16_t* a[1] = {passt ? aus->pixels : nullptr};
    std::uint16_t* k[1] = {kratz.pixels};
    const int rows = passt ? aus->rows : 0;
    KopiereStreifenZurueck("CopyParallelisierungsBildBM Start", "CopyParallelisierungsBildBM Ende",
                           sg::Hoehe(rows, arbeitsStreifenAnzahl), rows, passt ? aus->columns : 0, a, k, 1);
    return 0;
}

int B::CopyParallelisierungsBildRGB()
{
    C3I2Matrizen* aus = referenzen.rgb16.zweit;
    const C3I2Matrizen& kratz = arbeitsbilder.rgbStreifenAusgabe;
    const bool passt = GleicheGroesse(aus, kratz);
    const int rows = passt ? aus->rows : 0;
    // On a mismatch the scratch planes only fill the argument in place of a possibly null output;
    // with zero planes they are not touched.
    KopiereStreifenZurueck("CopyParallelisierungsBildRGB Start", "CopyParallelisierungsBildRGB Ende",
                           sg::Hoehe(rows, arbeitsStreifenAnzahl), rows, passt ? aus->columns : 0,
                           passt ? aus->planes : kratz.planes, kratz.planes, passt ? 3 : 0);
    return 0;
}

int B::CopyParallelisierungsBildRGBHF(int funktion)
{
    C3I2Matrizen* aus = referenzen.rgb16.zweit;
    const C3I2Matrizen& kratz = arbeitsbilder.rgbStreifenAusgabe;
    const bool passt = GleicheGroesse(aus, kratz);
    int f = 1;
    HoleHighframeFaktor(funktion, &f);
    // TeileStreifenHF divides the input rows and then scales them, so the strip height is built in
    // the same order. Taking it from the output rows could round differently and copy rows that
    // belong to an even strip.
    const int h = sg::Hoehe(Zeilen(referenzen.bm16.aktuell), arbeitsStreifenAnzahl) * f;
    KopiereStreifenZurueck("CopyParallelisierungsBildRGBHF Start", "CopyParallelisierungsBildRGBHF Ende", h,
                           passt ? aus->rows : 0, passt ? aus->columns : 0, passt ? aus->planes : kratz.planes,
                           kratz.planes, passt ? 3 : 0);
    return 0;
}

void B::KopiereStreifenZurueckCI1(const char* start, const char* ende, int h)
{
    timeTable->AddEntry(2, start);
    C3I1Matrix* aus = referenzen.rgb8.eingabe;
    const C3I1Matrix& kratz = arbeitsbilder.ci1StreifenAusgabe;
    // Equal rows and columns are not enough here: with 3 bytes per pixel on one side and 4 on the
    // other, the same row would start at different byte offsets.
    if (aus && aus->pixels && kratz.pixels && aus->rows == kratz.rows && aus->columns == kratz.columns
        && PixelBytes(*aus) == PixelBytes(kratz)) {
        sg::Zeilen bloecke[StreifenZustand::kStreifen];
        const int anzahl = sg::KopierBloecke(aus->rows, arbeitsStreifenAnzahl, h, bloecke);
        const std::ptrdiff_t zeile = static_cast<std::ptrdiff_t>(aus->columns) * PixelBytes(*aus);
        // The channels of a pixel lie together, so one iteration copies a whole block and there is
        // no split by plane as in KopiereStreifenZurueck.
        auto kopiere = [&](int k) {
            const sg::Zeilen z = Innerhalb(bloecke[k], aus->rows);
            if (z.anzahl > 0)
                std::memcpy(aus->pixels + z.erste * zeile, kratz.pixels + z.erste * zeile, z.anzahl * zeile);
        };
        const StreifenAufwand aufwand{std::int64_t(aus->rows) * aus->columns * PixelBytes(*aus) / 2, kNsKopie};
        StreifenLauf(anzahl, parallelModus == 0, kopiere, true, 0, aufwand);
    }
    timeTable->AddEntry(2, ende);
}

int B::CopyParallelisierungsBildRGBFast()
{
    KopiereStreifenZurueckCI1("CopyParallelisierungsBildRGBFast Start", "CopyParallelisierungsBildRGBFast End",
                              sg::Hoehe(Zeilen(referenzen.rgb8.eingabe), arbeitsStreifenAnzahl));
    return 0;
}

int B::CopyParallelisierungsBildRGBHFFast2(int funktion)
{
    int f = 1;
    HoleHighframeFaktor(funktion, &f);
    KopiereStreifenZurueckCI1("CopyParallelisierungsBildRGBHF Start", "CopyParallelisierungsBildRGBHF Ende",
                              sg::Hoehe(Zeilen(referenzen.bm16.aktuell), arbeitsStreifenAnzahl) * f);
    return 0;
}

// Running the strips and joining them.

void B::LaufeStreifen(bool dynamisch, StreifenKoerper strip)
{
    const int n = arbeitsStreifenAnzahl;
    // Only the first n entries are cleared, and the joining methods read up to
    // arbeitsStreifenAnzahl. The count must therefore stay unchanged until the answers and times
    // have been collected.
    std::fill(streifen.ergebnis, streifen.ergebnis + n, 0);
    std::fill(streifen.zuKlein, streifen.zuKlein + n, false);
    const bool nachher = streifen.letzterNachher;
    const I2Matrix* bm = referenzen.bm16.aktuell;
    // The effort is the pixel count of the current Bayer image, also for stages that work on RGB
    // images; -1 is passed when there is no such image.
    const StreifenAufwand aufwand{bm ? std::int64_t(std::max(bm->rows, 0)) * std::max(bm->columns, 0) : -1, kNsStufe};
    // With 4 strips and the flag set, strips 0 to 2 run here and strip 3 follows in the calling
    // thread. This order relies on StreifenLauf returning only after its strips are done.
    StreifenLauf(nachher ? n - 1 : n, parallelModus == 0, strip, dynamisch, 0, aufwand);
    if (nachher)
        strip(n - 1);
}

void B::HaengeZeitenAn(StreifenKopie kopie, int i, int a)
{
    switch (kopie) {
    case StreifenKopie::Algorithmen:
        // The slot must hold a copy. Lowering the strip count sets the slots from the new count on
        // to null, so i has to stay below streifenAnzahl.
        timeTable->Append(algorithmenKopien[i]->HoleTimeTable());
        break;
    case StreifenKopie::Farbe:
        timeTable->Append(farbKopien[i]->HoleZeitTabelle());
        break;
    case StreifenKopie::Interpolation:
        // The interpolation keeps two tables for each a, and either may be null.
        for (const CTimeTable* t : {interpolationsKopien[i]->HoleZeitTabelle(a), interpolationsKopien[i]->HoleZeitTabelle2(a)})
            if (t)
                timeTable->Append(t);
        break;
    }
}

void B::FuegeStreifenZeitenAn(StreifenKopie kopie, int a)
{
    // Runs after the strips and in index order, so the time table does not depend on which strip
    // finished first. The copy entry of a strip marked too small comes before that strip's own
    // times.
    for (int i = 0; i < arbeitsStreifenAnzahl; ++i) {
        if (streifen.zuKlein[i])
            timeTable->AddEntry(1, "Copy ProcessingBM_RGB_I2_Highframe ");
        HaengeZeitenAn(kopie, i, a);
    }
}

int B::ErsteStreifenAntwort() const
{
    // The lowest strip index wins, not the earliest failure in time: answers {0, 6, 3, 0} give 6.
    for (int i = 0; i < arbeitsStreifenAnzahl; ++i)
        if (streifen.ergebnis[i])
            return streifen.ergebnis[i];
    return 0;
}

int B::StreifenSumme() const
{
    // Adds up the answers where ErsteStreifenAntwort picks one: {0, 6, 3, 0} gives 9, so the sum
    // need not be an answer that any strip gave.
    int summe = 0;
    for (int i = 0; i < arbeitsStreifenAnzahl; ++i)
        summe += streifen.ergebnis[i];
    return summe;
}

// False means that no strip has run and the caller must check lutFehler: nonzero is a failed table
// update, zero means the strips did not fit or could not be divided. True says only that the
// strips ran; their answers are still to be read with ErsteStreifenAntwort or StreifenSumme.
bool B::LaufeZwilling(const Zwilling& z, int a, int rand, StreifenKoerper strip, int* lutFehler,
                      const StreifenKoerper* vorher)
{
    *lutFehler = 0;
    // Set before the test so that the working count is also right when only one strip is
    // configured and WaehleStreifenAnzahl is not called.
    arbeitsStreifenAnzahl = streifenAnzahl;
    if (arbeitsStreifenAnzahl < 2 || !WaehleStreifenAnzahl(z.pruefe, rand))
        return false;
    if (z.luts) {
        // Done once, before any strip starts, and only after a strip count has been found.
        if ((*lutFehler = UpdateLuts()))
            return false;
    }
    // The high-frame division takes precedence when it is set, because it also needs the function
    // number. Any nonzero answer ends the attempt before a strip has written anything.
    if (z.teileHF ? (this->*z.teileHF)(z.funktion, rand) : (this->*z.teile)(rand))
        return false;
    // Runs once with index 0, when the views of all strips exist but none has started. An answer
    // it stored in streifen.ergebnis would be lost, as LaufeStreifen clears the entries first.
    if (vorher)
        (*vorher)(0);
    LaufeStreifen(z.dynamisch, strip);
    FuegeStreifenZeitenAn(z.kopie, a);
    // If neither pointer is set, nothing is copied back, which suits layouts whose strips write
    // into the real image. The copy-back does not look at the strips' answers, so it also runs
    // after a strip has failed.
    if (z.zurueckHF)
        (this->*z.zurueckHF)(z.funktion);
    else if (z.zurueck)
        (this->*z.zurueck)();
    return true;
}
