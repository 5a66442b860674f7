/*
 * Builds each picture's name from lists of ids, states and suffixes and tries to load it, so a
 * forgotten resource entry fails here with its path.
 */
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace rulerkit_resources {

// Every picture the plug-in asks for: the panel's SVG sets, the tool's PNG icons and the active
// buttons of the line groups.
TEST(Resources, EveryNameThePlugInAsksForLoads)
{
    // Spellings such as paralell and deactive are part of the file names and have to match the
    // resource entries letter for letter.
    const char* const svgIds[] = {"measure", "freeform_line", "multiple_distance_line", "paralell_distance_line",
                                  "freeform", "radius", "diameter", "angle", "out-angle"};
    const char* const states[] = {"deactive", "normal", "active", "hover"};
    for (const char* id : svgIds) {
        for (const char* state : states) {
            const QString path = QStringLiteral(":/morvaleresources/%1-%2.svg").arg(id, state);
            // The image is also null when no reader for the format is found, so the SVG names need
            // Qt's SVG image plug-in at run time.
            EXPECT_FALSE(QImage(path).isNull()) << path.toStdString();
        }
    }
    for (const char* state : states) {
        for (const char* suffix : {"", "-125", "-150", "-200", "-250", "-300"}) {
            const QString path = QStringLiteral(":/morvaleresources/tool-measure-%1%2.png").arg(state, suffix);
            EXPECT_FALSE(QImage(path).isNull()) << path.toStdString();
        }
    }
    for (const char* name : {"multi", "parallel"}) {
        for (const char* state : {"off", "on"}) {
            const QString path = QStringLiteral(":/morvaleresources/active-%1-%2.png").arg(name, state);
            EXPECT_FALSE(QImage(path).isNull()) << path.toStdString();
        }
    }
}

} // namespace
