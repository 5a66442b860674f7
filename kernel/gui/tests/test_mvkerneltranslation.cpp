/*
 * Switches the language setting, reloads the kernel translation and looks at the texts that Qt
 * then returns. A changed setting has no effect until loadKernelTranslation runs, so the tests
 * change both through one helper. Translators belong to the whole application, which is why each
 * test ends by going back to English. Where a text has no translation Qt returns the source text,
 * and the tests use that to tell a loaded language from a missing one.
 */
#include "guitestenv.h"
#include "mvkerneltranslation.h"
#include "rkappsettings.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

namespace {

// Counts the language changes the application announces, one per installed or removed translator.
class LanguageChangeCounter : public QObject
{
public:
    LanguageChangeCounter() { QCoreApplication::instance()->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        // The filter on the application also sees events meant for other objects. Without the
        // object check, a change passed on to widgets would be counted again.
        if (object == QCoreApplication::instance() && event->type() == QEvent::LanguageChange)
            ++count;
        // Counts only and lets the event go on to its receiver.
        return false;
    }
};

QString kernelText(const char* context, const char* text)
{
    return QCoreApplication::translate(context, text);
}

class KernelTranslationTest : public ::testing::Test
{
protected:
    void SetUp() override { guitest::freshProfile(); }
    void TearDown() override
    {
        // The setting has to be written before the reload, which reads it.
        guitest::setSetting(QStringLiteral("GEN_Language"), QStringLiteral("English"));
        loadKernelTranslation();
    }
    static void useLanguage(const char* language)
    {
        guitest::setSetting(QStringLiteral("GEN_Language"), QLatin1String(language));
        loadKernelTranslation();
    }
};

TEST_F(KernelTranslationTest, EveryLanguageHasItsFile)
{
    for (const char* language : {"ChineseSimple", "ChineseTraditional", "English", "Russian", "Japanese",
                                 "Slovakian", "French", "Spanish", "German", "Arabic", "Korean", "Italian",
                                 "Hindi", "Polish"}) {
        useLanguage(language);
        EXPECT_FALSE(kernelText("MvToolBase", "Reset").isEmpty()) << language;
        // English texts equal their source, so a difference can be asked only of the other 13
        // languages; there it proves that a translation was found.
        if (QLatin1String(language) != QLatin1String("English")) {
            EXPECT_NE(kernelText("MvToolBase", "Reset"), QLatin1String("Reset")) << language;
        }
    }
}

TEST_F(KernelTranslationTest, GermanTranslatesTheKernelTexts)
{
    useLanguage("German");
    EXPECT_EQ(kernelText("MvToolBase", "Reset"), QString::fromUtf8("Zurücksetzen"));
    EXPECT_EQ(kernelText("MvProgressIndicator", "Cancel"), QLatin1String("Abbrechen"));
}

TEST_F(KernelTranslationTest, SameLanguageInOtherCaseDoesNotReload)
{
    useLanguage("German");
    // Created after the first load, so that the change to German is not counted.
    LanguageChangeCounter counter;
    useLanguage("GERMAN");
    useLanguage("german");
    EXPECT_EQ(counter.count, 0);
    EXPECT_EQ(kernelText("MvProgressIndicator", "Cancel"), QLatin1String("Abbrechen"));
}

TEST_F(KernelTranslationTest, LanguageWithoutFileLeavesTheKernelUntranslated)
{
    useLanguage("German");
    // Moving to an unknown language must also take the German translation away, not just fail to
    // load a new one.
    useLanguage("Klingon");
    EXPECT_EQ(kernelText("MvToolBase", "Reset"), QLatin1String("Reset"));
    // A prefix of a known name is no match either.
    useLanguage("German_AT");
    EXPECT_EQ(kernelText("MvToolBase", "Reset"), QLatin1String("Reset"));
}

TEST_F(KernelTranslationTest, SwitchingBackAfterAFailedLanguageLoadsAgain)
{
    useLanguage("German");
    useLanguage("Klingon");
    // The failed attempt must not leave German noted as the current language, or this call would
    // be skipped as no change and the texts would stay untranslated.
    useLanguage("German");
    EXPECT_EQ(kernelText("MvProgressIndicator", "Cancel"), QLatin1String("Abbrechen"));
}

TEST_F(KernelTranslationTest, AutoTakesTheSystemLanguage)
{
    // On a German system the automatic choice would rightly keep the German texts, and the check
    // below would fail.
    if (RkAppSettings::getSystemLanguageName() == QLatin1String("German"))
        GTEST_SKIP() << "the system language is German";
    useLanguage("German");
    useLanguage("auto");
    // The test machine's language may have a kernel file or not; either way German is gone.
    EXPECT_NE(kernelText("MvProgressIndicator", "Cancel"), QLatin1String("Abbrechen"));
}

} // namespace
