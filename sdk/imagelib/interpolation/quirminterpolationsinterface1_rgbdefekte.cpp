// Defect correction in the three colour planes after demosaicing: the facade's member objects,
// or stack objects that know the mosaic's Bayer phase.
#include "interpolation/quirminterpolationsinterface1.h"

#include "defects/rgbblemishclusterkorrektur000.h"
#include "interpolation/laufergebnis.h"


// Corrects the listed blemish pixels directly in three colour planes, in two ways that share the
// null check and the merging of results. The method with a phase builds its correction objects for
// one call from the offsets in block 501, and version 805 adds a cluster pass. The method without
// a phase runs two of the facade's member objects one after the other, chosen by version, and
// sends 805 to the first method.
int QuirmInterpolationsInterface1::FuehreRGBBlemishKorrekturMitPhaseAus(int version, int phase, I2Matrix* ebene1,
                                                                        I2Matrix* ebene2, I2Matrix* ebene3,
                                                                        CBlemishPixel2* liste)
{
    if (ebene1 == nullptr || ebene2 == nullptr || ebene3 == nullptr || liste == nullptr)
        return 8;
    const ParameterBlock* b = bloecke.Block(501);
    return OhneWurf([&] {
        RGBBlemishKorrektur002 punkte;
        punkte.minimum = 1;
        punkte.maximum = Maximalwert();
        punkte.rowOffset = b->ints[0];
        punkte.columnOffset = b->ints[1];
        punkte.phase = phase;
        // The point object's answer goes through AusEins before merging, while the cluster
        // object's answer is merged directly, so the two do not share a return convention.
        int r = AusEins(punkte.Start(*ebene1, *ebene2, *ebene3, *liste));
        // The cluster pass comes second and works on planes the point pass has already changed,
        // with the same list.
        if (version == 805) {
            RGBBlemishClusterKorrektur000 cluster;
            cluster.minimum = 1;
            cluster.geduld = 3;
            cluster.maximum = Maximalwert();
            cluster.rowOffset = b->ints[0];
            cluster.columnOffset = b->ints[1];
            cluster.phase = phase;
            Merke(r, cluster.Start(*ebene1, *ebene2, *ebene3, *liste));
        }
        return r;
    });
}

int QuirmInterpolationsInterface1::FuehreRGBBlemishKorrekturAus(int version, I2Matrix* ebene1, I2Matrix* ebene2,
                                                                I2Matrix* ebene3, CBlemishPixel2* liste)
{
    if (ebene1 == nullptr || ebene2 == nullptr || ebene3 == nullptr || liste == nullptr)
        return 8;
    // Without a phase argument the stack correction takes phase 0; callers that know the
    // phase use the operation with phase.
    if (version == 805)
        return FuehreRGBBlemishKorrekturMitPhaseAus(803, 0, ebene1, ebene2, ebene3, liste);
    const int max = Maximalwert();
    return OhneWurf([&] {
        // Version 804 pairs rgbKorrektur001 with rgbDSKorrektur003, 803 pairs rgbKorrektur000 with
        // rgbDSKorrektur003, and other versions use the two 000 members.
        RGBBlemishKorrektur000& punkte = version == 804 ? rgbKorrektur001 : rgbKorrektur000;
        RGBBlemishDSKorrektur000& doppel =
            version == 803 || version == 804 ? static_cast<RGBBlemishDSKorrektur000&>(rgbDSKorrektur003)
                                             : rgbDSKorrektur000;
        // The members outlive the call, so the maximum is set anew before each run.
        punkte.maximum = max;
        doppel.maximum = max;
        int r = AusEins(punkte.Start(*ebene1, *ebene2, *ebene3, *liste));
        // Runs even when the first pass reported an error, on the planes as that pass left them.
        Merke(r, AusEins(doppel.Start(*ebene1, *ebene2, *ebene3, *liste)));
        return r;
    });
}
