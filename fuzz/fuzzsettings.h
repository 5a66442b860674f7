#pragma once
// The settings store's identity, which the readers of profiles and packets need, set up once.

#include "fuzzsupport.h"

#include "rkappsettings.h"

#include <QGuiApplication>

namespace fuzzsupport {

// Profiles and packets may hold stored values of GUI types (pictures, bitmaps, fonts); the program
// reads them with its application object present, and so do these targets.
inline void ensureGuiApplication()
{
    static int argc = 1;
    static char name[] = "kestrix-fuzz";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
    }
}

inline void ensureSettings()
{
    static const bool ready = [] {
        ensureGuiApplication();
        RkAppSettings::initialize(QStringLiteral("Kestrix Fuzz"), QStringLiteral("Kestrix"), 2, 2, 0, 0, QString(),
                                  false);
        return true;
    }();
    (void)ready;
}

} // namespace fuzzsupport
