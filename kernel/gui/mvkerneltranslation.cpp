/*
 * The loader is created once; every later call only installs it again.
 */
#include "mvkerneltranslation.h"

#include "mvtranslationloader.h"

void loadKernelTranslation()
{
    static MvTranslationLoader theLoader(QStringLiteral(":/nucleonresources/"));
    theLoader.install();
}
