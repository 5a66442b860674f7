// Serial Bayer stages that choose among other stages.
#include "developmentfacade/bildentwicklunginterface1.h"

int BildEntwicklungInterface1::ProcessingBM_ShadingNachTyp(int a)
{
    switch (bloecke.b4000[7]) {
    case 0: return 0;
    case 1: return ProcessingBM_BlackShading(a);
    case 2: return ProcessingBM_WhiteShading(a);
    case 3: return ProcessingBM_BlackWhiteShading(a);
    default: return 2;
    }
}

int BildEntwicklungInterface1::ProcessingBMI1_ShadingNachTyp(int a)
{
    switch (bloecke.b4000[7]) {
    case 0: return 0;
    case 1: return ProcessingBMI1_BlackShading(a);
    case 2: return ProcessingBMI1_WhiteShading(a);
    case 3: return ProcessingBMI1_BlackWhiteShading(a);
    default: return 2;
    }
}

int BildEntwicklungInterface1::ProcessingBM_WhiteCorrection2(int a)
{
    const int modus = bloecke.b4000[8];
    if (modus == 1) {
        if (versionen[29] < 0)
            WaehleFunktionsVersion(29, 0);
        return ProcessingBM_WhiteCorrectionTint(a);
    }
    if (modus == 0 && versionen[30] < 0)
        WaehleFunktionsVersion(30, 0);
    return ProcessingBM_WhiteCorrectionRGB(a);
}
