// DevHub asks the active camera's driver for its panels and shows each as the GUI widget of a
// tool entry.
#include "panelsastools.h"

#include "mvguimainwindowbase.h"
#include "mvtoolbase.h"
#include "rkphotodevicedriver.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>

namespace {

struct PanelTool
{
    const char* idName;
    const char* iconName;
    QObject* (RkPhotoDeviceDriver::*create)();
};

const PanelTool thePanelTools[] = {
    {QT_TRANSLATE_NOOP("MvDeviceSetManager", "Exposure"), "camera-exposure", &RkPhotoDeviceDriver::createExposureGui},
    {QT_TRANSLATE_NOOP("MvDeviceSetManager", "Color"), "camera-color", &RkPhotoDeviceDriver::createColorGui},
    {QT_TRANSLATE_NOOP("MvDeviceSetManager", "Effect"), "camera-effect", &RkPhotoDeviceDriver::createEffectGui},
};

// One device-set manager per process, so one set of entries.
QList<QPointer<MvToolBase>>& entries()
{
    static QList<QPointer<MvToolBase>> theEntries;
    return theEntries;
}

} // namespace

void showCameraPanels(QWidget* mainWindow, RkPhotoDeviceDriver* driver)
{
    auto* window = qobject_cast<MvGuiMainWindowBase*>(mainWindow);
    if (!window)
        return;
    QList<QPointer<MvToolBase>>& tools = entries();
    // Entries of a main window that is gone are made again for the current one.
    if (!tools.isEmpty() && tools.first().isNull())
        tools.clear();
    if (tools.isEmpty()) {
        for (const PanelTool& entry : thePanelTools)
            tools << new MvToolBase(window, QLatin1String(entry.iconName),
                                    QCoreApplication::translate("MvDeviceSetManager", entry.idName),
                                    QLatin1String(entry.idName), false);
    }
    int i = 0;
    for (const PanelTool& entry : thePanelTools) {
        MvToolBase* tool = tools.value(i++);
        if (!tool)
            continue;
        auto* panel = qobject_cast<QWidget*>((driver->*entry.create)());
        if (panel && tool->getGuiWidget() != panel)
            tool->setGuiWidget(panel);
        tool->setEnabled(panel != nullptr);
    }
}

void hideCameraPanels()
{
    for (const QPointer<MvToolBase>& tool : qAsConst(entries())) {
        if (!tool)
            continue;
        // Destroys the panel; its driver forgets it.
        if (tool->getGuiWidget())
            tool->removeGuiWidget();
        tool->setEnabled(false);
    }
}
