#pragma once

#include "rkplugininterface.h"

#include <QWidget>

class MvGsManipArrow;
class MvGsManipText;
class MvGuiAnnotationTool;
class MvToolBase;

// The annotation tool plug-in: builds the tool "Annotations", its panel and the arrow and text
// manipulators, and decides when the tool may be used (still images; not on a buddy image,
// during a recording or for videos, whose annotations only follow the frames).
class MvMarkupKit : public QWidget, public RkPluginInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "MvMarkupKit" FILE "markupkit.json")
    Q_INTERFACES(RkPluginInterface)

public:
    MvMarkupKit();

    QStringList keys() const override;
    bool create(const QString& key, MvGuiMainWindowBase* mainWindow, QUndoStack* undoStack) override;
    int loadOrder() const override;

    MvToolBase* tool() const { return m_tool; }
    MvGuiAnnotationTool* panel() const { return m_panel; }
    MvGsManipText* textManipulator() const { return m_text; }
    MvGsManipArrow* arrowManipulator() const { return m_arrow; }
    bool isDisabledByBuddy() const { return m_disabledByBuddy; }

public slots:
    void slotCameraStateChanged(int aState);
    void slotDeviceSetModified(int aFlags);
    void slotMediaLoaded();
    void slotEditorScaleChanged();
    void slotToolActivated(bool aToolActivate);
    void slotResetSettings();

private:
    MvToolBase* m_tool = nullptr;
    MvGuiAnnotationTool* m_panel = nullptr;
    MvGsManipText* m_text = nullptr;
    MvGsManipArrow* m_arrow = nullptr;
    bool m_toolActive = false;
    bool m_disabledByBuddy = false;
    // A recording switched the tool off; its end gives it back as a new medium would.
    bool m_disabledByRecording = false;
};
