/*
 * Checks the plug-in class directly, then the same plug-in through the built module that
 * RULERKIT_MODULE names. Neither test gets as far as a tool or panel.
 */
#include "mvmeasurementtoolplugin.h"
#include "rulerkittestenv.h"

#include "rkplugininterface.h"

#include <QCoreApplication>
#include <QPluginLoader>

namespace rulerkit_plugin {

TEST(Plugin, KeysOrderAndKeyCase)
{
    MvMeasurementToolPlugin plugin;
    EXPECT_EQ(plugin.keys(), QStringList{"Measurement"});
    EXPECT_EQ(plugin.loadOrder(), 50);
    // The key differs only in case, and create() has to refuse it before using the window or undo
    // stack, both null here.
    EXPECT_FALSE(plugin.create(QStringLiteral("measurement"), nullptr, nullptr));
    EXPECT_EQ(plugin.tool(), nullptr);
    EXPECT_EQ(plugin.panel(), nullptr);
    EXPECT_NE(plugin.qt_metacast("com.Quenzaro.plugin.ManipulatorPluginInterface/1.0"), nullptr);
    EXPECT_NE(plugin.qt_metacast("RkPluginInterface"), nullptr);
    EXPECT_EQ(plugin.qt_metacast("MvMeasurementToolPlugin"), static_cast<void*>(&plugin));
}

TEST(Plugin, ModuleLoadsAsToolPlugin)
{
    QPluginLoader loader(QStringLiteral(RULERKIT_MODULE));
    EXPECT_EQ(loader.metaData().value(QStringLiteral("IID")).toString(), "MvMeasurementToolPlugin");
    EXPECT_EQ(loader.metaData().value(QStringLiteral("className")).toString(), "MvMeasurementToolPlugin");
    QObject* instance = loader.instance();
    ASSERT_NE(instance, nullptr) << loader.errorString().toStdString();
    // The loader hands out a plain QObject; the cast succeeds only if module and test agree on the
    // interface's id string.
    auto* tool = qobject_cast<RkPluginInterface*>(instance);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->keys(), QStringList{"Measurement"});
}

} // namespace
