// The active camera's panels as the "Exposure", "Color" and "Effect" tool entries of the main
// window.
#include "devhubtestenv.h"
#include "kestrixshellresources.h"
#include "mvdevicesetmanager.h"
#include "mvtoolbase.h"
#include "rkphotodevice.h"
#include "rkphotodevicedriver.h"
#include "testmainwindow.h"

#include <QPointer>
#include <QTranslator>
#include <QWidget>

namespace {

// A driver whose cameras open at once; with panels it hands them out as a camera driver does:
// the one held, else a new one.
class PanelDriver : public RkPhotoDeviceDriver
{
public:
    explicit PanelDriver(bool panels) : m_panels(panels) {}
    bool activateDevice(int, bool, const QString&) override { return true; }
    QObject* createExposureGui() override { return held(0); }
    QObject* createColorGui() override { return held(1); }
    QObject* createEffectGui() override { return held(2); }

    QPointer<QWidget> panels[3];
    int made = 0;

private:
    QObject* held(int kind)
    {
        if (!m_panels)
            return nullptr;
        if (!panels[kind]) {
            panels[kind] = new QWidget();
            ++made;
        }
        return panels[kind];
    }
    bool m_panels;
};

const char* const theToolIds[] = {"Exposure", "Color", "Effect"};

TEST(PanelTools, ActiveCameraFillsTheThreeEntriesAndLeavingCameraEmptiesThem)
{
    MvDeviceSetManager* manager = MvDeviceSetManager::getInstance();
    TestMainWindow window;
    manager->theMainWindow = &window;
    PanelDriver withPanels(true);
    PanelDriver without(false);
    RkPhotoDevice camera(&withPanels, 0, QStringLiteral("camera"));
    RkPhotoDevice plain(&without, 0, QStringLiteral("plain"));

    ASSERT_FALSE(manager->setActiveCamera(&camera).isError());
    QList<QPointer<QWidget>> first;
    for (int i = 0; i < 3; ++i) {
        MvToolBase* tool = MvToolBase::getTool(QLatin1String(theToolIds[i]));
        ASSERT_NE(tool, nullptr) << theToolIds[i];
        EXPECT_EQ(tool->getGuiWidget(), withPanels.panels[i].data());
        EXPECT_NE(tool->getGuiWidget(), nullptr);
        EXPECT_TRUE(tool->isEnabled());
        EXPECT_EQ(tool->getToolName(), QLatin1String(theToolIds[i]));
        first << tool->getGuiWidget();
    }
    const int tools = MvToolBase::getToolsList().size();

    // A driver without panels: the entries lose theirs and stay disabled.
    ASSERT_FALSE(manager->setActiveCamera(&plain).isError());
    for (int i = 0; i < 3; ++i) {
        MvToolBase* tool = MvToolBase::getTool(QLatin1String(theToolIds[i]));
        EXPECT_EQ(tool->getGuiWidget(), nullptr);
        EXPECT_FALSE(tool->isEnabled());
        EXPECT_TRUE(first[i].isNull()) << theToolIds[i];
    }

    ASSERT_FALSE(manager->setActiveCamera(&camera).isError());
    EXPECT_EQ(MvToolBase::getToolsList().size(), tools);
    EXPECT_EQ(withPanels.made, 6);
    for (int i = 0; i < 3; ++i) {
        MvToolBase* tool = MvToolBase::getTool(QLatin1String(theToolIds[i]));
        EXPECT_EQ(tool->getGuiWidget(), withPanels.panels[i].data());
        EXPECT_TRUE(tool->isEnabled());
    }
    ASSERT_FALSE(manager->setActiveCamera(&plain).isError());
    manager->theMainWindow = nullptr;
}

// The entries' names are translated in the manager's context of the program's catalogue.
TEST(PanelTools, ProgramCatalogueCarriesTheToolNames)
{
    initKestrixShellResources();
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/morvaleresources/English.qm")));
    for (const char* id : theToolIds)
        EXPECT_EQ(english.translate("MvDeviceSetManager", id), QLatin1String(id)) << id;
}

} // namespace
