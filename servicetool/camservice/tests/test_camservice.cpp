/*
 * Runs the whole program in the test process against a simulated camera and checks the window, the
 * log lines and the message boxes. Each test fills a temporary plug-in folder, then calls run(),
 * which blocks in runCamService while a timer looks for the window and hands it to the test's
 * inspect function. Log lines collect in a global list and message boxes in m_boxes, and both are
 * usually checked after the run has ended. The plug-ins are copies, so a test can change their
 * owner and mode freely.
 */
#include "camservicemain.h"
#include "modalboxes.h"
#include "mymainwidget.h"
#include "servicecamera.h"
#include "simcamerafixture.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Global because a Qt message handler is a plain function pointer and cannot carry the fixture
// with it.
QStringList g_debugLines;

// The program's debug and warning lines.
void collectDebug(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    // While this handler is installed it replaces the previous one, so messages of other types are
    // dropped here.
    if (type == QtDebugMsg || type == QtWarningMsg)
        g_debugLines << text;
}

// camservice in this process over a simulated USB 3.0 camera, with a plug-in folder of copies
// of the built plug-ins.
class CamService : public SimCameraTest
{
protected:
    void SetUp() override
    {
        SimCameraTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        m_folder = m_dir.path() + QStringLiteral("/servicetoolplugins");
        QDir().mkpath(m_folder);
        g_debugLines.clear();
        // Installed last, so the list starts without lines from the set-up. The returned handler
        // is kept for TearDown.
        m_previous = qInstallMessageHandler(collectDebug);
    }
    void TearDown() override
    {
        // Restored before the base class cleans up, so messages from that step go to the previous
        // handler.
        qInstallMessageHandler(m_previous);
        SimCameraTest::TearDown();
    }
    void add(const char* module, const QString& name)
    {
        // A failed ASSERT leaves just this helper; the calling test carries on with the failure
        // recorded.
        ASSERT_TRUE(QFile::copy(QString::fromUtf8(module), m_folder + QLatin1Char('/') + name));
    }
    // Runs the program; inspect sees the shown window and answers whether to close it.
    int run(const QString& folder, const std::function<bool(MyMainWidget&)>& inspect)
    {
        bool inspected = false;
        QTimer poll;
        // runCamService does not return until the program ends, so the timer must be started
        // before it and fires inside its event loop. It also fires in the nested loop of a message
        // box, hence the check for a modal widget.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (inspected || QApplication::activeModalWidget())
                return;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* window = qobject_cast<MyMainWidget*>(w);
                if (window && window->isVisible()) {
                    // Set before inspect is called, because inspect may run a nested event loop,
                    // by opening a box or waiting, and the timer would then enter it a second
                    // time.
                    inspected = true;
                    // Closing the last window ends the event loop. An inspect that answers false
                    // must have arranged another end, or run() would hang.
                    if (inspect(*window))
                        window->close();
                    return;
                }
            }
        });
        poll.start(20);
        return runCamService(folder);
    }
    // Turns the layout into one comparable string: a group box gives its title, a label its text,
    // a nested layout "row" and anything else "?". A header, one panel titled Dark blemishes and a
    // footer read "row|Dark blemishes|row".
    static QString layoutTexts(QLayout* layout)
    {
        QStringList parts;
        for (int i = 0; i < layout->count(); ++i) {
            // Null for a nested layout. qobject_cast passes null through, so such an item reaches
            // the last branch.
            QWidget* w = layout->itemAt(i)->widget();
            if (auto* box = qobject_cast<QGroupBox*>(w))
                parts << box->title();
            else if (auto* label = qobject_cast<QLabel*>(w))
                parts << label->text();
            else
                parts << (layout->itemAt(i)->layout() ? QStringLiteral("row") : QStringLiteral("?"));
        }
        return parts.join(QLatin1Char('|'));
    }

    QTemporaryDir m_dir;
    QString m_folder;
    QtMessageHandler m_previous = nullptr;
    ModalBoxes m_boxes;
};

TEST_F(CamService, WindowShowsTheCameraAndThePanels)
{
    plug();
    // By file name SpotFinder.so comes before zz_firmwareupdate.so, yet the firmware panel is
    // expected on top, so sorting by name could not satisfy the test.
    add(SPOTFINDER_MODULE, QStringLiteral("SpotFinder.so"));
    add(FIRMWAREUPDATE_MODULE, QStringLiteral("zz_firmwareupdate.so"));
    add(OTHERINTERFACE_MODULE, QStringLiteral("other.so"));
    QFile text(m_folder + QStringLiteral("/readme.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("no plug-in");
    text.close();

    // The lambda returns bool, so the ASSERT macros, which return nothing, cannot be used in it.
    // EXPECT is followed by a null check instead.
    const int result = run(m_folder, [this](MyMainWidget& window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("USB 3.0 Camera Service Tool"));
        EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_EQ(layoutTexts(window.layout()), QStringLiteral("row|panel FirmwareUpdate|Dark blemishes|row"));
        QStringList labels;
        for (QLabel* label : window.findChildren<QLabel*>())
            labels << label->text();
        EXPECT_TRUE(labels.contains(QStringLiteral("Vexcam v2.2.2, Build 1590, 64 bit\nConnected camera: QUILMA S/N: "
                                                   "0300123")))
            << labels.join(QLatin1Char(',')).toStdString();

        // The style: the window's background and the button face's gradient.
        const QImage shot = window.grab().toImage();
        // Two pixels from the left and near the bottom lies in the layout's margin, where no child
        // widget covers the background.
        EXPECT_EQ(QColor(shot.pixel(2, shot.height() - 2)), QColor(98, 98, 98));
        QPushButton* start = nullptr;
        for (QPushButton* b : window.findChildren<QPushButton*>())
            if (b->text() == QLatin1String("Start"))
                start = b;
        EXPECT_NE(start, nullptr);
        if (start) {
            const QImage face = start->grab().toImage();
            // The border takes column 0 and the left padding columns 1 to 4, so column 3 shows the
            // bare button face. At half height the grey lies between the gradient's ends, 112 and
            // 125.
            const QColor c(face.pixel(3, face.height() / 2));
            EXPECT_TRUE(c.red() >= 112 && c.red() <= 125 && c.red() == c.green() && c.green() == c.blue())
                << c.name().toStdString();
        }

        // "Licenses" shows the about-Qt box.
        QPushButton* licenses = nullptr;
        for (QPushButton* b : window.findChildren<QPushButton*>())
            if (b->text() == QLatin1String("Licenses"))
                licenses = b;
        EXPECT_NE(licenses, nullptr);
        // The connection is direct, so click() returns after the about box has been closed.
        if (licenses)
            licenses->click();
        return true;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(g_debugLines.filter(QStringLiteral("Successfully loaded: SpotFinder")).size(), 1);
    // Four files lie in the folder but two are reported as loaded: other.so and readme.txt must
    // leave no such line.
    EXPECT_EQ(g_debugLines.filter(QStringLiteral("Successfully loaded: ")).size(), 2);
    ASSERT_EQ(m_boxes.shown.size(), 1u);
    EXPECT_EQ(m_boxes.shown[0].title, QStringLiteral("About Qt"));
}

TEST_F(CamService, EmptyOrMissingPluginFolderGivesHeaderAndFooterOnly)
{
    plug();
    // The existing empty folder has no entries to try, while the missing one is left before any
    // listing. Both must give the same window.
    for (const QString& folder : {m_folder, m_dir.path() + QStringLiteral("/missing")}) {
        g_debugLines.clear();
        run(folder, [](MyMainWidget& window) {
            EXPECT_EQ(layoutTexts(window.layout()), QStringLiteral("row|row"));
            return true;
        });
        EXPECT_TRUE(g_debugLines.filter(QStringLiteral("Successfully loaded")).isEmpty());
    }
}

// A plug-in that someone else could have changed is refused with the reason logged and shows no
// panel: first one of another user that everyone may write (beside a good one), then every
// plug-in of a folder that everyone may write to.
TEST_F(CamService, PluginsOthersCouldHaveWrittenAreRefusedWithTheReason)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give the plug-in to another user";
    plug();
    add(SPOTFINDER_MODULE, QStringLiteral("SpotFinder.so"));
    add(FIRMWAREUPDATE_MODULE, QStringLiteral("zz_firmwareupdate.so"));
    const QString spotFinder = m_folder + QStringLiteral("/SpotFinder.so");
    const QString foreign = m_folder + QStringLiteral("/zz_firmwareupdate.so");
    // The file is now writable by everyone and owned by another user. The expected reason names
    // the owner, so that is the finding reported when both apply.
    ASSERT_EQ(::chmod(QFile::encodeName(foreign).constData(), 0666), 0);
    ASSERT_EQ(::chown(QFile::encodeName(foreign).constData(), 65534, 65534), 0);
    run(m_folder, [](MyMainWidget& window) {
        EXPECT_EQ(layoutTexts(window.layout()), QStringLiteral("row|Dark blemishes|row"));
        return true;
    });
    // Comparing the whole list also proves that SpotFinder.so beside it was not refused.
    EXPECT_EQ(g_debugLines.filter(QStringLiteral(" refused: ")),
              QStringList{foreign + QStringLiteral(" refused: it belongs to user 65534, neither root nor this user")});

    // Owner and mode of the file are put right first, so the folder's mode 0777 is the one reason
    // left for the second run.
    ASSERT_EQ(::chown(QFile::encodeName(foreign).constData(), 0, 0), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(foreign).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(m_folder).constData(), 0777), 0);
    g_debugLines.clear();
    run(m_folder, [](MyMainWidget& window) {
        EXPECT_EQ(layoutTexts(window.layout()), QStringLiteral("row|row"));
        return true;
    });
    const QString reason =
        QStringLiteral(" refused: the folder %1 can be written by others (mode 0777) and is not sticky").arg(m_folder);
    EXPECT_EQ(g_debugLines.filter(QStringLiteral(" refused: ")).size(), 2) << qPrintable(g_debugLines.join('\n'));
    // Directory order decides which file is refused first, so each line is looked up instead of
    // comparing the list in order.
    EXPECT_TRUE(g_debugLines.contains(spotFinder + reason));
    EXPECT_TRUE(g_debugLines.contains(foreign + reason));
    EXPECT_TRUE(g_debugLines.filter(QStringLiteral("Successfully loaded")).isEmpty());
}

// No plug() here, so no USB camera is on the bus. The window stays hidden, inspect is not called,
// and the run ends once the warning box is closed.
TEST_F(CamService, SyntheticCameraAloneIsRefusedWithoutAWindow)
{
    bool shown = false;
    const int result = run(m_folder, [&shown](MyMainWidget&) {
        shown = true;
        return true;
    });
    // A refused start returns 0 as well, so the result alone cannot tell it from a normal run; the
    // box and the hidden window do.
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(shown);
    ASSERT_EQ(m_boxes.shown.size(), 1u);
    EXPECT_EQ(m_boxes.shown[0].title, QStringLiteral("Warning"));
    EXPECT_EQ(m_boxes.shown[0].text,
              QStringLiteral("Please connect/plug exactly one USB 3.0 Camera!\nTool is quitting now. Please start again!"));
}

TEST_F(CamService, PullingTheCameraQuitsAfterOneNotice)
{
    int device = 0;
    // plug() stores the device's number through the pointer, and the lambda copies it for the
    // later unplug.
    plug("0300123", 1, &device);
    const int result = run(m_folder, [device](MyMainWidget&) {
        FakeLibUsb::instance().unplug(device);
        // The window is left open on purpose: the run can then end just through the disconnect
        // signal, its notice and the quit that follows.
        return false;
    });
    EXPECT_EQ(result, 0);
    ASSERT_EQ(m_boxes.shown.size(), 1u);
    EXPECT_EQ(m_boxes.shown[0].title, QStringLiteral("Info"));
    EXPECT_EQ(m_boxes.shown[0].text, QStringLiteral("Camera disconnected! Quitting now..."));
}

// On a real X display (run by the screenshot test under Xvfb): a screenshot of the whole screen,
// taken by the display's own tool, shows the window's style; the shot is kept where the test says.
TEST_F(CamService, ScreenshotOnAnXDisplayShowsTheStyle)
{
    const QString keep = qEnvironmentVariable("CAMSERVICE_SCREENSHOT");
    // Other platform plug-ins have no X screen for the outside tool to capture.
    if (QGuiApplication::platformName() != QLatin1String("xcb") || keep.isEmpty())
        GTEST_SKIP() << "needs an X display and CAMSERVICE_SCREENSHOT";
    plug();
    add(SPOTFINDER_MODULE, QStringLiteral("SpotFinder.so"));
    run(m_folder, [&keep](MyMainWidget& window) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Exposed does not yet mean painted. The wait keeps the event loop running so that drawing
        // can finish before the next call blocks this thread.
        QTest::qWait(500);
        // execute() waits for the tool and returns its exit code; a tool that cannot be started
        // gives a negative value and fails the check too.
        EXPECT_EQ(QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), keep}),
                  0);
        const QImage shot(keep);
        EXPECT_FALSE(shot.isNull());
        // The shot covers the whole root window, so global coordinates index its pixels directly.
        const QPoint corner = window.mapToGlobal(QPoint(2, window.height() - 3));
        EXPECT_EQ(QColor(shot.pixel(corner)), QColor(98, 98, 98)) << corner.x() << "," << corner.y();
        for (QPushButton* b : window.findChildren<QPushButton*>()) {
            if (b->text() != QLatin1String("Start"))
                continue;
            // Column 4 is the last one of the left padding, just before the space where the text
            // may begin.
            const QColor c(shot.pixel(b->mapToGlobal(QPoint(4, b->height() / 2))));
            EXPECT_TRUE(c.red() >= 112 && c.red() <= 125 && c.red() == c.green() && c.green() == c.blue())
                << c.name().toStdString();
        }
        return true;
    });
}

} // namespace
