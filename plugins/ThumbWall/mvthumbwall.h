#pragma once

#include "rkplugininterface.h"

#include <QObject>

class MvGuiGalleryWindow;

// The gallery plug-in: one key, "Gallery", the bar in the main window's gallery dock.
class MvThumbWall : public QObject, public RkPluginInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "MvThumbWall" FILE "thumbwall.json")
    Q_INTERFACES(RkPluginInterface)

public:
    MvThumbWall() = default;

    QStringList keys() const override;
    bool create(const QString& key, MvGuiMainWindowBase* mainWindow, QUndoStack* undoStack) override;
    int loadOrder() const override { return 9; }

    // The dock owns the window; the plug-in only points at it.
    MvGuiGalleryWindow* galleryWindow() const { return m_galleryWindow; }

private:
    MvGuiGalleryWindow* m_galleryWindow = nullptr;
};
