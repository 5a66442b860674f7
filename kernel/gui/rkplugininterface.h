#pragma once

#include <QString>
#include <QStringList>
#include <QtPlugin>

class MvGuiMainWindowBase;
class QUndoStack;

// What every tool and preferences-page plug-in offers the main program. Header only, so a
// plug-in links the kernel and nothing of the program. The order of the virtual operations is
// the binary contract with every plug-in.
class RkPluginInterface
{
public:
    virtual ~RkPluginInterface() = default;

    // The names of the tools or pages the plug-in offers.
    virtual QStringList keys() const = 0;
    // Builds the tool or page named key; false when the key is not one of its own.
    virtual bool create(const QString& key, MvGuiMainWindowBase* mainWindow, QUndoStack* undoStack) = 0;
    // Smaller numbers are created first.
    virtual int loadOrder() const = 0;
};

#define RkPluginInterface_iid "com.Quenzaro.plugin.ManipulatorPluginInterface/1.0"
Q_DECLARE_INTERFACE(RkPluginInterface, RkPluginInterface_iid)
