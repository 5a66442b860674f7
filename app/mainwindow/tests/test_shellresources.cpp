/*
 * Checks that the pictures, style sheet and translations built into the program can be found under
 * their resource paths and, for pictures and catalogues, actually decoded. Helper functions
 * combine base names, states and scale suffixes into lists of paths, and the tests walk those
 * lists and print the path that fails. Tests that load pictures or catalogues first call an init
 * function, because a path under ":/" resolves only once its resource is registered. A few tests
 * go further and compare contents, sizes or translated words.
 */
#include "guilookconstants.h"
#include "kestrixmainwindowresources.h"
#include "kestrixshellresources.h"
#include "mvscale.h"
#include "shelltestenv.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QRegularExpression>
#include <QTranslator>

namespace {

// Collects the resource paths a style sheet refers to: url(:/a/b.png) yields :/a/b.png. Quoted
// paths and paths outside the resource system do not match, and repeated ones are kept.
QStringList picturesIn(const QString& styleSheet)
{
    QStringList found;
    const QRegularExpression url(QStringLiteral("url\\((:/[^)]+)\\)"));
    auto matches = url.globalMatch(styleSheet);
    while (matches.hasNext())
        found << matches.next().captured(1);
    return found;
}

// Every resource the shell's code asks for, at every supported scale.
QStringList requestedResources()
{
    QStringList names = {QStringLiteral(":/morvaleresources/StyleSheets.qss"),
                         QStringLiteral(":/morvaleresources/English.qm"),
                         QStringLiteral(":/morvpix/images/keys_01.bmp")};
    // Taking the paths from the sheet itself means a picture newly used there is checked without
    // an edit to this list.
    names << picturesIn(GuiLookConstants::getInstance()->getStyleSheet());
    for (double factor : {1.0, 1.25, 1.5, 2.0, 2.5, 3.0}) {
        // These suffixes come from the program's own function, whereas the check box names further
        // down spell theirs out.
        const QString suffix = buildScaleSuffix(factor);
        for (const char* picture : {"arrow-left-normal", "arrow-left-hover", "arrow-right-normal", "arrow-right-hover",
                                    "arrow-up", "arrow-down", "arrow-up-normal", "arrow-up-hover", "arrow-down-normal",
                                    "arrow-down-hover", "help-on", "help-off"})
            names << QStringLiteral(":/morvaleresources/%1%2.png").arg(QLatin1String(picture), suffix);
    }
    for (const char* scaling : {"", "-125", "-150", "-200", "-250", "-300"}) {
        for (const char* state : {"on", "off"})
            names << QStringLiteral(":/morvaleresources/checkboxstandard-%1%2.png").arg(QLatin1String(state), QLatin1String(scaling));
    }
    // The style sheet may name pictures that are also listed here, and the size check in the test
    // should count distinct names.
    names.removeDuplicates();
    return names;
}

// Six suffixes, one for each scale. The expected count in EveryProgramPictureLoads uses this
// number, so the two change together.
const char* const kScalings[] = {"", "-125", "-150", "-200", "-250", "-300"};

// The main program's pictures: title bar, header, menus, about box and window icon.
QStringList programPictures()
{
    QStringList names = {QStringLiteral(":/morvaleresources/about.png"),
                         QStringLiteral(":/morvaleresources/Lock-red.svg"),
                         QStringLiteral(":/morvaleresources/Unlock-blue.svg")};
    for (const char* scaling : kScalings) {
        for (const char* picture :
             {"Logo_Veltrona", "titlebar-close-normal", "titlebar-close-hover", "titlebar-maximize-normal",
              "titlebar-maximize-hover", "titlebar-maximize-restore-normal", "titlebar-maximize-restore-hover",
              "titlebar-minimize-normal", "titlebar-minimize-hover", "glass-on", "glass-disabled", "scroll", "pointer",
              "pointer-disabled", "rec", "rec-disabled", "stop", "stop-disabled", "live", "live-disabled", "1-1",
              "1-1-disabled", "fit-to-screen", "fit-to-screen-disabled", "panorama-normal", "panorama-active",
              "panorama-deactive", "panorama-hover", "z-stacking-normal",
              "z-stacking-active", "z-stacking-deactive", "z-stacking-hover", "histogram-normal", "histogram-active",
              "histogram-deactive", "histogram-hover"})
            names << QStringLiteral(":/morvaleresources/%1%2.png").arg(QLatin1String(picture), QLatin1String(scaling));
    }
    // Window icon pictures carry their pixel size in the name instead of a scale suffix.
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        names << QStringLiteral(":/morvaleresources/AppIcon-%1.png").arg(size);
    return names;
}

// The program's own translations and Qt's for the languages the program offers.
QStringList translations()
{
    QStringList names;
    for (const char* language : {"Arabic", "ChineseSimple", "ChineseTraditional", "English", "French", "German",
                                 "Hindi", "Italian", "Japanese", "Korean", "Polish", "Russian", "Slovakian", "Spanish"})
        names << QStringLiteral(":/morvaleresources/%1.qm").arg(QLatin1String(language));
    // Each of these languages needs two Qt catalogues, so the list has 14 + 5 * 2 = 24 entries.
    for (const char* code : {"en", "fr", "de", "it", "ru"}) {
        names << QStringLiteral(":/morvaleresources/qt_%1.qm").arg(QLatin1String(code))
              << QStringLiteral(":/morvaleresources/qtbase_%1.qm").arg(QLatin1String(code));
    }
    return names;
}

TEST(ShellResourcesTest, EveryRequestedResourceExists)
{
    const QStringList names = requestedResources();
    // Guards against a list that shrinks unnoticed. The fixed part gives 3 + 12 * 6 + 12 = 87
    // names; if two scale factors produced the same suffix, 12 of them would vanish as duplicates
    // and leave 75 plus whatever the style sheet adds.
    EXPECT_GT(names.size(), 80);
    // The list mixes pictures with a style sheet and a catalogue, so presence is the one check
    // that fits them all.
    for (const QString& name : names)
        EXPECT_TRUE(QFile::exists(name)) << name.toStdString();
}

TEST(ShellResourcesTest, EveryProgramPictureLoads)
{
    initKestrixMainWindowResources();
    const QStringList names = programPictures();
    // Three single files, 36 pictures at six scales and seven icon sizes make 226. Adding a
    // picture to the list means changing this sum as well.
    EXPECT_EQ(names.size(), 3 + 36 * 6 + 7);
    // QImage is null both when the file is missing and when it cannot be decoded. The two SVG
    // files also need Qt's SVG image plug-in at run time.
    for (const QString& name : names)
        EXPECT_FALSE(QImage(name).isNull()) << name.toStdString();
    // The files loading does not prove they reach the icon, so the sizes the icon offers are
    // counted too.
    EXPECT_EQ(buildApplicationIcon().availableSizes().size(), 7);
}

// The SVG sets that tool plug-ins take from the program by name.
TEST(ShellResourcesTest, EveryToolSvgLoads)
{
    initKestrixShellResources();
    QStringList names;
    // The annotation tool has a deactive picture and the two drawing tools do not, hence separate
    // loops and 4 + 2 * 3 = 10 names.
    for (const char* state : {"normal", "active", "hover", "deactive"})
        names << QStringLiteral(":/morvaleresources/annotation-%1.svg").arg(QLatin1String(state));
    for (const char* tool : {"draw-arrow", "draw-text"}) {
        for (const char* state : {"normal", "active", "hover"})
            names << QStringLiteral(":/morvaleresources/%1-%2.svg").arg(QLatin1String(tool), QLatin1String(state));
    }
    for (const QString& name : names)
        EXPECT_FALSE(QImage(name).isNull()) << name.toStdString();
}

// The gallery bar's scroll and fold arrows, each with its hover picture.
TEST(ShellResourcesTest, GalleryArrowSvgsLoad)
{
    initKestrixShellResources();
    // The names are written out because the hover part comes before "double", as in
    // left-hover-double, and up and down have no double form.
    for (const char* name : {"up", "up-hover", "down", "down-hover", "left", "left-hover", "left-double",
                             "left-hover-double", "right", "right-hover", "right-double", "right-hover-double"}) {
        const QString path = QStringLiteral(":/morvaleresources/arrow-%1.svg").arg(QLatin1String(name));
        EXPECT_FALSE(QImage(path).isNull()) << path.toStdString();
    }
}

// The gallery's tool buttons in every state and scale, the comparison's close icons and the
// folder tree's branch arrows.
TEST(ShellResourcesTest, GalleryPicturesLoad)
{
    initKestrixShellResources();
    QStringList names;
    // Each scale contributes 5 * 3 tool pictures and 2 arrows. With the four unscaled close icons
    // that makes 6 * 17 + 4 = 106 names.
    for (const char* suffix : {"", "-125", "-150", "-200", "-250", "-300"}) {
        for (const char* tool : {"mail", "printer", "analyse", "cloud", "trash"}) {
            for (const char* state : {"normal", "hover", "deactive"})
                names << QStringLiteral("%1-%2%3.png").arg(QLatin1String(tool), QLatin1String(state), QLatin1String(suffix));
        }
        for (const char* arrow : {"arrow-right", "arrow-down"})
            names << QStringLiteral("%1%2.png").arg(QLatin1String(arrow), QLatin1String(suffix));
    }
    for (const char* close : {"selected_close_normal", "selected_close_hover", "comparison_close_normal",
                              "comparison_close_hover"})
        names << QStringLiteral("%1.png").arg(QLatin1String(close));
    // Names are collected without their folder, so the prefix is added when loading.
    for (const QString& name : names)
        EXPECT_FALSE(QImage(QStringLiteral(":/morvaleresources/") + name).isNull()) << name.toStdString();
}

// The play panel pictures of the time-lapse players: each its own, the background as wide as the panel.
TEST(ShellResourcesTest, PlayoutPicturesLoadAndDiffer)
{
    initKestrixShellResources();
    QList<QImage> pictures;
    for (const char* name : {"control-image-back", "control-play", "control-image-forward", "control-break"}) {
        const QImage picture(QStringLiteral(":/morvaleresources/%1.png").arg(QLatin1String(name)));
        // Stops at once on a missing picture, since null images compare equal and would only add
        // misleading failures below.
        ASSERT_FALSE(picture.isNull()) << name;
        // QImage compares contents, so one picture stored under two names is caught. Each picture
        // is checked against those before it, six comparisons for the four.
        for (const QImage& other : pictures)
            EXPECT_NE(picture, other) << name;
        pictures << picture;
    }
    const QImage background(QStringLiteral(":/morvaleresources/video_playout.png"));
    // Lower bounds only: a larger background passes, a narrower or flatter one does not.
    EXPECT_GE(background.width(), 350);
    EXPECT_GE(background.height(), 28);
}

TEST(ShellResourcesTest, EveryTranslationLoads)
{
    initKestrixMainWindowResources();
    for (const QString& name : translations()) {
        // A fresh translator for each file, so one catalogue's result cannot depend on the one
        // loaded before it.
        QTranslator translator;
        EXPECT_TRUE(translator.load(name)) << name.toStdString();
    }
    // qt_de.qm is a list of catalogues: it loads only with them beside it.
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral(":/morvaleresources/qt_de.qm")));
    // Looking up a real word shows that the listed catalogues can be searched through qt_de.qm,
    // which a successful load() alone would not.
    EXPECT_EQ(german.translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
}

// Texts written as keys in the code get their words from the English catalogue.
TEST(ShellResourcesTest, EnglishCatalogueSpellsOutTheStatusBarKeys)
{
    initKestrixMainWindowResources();
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/morvaleresources/English.qm")));
    // Lookup matches the source text exactly, so the trailing spaces and the capitals in
    // "MAgnification" are part of the keys and must stay as they are.
    for (const char* key : {"Helpbar_Description data ", "Helpbar_Camera selected", "Helpbar_MAgnification ",
                            "Helpbar_Scale func"}) {
        const QString text = english.translate("MvGuiStatusBar", key);
        // translate() returns an empty string for a key the catalogue lacks. The next check
        // rejects an entry whose translation merely repeats the key.
        EXPECT_FALSE(text.isEmpty()) << key;
        EXPECT_FALSE(text.startsWith(QLatin1String("Helpbar_"))) << key;
    }
}

} // namespace
