/*
 * Drives the built plug-in as its host would: loads the module, lets it create the panel in a
 * window, and clicks its buttons over a simulated camera. Message boxes block the click until they
 * are answered, so a ModalBoxes object has to exist before any click that opens one; it also
 * records what was shown. The last test calls the page's function directly.
 */
#include "modalboxes.h"
#include "plugininterface.h"
#include "servicecamera.h"
#include "simcamerafixture.h"
#include "spotfinderpage.h"

#include <QGroupBox>
#include <QPluginLoader>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <tuple>

namespace {

// Compared word for word with the help box, so a change of the plug-in's text has to be made here
// too.
const QString kHelp = QStringLiteral(
    "The function dark blemish search is to detect and eliminate of hot / defective pixel which are visible in dark "
    "image environments. To proceed a dark blemish search you have to cover the sensor by using the protection cap. "
    "Make sure that no light falls on the sensor. After press \"Start\" the USB 3.0 Camera service tool will start "
    "with recording several images to find defective sensor pixel. All new detected pixel will be add to the existing "
    "list of defective pixel. \n\nNote: The dark blemish detection can be take several seconds depending on connected "
    "camera type. Please do not interrupt the process. This may affect the camera.");
const QString kOutdated = QStringLiteral(
    "Searching for dark blemishes cannot be done with the outdated firmware on the camera.\nPlease update the "
    "firmware first!");
const QString kCap = QStringLiteral("Please make sure that no light falls on the sensor.\nCover the sensor with the "
                                    "protection cap!");

// The built plug-in over a simulated camera of firmware 1.<minor>.
class SpotFinderPage : public SimCameraTest
{
protected:
    // Call this before panel() when a test needs a camera. The dark scene has a single hot pixel,
    // so a search has something to add.
    void open(int minor)
    {
        auto sim = plug();
        sim->firmwareMinor = uint16_t(minor);
        sim->sensorModes = {{0, 0, 256, 128, 0, 12, 16, {0, 0}, 0}};
        sim->useScene = true;
        sim->scene.level = 20;
        sim->scene.hotValue = 3000;
        sim->scene.hotPixels = {{10, 20}};
        bool ok = false;
        m_camera = ServiceCamera::create(ok);
        ASSERT_TRUE(ok);
    }
    void TearDown() override
    {
        // The window goes first, because the panel's Start handler refers to m_camera. Tests that
        // made no window delete a null pointer, which does nothing.
        delete m_window;
        m_camera.reset();
        SimCameraTest::TearDown();
    }
    PluginInterface* plugin()
    {
        // The local loader may go out of scope: destroying a QPluginLoader does not unload the
        // module, and a later call gets the same instance while that lives.
        QPluginLoader loader(QStringLiteral(SPOTFINDER_MODULE));
        QObject* instance = loader.instance();
        EXPECT_NE(instance, nullptr) << loader.errorString().toStdString();
        m_instance = instance;
        return qobject_cast<PluginInterface*>(instance);
    }
    // Answers null when the module does not load or its widget is not a group box, so callers
    // check before use. The layout hands the panel to the window, which then deletes it.
    QGroupBox* panel()
    {
        m_window = new QWidget;
        PluginInterface* p = plugin();
        if (!p)
            return nullptr;
        auto* box = qobject_cast<QGroupBox*>(p->createWidget(m_window, m_camera));
        if (box) {
            auto* layout = new QVBoxLayout(m_window);
            layout->addWidget(box);
        }
        return box;
    }

    std::unique_ptr<ServiceCamera> m_camera;
    QWidget* m_window = nullptr;
    QObject* m_instance = nullptr;
};

TEST_F(SpotFinderPage, PluginAnswersItsInterfaceAndBuildsThePanel)
{
    PluginInterface* p = plugin();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->name(), QStringLiteral("SpotFinder"));
    EXPECT_NE(m_instance->qt_metacast("Veltrona.Vo.EndCustomerTool.PluginInterface"), nullptr);
    EXPECT_STREQ(m_instance->metaObject()->className(), "SpotFinder");

    // No camera was opened here: the panel has to build with an empty camera pointer.
    QGroupBox* box = panel();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->title(), QStringLiteral("Dark blemishes"));
    // The plug-in object becomes a child of the window and is deleted with it.
    EXPECT_EQ(m_instance->parent(), m_window);
    auto* start = box->findChild<QPushButton*>();
    auto* bar = box->findChild<QProgressBar*>();
    auto* help = box->findChild<QToolButton*>();
    ASSERT_TRUE(start && bar && help);
    EXPECT_EQ(start->text(), QStringLiteral("Start"));
    EXPECT_EQ(std::make_tuple(bar->minimum(), bar->maximum(), bar->value()), std::make_tuple(0, 100, 0));
    EXPECT_EQ(help->text(), QStringLiteral("?"));
    m_window->resize(400, 200);
    // The layout sets the geometry checked next only once the window is shown.
    m_window->show();
    EXPECT_GT(help->geometry().left(), box->width() / 2) << "the help button sits at the right";

    ModalBoxes boxes;
    help->click();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Help"));
    EXPECT_EQ(boxes.shown[0].text, kHelp);
}

TEST_F(SpotFinderPage, OutdatedFirmwareIsRefusedWithoutASearch)
{
    // Firmware 1.7 is one step below the minimum of 1.8.
    open(7);
    QGroupBox* box = panel();
    ASSERT_NE(box, nullptr);
    const std::vector<uint8_t> before = m_sims[0]->dataBlocks[768];
    ModalBoxes boxes;
    box->findChild<QPushButton*>()->click();
    // A single box means that the cap warning did not appear; the bar at 0 and the unchanged table
    // show that no search started.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Info"));
    EXPECT_EQ(boxes.shown[0].text, kOutdated);
    EXPECT_EQ(box->findChild<QProgressBar*>()->value(), 0);
    EXPECT_EQ(m_sims[0]->dataBlocks[768], before);
}

TEST_F(SpotFinderPage, SearchRunsAfterTheCapWarningAndReportsOnce)
{
    // Firmware 1.8 is exactly the minimum, so the gate lets it pass.
    open(8);
    QGroupBox* box = panel();
    ASSERT_NE(box, nullptr);
    ModalBoxes boxes;
    // Returns only when the search has ended: ModalBoxes answers the cap warning from inside the
    // click, and then the progress loop runs.
    box->findChild<QPushButton*>()->click();
    // The outcome arrives queued; let it be shown.
    QTRY_COMPARE_WITH_TIMEOUT(int(boxes.shown.size()), 2, 5000);
    EXPECT_EQ(boxes.shown[0].text, kCap);
    EXPECT_EQ(boxes.shown[1].title, QStringLiteral("Info"));
    EXPECT_EQ(boxes.shown[1].text, QStringLiteral("New Blemishes sucessfully added."));
    EXPECT_EQ(box->findChild<QProgressBar*>()->value(), 100);
    // Null means that the wait cursor was taken back.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(m_sims[0]->dataBlocks[768].empty());
}

TEST_F(SpotFinderPage, TaskThatCannotStartStillEndsTheProgress)
{
    open(8);
    QProgressBar bar;
    bar.setRange(0, 100);
    std::vector<QString> messages;
    ModalBoxes boxes;
    // Called directly because the button's handler always uses the default parameter file. The
    // unreadable path makes the task throw, and the progress loop must still end.
    startDarkBlemishSearch(&bar, m_camera, [&messages](const QString& text) { messages.push_back(text); },
                           QStringLiteral("/nonexistent/VKIBPrm.txt"));
    EXPECT_EQ(boxes.shown.size(), 1u) << "the cap warning only";
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(bar.value(), 100);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
