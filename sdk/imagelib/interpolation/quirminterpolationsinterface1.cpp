/*
 * Builds and tears down the facade and answers its version and work-image calls. Construction
 * makes the heap-held searches around one progress monitor, fills parameter blocks from the member
 * objects and then applies fixed defaults; the factory puts its own binning settings and the
 * maximum pixel value on top. The work-image methods hand their arguments to arbeitsbilder and
 * pass its result back unchanged.
 */
#include "interpolation/quirminterpolationsinterface1.h"

#include "defects/blemishclustersuche5.h"
#include "defects/blemishspaltensuche1.h"
#include "demosaicing/bmfarbinterpolation000.h"
#include "demosaicing/bmfarbinterpolationd000.h"
#include "demosaicing/bmfarbinterpolationg000.h"
#include "demosaicing/bmfarbinterpolationh000.h"
#include "development/ctonemapping.h"
#include "development/rgbdynamikanpassung.h"

namespace {

constexpr int kStartMaximum = 0x3fff;
// Noise-blinker threshold a new facade starts with.
constexpr int kRauschBlinkerSchwelle = 50;
// The binning as the factory leaves it: unmixing mode, pre-filter switch (still on), factor.
constexpr int kFabrikEntmischung = 3;
constexpr int kFabrikBinningSchalter = 2;
constexpr int kFabrikBinning = 3;

} // namespace

// The caller owns the returned object and has to delete it. The given maximum goes into block 1999
// after construction has applied its defaults, so it wins over the start maximum.
QuirmInterpolationsInterface1* ErzeugeQuirmInterpolationsInterface1(int maximalwert)
{
    auto* f = new QuirmInterpolationsInterface1();
    // The members are written directly here, so no set operation of a parameter block runs for
    // them.
    f->binning.entmischungsModus = kFabrikEntmischung;
    f->binningSchalter = kFabrikBinningSchalter;
    // Rebuilds the step table only in the table modes that use it; block 5001 keeps the
    // factor read at construction.
    f->binning.SetzeBinning(kFabrikBinning);
    ParameterBlock* allgemein = f->bloecke.Block(1999);
    allgemein->ints[0] = maximalwert;
    allgemein->ints[1] = kRauschBlinkerSchwelle;
    return f;
}

QuirmInterpolationsInterface1::QuirmInterpolationsInterface1()
{
    // The searches receive the monitor's address. As part of a member it is already constructed
    // when this body starts.
    clusterSuche3 = std::make_unique<BlemishClusterSuche3>(&protokoll.monitor);
    clusterSuche4 = std::make_unique<BlemishClusterSuche4>(&protokoll.monitor);
    clusterSuche5 = std::make_unique<BlemishClusterSuche5>(&protokoll.monitor);
    spaltenSuche1 = std::make_unique<BlemishSpaltenSuche1>(&protokoll.monitor);
    spaltenSuche2 = std::make_unique<BlemishSpaltenSuche2>(&protokoll.monitor);
    // Full scale, half of it, 5 % and 95 % (truncated) for the class-less flicker kernels.
    skalenTabelle.reset(new std::uint16_t[4]{16383, 8191, 819, 15563});

    // Reading the blocks has to wait until the searches above exist, since blocks mirror the
    // settings of the objects.
    LeseSuchBlock();
    LeseBlinkerBlock();
    LeseKorrekturBlock();
    LeseObjektBloecke();
    LeseRauschfilterBlock();
    bloecke.SetzeFesteVorgaben(kStartMaximum);
}

QuirmInterpolationsInterface1::~QuirmInterpolationsInterface1()
{
    // Heap objects first: the searches hold the monitor, which is destroyed before them.
    toneMapping.reset();
    // Releasing objekt leaves art at its old number, which nothing below reads.
    linie0xx.objekt.reset();
    linieD.objekt.reset();
    linieG.objekt.reset();
    linieH.objekt.reset();
    clusterSuche3.reset();
    clusterSuche4.reset();
    clusterSuche5.reset();
    spaltenSuche1.reset();
    spaltenSuche2.reset();
    skalenTabelle.reset();
    rgbDynamik.objekt.reset();
}

// The block is read at every call, so a change of int 0, such as the factory's, takes effect at
// once.
int QuirmInterpolationsInterface1::Maximalwert() const { return bloecke.Block(1999)->ints[0]; }

int QuirmInterpolationsInterface1::HoleVersion(int* version, int* unterversion, int* revision, int* build)
{
    *version = 2;
    *unterversion = 71;
    *revision = 1;
    *build = 1;
    return 0;
}

int QuirmInterpolationsInterface1::HoleVersionKurz(int* version, int* unterversion, int* revision)
{
    // HoleVersion needs a target for the build number, which is dropped here.
    int build = 0;
    return HoleVersion(version, unterversion, revision, &build);
}

// The constructor has done the set-up, so this call changes nothing and may be repeated.
int QuirmInterpolationsInterface1::Init() { return 0; }

int QuirmInterpolationsInterface1::ErzeugeArbeitsebenen(const CBereich_Offset* bereich, int rows, int columns)
{
    return arbeitsbilder.ErzeugeArbeitsebenen(bereich, rows, columns);
}

int QuirmInterpolationsInterface1::LoescheArbeitsebenen() { return arbeitsbilder.LoescheArbeitsebenen(); }

// Columns come before rows here, the reverse of ErzeugeArbeitsebenen; as both are int, a mix-up
// compiles.
int QuirmInterpolationsInterface1::PasseArbeitsebene2An(int columns, int rows)
{
    return arbeitsbilder.PasseArbeitsebene2An(columns, rows);
}

int QuirmInterpolationsInterface1::PasseArbeitsebene2AnBereich(const CBereich* bereich)
{
    return arbeitsbilder.PasseArbeitsebene2AnBereich(bereich);
}

int QuirmInterpolationsInterface1::PasseArbeitsebeneI1An(int columns, int rows)
{
    return arbeitsbilder.PasseArbeitsebeneI1An(columns, rows);
}

int QuirmInterpolationsInterface1::PasseArbeitsebeneI1AnBereich(const CBereich* bereich)
{
    return arbeitsbilder.PasseArbeitsebeneI1AnBereich(bereich);
}

int QuirmInterpolationsInterface1::PasseArbeitsebenenAn(int columns, int rows)
{
    return arbeitsbilder.PasseArbeitsebenenAn(columns, rows);
}

int QuirmInterpolationsInterface1::PasseArbeitsebenenAnBereich(const CBereich* bereich)
{
    return arbeitsbilder.PasseArbeitsebenenAnBereich(bereich);
}

int QuirmInterpolationsInterface1::PasseArbeitsbildC3I1An(int columns, int rows)
{
    return arbeitsbilder.PasseArbeitsbildC3I1An(columns, rows);
}

int QuirmInterpolationsInterface1::PasseArbeitsbildC3I1AnBereich(const CBereich* bereich)
{
    return arbeitsbilder.PasseArbeitsbildC3I1AnBereich(bereich);
}

int QuirmInterpolationsInterface1::GibArbeitsebenenFrei() { return arbeitsbilder.GibArbeitsebenenFrei(); }
