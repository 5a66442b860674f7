// Tone mapping of the interpolation facade in four image layouts: three 16-bit planes, one
// 16-bit plane, 8-bit interleaved RGB and one 8-bit plane, each as a region operation and as a
// whole-image operation through the work images. One tone-mapping object, made on first use.
#include "interpolation/quirminterpolationsinterface1.h"

#include "development/ctonemapping.h"
#include "interpolation/laufergebnis.h"

#include <algorithm>

namespace {

// The work image a cut-out of each layout goes into, and the copy of a region into it.
int PasseAn(Arbeitsbilder& a, const CBereich* b, I2Matrix*, int n)
{
    return n == 3 ? a.PasseArbeitsebenenAnBereich(b) : a.PasseArbeitsebene2AnBereich(b);
}
int PasseAn(Arbeitsbilder& a, const CBereich* b, C3I1Matrix*, int) { return a.PasseArbeitsbildC3I1AnBereich(b); }
int PasseAn(Arbeitsbilder& a, const CBereich* b, I1Matrix*, int) { return a.PasseArbeitsebeneI1AnBereich(b); }

I2Matrix* Arbeit(Arbeitsbilder& a, I2Matrix*, int n, int i) { return n == 3 ? &a.ebenen[i] : &a.ebenen[1]; }
C3I1Matrix* Arbeit(Arbeitsbilder& a, C3I1Matrix*, int, int) { return &a.bildC3I1; }
I1Matrix* Arbeit(Arbeitsbilder& a, I1Matrix*, int, int) { return &a.ebeneI1; }

void Kopiere(const CBereich& b, const I2Matrix& e, I2Matrix& z) { b.BereichCopyI2(e, z); }
void Kopiere(const CBereich& b, const C3I1Matrix& e, C3I1Matrix& z) { b.BereichCopyC3I1(e, z); }
void Kopiere(const CBereich& b, const I1Matrix& e, I1Matrix& z) { b.BereichCopyI1(e, z); }

// The object reads the output's size from its input: a cut-out must be that size and lie in
// the input, a direct read needs an input of the output's size.
template <class Bild>
bool Passt(const CBereich& b, const Bild& ein, const Bild& aus, bool direkt)
{
    if (ein.pixels == nullptr || aus.pixels == nullptr)
        return false;
    if (direkt)
        return true;
    return b.firstRow >= 0 && b.firstColumn >= 0 && b.lastRow < ein.rows && b.lastColumn < ein.columns &&
           b.lastRow - b.firstRow + 1 == aus.rows && b.lastColumn - b.firstColumn + 1 == aus.columns;
}

// The object, made on first use, given block 20001 and then the output's size and format.
CToneMappingIF& Bereit(QuirmInterpolationsInterface1& f, int columns, int rows, int maximum, int format, int phase)
{
    if (!f.toneMapping)
        f.toneMapping = CreateToneMapping();
    const ParameterBlock& b = *f.bloecke.Block(20001);
    f.toneMapping->setParameters(b.doubles[1], b.doubles[0], b.ints[0]);
    f.toneMapping->init(columns, rows, maximum, format, phase);
    f.toneMapping->setThreadCount(f.bloecke.Block(1999)->ints[2]);
    return *f.toneMapping;
}

// One region run of n input and n output images of one layout: "Start", the object prepared,
// the global (or, for 20003, local) form on the inputs or on cut-outs of the region, "Ende".
// The object's answers carry no status.
template <class Bild, int N>
int RegionLauf(QuirmInterpolationsInterface1& f, int version, const CBereich_Offset* bereich, Bild* const (&ein)[N],
               Bild* const (&aus)[N], int format, int maximum, int phase)
{
    for (int i = 0; i < N; ++i)
        if (ein[i] == nullptr || aus[i] == nullptr)
            return 8;
    if (bereich == nullptr)
        return 8;
    return f.protokoll.Bereich(*bereich, false, [&] {
        return OhneWurf([&] {
            CToneMappingIF& tm = Bereit(f, aus[0]->columns, aus[0]->rows, maximum, format, phase);
            if (version < 0)
                version = f.bloecke.Block(18001)->ints[10];
            const bool direkt = aus[0]->rows == ein[0]->rows && aus[0]->columns == ein[0]->columns;
            for (int i = 0; i < N; ++i)
                if (!Passt(*bereich, *ein[i], *aus[i], direkt))
                    return 8;
            Bild* quelle[N];
            std::copy(ein, ein + N, quelle);
            if (!direkt) {
                if (PasseAn(f.arbeitsbilder, bereich, ein[0], N) != 0)
                    return 2;
                for (int i = 0; i < N; ++i) {
                    quelle[i] = Arbeit(f.arbeitsbilder, ein[0], N, i);
                    Kopiere(*bereich, *ein[i], *quelle[i]);
                }
            }
            struct Frei {
                Arbeitsbilder& a;
                bool frei;
                ~Frei()
                {
                    if (frei)
                        a.GibArbeitsebenenFrei();
                }
            } frei{f.arbeitsbilder, !direkt};
            const bool lokal = version == 20003;
            if constexpr (N == 3) {
                if (lokal)
                    tm.mapLocalPlanar(quelle[0]->pixels, quelle[1]->pixels, quelle[2]->pixels, aus[0]->pixels,
                                      aus[1]->pixels, aus[2]->pixels);
                else
                    tm.mapPlanar(quelle[0]->pixels, quelle[1]->pixels, quelle[2]->pixels, aus[0]->pixels,
                                 aus[1]->pixels, aus[2]->pixels);
            } else if (lokal) {
                tm.mapLocal(quelle[0]->pixels, aus[0]->pixels);
            } else {
                tm.map(quelle[0]->pixels, aus[0]->pixels);
            }
            return 0;
        });
    });
}

// The whole-image form: the image into the layout's work image (a single 16-bit plane into the
// first of the three), then the region run from the work image into the caller's image.
template <class Bild, int N, class Groesse, class Region>
int BildLauf(QuirmInterpolationsInterface1& f, int version, Bild* const (&bilder)[N], Groesse&& groesse,
             Bild* (&arbeit)[N], Region&& region)
{
    for (Bild* b : bilder)
        if (b == nullptr)
            return 8;
    if (version < 0)
        version = f.bloecke.Block(18001)->ints[10];
    const int rows = bilder[0]->rows, columns = bilder[0]->columns;
    return f.protokoll.GanzesBild(
        rows, columns, "RauschFilter %d : %d %d %d %d", version, [&] { return groesse(columns, rows); },
        [&] {
            for (int i = 0; i < N; ++i)
                Kopiere(f.arbeitsbilder.bereich, *bilder[i], *arbeit[i]);
        },
        [&] { return region(&f.arbeitsbilder.bereich, version); });
}

int Acht(int maximum) { return std::min(maximum, 255); }

} // namespace

int QuirmInterpolationsInterface1::FuehreToneMappingAus(int version, CBereich_Offset* bereich, I2Matrix* ein1,
                                                        I2Matrix* ein2, I2Matrix* ein3, I2Matrix* aus1,
                                                        I2Matrix* aus2, I2Matrix* aus3)
{
    I2Matrix* const ein[3] = {ein1, ein2, ein3};
    I2Matrix* const aus[3] = {aus1, aus2, aus3};
    return RegionLauf(*this, version, bereich, ein, aus, 5, Maximalwert(), 0);
}

int QuirmInterpolationsInterface1::FuehreToneMappingKanalAus(int version, CBereich_Offset* bereich, I2Matrix* ein,
                                                             I2Matrix* aus, int phase)
{
    I2Matrix* const e[1] = {ein};
    I2Matrix* const a[1] = {aus};
    return RegionLauf(*this, version, bereich, e, a, phase >= 0 ? 3 : 1, Maximalwert(), phase >= 0 ? phase : 0);
}

int QuirmInterpolationsInterface1::FuehreToneMappingRGB8Aus(int version, CBereich_Offset* bereich, C3I1Matrix* ein,
                                                            C3I1Matrix* aus)
{
    C3I1Matrix* const e[1] = {ein};
    C3I1Matrix* const a[1] = {aus};
    return RegionLauf(*this, version, bereich, e, a, 6, Acht(Maximalwert()), 0);
}

int QuirmInterpolationsInterface1::FuehreToneMappingI1Aus(int version, CBereich_Offset* bereich, I1Matrix* ein,
                                                          I1Matrix* aus, int phase)
{
    I1Matrix* const e[1] = {ein};
    I1Matrix* const a[1] = {aus};
    return RegionLauf(*this, version, bereich, e, a, phase >= 0 ? 2 : 0, Acht(Maximalwert()), phase >= 0 ? phase : 0);
}

int QuirmInterpolationsInterface1::FuehreToneMappingBildAus(int version, I2Matrix* ebene1, I2Matrix* ebene2,
                                                            I2Matrix* ebene3)
{
    I2Matrix* const bilder[3] = {ebene1, ebene2, ebene3};
    I2Matrix* arbeit[3] = {&arbeitsbilder.ebenen[0], &arbeitsbilder.ebenen[1], &arbeitsbilder.ebenen[2]};
    return BildLauf(
        *this, version, bilder, [&](int c, int r) { return arbeitsbilder.PasseArbeitsebenenAn(c, r); }, arbeit,
        [&](CBereich_Offset* b, int v) {
            return FuehreToneMappingAus(v, b, arbeit[0], arbeit[1], arbeit[2], ebene1, ebene2, ebene3);
        });
}

int QuirmInterpolationsInterface1::FuehreToneMappingKanalBildAus(int version, I2Matrix* ebene, int phase)
{
    I2Matrix* const bilder[1] = {ebene};
    I2Matrix* arbeit[1] = {&arbeitsbilder.ebenen[0]};
    return BildLauf(
        *this, version, bilder, [&](int c, int r) { return arbeitsbilder.PasseArbeitsebenenAn(c, r); }, arbeit,
        [&](CBereich_Offset* b, int v) { return FuehreToneMappingKanalAus(v, b, arbeit[0], ebene, phase); });
}

int QuirmInterpolationsInterface1::FuehreToneMappingRGB8BildAus(int version, C3I1Matrix* bild)
{
    C3I1Matrix* const bilder[1] = {bild};
    C3I1Matrix* arbeit[1] = {&arbeitsbilder.bildC3I1};
    return BildLauf(
        *this, version, bilder, [&](int c, int r) { return arbeitsbilder.PasseArbeitsbildC3I1An(c, r); }, arbeit,
        [&](CBereich_Offset* b, int v) { return FuehreToneMappingRGB8Aus(v, b, arbeit[0], bild); });
}

int QuirmInterpolationsInterface1::FuehreToneMappingI1BildAus(int version, I1Matrix* ebene, int phase)
{
    I1Matrix* const bilder[1] = {ebene};
    I1Matrix* arbeit[1] = {&arbeitsbilder.ebeneI1};
    return BildLauf(
        *this, version, bilder, [&](int c, int r) { return arbeitsbilder.PasseArbeitsebeneI1An(c, r); }, arbeit,
        [&](CBereich_Offset* b, int v) { return FuehreToneMappingI1Aus(v, b, arbeit[0], ebene, phase); });
}
