#pragma once

#include <QString>
#include <QtPlugin>

#include <memory>

class QWidget;
class ServiceCamera;

// A service plug-in of the camera service tool: a name and one panel for the tool's window.
class PluginInterface
{
public:
    virtual ~PluginInterface() = default;
    virtual QString name() = 0;
    // The panel; camera is the program's owning handle, which outlives every panel.
    virtual QWidget* createWidget(QWidget* parent, std::unique_ptr<ServiceCamera>& camera) = 0;
};

#define PluginInterface_iid "Veltrona.Vo.EndCustomerTool.PluginInterface"
Q_DECLARE_INTERFACE(PluginInterface, PluginInterface_iid)
