/*
 * Checks that the files the shell asks for are present in the compiled resources. The paths come
 * from fixed names, from the url() entries of the style sheet and from picture names joined with
 * scale suffixes; the test then looks up each one.
 */
#include "guilookconstants.h"
#include "mvscale.h"
#include "shelltestenv.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

namespace {

QStringList picturesIn(const QString& styleSheet)
{
    QStringList found;
    // Only unquoted resource paths are caught: "url(:/a/b.png)" yields ":/a/b.png", while a
    // relative path is passed over.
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
    names << picturesIn(GuiLookConstants::getInstance()->getStyleSheet());
    for (double factor : {1.0, 1.25, 1.5, 2.0, 2.5, 3.0}) {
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
    // The style sheet may name pictures that the loops add as well; each path should be counted
    // and reported once.
    names.removeDuplicates();
    return names;
}

TEST(ShellResourcesTest, EveryRequestedResourceExists)
{
    const QStringList names = requestedResources();
    // Guards against a list that came out too short. With a different suffix for each factor, the
    // loops alone give 6 x 12 + 6 x 2 = 84 names, and three fixed ones come on top.
    EXPECT_GT(names.size(), 80);
    for (const QString& name : names)
        EXPECT_TRUE(QFile::exists(name)) << name.toStdString();
}

} // namespace
