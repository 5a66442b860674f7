#pragma once

#include "plugininterface.h"

#include <QObject>

// The dark defect-pixel search plug-in of the camera service tool.
class SpotFinder : public QObject, public PluginInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginInterface_iid)
    Q_INTERFACES(PluginInterface)

public:
    QString name() override;
    QWidget* createWidget(QWidget* parent, std::unique_ptr<ServiceCamera>& camera) override;

signals:
    // The search task's outcome, shown in the GUI thread.
    void showMessageInfoBox(QString text);
};
