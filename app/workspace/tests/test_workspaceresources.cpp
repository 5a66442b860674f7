// Every picture the workspace asks for is compiled in, at every scaling factor.
#include "workspacetestenv.h"

#include "mvguistatusbar.h"
#include "mvscale.h"

#include <QFile>

namespace workspacetest {
namespace {

TEST(WorkspaceResources, EveryIconExistsAtEveryScale)
{
    // Three single pictures plus four states for each of three tools make 15 names, each looked up
    // at six factors.
    QStringList names{QStringLiteral("text-status"), QStringLiteral("microscope"), QStringLiteral("scale-10")};
    for (const char* tool : {"single-shot", "timelapse", "video"}) {
        for (const char* kind : {"normal", "active", "deactive", "hover"})
            names << QStringLiteral("%1-%2").arg(QLatin1String(tool), QLatin1String(kind));
    }
    const QStringList objectives = statusBar().objectiveColors().keys();
    // Stops the test if the number of objectives changes; with an empty list the inner loop below
    // would pass without checking a file.
    ASSERT_EQ(objectives.size(), 16);
    for (const double factor : {1.0, 1.25, 1.5, 2.0, 2.5, 3.0}) {
        for (const QString& name : names) {
            const QString path = QStringLiteral(":/morvaleresources/%0%1.png").arg(name, buildScaleSuffix(factor));
            EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
        }
        for (const QString& objective : objectives) {
            // The path comes from the status bar's own function, so the test looks for exactly the
            // file the program would load.
            const QString path = MvGuiStatusBar::objectiveIconPath(objective, factor);
            EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
        }
    }
}

} // namespace
} // namespace workspacetest
