// The plug-in object: identity, the tool it builds, and the translation it keeps installed. The
// program runs with a German system language (set before the application starts).
#include "channelblendresources.h"
#include "mvchannelblend.h"
#include "mvmfkernel.h"
#include "mvmultifluorescence.h"
#include "testmainwindow.h"

#include "guitestenv.h"
#include "rkappsettings.h"

#include <QCoreApplication>
#include <QPluginLoader>
#include <QTranslator>

#include <gtest/gtest.h>

namespace
{

// Read by the application's first look at the system locale.
const bool theGermanSystem = [] {
    // The lambda runs while statics are initialised, before main can build the application. LC_ALL
    // outranks LANG in the locale lookup, so an LC_ALL inherited from the shell cannot bring back
    // another language.
    qputenv("LC_ALL", "de_DE.UTF-8");
    qputenv("LANG", "de_DE.UTF-8");
    return true;
}();

TEST(MvChannelBlend, IdentityAndKeys)
{
    MvChannelBlend plugin;
    EXPECT_EQ(QStringList{"Multifluorescence"}, plugin.keys());
    EXPECT_EQ(90, plugin.loadOrder());
    // Keys match by case: the lower-case spelling is refused even though the tool's key differs in
    // one letter, and the kernel is left without a controller.
    EXPECT_FALSE(plugin.create("multifluorescence", nullptr, nullptr));
    EXPECT_EQ(nullptr, MvMFKernel::getInstance()->controller);
    EXPECT_EQ(static_cast<void*>(&plugin), plugin.qt_metacast("MvChannelBlend"));
    // qt_metacast returns a void pointer, so the comparison needs the address of the interface
    // part. With several bases that can differ from the address of the plug-in object itself.
    RkPluginInterface* iface = &plugin;
    EXPECT_EQ(static_cast<void*>(iface), plugin.qt_metacast("RkPluginInterface"));
    EXPECT_EQ(static_cast<void*>(iface), plugin.qt_metacast("com.Quenzaro.plugin.ManipulatorPluginInterface/1.0"));
}

TEST(MvChannelBlend, ModuleLoadsAsAToolPlugin)
{
    QPluginLoader loader(QStringLiteral(CHANNELBLEND_MODULE));
    QObject* instance = loader.instance();
    ASSERT_NE(nullptr, instance) << loader.errorString().toStdString();
    auto* plugin = qobject_cast<RkPluginInterface*>(instance);
    ASSERT_NE(nullptr, plugin);
    EXPECT_EQ(90, plugin->loadOrder());
    EXPECT_EQ("MvChannelBlend", loader.metaData().value("className").toString());
}

TEST(MvChannelBlend, CreatesTheControllerAndFollowsTheLanguageSetting)
{
    guitest::freshProfile();
    initChannelBlendResources();
    ASSERT_EQ("German", RkAppSettings::getSystemLanguageName());
    TestMainWindow window;
    MvChannelBlend plugin;
    // "auto" resolves to the system language, here German, which is why language() reports
    // "German" after create().
    guitest::setSetting("GEN_Language", "auto");
    ASSERT_TRUE(plugin.create("Multifluorescence", &window, nullptr));
    auto* controller = MvMFKernel::getInstance()->controller;
    ASSERT_NE(nullptr, controller);
    EXPECT_EQ("German", plugin.language());
    QTranslator* german = plugin.translator();
    ASSERT_NE(nullptr, german);

    // The name is matched without regard to case, and choosing the language already in use keeps
    // the same translator object.
    RkAppSettings::setValue("GEN_Language", "german");
    EXPECT_EQ(german, plugin.translator());
    // The value names a language but the key is a different one, so the translator must stay.
    RkAppSettings::setValue("SomethingElse", "English");
    EXPECT_EQ(german, plugin.translator());

    RkAppSettings::setValue("GEN_Language", "English");
    EXPECT_EQ("English", plugin.language());
    // A language without translation leaves none installed; the earlier one loads again later.
    RkAppSettings::setValue("GEN_Language", "Klingon");
    EXPECT_TRUE(plugin.language().isEmpty());
    RkAppSettings::setValue("GEN_Language", "English");
    EXPECT_EQ("English", plugin.language());
    EXPECT_EQ("Multifluorescence", QCoreApplication::translate("MvMultifluorescence", "Multifluorescence"));

    // Deleting the controller must clear the kernel's pointer. The kernel outlives this test, and
    // the identity test expects to find no controller there.
    delete controller;
    EXPECT_EQ(nullptr, MvMFKernel::getInstance()->controller);
}

} // namespace
