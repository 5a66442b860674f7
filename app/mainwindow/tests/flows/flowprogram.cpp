/*
 * Runs the real main window inside the test process, on a scratch home and a seeded synthetic
 * camera, and offers the flows what a user would do and see. The first call of program() sets up
 * folders, settings, log and window in that order; later calls return the same window, which a
 * global test environment closes after the last test. The helpers find widgets by object name or
 * tooltip, click them, and wait for a visible result such as a changed picture or a new file.
 * Since all flows share one window, each has to leave it in a state the next can start from.
 */
#include "flowprogram.h"

#include "guitestenv.h"

#include "kestrixmainwindowresources.h"
#include "kestrixworkspaceresources.h"
#include "mvappprofile.h"
#include "mvbarcodeeventfilter.h"
#include "mvdevicesetmanager.h"
#include "mvguimainwindow.h"
#include "mvquitsignals.h"
#include "mvrkgsview.h"
#include "mvstatuslog.h"
#include "mvwheelfocusfilter.h"
#include "rkappsettings.h"
#include "rkappstatus.h"
#include "rkimage.h"
#include "rkimagefilterpipe.h"
#include "rkkerneldata.h"
#include "rkphotodevicedriver.h"
#include "rksignalcenter.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <atomic>

namespace flows {

namespace {

// Atomic because the counting lambda runs in whichever thread emits the frame signal.
std::atomic<int> theFrames{0};
// Null until program() first needs it, and again once ProgramEnd has deleted the window.
MvGuiMainWindow* theWindow = nullptr;

// Created on first use and removed at process exit, after the global environment has taken the
// window down.
QTemporaryDir& scratch()
{
    static QTemporaryDir theScratch;
    return theScratch;
}

// The program's own folders, all inside the scratch folder; nothing of the user's is read.
void prepareFolders()
{
    const QString root = scratch().path();
    for (const char* folder : {"home", "config", "data", "cache", "runtime"})
        QDir().mkpath(root + QLatin1Char('/') + QLatin1String(folder));
    // A runtime folder has to be open to its owner alone, or Qt complains about its permissions.
    QFile::setPermissions(root + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Set before the settings are initialized, since the paths Qt hands out follow these
    // variables.
    qputenv("HOME", QFile::encodeName(root + QStringLiteral("/home")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + QStringLiteral("/config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(root + QStringLiteral("/data")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(root + QStringLiteral("/cache")));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(root + QStringLiteral("/runtime")));
    // The seed ./run.sh gives a fresh data folder: the synthetic camera's device set.
    const QString profiles = root + QStringLiteral("/data/Veltrona/LUMIDOR KESTRIX/profiles");
    // Copying doesn't create missing folders, so the path has to exist first.
    QDir().mkpath(profiles);
    QFile::copy(QStringLiteral(KESTRIX_SESSION_SEED), profiles + QStringLiteral("/lastsession.ini"));
}

// What kestrixapp does before its event loop, with the window hosted plainly (-notitlebar).
MvGuiMainWindow* startProgram()
{
    prepareFolders();
    qApp->installEventFilter(MvBarcodeEventFilter::getInstance());
    qApp->installEventFilter(new MvWheelFocusFilter(qApp));
    initKestrixMainWindowResources();
    initKestrixWorkspaceResources();
    RkAppStatus::theLogCB = &writeStatusLog;
    RkAppStatus::theLogLimit = 3;
    RkAppSettings::initialize(QStringLiteral("Veltrona"), QStringLiteral("KESTRIX"), 2, 1, 0, 724,
                              QStringLiteral("LUMIDOR KESTRIX"), false);
    loadSettingsProfile();
    // Videos as mp4 through FFmpeg: the default wmv needs Media Foundation, which this platform lacks.
    RkAppSettings::setValue(QStringLiteral("ST_VideoFormat"), QStringLiteral("mp4"));
    RkImage::setImplementationType(1);
    RkImage::setUseMemPool(true, 200000000);
    installTranslators();
    // Connected without a receiver object, so the lambda runs at once in the emitting thread and
    // needs no event loop to count.
    QObject::connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalFrameArrived,
                     [](qint64) { theFrames.fetch_add(1); });

    auto* window = new MvGuiMainWindow(nullptr, nullptr, Qt::Window);
    setStatusLogMainWindow(window);
    window->setWindowTitle(RkAppSettings::getProgramName());
    window->resize(1600, 1000);
    window->show();
    window->activateWindow();
    installQuitSignalHandlers(window);
    // A non-fatal check, as a fatal one can't be used in a function that returns a value.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    return window;
}

// The end of kestrixapp's session: the window closes through its close routine and goes.
class ProgramEnd : public ::testing::Environment
{
public:
    // Does nothing if no flow ever asked for the program. The window closes while everything it
    // uses is still there, and the filter threads stop last.
    void TearDown() override
    {
        if (!theWindow)
            return;
        // A flow may have closed the window itself; it is then not closed a second time.
        if (theWindow->isVisible())
            theWindow->close();
        // The handlers were installed with this window, so they go before it is deleted.
        removeQuitSignalHandlers();
        delete theWindow;
        theWindow = nullptr;
        setStatusLogMainWindow(nullptr);
        RkKernelData::getInstance()->getImageFilterPipe()->stopThreads();
    }
};

// Registers the environment during static initialization, before the tests run. The test framework
// owns and deletes it; the variable only gives the call a place.
const auto* const theEnd = ::testing::AddGlobalTestEnvironment(new ProgramEnd);

} // namespace

// Needs an existing QApplication, because the start installs event filters on it.
MvGuiMainWindow& program()
{
    if (!theWindow)
        theWindow = startProgram();
    return *theWindow;
}

QString homeFolder()
{
    return scratch().path() + QStringLiteral("/home");
}

QString picturesFolder()
{
    return homeFolder() + QStringLiteral("/Pictures");
}

bool waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    return guitest::waitFor(condition, timeoutMs);
}

// Counts frame signals, whether or not the view painted the frame.
int framesShown()
{
    return theFrames.load();
}

// Grabs the viewport as it is drawn now. Without a view the picture is null, and as two null
// pictures are equal, liveViewMoves then times out and fails.
QImage viewPicture()
{
    auto* view = program().findChild<MvRkGsView*>();
    return view ? view->viewport()->grab().toImage() : QImage();
}

::testing::AssertionResult liveViewMoves()
{
    // The picture in the view changes twice in a row: frames keep coming and are shown. Frame
    // signals alone do not tell, as a tool that holds the camera shows its own frames.
    const int framesBefore = framesShown();
    // Each round takes a new reference picture, so a single late repaint passes the first round
    // only; the second needs another change.
    for (int change = 0; change < 2; ++change) {
        const QImage before = viewPicture();
        const bool changed = waitFor([&] { return viewPicture() != before; });
        if (!changed)
            return ::testing::AssertionFailure() << "the view stays as it is (state " << cameraState() << ", "
                                                 << framesShown() - framesBefore << " frames signalled)";
    }
    return ::testing::AssertionSuccess();
}

// A value that is no number reads as 0, which can't be taken for the live state 1 that SetUp waits
// for.
int cameraState()
{
    return MvDeviceSetManager::getInstance()->getCameraParam(RkPhotoDeviceDriver::CamState).toInt();
}

QToolButton* recButton()
{
    return program().findChild<QToolButton*>(QStringLiteral("m_recStopLiveButton"));
}

// The tool buttons all share one object name, so the tooltip tells them apart. Null if no tooltip
// matches exactly.
QToolButton* toolButton(const QString& toolName)
{
    for (QToolButton* button : program().findChildren<QToolButton*>(QStringLiteral("theToolIconButton"))) {
        if (button->toolTip() == toolName)
            return button;
    }
    return nullptr;
}

QToolButton* dataTableButton()
{
    return program().findChild<QToolButton*>(QStringLiteral("theDataTableButton"));
}

// Opens the report tool first, then the table, and clicks only what is not checked yet, since a
// click on a checked button would switch it off. Null if the table button is missing or hidden.
QTableWidget* showDataTable()
{
    QToolButton* report = toolButton(QStringLiteral("Report tool"));
    if (report && !report->isChecked())
        click(report);
    QToolButton* tableButton = dataTableButton();
    if (!tableButton || !tableButton->isVisible())
        return nullptr;
    if (!tableButton->isChecked())
        QTest::mouseClick(tableButton, Qt::LeftButton);
    return program().findChild<QTableWidget*>(QStringLiteral("theTable"));
}

// A failed assertion marks the test as failed but leaves only this function; the caller goes on
// with its next step.
void click(QToolButton* button)
{
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled()) << qPrintable(button->toolTip());
    QTest::mouseClick(button, Qt::LeftButton);
}

// A missing or unchecked tool already counts as off, so neither is a failure.
void switchOff(const QString& toolName)
{
    if (QToolButton* button = toolButton(toolName)) {
        if (button->isChecked())
            QTest::mouseClick(button, Qt::LeftButton);
    }
}

// Set up before the step that opens the calibration dialog: the modal dialog holds up the flow,
// and only a timer firing in its event loop can still act. It looks every 20 ms until the dialog
// and its three fields are there.
CalibrationSizeAnswer::CalibrationSizeAnswer(double microns)
{
    QObject::connect(&m_timer, &QTimer::timeout, [this, microns] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->inherits("MvImgCalibration"))
            return;
        auto* size = modal->findChild<QLineEdit*>(QStringLiteral("lineEdit"));
        auto* unit = modal->findChild<QComboBox*>(QStringLiteral("theCBUnit"));
        auto* finish = modal->findChild<QPushButton*>(QStringLiteral("thePBFinish"));
        if (!size || !unit || !finish)
            return;
        // Stopped before the click, which can run events and let another tick answer a second
        // time.
        m_timer.stop();
        // Written with at most six significant digits: 1234.5678 is entered as 1234.57.
        size->setText(QString::number(microns));
        unit->setCurrentIndex(0); // micrometres
        QTest::mouseClick(finish, Qt::LeftButton);
        m_answered = true;
    });
    m_timer.start(20);
}

// Saves a picture of the window only if the variable names a folder; otherwise it costs nothing.
void keepShot(const QString& name)
{
    const QString folder = qEnvironmentVariable("KESTRIX_FLOW_SHOTS");
    if (folder.isEmpty())
        return;
    // Lets pending repaints happen, so the picture shows the state the flow has reached.
    QApplication::processEvents();
    QString file = name;
    // Each run of other characters becomes one dash: "Still mode: 2 shots" gives
    // "Still-mode-2-shots". A slash goes too, so the file stays in the folder.
    file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]+")), QStringLiteral("-"));
    EXPECT_TRUE(program().grab().save(folder + QLatin1Char('/') + file + QStringLiteral(".png")))
        << qPrintable(folder) << " " << qPrintable(file);
}

// Oldest first, as the time order starts with the newest and is reversed; the last entry is the
// newest file. A missing folder gives an empty list.
QStringList filesIn(const QString& folder, const QString& pattern)
{
    QStringList paths;
    const QFileInfoList entries = QDir(folder).entryInfoList({pattern}, QDir::Files, QDir::Time | QDir::Reversed);
    for (const QFileInfo& entry : entries)
        paths << entry.absoluteFilePath();
    return paths;
}

// Rec in Still mode: the picture file that came into the default folder.
QString takeSnapshot()
{
    // Listed before the click, so that only a growing count is taken for the new picture.
    const QStringList before = filesIn(picturesFolder(), QStringLiteral("Image_*"));
    click(recButton());
    QStringList after;
    // The saver writes beside the target first ("<name>.<suffix>.<random>"): the picture is there
    // once it carries its own name.
    const QList<QByteArray> pictureSuffixes = QImageReader::supportedImageFormats();
    const bool saved = waitFor([&] {
        after = filesIn(picturesFolder(), QStringLiteral("Image_*"));
        // "Image_1.png.Ab12" has the suffix "ab12", which is no picture format, so the wait goes
        // on until the name ends in "png". The size check comes first and makes sure that there is
        // a last entry.
        return after.size() > before.size()
               && pictureSuffixes.contains(QFileInfo(after.last()).suffix().toLower().toLatin1());
    });
    EXPECT_TRUE(saved) << "no picture in " << qPrintable(picturesFolder());
    // Empty on failure; the check above is non-fatal, so the caller still runs and has to cope
    // with it.
    return saved ? after.last() : QString();
}

// If the camera isn't live in time, the fatal failure skips the flow's body, but TearDown still
// runs.
void ProgramFlow::SetUp()
{
    ASSERT_TRUE(waitFor([] { return cameraState() == 1; })) << "the camera is not live: " << cameraState();
}

void ProgramFlow::TearDown()
{
    // The next flow starts in Still mode with live view, as a user's next step would.
    if (QToolButton* still = toolButton(QStringLiteral("Still"))) {
        // Clicks directly instead of through click(), so a disabled button is passed over and
        // doesn't fail a flow that has already ended.
        if (!still->isChecked() && still->isEnabled())
            QTest::mouseClick(still, Qt::LeftButton);
    }
}

} // namespace flows
