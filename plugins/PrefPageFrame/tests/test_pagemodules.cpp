/*
 * Loads the preferences page plug-ins as shared libraries and checks them from outside: the
 * identity they report, the pages they create together in one window, and what they do to a
 * profile holding unusable values. The cases take their plug-ins from one list built from
 * build-time macros. Each case calls freshProfile before it loads a library, and the page cases
 * make a PageWindow first because create() is given its window. The last case compares snapshots
 * of the profile from before and after the pages run.
 */
#include "pagetestenv.h"
#include "rkplugininterface.h"
#include "testmainwindow.h"

#include <QComboBox>
#include <QDir>
#include <QJsonObject>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>

#include "rkappsettings.h"
#include "rksignalcenter.h"
#include <QListWidget>
#include <QPluginLoader>
#include <QStackedLayout>

#include <algorithm>

namespace {

struct Module
{
    QString file;
    QString pluginClass;
};

// Turns each base name in PAGE_MODULES into a library path and the class name expected inside it.
// "SetupSaving" gives SetupSaving.so with class SetupSavingPlugin; apart from the two names tested
// here, the base name is the class name.
QList<Module> modules()
{
    QList<Module> list;
    for (const QString& base : QString(PAGE_MODULES).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString file = QStringLiteral(PAGE_MODULE_DIR "/") + base + QStringLiteral(".so");
        const bool suffixed = base == QLatin1String("SetupSaving") || base == QLatin1String("SetupExtras");
        list.append({file, suffixed ? base + QStringLiteral("Plugin") : base});
    }
    return list;
}

TEST(PageModules, AnswerTheInterfaceWithTheirClassAsIdentifierAndOneInstance)
{
    guitest::freshProfile();
    for (const Module& module : modules()) {
        QPluginLoader loader(module.file);
        QObject* root = loader.instance();
        ASSERT_NE(root, nullptr) << loader.errorString().toStdString();
        EXPECT_NE(qobject_cast<RkPluginInterface*>(root), nullptr) << module.file.toStdString();
        // The expected IID is the plug-in's own class name, not one identifier shared by the whole
        // set.
        EXPECT_EQ(loader.metaData().value("IID").toString(), module.pluginClass);
        EXPECT_EQ(loader.metaData().value("className").toString(), module.pluginClass);
        EXPECT_EQ(QLatin1String(root->metaObject()->className()), module.pluginClass);
        EXPECT_EQ(loader.instance(), root);
        EXPECT_TRUE(root->isWidgetType());
    }
}

TEST(PageModules, CreatedInLoadOrderGiveTheFixedPageOrder)
{
    guitest::freshProfile();
    pagetest::PageWindow window;
    QList<RkPluginInterface*> plugins;
    for (const Module& module : modules()) {
        // Destroying a QPluginLoader does not unload its library, so the root objects collected
        // here outlive the loaders of this loop.
        QPluginLoader loader(module.file);
        plugins.append(qobject_cast<RkPluginInterface*>(loader.instance()));
        ASSERT_NE(plugins.last(), nullptr);
    }
    // The load order decides the page order, whatever the order in PAGE_MODULES; modules with
    // equal values would keep their list order.
    std::stable_sort(plugins.begin(), plugins.end(),
                     [](RkPluginInterface* a, RkPluginInterface* b) { return a->loadOrder() < b->loadOrder(); });
    QList<int> orders;
    for (RkPluginInterface* plugin : plugins) {
        orders << plugin->loadOrder();
        // A refused key must not leave a page behind either, or the counts checked below would be
        // too high.
        EXPECT_FALSE(plugin->create("Foreign", window.window(), nullptr));
        for (const QString& key : plugin->keys())
            EXPECT_TRUE(plugin->create(key, window.window(), nullptr));
    }
    // The exact list also fixes the number of modules: a missing or additional one fails here.
    EXPECT_EQ(orders, (QList<int>{140, 150, 160, 170, 180, 190, 6106}));

    const QStringList expected{"General",    "Local camera",      "Storage Options",    "Device Configuration",
                               "Status Bar", "Elements of Style", "Additional Services"};
    ASSERT_EQ(window.list()->count(), expected.size());
    ASSERT_EQ(window.stack()->count(), expected.size());
    const QStringList forms{"GeneralPageUi",   "PrefCameraPageUi",          "PrefStorageOptionsUi", "DeviceConfigurationPageUi",
                            "PrefStatusBarUi", "PrefElementsOfStylePageUi", "PrefAdditionalServicePageUi"};
    // Row n of the list must belong to page n of the stack. The counts are asserted first, so both
    // lookups stay in range.
    for (int row = 0; row < expected.size(); ++row) {
        QListWidgetItem* item = window.list()->item(row);
        EXPECT_EQ(item->text(), expected.at(row));
        EXPECT_EQ(item->whatsThis(), expected.at(row));
        // Width -1 leaves the width open; only the height of 25 is fixed.
        EXPECT_EQ(item->data(Qt::SizeHintRole).toSize(), QSize(-1, 25));
        EXPECT_EQ(window.stack()->widget(row)->objectName(), forms.at(row));
        EXPECT_EQ(window.stack()->widget(row)->parentWidget(), window.dialog());
    }
}

// Reads the profile's file through a separate QSettings object, so keys come back with their full
// group path, such as "ver.2.1/ST_ImgFormat".
QMap<QString, QVariant> profileValues()
{
    QMap<QString, QVariant> values;
    QSettings file(RkAppSettings::getProfile()->fileName(), QSettings::IniFormat);
    for (const QString& key : file.allKeys())
        values.insert(key, file.value(key));
    return values;
}

TEST(PageModules, MalformedProfileValuesFallBackAndOnlyTheReloadWritesChangeTheProfile)
{
    guitest::freshProfile();
    QTemporaryDir folder;
    RkAppSettings::setValue("ScalingFactor", "abc");
    RkAppSettings::setValue("ST_RevDuration", "soon");
    RkAppSettings::setValue("GEN_Language", "Klingon");
    RkAppSettings::setValue("ES_Grid_Color", "notacolour");
    RkAppSettings::setValue("Analyze_app_path", folder.path());
    RkAppSettings::beginGroup("ST_ImageName");
    // i = 0, 7, 14, 21 and 28 give "Odd" keys, the other 25 "Name" keys.
    for (int i = 0; i < 30; ++i)
        RkAppSettings::setValue(i % 7 == 0 ? QStringLiteral("Odd%1").arg(i) : QStringLiteral("Name%1").arg(i),
                                QStringLiteral("N%1").arg(i));
    RkAppSettings::endGroup();
    RkAppSettings::sync();
    const QMap<QString, QVariant> before = profileValues();

    pagetest::PageWindow window;
    for (const Module& module : modules()) {
        QPluginLoader loader(module.file);
        auto* plugin = qobject_cast<RkPluginInterface*>(loader.instance());
        ASSERT_NE(plugin, nullptr);
        for (const QString& key : plugin->keys())
            plugin->create(key, window.window(), nullptr);
    }
    // Both signals go out only after the pages exist; sent earlier, they would reach no page.
    RkSignalCenter::getInstance()->emitSignalPluginsLoaded();
    emit RkAppSettings::getInstance()->signalProfileChanged();

    auto* scaling = window.dialog()->findChild<QComboBox*>("scalingComboBox");
    ASSERT_NE(scaling, nullptr);
    EXPECT_EQ(scaling->currentText(), "100");
    EXPECT_EQ(window.dialog()->findChild<QComboBox*>("languageComboBox")->currentIndex(), 0);
    EXPECT_EQ(window.dialog()->findChild<QComboBox*>("theReviewDurCB")->currentText(), "Infinite");
    EXPECT_EQ(window.dialog()->findChild<QComboBox*>("theImageNameCB")->count(), 33);
    EXPECT_FALSE(window.dialog()->findChild<QComboBox*>("theVideoFormatCB")->isEnabled());
    EXPECT_TRUE(window.dialog()->findChild<QLineEdit*>("appNameLineEdit")->text().isEmpty());

    RkAppSettings::sync();
    const QMap<QString, QVariant> after = profileValues();
    const QString group = QStringLiteral("ver.2.1/");
    QStringList changed;
    // Keys of both snapshots are walked so that added and removed keys count as changes too. A key
    // in both comes up twice, hence the check for duplicates.
    for (const QString& key : (before.keys() + after.keys())) {
        if (before.value(key) != after.value(key) && !changed.contains(key))
            changed << key;
    }
    // ES_Font_Name may change or stay without affecting the result.
    changed.removeAll(group + "ES_Font_Name");
    changed.sort();
    EXPECT_EQ(changed, (QStringList{group + "Analyze_app_path", group + "ST_ImgFormat", group + "ST_VideoFormat"}));
    EXPECT_EQ(after.value(group + "Analyze_app_path").toString(), QString());
}

} // namespace
