// Every picture the camera panels, their pipette and DevHub's camera tools ask for.
#include "mvlookhelpers.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// Builds the resource paths from the naming scheme and collects them in one list, so one run names
// each picture that fails. The five plain names and the 16 button states, times six suffixes, give
// 126 paths; the tool icons come on top.
TEST(Resources, EveryPictureThePanelsAndToolsAskForLoads)
{
    const QStringList suffixes{QString(), QStringLiteral("-125"), QStringLiteral("-150"), QStringLiteral("-200"),
                               QStringLiteral("-250"), QStringLiteral("-300")};
    QStringList names{QStringLiteral("pipette"), QStringLiteral("lumidorbar"), QStringLiteral("lumidorbar-c-r"),
                      QStringLiteral("lumidorbar-m-g"), QStringLiteral("lumidorbar-y-b")};
    // Four buttons in four states, joined as "pipette-grey" + "-hover"; with a suffix that becomes
    // "pipette-grey-hover-125.png".
    for (const char* button : {"pipette-grey", "pipette-white", "pipette-black", "reset"}) {
        for (const char* state : {"-normal", "-active", "-hover", "-disabled"})
            names << QLatin1String(button) + QLatin1String(state);
    }
    QStringList paths;
    for (const QString& name : qAsConst(names)) {
        for (const QString& suffix : suffixes)
            paths << QStringLiteral(":/morvaleresources/") + name + suffix + QStringLiteral(".png");
    }
    for (double factor : {1.0, 1.25, 1.5, 2.0, 2.5, 3.0}) {
        for (const char* tool : {"camera-exposure", "camera-color", "camera-effect"}) {
            for (const MvToolIconFile& file : toolIconFiles(factor, QLatin1String(tool), QStringLiteral("morvaleresources")))
                paths << file.path;
        }
    }
    // QImage is null both for a path that does not exist and for data it cannot decode, so either
    // one fails here.
    for (const QString& path : qAsConst(paths))
        EXPECT_FALSE(QImage(path).isNull()) << path.toStdString();
}

} // namespace
