#pragma once

#include "rkappsettings.h"
#include "rkkerneldata.h"
#include "rkscreenarea.h"

#include <QApplication>
#include <QTemporaryDir>

// The Qt application, settings store and kernel data the kernel benchmarks run in, made once on
// the first call (offscreen unless a platform is set).
inline void ensureKernel()
{
    static int argc = 1;
    static char name[] = "nucleon_image_bench";
    static char* argv[] = {name, nullptr};
    static const bool ready = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static QApplication app(argc, argv);
        static QTemporaryDir dir;
        qputenv("XDG_DATA_HOME", dir.path().toLocal8Bit());
        RkAppSettings::initialize(QStringLiteral("Veltrona"), QStringLiteral("KESTRIX"), 2, 2, 0, 0, QString(), false);
        setKernelScreenAreaOverride(QRect(0, 0, 1920, 1040));
        RkKernelData::getInstance();
        return true;
    }();
    (void)ready;
}
