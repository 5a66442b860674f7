// Test plug-ins of the service tool: one named by TEST_PLUGIN_NAME that offers a labelled panel,
// or (without TEST_PLUGIN_NAME) a Qt plug-in of another interface.
#include "plugininterface.h"

#include <QLabel>
#include <QObject>

#ifdef TEST_PLUGIN_NAME
class TestServicePlugin : public QObject, public PluginInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginInterface_iid)
    Q_INTERFACES(PluginInterface)

public:
    QString name() override { return QStringLiteral(TEST_PLUGIN_NAME); }
    QWidget* createWidget(QWidget*, std::unique_ptr<ServiceCamera>&) override
    {
        return new QLabel(QStringLiteral("panel " TEST_PLUGIN_NAME));
    }
};
#else
class OtherInterfacePlugin : public QObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.kestrix.test.OtherInterface")
};
#endif

#include "testplugin.moc"
