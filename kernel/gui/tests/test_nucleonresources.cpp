/*
 * Checks that the resources compiled into the program match what the code asks for. The names are
 * not listed by hand where they depend on the scale: the tests build the real style sheets for
 * each factor and pull the picture paths out of them.
 */
#include "mvlookhelpers.h"
#include "mvscale.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

namespace {

const double kFactors[] = {1.0, 1.25, 1.5, 2.0, 2.5, 3.0};

QStringList picturesIn(const QString& styleSheet)
{
    QStringList found;
    // Captures only resource paths: url(:/a/b.png) yields :/a/b.png, while a url without the
    // leading :/ is passed over.
    const QRegularExpression url(QStringLiteral("url\\((:/[^)]+)\\)"));
    auto matches = url.globalMatch(styleSheet);
    while (matches.hasNext())
        found << matches.next().captured(1);
    return found;
}

// Every picture and translation the kernel's code asks for, at every supported scale.
QStringList requestedResources()
{
    QStringList names;
    for (int step = 0; step <= 12; ++step)
        names << QStringLiteral(":/morvaleresources/indicator%1.png").arg(step);
    for (double factor : kFactors) {
        names << picturesIn(buildScaledStyleSheet(factor));
        for (const char* icon : {"arrow-right", "arrow-down", "reset-settings"})
            names << picturesIn(buildLabelImageStyle(QLatin1String(icon), factor));
    }
    for (const char* language : {"ChineseSimple", "ChineseTraditional", "English", "Russian", "Japanese",
                                 "Slovakian", "French", "Spanish", "German", "Arabic", "Korean", "Italian",
                                 "Hindi", "Polish"})
        names << QStringLiteral(":/nucleonresources/%1.qm").arg(QLatin1String(language));
    names.removeDuplicates();
    return names;
}

TEST(NucleonResourcesTest, EveryRequestedResourceExists)
{
    const QStringList names = requestedResources();
    // The indicators and translations alone give 13 + 14 = 27 names, so passing 100 proves that
    // the style sheets contributed pictures and the loop below is not checking next to nothing.
    EXPECT_GT(names.size(), 100);
    for (const QString& name : names)
        EXPECT_TRUE(QFile::exists(name)) << name.toStdString();
}

TEST(NucleonResourcesTest, PicturesOfOneNameGrowWithTheScale)
{
    const QImage plain(QStringLiteral(":/morvaleresources/arrow-right-normal.png"));
    const QImage doubled(QStringLiteral(":/morvaleresources/arrow-right-normal-200.png"));
    // Two missing pictures would both have size 0 x 0 and pass the comparison below.
    ASSERT_FALSE(plain.isNull());
    EXPECT_EQ(doubled.size(), plain.size() * 2);
}

} // namespace
