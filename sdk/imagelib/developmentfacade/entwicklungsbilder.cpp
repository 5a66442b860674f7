#include "developmentfacade/entwicklungsbilder.h"

#include <initializer_list>

void Entwicklungsbilder::Freigeben()
{
    for (C3I2Matrizen* bild : {&rgbArbeitsbild, &rgbZweitbild, &rgbZoomQuelle, &rgbStreifenAusgabe, &rgbEingabeKopie})
        bild->Clear();
    ci1ZoomQuelle.Freigabe();
    ci1StreifenAusgabe.Freigabe();
}
