// Construction: the parameter blocks start with the values their algorithm objects hold.
// Later reads overwrite earlier ones, so the order of the objects matters.
#include "interpolation/quirminterpolationsinterface1.h"

#include "defects/blemishclustersuche5.h"
#include "defects/blemishspaltensuche1.h"
#include "denoise/rauschfilterkrmglt000.h"
#include "denoise/rauschfilterlm003d.h"
#include "denoise/rauschfilterprm.h"
#include "development/adprocessing001.h"

#include <cstring>

// All eight searches write into block 1, so where two fill the same slot the later one wins and
// spaltenSuche2 has the last word. The searches held by pointer must already exist.
void QuirmInterpolationsInterface1::LeseSuchBlock()
{
    ParameterBlock* b = bloecke.Block(1);
    punktSuche2.HoleParameter(b->ints, b->doubles);
    punktSuche4.HoleParameter(b->ints, b->doubles);
    clusterSuche1.HoleParameter(b->ints, b->doubles);
    clusterSuche4->HoleParameter(b->ints, b->doubles);
    clusterSuche5->HoleParameter(b->ints, b->doubles);
    nlpSuche.HoleParameter(b->ints, b->doubles);
    spaltenSuche1->HoleParameter(b->ints, b->doubles);
    spaltenSuche2->HoleParameter(b->ints, b->doubles);
    // Starting state: cluster search on, column search off.
    clusterSuche = true;
    spaltenSuche = false;
}

void QuirmInterpolationsInterface1::LeseBlinkerBlock()
{
    ParameterBlock* b = bloecke.Block(251);
    blinkerSuche001.HoleParameter(b->ints, b->doubles);
    blinkerSuche002.HoleParameter(b->ints, b->doubles);
    blinkerSuche003.HoleParameter(b->ints, b->doubles);
    blinkerSuche005.HoleParameter(b->ints, b->doubles);
    // From here on the searches fill only the integers; the doubles keep what the four calls above
    // left.
    blinkerSucheA001.HoleParameter(b->ints);
    blinkerSucheA002.HoleParameter(b->ints);
    blinkerSucheB001.HoleParameter(b->ints);
}

// Only clusterKorrektur3 supplies doubles; the other objects share the integer array.
void QuirmInterpolationsInterface1::LeseKorrekturBlock()
{
    ParameterBlock* b = bloecke.Block(501);
    korrektur2.HoleParameter(b->ints);
    korrektur003.HoleParameter(b->ints);
    korrektur007.HoleParameter(b->ints);
    dsKorrektur004.HoleParameter(b->ints);
    clusterKorrektur3.HoleParameter(b->ints, b->doubles);
    clusterGlaettung2.HoleParameter(b->ints);
    rgbKorrektur000.HoleParameter(b->ints);
    rgbKorrektur001.HoleParameter(b->ints);
    rgbDSKorrektur000.HoleParameter(b->ints);
    rgbDSKorrektur003.HoleParameter(b->ints);
}

void QuirmInterpolationsInterface1::LeseObjektBloecke()
{
    ParameterBlock* moire = bloecke.Block(4001);
    moireFilter006.HoleParameter(moire->ints);
    moireFilter007.HoleParameter(moire->ints);

    ParameterBlock* sigma = bloecke.Block(8001);
    sigmaFilter003.HoleParameter(sigma->ints);
    sigmaFilter004.HoleParameter(sigma->ints);
    // Both filters get the address of the one protocol monitor, the same that
    // SetzeFortschrittsStand resets, so it must outlive their use of it.
    sigmaFilter003.SetzeUeberwachung(&protokoll.monitor);
    sigmaFilter004.SetzeUeberwachung(&protokoll.monitor);
    const ParameterBlock* bm = bloecke.Block(2000);
    for (FarbGlaettung000* g : {static_cast<FarbGlaettung000*>(&farbGlaettung001), static_cast<FarbGlaettung000*>(&farbGlaettung002)}) {
        // Here the direction is reversed: the smoothing objects receive the values of block 2000,
        // so that block has to be filled beforehand.
        g->SetzeParameter(bm->ints);
        g->SetzeAblaufUeberwachung(&protokoll.monitor);
    }

    ParameterBlock* bin = bloecke.Block(5001);
    bin->ints[0] = 5;
    // Any nonzero switch is stored as 1.
    bin->ints[1] = binningSchalter != 0 ? 1 : 0;
    // The settings are copied bytewise from index 2, behind the two values above; the block needs
    // room for their full size.
    std::memcpy(bin->ints + 2, binningEinstellungen, sizeof binningEinstellungen);
}

void QuirmInterpolationsInterface1::LeseRauschfilterBlock()
{
    ParameterBlock* b = bloecke.Block(6001);
    // The values no member carries come from a filter of each kind made for the purpose.
    RauschfilterPrm prm;
    // Seeding from the block lets fields that neither filter sets survive the copy back.
    std::memcpy(&prm, b->ints, sizeof prm);
    RauschfilterLM003D().HoleParameter(&prm);
    RauschfilterKrmGlt002().HoleParameter(&prm);
    std::memcpy(b->ints, &prm, sizeof prm);
    // Must follow the copy back, which would otherwise overwrite its integers.
    ADProcessing001().HoleParameter(b->ints, b->doubles);

    int maximum = 0;
    double staerke = 0, schwelle = 0;
    int fenster = 0;
    std::uint8_t rampe = 0;
    rauschfilterAdaptiv.HoleParameter(&maximum, &staerke, &fenster, &rampe, &schwelle);
    // Written last, so the adaptive filter's values replace whatever the steps above put into the
    // first two integers and doubles. The maximum is fetched but not stored.
    b->ints[0] = fenster;
    b->ints[1] = rampe != 0 ? 1 : 0;
    b->doubles[0] = staerke;
    b->doubles[1] = schwelle;
    // Takes the slots directly behind those of the adaptive filter: integers 2 and 3, double 2.
    rauschfilterSUSAN.HoleEinstellungen(&b->ints[2], &b->doubles[2], &b->ints[3]);
}
