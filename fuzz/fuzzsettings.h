#pragma once
// The settings store's identity, which the readers of profiles and packets need, set up once.

#include "fuzzsupport.h"

#include "rkappsettings.h"

namespace fuzzsupport {

inline void ensureSettings()
{
    static const bool ready = [] {
        ensureApplication();
        RkAppSettings::initialize(QStringLiteral("Kestrix Fuzz"), QStringLiteral("Kestrix"), 2, 2, 0, 0, QString(),
                                  false);
        return true;
    }();
    (void)ready;
}

} // namespace fuzzsupport
