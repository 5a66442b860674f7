/*
 * Pins down what the main window base class promises to its users: a default for the camera
 * button, a side panel that can be set and read back, and the names and order of its signals. A
 * minimal subclass fills in the pure operations so that the base can be created at all, and the
 * tests call it through a base pointer as other code would.
 */
#include "mvguimainwindowbase.h"

#include <gtest/gtest.h>

#include <QMetaMethod>

namespace {

// The least a main window must give: every pure operation, and nothing for the camera button.
class BareMainWindow : public MvGuiMainWindowBase
{
public:
    QBoxLayout* getMainLayout() override { return nullptr; }
    QGridLayout* getGridLayout() override { return nullptr; }
    QGraphicsView* getGraphicsView() override { return nullptr; }
    QWidget* getReservedWidget() override { return nullptr; }
    QBoxLayout* getToolsLayout() override { return nullptr; }
    QGridLayout* getToolButtonsLayout() override { return nullptr; }
    QBoxLayout* getModeButtonsLayout() override { return nullptr; }
    QLayout* getHeaderLayout() override { return nullptr; }
    QLabel* getLiveFpsLabel() override { return nullptr; }
    // The side panel is the one operation with state behind it, so that setting and reading can be
    // tested together.
    QWidget* getSidePanel() override { return m_sidePanel; }
    void setSidePanel(QWidget* panel) override { m_sidePanel = panel; }
    QDockWidget* getGalleryDock() override { return nullptr; }
    QDockWidget* getToolbarDock() override { return nullptr; }
    QWidget* getPreferencesDialog() override { return nullptr; }
    QListWidget* getPreferencesPageList() override { return nullptr; }
    QStackedLayout* getPreferencesPageStack() override { return nullptr; }
    void displayHelpText(const QString&, int) override {}

private:
    // Not owned: the test passes in a widget from its own stack.
    QWidget* m_sidePanel = nullptr;
};

TEST(MvGuiMainWindowBaseTest, CameraButtonIsNullUnlessOverridden)
{
    BareMainWindow window;
    MvGuiMainWindowBase* base = &window;
    // The subclass leaves this operation out, so the answer comes from the base class itself.
    EXPECT_EQ(base->getCameraCtrlButton(), nullptr);
}

TEST(MvGuiMainWindowBaseTest, SidePanelIsNullBeforeItIsSet)
{
    BareMainWindow window;
    MvGuiMainWindowBase* base = &window;
    EXPECT_EQ(base->getSidePanel(), nullptr);
    QWidget panel;
    base->setSidePanel(&panel);
    EXPECT_EQ(base->getSidePanel(), &panel);
}

TEST(MvGuiMainWindowBaseTest, SignalsInContractOrder)
{
    const QMetaObject& meta = MvGuiMainWindowBase::staticMetaObject;
    QList<QByteArray> signalList;
    // Starting at methodOffset leaves out inherited methods, such as the destroyed signal of
    // QObject.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        if (meta.method(i).methodType() == QMetaMethod::Signal)
            signalList << meta.method(i).methodSignature();
    }
    // The meta object lists signals in the order of their declaration, so reordering, renaming or
    // adding one in the base class fails here. Signatures hold types only, without parameter
    // names.
    EXPECT_EQ(signalList, (QList<QByteArray>{"signalPresentationModeChanged(bool)", "signalGridModeChanged(bool)"}));
}

} // namespace
