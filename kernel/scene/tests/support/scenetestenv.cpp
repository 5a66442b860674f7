/*
 * Prepares the surroundings of the scene tests at two levels. A global environment sets up the
 * process-wide parts once: data folder, settings, screen area and the registered test types.
 * SceneTest then builds a new scene and view around the shared editor for each test, and
 * clearKernel empties the shared kernel both before and after it, because the kernel, editor and
 * registered manipulators outlive a single test.
 */
#include "scenetestenv.h"

#include "rkappsettings.h"
#include "rkcalibrationcommands.h"
#include "rkeditorrefresh.h"
#include "rkgseditor.h"
#include "rkgsmanipulator.h"
#include "rkguiimagefilter.h"
#include "rkimagefilter.h"
#include "rkimagefilterpipe.h"
#include "rkimagetools.h"
#include "rkkerneldata.h"
#include "rkkernelimage.h"
#include "rkscreenarea.h"
#include "rksignalcenter.h"
#include "rkviewcommands.h"

#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBox>
#include <QUndoStack>

namespace scenetest {

namespace {

QTemporaryDir* theTempDir = nullptr;

class SceneEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        theTempDir = new QTemporaryDir;
        ASSERT_TRUE(theTempDir->isValid());
        // Set before the settings are initialised, so that a data path looked up from then on lies
        // in the temporary folder.
        qputenv("XDG_DATA_HOME", (theTempDir->path() + QStringLiteral("/data")).toLocal8Bit());
        RkAppSettings::initialize(QStringLiteral("Veltrona"), QStringLiteral("KESTRIX"), 2, 2, 0, 1, QString(), false);
        setKernelScreenAreaOverride(QRect(0, 0, 1920, 1040));
        RkKernelData::getInstance();
        registeredManipulator();
        registeredFilterManipulator()->initManipulator(&filterToolBox());
    }

    void TearDown() override
    {
        delete theTempDir;
        theTempDir = nullptr;
    }
};

// GoogleTest owns and deletes the environment. The constant is there so that registration happens
// during static initialisation, before the tests run.
const auto* const theEnvironment = ::testing::AddGlobalTestEnvironment(new SceneEnvironment);

void clearKernel()
{
    RkKernelData* kernel = RkKernelData::getInstance();
    undoStack().clear();
    RkImageFilterPipe* pipe = kernel->getImageFilterPipe();
    pipe->blockInput(true);
    pipe->clearImageQueues();
    // Always takes the filter at position 0, so the loop relies on removeFilter moving the next
    // one there. It ends when getFilter returns null.
    while (RkImageFilter* filter = pipe->getFilter(0)) {
        pipe->removeFilter(filter);
        delete filter;
    }
    pipe->blockInput(false);
    kernel->clearObjects(true);
    QMap<int, RkGuiImageFilter*>& panels = registeredFilterManipulator()->panels();
    qDeleteAll(panels);
    panels.clear();
    registeredFilterManipulator()->guiChanges.clear();
    registeredFilterManipulator()->guiUpdates.clear();
    // These commands are run directly through redo() and not pushed, so the undo stack cleared
    // above stays empty.
    CmdChangePreviewSettings plain(PreviewPlain, QColor(Qt::red));
    plain.redo();
    CmdChangeFrame firstFrame(0);
    firstFrame.redo();
    // The braces matter: with parentheses this would declare a function, not a command.
    CmdCurrentCalibration none{QString()};
    none.redo();
    // keys() returns a list of its own, so removing calibrations does not disturb the loop.
    for (const QString& name : kernel->getCalibrations().keys()) {
        CmdRemoveCalibration remove(name);
        remove.redo();
    }
    kernel->setMediaInfo(RkMediaInfo());
    kernel->setSavedState(true);
}

} // namespace

// Valid only between the environment's SetUp and TearDown; outside them the pointer is null.
QString tempPath()
{
    return theTempDir->path();
}

QUndoStack& undoStack()
{
    static QUndoStack stack;
    return stack;
}

QToolBox& filterToolBox()
{
    // Never deleted, so the widget's destructor does not run during static destruction, after the
    // application object.
    static QToolBox* toolBox = new QToolBox;
    return *toolBox;
}

void SceneTest::SetUp()
{
    clearKernel();
    stack = &undoStack();
    manipulator = registeredManipulator();
    manipulator->resetForTest();
    manipulator->setStack(stack);
    registeredFilterManipulator()->setUndoStack(stack);
    RkImageTools::getInstance()->setUndoStack(stack);

    editor = RkGsEditor::getInstance();
    editor->setUndoStack(stack);
    scene = new QGraphicsScene;
    scene->addItem(editor);
    editor->setScale(1.0);
    editor->setPos(0, 0);
    view = new QGraphicsView(scene);
    // Without frame and scroll bars the viewport is the full 400 x 300, and the top left alignment
    // lets scene and viewport coordinates agree.
    view->setFrameShape(QFrame::NoFrame);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view->resize(kViewWidth, kViewHeight);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    installImage(QSize(kViewWidth, kViewHeight), Qt::black);
}

void SceneTest::TearDown()
{
    if (RkGsManipulator::isLocalMagnifier())
        manipulator->removeLocalMagnifier();
    editor->clearSelection();
    editor->setCurrentObject(nullptr, false);
    editor->deregisterManipulator(manipulator);
    for (TestManipulator* made : m_made) {
        editor->deregisterManipulator(made);
        delete made;
    }
    m_made.clear();
    // Must come before the editor's children are deleted, or the manipulator's map would keep
    // pointers to dead objects.
    manipulator->forgetObjects();
    // Objects removed during the test may still wait for their deferred deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qDeleteAll(editor->childItems());
    // A scene deletes the items it still holds. Taking the editor out first keeps the shared
    // instance alive for the next test.
    scene->removeItem(editor);
    delete view;
    delete scene;
    clearKernel();
    RkKernelData::getInstance()->getImage()->enableConnections(false, 0);
}

RKKernelImage* SceneTest::installImage(const QSize& size, const QColor& colour, RkImage::BitDepth depth)
{
    auto* image = new RKKernelImage(size.width(), size.height(), 3, depth);
    RkKernelData::getInstance()->setImage(image);
    image->enableConnections(true, 0);
    // Tests start once the pipe has given back the first frame.
    QSignalSpy processed(RkSignalCenter::getInstance(), &RkSignalCenter::signalProcessedFrameReady);
    // Connections and spy are in place before this call, so a frame signalled during it is counted
    // too.
    image->initialize(colour, true);
    waitFor([&processed] { return processed.count() > 0; });
    editor->refreshImage(0, true);
    scene->setSceneRect(QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

void SceneTest::pasteIntoKernelImage(RkImage* image)
{
    RkKernelData::getInstance()->getImage()->update(image, QPoint(0, 0), true);
}

TestManipulator* SceneTest::makeManipulator()
{
    auto* made = new TestManipulator(stack, false);
    m_made.push_back(made);
    return made;
}

QImage SceneTest::paintView()
{
    return view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool SceneTest::waitFor(const std::function<bool()>& condition, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is tested before the clock, so it is checked at least once, and one that turns
    // true during the last 5 ms wait still counts.
    while (!condition()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QTest::qWait(5);
    }
    return true;
}

} // namespace scenetest
