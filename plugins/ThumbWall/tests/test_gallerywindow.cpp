/*
 * Runs the gallery window as a whole, with its list view, tree, file model and delegate, on
 * temporary folders and fresh profiles: creation by the plug-in, widths, folding, tool buttons,
 * printing, trash, copying, renaming and dragging. The simple tests build a window by themselves,
 * while GalleryWithModelTest also fills a media folder and sends signalPluginsLoaded to bring the
 * window to a listed folder. Slots are mostly called directly and slow results are polled with
 * waitFor(). Settings, log callback, signal centre, kernel data and camera control belong to the
 * whole process, so a test that changes or holds one has to put it back.
 */
#include "guitestenv.h"
#include "kestrixshellresources.h"
#include "mvgallerydelegate.h"
#include "mvgalleryfilemodel.h"
#include "mvgsmanipgallerydrag.h"
#include "mvgallerylistview.h"
#include "mvguigallerywindow.h"
#include "mvthumbwall.h"
#include "mvtreegallerywindow.h"
#include "testmainwindow.h"

#include <irkexclusivedevicecontroler.h>
#include <irkkernelimage.h>
#include <rkkerneldata.h>
#include <rkmediainfo.h>
#include <mvdevicesetmanager.h>
#include <rkappsettings.h>
#include <rkimagetools.h>
#include <rkappstatus.h>
#include <rksignalcenter.h>

#include <gtest/gtest.h>

#include <QDockWidget>
#include <QFile>
#include <QFileSystemModel>
#include <QFrame>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QMimeData>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QUrl>
#include <QPointer>
#include <QPrinter>
#include <QShortcut>
#include <QSignalSpy>
#include <QPushButton>
#include <QTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// The shared test window answers null for the dock; the gallery needs a real one.
class GalleryMainWindow : public TestMainWindow
{
public:
    QDockWidget* getGalleryDock() override { return &m_galleryDock; }
    // The tree window ends up in cell (0, 0) of this grid.
    QGridLayout* getGridLayout() override { return &m_grid; }

private:
    QDockWidget m_galleryDock;
    QGridLayout m_grid;
};

TEST(ThumbWallPluginTest, OneKeyLoadOrderAndCasts)
{
    guitest::freshProfile();
    MvThumbWall plugin;
    EXPECT_EQ(plugin.keys(), QStringList{QStringLiteral("Gallery")});
    EXPECT_EQ(plugin.loadOrder(), 9);
    // Compared after a static_cast, because the interface part of an object with several bases may
    // lie at another address than the object itself.
    EXPECT_EQ(plugin.qt_metacast("RkPluginInterface"), static_cast<RkPluginInterface*>(&plugin));
    EXPECT_EQ(plugin.qt_metacast("com.Quenzaro.plugin.ManipulatorPluginInterface/1.0"),
              static_cast<RkPluginInterface*>(&plugin));
    EXPECT_EQ(plugin.qt_metacast("MvThumbWall"), static_cast<void*>(&plugin));

    GalleryMainWindow window;
    // A key that is not the plug-in's own must leave the dock empty and build no window.
    EXPECT_FALSE(plugin.create(QStringLiteral("Histogram tool"), &window, nullptr));
    EXPECT_EQ(window.getGalleryDock()->widget(), nullptr);
    EXPECT_EQ(plugin.galleryWindow(), nullptr);
    ASSERT_TRUE(plugin.create(QStringLiteral("Gallery"), &window, nullptr));
    EXPECT_EQ(window.getGalleryDock()->widget(), plugin.galleryWindow());
    // The dock owns the window, so the plug-in's pointer is good only as long as the dock lives.
    EXPECT_EQ(plugin.galleryWindow()->parent(), window.getGalleryDock());
}

// The percentage, then the widths in pixels expected at it.
struct WidthCase
{
    int percent;
    int folded;
    int open;
    int narrowTree;
    int wideTree;
};

class GalleryWidthTest : public ::testing::TestWithParam<WidthCase>
{
};

// Each width is its value at 100 percent times the factor: 16, 180 and 360 become 20, 225 and 450
// at 125 percent, since 16 * 125 / 100 = 20.
TEST_P(GalleryWidthTest, WidthsAreTruncatedProducts)
{
    const WidthCase c = GetParam();
    guitest::freshProfile();
    // Both settings are written before the window is built, since its first widths come from them.
    guitest::setSetting(QStringLiteral("ScalingFactor"), c.percent);
    guitest::setSetting(QStringLiteral("ShowTreeWindow"), 1);
    GalleryMainWindow main;
    MvGuiGalleryWindow window(&main);
    EXPECT_EQ(window.foldedWidth(), c.folded);
    EXPECT_EQ(window.openWidth(), c.open);
    EXPECT_EQ(window.width(), c.folded); // "ShowGallerybar" is false by default
    EXPECT_EQ(window.treeWidth(), c.narrowTree);
    guitest::setSetting(QStringLiteral("ShowTreeWindow"), 2);
    // A second window is built to read the new setting at its start, instead of relying on the
    // first to follow it.
    MvGuiGalleryWindow wide(&main);
    EXPECT_EQ(wide.treeWidth(), c.wideTree);
    // The plain file name is for 100 percent; at 125 the style sheet must name
    // trash-deactive-125.png.
    const QString suffix = c.percent == 100 ? QString() : QStringLiteral("-%1").arg(c.percent);
    EXPECT_TRUE(window.form().theTrashTB->styleSheet().contains(QStringLiteral("trash-deactive%1.png").arg(suffix)));
}

INSTANTIATE_TEST_SUITE_P(Scaling, GalleryWidthTest,
                         ::testing::Values(WidthCase{100, 16, 180, 180, 360}, WidthCase{125, 20, 225, 225, 450},
                                           WidthCase{150, 24, 270, 270, 540}),
                         [](const ::testing::TestParamInfo<WidthCase>& info) {
                             // Test names may hold only letters, digits and underscores, so there
                             // is no percent sign.
                             return "Percent" + std::to_string(info.param.percent);
                         });

TEST(GalleryWindowTest, ToolButtonsStartDisabled)
{
    // Must come first: the icons checked below are loaded from these resources.
    initKestrixShellResources();
    guitest::freshProfile();
    GalleryMainWindow main;
    MvGuiGalleryWindow window(&main);
    for (QToolButton* button : {window.form().theEmailTB, window.form().thePrintTB, window.form().theCloudTB,
                                window.form().theAnalyseTB, window.form().theTrashTB})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    EXPECT_EQ(window.form().theTrashTB->toolTip(), QStringLiteral("Trash selected"));
    // Folded at start: the fold button shows the right arrow, the scroll buttons theirs.
    EXPECT_FALSE(window.form().theTBLeft->icon().isNull());
    EXPECT_FALSE(window.form().theTBUp->icon().isNull());
    EXPECT_FALSE(window.form().theTBDown->icon().isNull());
}

// Clicks once through the whole cycle and ends where it began, with the tree closed.
TEST(GalleryWindowTest, TreeButtonCyclesFourStates)
{
    guitest::freshProfile();
    GalleryMainWindow main;
    MvGuiGalleryWindow window(&main);
    EXPECT_EQ(window.treeWidth(), 0);
    EXPECT_EQ(window.form().theTBRight->toolTip(), QStringLiteral("Open Narrow Treeview"));
    // The narrow width appears twice with different tips: after the first click the next step is
    // wide, after the third it is closed. The state therefore cannot be told from the width.
    const struct
    {
        int width;
        const char* tip;
    } expected[] = {{180, "Open Wide Treeview"},
                    {360, "Change To Narrow Treeview"},
                    {180, "Close Narrow Treeview"},
                    {0, "Open Narrow Treeview"}};
    int state = 0;
    for (const auto& step : expected) {
        window.form().theTBRight->click();
        ++state;
        // The setting counts 1, 2, 3 and then 0 again, and is written at once.
        EXPECT_EQ(guitest::setting(QStringLiteral("ShowTreeWindow")).toInt(), state % 4);
        EXPECT_EQ(window.form().theTBRight->toolTip(), QLatin1String(step.tip));
        // The width is polled, as it need not be reached when click() returns.
        EXPECT_TRUE(guitest::waitFor([&] { return window.treeWidth() == step.width; })) << step.tip;
    }
}

TEST(GalleryWindowTest, FoldingWritesTheSettingAndTogglesContents)
{
    guitest::freshProfile();
    GalleryMainWindow main;
    MvGuiGalleryWindow window(&main);
    window.show();
    // isHidden() tells whether the frame itself was hidden, whatever the state of its parents.
    EXPECT_TRUE(window.form().theViewFR->isHidden());
    window.slotFoldLeft();
    EXPECT_TRUE(guitest::setting(QStringLiteral("ShowGallerybar")).toBool());
    EXPECT_TRUE(guitest::waitFor([&] { return window.width() == 180; }));
    EXPECT_FALSE(window.form().theViewFR->isHidden());
    window.slotFoldLeft();
    EXPECT_FALSE(guitest::setting(QStringLiteral("ShowGallerybar")).toBool());
    EXPECT_TRUE(guitest::waitFor([&] { return window.width() == 16; }));
    // When folding, the contents may be hidden later than the setting is written, so this is
    // waited for too.
    EXPECT_TRUE(guitest::waitFor([&] { return window.form().theViewFR->isHidden(); }));
}

// The flag must stay off for an empty path, a folder and a plain file, and turn on once the same
// file may be executed.
TEST(GalleryWindowTest, AnalysisFlagNeedsAnExecutableFile)
{
    guitest::freshProfile();
    QTemporaryDir dir;
    GalleryMainWindow main;
    MvGuiGalleryWindow window(&main);
    window.slotSettingValueSet(QStringLiteral("Analyze_app_path"), QString());
    // A folder usually has the execute bit as well, so the bit alone must not be enough.
    window.slotSettingValueSet(QStringLiteral("Analyze_app_path"), dir.path());
    EXPECT_FALSE(window.isAnalysisAvailable());
    // The blank in the name shows that the path is taken whole and not split like a command line.
    const QString program = dir.filePath(QStringLiteral("an alyse"));
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    window.slotSettingValueSet(QStringLiteral("Analyze_app_path"), program);
    EXPECT_FALSE(window.isAnalysisAvailable());
    // Only the permission changes; the slot is then called again with the same path, because the
    // file is judged when the value is set.
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    window.slotSettingValueSet(QStringLiteral("Analyze_app_path"), program);
    EXPECT_TRUE(window.isAnalysisAvailable());
    window.slotSettingValueSet(QStringLiteral("Analyze_app_path"), QString());
    EXPECT_TRUE(window.isAnalysisAvailable()); // never set back
}

// The log callback captures nothing, so it needs a place outside the test to write to.
QStringList theLog;

TEST(GalleryWindowTest, ProfileChangeWithoutProfileWarns)
{
    guitest::freshProfile();
    GalleryMainWindow main;
    MvGuiGalleryWindow window(&main);
    guitest::dropProfile();
    theLog.clear();
    // Callback and limit are shared by the process; both old values are kept and put back right
    // after the one call under test.
    const RkAppStatus::LogCallback previous = RkAppStatus::theLogCB.exchange([](RkAppStatus status) {
        if (status.isWarning())
            theLog << status.getMessage() + QLatin1Char('|') + status.getSource();
    });
    const int limit = RkAppStatus::theLogLimit.exchange(0);
    window.slotProfileChanged();
    RkAppStatus::theLogLimit.store(limit);
    RkAppStatus::theLogCB.store(previous);
    EXPECT_EQ(theLog, QStringList{QStringLiteral("No current profile!|MvGuiGalleryWindow::slotProfileChanged")});
    // Makes a profile again, so that later code does not run without one.
    guitest::freshProfile();
}

TEST(GalleryWindowTest, MissingMediaFolderIsReplacedSilently)
{
    guitest::freshProfile();
    GalleryMainWindow main;
    MvGuiGalleryWindow window(&main);
    RkSignalCenter::getInstance()->signalPluginsLoaded();
    EXPECT_EQ(window.width(), 16); // read with true on the profile change, then false by the refresh
    // The window answers the change within this call, so the replaced path can be read straight
    // away.
    guitest::setSetting(QStringLiteral("MediaPath"), guitest::tempPath() + QStringLiteral("/missing"));
    EXPECT_EQ(guitest::setting(QStringLiteral("MediaPath")).toString(), RkAppSettings::getUserImagesPath());
}

// A fresh account has no picture folder until the first capture makes one; the gallery makes it
// at once and shows it rather than the top of the file system.
TEST(GalleryWindowTest, MissingPictureFolderIsMadeAndShown)
{
    guitest::freshProfile();
    const QString pictures = RkAppSettings::getUserImagesPath();
    // The next step deletes this folder with all its contents, so the test stops here unless the
    // folder lies below the temporary path.
    ASSERT_TRUE(pictures.startsWith(guitest::tempPath()));
    QDir(pictures).removeRecursively();
    GalleryMainWindow main;
    MvGuiGalleryWindow window(&main);
    RkSignalCenter::getInstance()->signalPluginsLoaded();
    EXPECT_TRUE(QFileInfo(pictures).isDir());
    // An invalid root index would make the view show the top of the file system.
    ASSERT_TRUE(window.listView()->rootIndex().isValid());
    EXPECT_EQ(window.fileModel()->fileInfo(window.listView()->rootIndex()).absoluteFilePath(), pictures);
}

} // namespace

namespace {

// Answers the load-extension question as the kernel's image tools would.
class GalleryWithModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        guitest::freshProfile();
        answer = QObject::connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalGetLoadExtensions,
                                  [](QMap<QString, QStringList>& map) {
                                      map[QStringLiteral("Images")] = QStringList{"jpg", "png"};
                                  });
        // The files stay empty: they are listed by name but cannot be decoded. S counts as a stack
        // because of its .kxsi file; an empty folder would not be listed.
        for (const char* name : {"a.jpg", "b.jpg", "S/x.kxsi"}) {
            QDir().mkpath(QFileInfo(dir.filePath(name)).path());
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        guitest::setSetting(QStringLiteral("MediaPath"), dir.path());
        window = std::make_unique<MvGuiGalleryWindow>(&main);
        RkSignalCenter::getInstance()->signalPluginsLoaded();
        ASSERT_TRUE(window->fileModel());
        // Three rows are a.jpg, b.jpg and S; the listing arrives some time after the signal.
        ASSERT_TRUE(guitest::waitFor([&] { return window->listView()->model()->rowCount(window->listView()->rootIndex()) == 3; }));
    }

    void TearDown() override { QObject::disconnect(answer); }

    // Clearing first means that choosing the same names again still changes the selection, which a
    // test can use to have the buttons worked out anew.
    void select(const QStringList& names)
    {
        QItemSelectionModel* selection = window->listView()->selectionModel();
        selection->clearSelection();
        for (const QString& name : names)
            selection->select(window->fileModel()->index(dir.filePath(name)), QItemSelectionModel::Select);
    }

    QTemporaryDir dir;
    GalleryMainWindow main;
    // Declared after the folder and the main window, so it is destroyed before them.
    std::unique_ptr<MvGuiGalleryWindow> window;
    QMetaObject::Connection answer;
};

// A series folder is made empty when a time-lapse starts and becomes one with its third frame:
// it then shows in the gallery without a refresh.
TEST_F(GalleryWithModelTest, SeriesFolderShowsOnceItsFramesArrive)
{
    QAbstractItemModel* model = window->listView()->model();
    const auto rows = [&] { return model->rowCount(window->listView()->rootIndex()); };
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("20261220_151358958")));
    const QString series = dir.filePath(QStringLiteral("20261220_151358958"));
    // The empty folder is listed first, and refused.
    QAbstractItemModel* source = window->fileModel()->sourceModel();
    const QModelIndex root = static_cast<QFileSystemModel*>(source)->index(dir.path());
    // The source model must have seen the new folder first. Otherwise the three rows checked next
    // could just mean that nothing was noticed yet.
    ASSERT_TRUE(guitest::waitFor([&] { return source->rowCount(root) == 4; }));
    EXPECT_EQ(rows(), 3);
    for (int frame = 0; frame < 3; ++frame) {
        // Both %2 marks take the frame number, so frame 2 gets a name that starts with 2_ and ends
        // with 02.jpg. The leading numbers 0, 1, 2 make the run that a time-lapse needs.
        QFile file(QStringLiteral("%1/%2_20261220_15140%2.jpg").arg(series).arg(frame));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_TRUE(guitest::waitFor([&] { return rows() == 4; })) << rows() << " rows";
    // Persistent, as rows may be moved while the new files are read in.
    const QPersistentModelIndex item = window->fileModel()->index(series);
    ASSERT_TRUE(item.isValid());
    // Each further frame repaints the folder's item.
    QStringList changed;
    const QMetaObject::Connection watch =
        QObject::connect(model, &QAbstractItemModel::dataChanged, [&](const QModelIndex& first, const QModelIndex&) {
            changed << first.data(QFileSystemModel::FilePathRole).toString();
        });
    // A fourth frame no longer changes what the folder is, so only a change of its item can be
    // expected.
    QFile frame(series + QStringLiteral("/3_20261220_151409.jpg"));
    ASSERT_TRUE(frame.open(QIODevice::WriteOnly));
    frame.close();
    EXPECT_TRUE(guitest::waitFor([&] { return changed.contains(series); })) << changed.join(' ').toStdString();
    // The lambda writes to a local list and must be cut off before that list goes.
    QObject::disconnect(watch);
    EXPECT_EQ(rows(), 4);
}

TEST_F(GalleryWithModelTest, IconSizesFollowThePercentage)
{
    MvGalleryListView* view = window->listView();
    EXPECT_EQ(view->viewMode(), QListView::IconMode);
    EXPECT_EQ(view->iconSize(), QSize(156, 117));
    EXPECT_EQ(view->gridSize().width(), 156);
    EXPECT_EQ(view->font().pixelSize(), 12);
    window->setIconSizePercent(40);
    EXPECT_EQ(view->viewMode(), QListView::ListMode);
    // 40 percent of 156 x 117 is 62.4 x 46.8, cut down to 62 x 46.
    EXPECT_EQ(view->iconSize(), QSize(62, 46));
    // In list mode the cell keeps the full width of 156 and is 4 higher than the icon: 46 + 4 =
    // 50.
    EXPECT_EQ(view->gridSize(), QSize(156, 50));
    // 0 and 101 lie outside the allowed range and must leave the size as it was.
    window->setIconSizePercent(0);
    window->setIconSizePercent(101);
    EXPECT_EQ(view->iconSize(), QSize(62, 46));
}

TEST_F(GalleryWithModelTest, SelectionEnablesTheActions)
{
    // One digit a button in the order e-mail, print, cloud, analyse, trash: 00101 means that only
    // cloud and trash are enabled.
    const auto enabled = [&] {
        QString result;
        for (QToolButton* button : {window->form().theEmailTB, window->form().thePrintTB, window->form().theCloudTB,
                                    window->form().theAnalyseTB, window->form().theTrashTB})
            result += button->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return result;
    };
    select({"S"});
    // There is no cloud path yet, so a selected folder can only go to the trash.
    EXPECT_EQ(enabled(), QStringLiteral("00001"));
    guitest::setSetting(QStringLiteral("CloudPath"), dir.path());
    // Selected again, so that the buttons are worked out with the new path.
    select({"S"});
    EXPECT_EQ(enabled(), QStringLiteral("00101"));
    select({"a.jpg", "b.jpg"});
    EXPECT_EQ(enabled(), QStringLiteral("00101"));
    // A single picture adds printing, which two pictures or a folder do not get.
    select({"a.jpg"});
    EXPECT_EQ(enabled(), QStringLiteral("01101"));
}

TEST_F(GalleryWithModelTest, DoubleClickRequestsExistingMedia)
{
    QStringList requests;
    // The sign added to the name records the activate flag, so the comparison below checks that as
    // well.
    const auto connection = QObject::connect(
        RkSignalCenter::getInstance(), &RkSignalCenter::signalMediaLoadRequest,
        [&](const QString& name, bool activate, bool&, RkAppStatus&) { requests << name + (activate ? "+" : "-"); });
    window->slotDoubleClicked(window->fileModel()->index(dir.filePath("a.jpg")));
    // An invalid index must not lead to a request; the list below would show a second entry.
    window->slotDoubleClicked(QModelIndex());
    QObject::disconnect(connection);
    EXPECT_EQ(requests, QStringList{dir.filePath("a.jpg") + "+"});
}

} // namespace

namespace {

TEST_F(GalleryWithModelTest, DoubleClickWhileTheCameraIsHeldSaysWhyNothingOpens)
{
    iRkExclusiveDeviceControler holder;
    ASSERT_TRUE(MvDeviceSetManager::getInstance()->requestExclusiveControl(&holder, true));
    QStringList requests;
    const auto connection = QObject::connect(
        RkSignalCenter::getInstance(), &RkSignalCenter::signalMediaLoadRequest,
        [&](const QString& name, bool, bool&, RkAppStatus&) { requests << name; });
    // Texts shown while the window started must not be counted.
    main.clearHelpTexts();
    window->slotDoubleClicked(window->fileModel()->index(dir.filePath("a.jpg")));
    QObject::disconnect(connection);
    // Released before the checks, so that a failing ASSERT cannot leave the camera held for later
    // tests.
    MvDeviceSetManager::getInstance()->releaseExclusiveControl(&holder);
    EXPECT_TRUE(requests.isEmpty());
    ASSERT_EQ(main.helpTexts().size(), 1);
    EXPECT_TRUE(main.helpTexts().first().first.startsWith(QStringLiteral("The camera is busy")));
}

// The timer exists only while a gallery drag is over a scroll button: entering makes it, leaving
// deletes it.
TEST_F(GalleryWithModelTest, ScrollTimerFollowsADragOverTheButtons)
{
    QToolButton* down = window->form().theTBDown;
    QMimeData data;
    data.setData(QStringLiteral("GalleryDrag"), "***");
    QDragEnterEvent enter(QPoint(1, 1), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(down, &enter);
    ASSERT_TRUE(window->scrollTimer());
    EXPECT_EQ(window->scrollTimer()->interval(), 1000);
    // The slot is called directly to save the wait of a second; after the first step the timer
    // runs at twice the pace.
    window->slotScrollTimerElapsed();
    EXPECT_EQ(window->scrollTimer()->interval(), 500);
    // A QPointer becomes null when its object is destroyed, so the last check shows that the timer
    // was deleted and not merely forgotten.
    QPointer<QTimer> timer = window->scrollTimer();
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(down, &leave);
    EXPECT_FALSE(window->scrollTimer());
    EXPECT_TRUE(timer.isNull());
}

TEST_F(GalleryWithModelTest, ShortListCountsEveryRowVisible)
{
    const QModelIndex root = window->listView()->rootIndex();
    window->show();
    // 800 pixels give the three rows ample height, and row 2 is the last of them.
    window->listView()->resize(156, 800);
    EXPECT_TRUE(window->isRowVisible(window->fileModel()->index(2, 0, root)));
    EXPECT_FALSE(window->isRowVisible(QModelIndex()));
}

// Goes through the three ways the button can end: nothing selected, answer No, answer Yes.
TEST_F(GalleryWithModelTest, TrashAsksAndMovesTheSelection)
{
    // The data folder does not exist yet: the trash must still land below it.
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    // Sends the trash into the test's own folder, so that the user's real one is left alone.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath("data")));
    window->slotTrashButtonClicked(); // nothing selected: no question
    select({"a.jpg", "b.jpg"});
    // The answer has to be arranged beforehand, because the slot does not return until the
    // question is closed.
    guitest::onNextModal([](QWidget* box) { static_cast<QMessageBox*>(box)->button(QMessageBox::No)->click(); });
    window->slotTrashButtonClicked();
    // Saying No keeps the files but still clears the selection, so they are selected again for the
    // next round.
    EXPECT_FALSE(window->listView()->selectionModel()->hasSelection());
    EXPECT_TRUE(QFile::exists(dir.filePath("a.jpg")));
    select({"a.jpg", "b.jpg"});
    guitest::onNextModal([](QWidget* box) {
        auto* question = static_cast<QMessageBox*>(box);
        EXPECT_EQ(question->windowTitle(), QStringLiteral("Delete File"));
        EXPECT_EQ(question->defaultButton(), question->button(QMessageBox::Yes));
        question->button(QMessageBox::Yes)->click();
    });
    window->slotTrashButtonClicked();
    EXPECT_FALSE(QFile::exists(dir.filePath("a.jpg")));
    EXPECT_FALSE(QFile::exists(dir.filePath("b.jpg")));
    // The trash keeps two entries for each item, the file itself and a note about it in info, so
    // two files give two and two.
    EXPECT_EQ(QDir(dir.filePath("data/Trash/files")).entryList(QDir::Files).size(), 2);
    EXPECT_EQ(QDir(dir.filePath("data/Trash/info")).entryList(QDir::Files).size(), 2);
    // A trash path that came out empty or relative would have put the files under the working
    // directory.
    EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath("files/a.jpg")));
    qputenv("XDG_DATA_HOME", dataHome);
}

// Finds a shortcut of the window by its keys, or gives null, which callers have to check.
QShortcut* shortcut(QWidget* window, const char* keys)
{
    for (QShortcut* candidate : window->findChildren<QShortcut*>()) {
        if (candidate->key() == QKeySequence(QLatin1String(keys)))
            return candidate;
    }
    return nullptr;
}

// Prints into a PDF instead of asking; notes the printable area and how often it was asked.
struct PdfPrinting
{
    explicit PdfPrinting(const QString& file)
    {
        // The runner captures this object, so it must be taken back before the object goes; the
        // destructor does that.
        MvGuiGalleryWindow::setPrintDialogRunner([this, file](QPrinter* printer, QWidget*) {
            ++asked;
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(file);
            printer->setPageSize(QPageSize(QPageSize::A4));
            printer->setPageOrientation(QPageLayout::Portrait);
            // Read after page size and orientation are set, since both change it. Only the size is
            // taken and the corner put at 0, 0, because painting on a printer starts at the corner
            // of the printable area.
            page = QRect(QPoint(), printer->pageLayout().paintRectPixels(printer->resolution()).size());
            // Stands for a dialog closed with OK; false would be a cancelled one.
            return true;
        });
    }
    ~PdfPrinting() { MvGuiGalleryWindow::setPrintDialogRunner(nullptr); }
    int asked = 0;
    QRect page;
};

// Counts page objects in the raw file. What follows the word Page is part of each pattern, so that
// the /Type /Pages entry of the page tree is not counted.
int pdfPages(const QString& file)
{
    QFile pdf(file);
    pdf.open(QIODevice::ReadOnly);
    const QByteArray content = pdf.readAll();
    return content.count("/Type /Page\n") + content.count("/Type /Page ") + content.count("/Type /Page>");
}

TEST_F(GalleryWithModelTest, PrintFitsTheImageAtThePageTopLeft)
{
    RkImageTools::getInstance();
    // One picture is four times as wide as high, the other the reverse, so that once the width and
    // once the height is the limit.
    for (const QSize& size : {QSize(400, 100), QSize(100, 400)}) {
        QImage picture(size, QImage::Format_RGB888);
        picture.fill(Qt::blue);
        const QString name = QStringLiteral("p%1x%2.png").arg(size.width()).arg(size.height());
        ASSERT_TRUE(picture.save(dir.filePath(name)));
        // The picture was just written; it can be selected only when the model has a row for it.
        ASSERT_TRUE(guitest::waitFor([&] { return window->fileModel()->index(dir.filePath(name)).isValid(); }));
        select({name});
        const QString pdf = dir.filePath(name + ".pdf");
        // Lives for one pass, so each picture has its own file and a count that starts at 0.
        PdfPrinting printing(pdf);
        window->slotPrintButtonClicked();
        ASSERT_EQ(printing.asked, 1);
        const QRect target = window->lastPrintRect();
        EXPECT_EQ(target.topLeft(), printing.page.topLeft()) << name.toStdString();
        if (size.width() > size.height()) {
            EXPECT_EQ(target.width(), printing.page.width());
            // A width of 400 fills the page and the height of 100 follows in proportion, which is
            // a quarter of the page width.
            EXPECT_EQ(target.height(), printing.page.width() / 4);
        } else {
            EXPECT_EQ(target.height(), printing.page.height());
            EXPECT_EQ(target.width(), printing.page.height() / 4);
        }
        EXPECT_EQ(pdfPages(pdf), 1) << name.toStdString();
    }
}

TEST_F(GalleryWithModelTest, CtrlPPrintsOnlyOneItemAndLogsAFailedRequest)
{
    PdfPrinting printing(dir.filePath("out.pdf"));
    QShortcut* ctrlP = shortcut(window.get(), "Ctrl+P");
    ASSERT_TRUE(ctrlP);
    select({"a.jpg", "b.jpg"});
    // Sending the signal itself needs no window with the keyboard focus.
    emit ctrlP->activated();
    EXPECT_EQ(printing.asked, 0);

    // A folder is one item, so the print dialog is asked for, but it holds no picture that could
    // be painted: this must end in one logged error and an empty print rectangle.
    select({"S"});
    // Static, because the callback captures nothing; cleared next in case the test is run more
    // than once in a process.
    static QStringList errors;
    errors.clear();
    const RkAppStatus::LogCallback previous = RkAppStatus::theLogCB.exchange([](RkAppStatus status) {
        // Thumbnails of the empty test files fail to read meanwhile; only the print counts.
        if (status.isError() && status.getSource().startsWith(QLatin1String("MvGuiGalleryWindow")))
            errors << status.getSource() + QLatin1Char('|') + status.getMessage();
    });
    const int limit = RkAppStatus::theLogLimit.exchange(0);
    emit ctrlP->activated();
    // Limit and callback are restored before the checks, so that later messages go their usual
    // way.
    RkAppStatus::theLogLimit.store(limit);
    RkAppStatus::theLogCB.store(previous);
    EXPECT_EQ(printing.asked, 1);
    EXPECT_EQ(errors.size(), 1) << errors.join(QLatin1Char(';')).toStdString();
    EXPECT_TRUE(window->lastPrintRect().isNull());
}

TEST_F(GalleryWithModelTest, AnalyseStartsOnlyAnExecutableWithThePathAsOneArgument)
{
    // Blank and quotes would split or change the name if it went through a shell's command line.
    QFile spaced(dir.filePath("with blank 'q'.jpg"));
    ASSERT_TRUE(spaced.open(QIODevice::WriteOnly));
    spaced.close();
    ASSERT_TRUE(guitest::waitFor([&] { return window->fileModel()->index(spaced.fileName()).isValid(); }));
    const QString out = dir.filePath("args.txt");
    const QString script = dir.filePath("probe.sh");
    QFile probe(script);
    ASSERT_TRUE(probe.open(QIODevice::WriteOnly));
    // The script writes the number of its arguments and then each argument, with a bar after each.
    // One argument gives 1, a bar, the path and a bar.
    probe.write(QStringLiteral("#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '%1'\n").arg(out).toUtf8());
    probe.close();
    // Neither an empty path nor a folder can be started, so no output may appear.
    for (const QString& program : {QString(), dir.filePath("S")}) {
        guitest::setSetting(QStringLiteral("Analyze_app_path"), program);
        select({"with blank 'q'.jpg"});
        window->slotAnalyseButtonClicked();
    }
    QTest::qWait(200);
    EXPECT_FALSE(QFile::exists(out));
    ASSERT_TRUE(probe.setPermissions(probe.permissions() | QFileDevice::ExeOwner));
    guitest::setSetting(QStringLiteral("Analyze_app_path"), script);
    window->slotAnalyseButtonClicked();
    // Waits for content and not just for the file, because the shell creates the file before
    // printf writes to it.
    ASSERT_TRUE(guitest::waitFor([&] { return QFileInfo(out).size() > 0; }));
    QFile args(out);
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(args.readAll()), QStringLiteral("1|%1|").arg(spaced.fileName()));
}

TEST_F(GalleryWithModelTest, CloudCopiesTheSelection)
{
    QTemporaryDir cloud;
    guitest::setSetting(QStringLiteral("CloudPath"), cloud.path());
    select({"a.jpg", "S"});
    EXPECT_TRUE(window->form().theCloudTB->isEnabled());
    window->slotCloudButtonClicked();
    // The copy runs in the background and the two items may finish in either order, so each is
    // waited for. S must arrive with its contents.
    ASSERT_TRUE(guitest::waitFor([&] { return QFile::exists(cloud.filePath("S/x.kxsi")); }));
    EXPECT_TRUE(guitest::waitFor([&] { return QFile::exists(cloud.filePath("a.jpg")); }));
}

// The cast is unchecked and relies on the view keeping an MvGalleryDelegate for column 0. With no
// delegate there the result is null.
MvGalleryDelegate* delegateOf(MvGalleryListView* view)
{
    return static_cast<MvGalleryDelegate*>(view->itemDelegateForColumn(0));
}

TEST_F(GalleryWithModelTest, RenameKeepsTheSuffixAndNeverOverwrites)
{
    MvGalleryListView* view = window->listView();
    MvGalleryDelegate* delegate = delegateOf(view);
    ASSERT_TRUE(delegate);
    window->show();
    const QModelIndex item = window->fileModel()->index(dir.filePath("a.jpg"));
    QStyleOptionViewItem option;
    QWidget* editor = delegate->createEditor(view->viewport(), option, item);
    EXPECT_EQ(delegate->createEditor(view->viewport(), option, item), editor); // one editor
    delegate->setEditorData(editor, item);
    // The suffix is left out of the edited text, so that it cannot be changed by a rename.
    EXPECT_EQ(delegate->editor()->text(), QStringLiteral("a"));
    EXPECT_EQ(delegate->editor()->alignment(), Qt::AlignHCenter);
    // An empty text gives no name, and b would become b.jpg, which already exists: in both cases
    // a.jpg must stay.
    for (const char* text : {"", "b"}) {
        delegate->editor()->setText(QLatin1String(text));
        delegate->setModelData(editor, window->fileModel(), item);
        EXPECT_TRUE(QFile::exists(dir.filePath("a.jpg"))) << text;
    }
    delegate->editor()->setText(QStringLiteral("probe"));
    // The rename is finished when setModelData() returns, so the files can be checked at once.
    delegate->setModelData(editor, window->fileModel(), item);
    EXPECT_TRUE(QFile::exists(dir.filePath("probe.jpg")));
    EXPECT_FALSE(QFile::exists(dir.filePath("a.jpg")));
    delegate->destroyEditor(editor, item);
    EXPECT_FALSE(delegate->editor());
}

// Edits through the view as a user would, and ends once with the Return key and once with a click
// inside the item but beside the text field.
TEST_F(GalleryWithModelTest, ReturnOrAClickBesideTheEditorCommits)
{
    MvGalleryListView* view = window->listView();
    window->show();
    struct Case
    {
        const char* from;
        const char* to;
        bool byKey;
    };
    for (const Case& c : {Case{"a.jpg", "ret", true}, Case{"b.jpg", "click", false}}) {
        const QModelIndex item = window->fileModel()->index(dir.filePath(c.from));
        select({c.from});
        view->setCurrentIndex(item);
        view->edit(item);
        QLineEdit* editor = delegateOf(view)->editor();
        ASSERT_TRUE(editor) << c.from;
        editor->setText(QLatin1String(c.to));
        if (c.byKey) {
            // Return is caught already as ShortcutOverride. Accepting that event claims the key
            // for the editor, so that a shortcut on the same key does not take it.
            QKeyEvent key(QEvent::ShortcutOverride, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(editor, &key);
            EXPECT_TRUE(key.isAccepted());
        } else {
            const QRect rect = view->visualRect(item);
            const QPoint outside(rect.left() + 1, rect.top() + 1);
            // The corner of the item must lie outside the text field; a click inside would only
            // place the cursor.
            ASSERT_FALSE(editor->geometry().contains(outside));
            QMouseEvent press(QEvent::MouseButtonPress, outside, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            // The delegate is called without the view here, so the layout that the view would pass
            // is filled in by hand: icon on top, text below.
            QStyleOptionViewItem option;
            option.rect = rect;
            option.decorationSize = view->iconSize();
            option.decorationPosition = QStyleOptionViewItem::Top;
            option.features = QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasDisplay;
            EXPECT_TRUE(delegateOf(view)->editorEvent(&press, window->fileModel(), option, item));
        }
        EXPECT_TRUE(QFile::exists(dir.filePath(QLatin1String(c.to) + ".jpg"))) << c.to;
        EXPECT_FALSE(delegateOf(view)->editor()) << c.to;
    }
}

// Sends a gallery drag of the file to the list view at the item of the target.
bool sendDrag(MvGalleryListView* view, QEvent::Type type, const QString& dragged, const QModelIndex& target)
{
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(dragged)});
    mime.setData(QStringLiteral("GalleryDrag"), "***");
    const QPoint at = target.isValid() ? view->visualRect(target).center() : QPoint(1, 1);
    if (type == QEvent::DragEnter) {
        QDragEnterEvent event(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        // Begins as refused, here and for the other events, so a true result can come only from a
        // receiver that accepted.
        event.setAccepted(false);
        QCoreApplication::sendEvent(view->viewport(), &event);
        return event.isAccepted();
    }
    QDragMoveEvent move(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier, type);
    move.setAccepted(false);
    if (type == QEvent::DragMove) {
        QCoreApplication::sendEvent(view->viewport(), &move);
        return move.isAccepted();
    }
    QDropEvent drop(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    drop.setAccepted(false);
    QCoreApplication::sendEvent(view->viewport(), &drop);
    return drop.isAccepted();
}

TEST_F(GalleryWithModelTest, DropOnAnotherImageOpensItAndComparesTheDragged)
{
    RkImageTools::getInstance();
    for (const char* name : {"one.png", "two.png"}) {
        QImage picture(120, 90, QImage::Format_RGB888);
        picture.fill(Qt::yellow);
        ASSERT_TRUE(picture.save(dir.filePath(name)));
    }
    // An empty file with a video suffix: it is refused as a target by its name, not by its
    // contents.
    QFile video(dir.filePath("clip.avi"));
    ASSERT_TRUE(video.open(QIODevice::WriteOnly));
    video.close();
    MvGalleryListView* view = window->listView();
    window->show();
    // High enough to have the items laid out in view, as sendDrag() aims at the centre of the
    // target's rectangle.
    view->resize(156, 1200);
    MvGalleryFileModel* model = window->fileModel();
    ASSERT_TRUE(guitest::waitFor([&] { return model->index(dir.filePath("two.png")).isValid(); }));
    const QString one = dir.filePath("one.png");
    // On entering only the dragged file counts, so a picture is accepted without a target and the
    // folder S is not.
    EXPECT_TRUE(sendDrag(view, QEvent::DragEnter, one, QModelIndex()));
    EXPECT_FALSE(sendDrag(view, QEvent::DragEnter, dir.filePath("S"), QModelIndex()));
    // A picture cannot be compared with itself, and a folder is no target either.
    EXPECT_FALSE(sendDrag(view, QEvent::DragMove, one, model->index(one)));
    EXPECT_FALSE(sendDrag(view, QEvent::DragMove, one, model->index(dir.filePath("S"))));
    EXPECT_TRUE(sendDrag(view, QEvent::DragMove, one, model->index(dir.filePath("two.png"))));
    EXPECT_FALSE(MvGalleryListView::isDroppingTarget(video.fileName()));
    EXPECT_TRUE(MvGalleryListView::isDroppingTarget(one));

    QStringList loads;
    // The listener only takes notes and leaves the flag for handled requests alone, so the load
    // still goes through.
    const auto connection = QObject::connect(RkSignalCenter::getInstance(), &RkSignalCenter::signalMediaLoadRequest,
                                             [&](const QString& name, bool, bool&, RkAppStatus&) { loads << name; });
    EXPECT_TRUE(sendDrag(view, QEvent::Drop, one, model->index(dir.filePath("two.png"))));
    QObject::disconnect(connection);
    // Only the target is loaded; the dragged picture becomes the buddy beside it.
    EXPECT_EQ(loads, QStringList{dir.filePath("two.png")});
    ASSERT_TRUE(view->dragManipulator());
    EXPECT_EQ(view->dragManipulator()->comparedPath(), one);
    EXPECT_TRUE(RkKernelData::getInstance()->getImage()->isBuddyImage());
    EXPECT_GT(RkKernelData::getInstance()->getImage()->getBuddyArea().x(), 0); // at the right
    // Removes the buddy from the shared kernel image, which outlives this window.
    view->dragManipulator()->endComparison();
}

TEST_F(GalleryWithModelTest, CurrentMediumIsFramedExceptALiveStream)
{
    RkImageTools::getInstance();
    MvGalleryFileModel* model = window->fileModel();
    const QString path = dir.filePath("c.png");
    QImage picture(40, 30, QImage::Format_RGB888);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(path));
    ASSERT_TRUE(guitest::waitFor([&] { return model->index(path).isValid(); }));
    bool handled = false;
    RkAppStatus status;
    // The reference handled is set by whoever takes the request; if nobody does, the rest of the
    // test means nothing.
    emit RkSignalCenter::getInstance()->signalMediaLoadRequest(path, true, handled, status);
    ASSERT_TRUE(handled);
    emit RkSignalCenter::getInstance()->signalMediaLoaded();
    EXPECT_TRUE(model->index(path).data(MvGalleryFileModel::IsCurrentRole).toBool());
    // A copy of the current info with only the type changed: the path is still that of c.png, so
    // the frame must go because of the type.
    RkMediaInfo live = RkKernelData::getInstance()->getMediaInfo();
    live.setParameter(RkMediaInfo::ParamMediaType, int(RkMediaInfo::MediaLiveStream));
    RkKernelData::getInstance()->setMediaInfo(live);
    emit RkSignalCenter::getInstance()->signalMediaLoaded();
    EXPECT_FALSE(model->index(path).data(MvGalleryFileModel::IsCurrentRole).toBool());
    // Later tests must not find a live stream as the current medium.
    RkKernelData::getInstance()->setMediaInfo(RkMediaInfo());
}

TEST_F(GalleryWithModelTest, FullCameraControlStartsNoDrag)
{
    iRkExclusiveDeviceControler holder;
    ASSERT_TRUE(MvDeviceSetManager::getInstance()->requestExclusiveControl(&holder, true));
    select({"a.jpg"});
    window->listView()->setCurrentIndex(window->fileModel()->index(dir.filePath("a.jpg")));
    QMetaObject::invokeMethod(window->listView(), [&] {
        // The using line makes the protected startDrag() reachable through Opener. The member
        // pointer still belongs to the base class, which is why it can be applied to the plain
        // view.
        struct Opener : MvGalleryListView
        {
            using MvGalleryListView::startDrag;
        };
        // Through a member pointer: the view is no Opener, so it must not be cast to one.
        MvGalleryListView* view = window->listView();
        (view->*(&Opener::startDrag))(Qt::MoveAction);
    });
    // No manipulator means that the drag was turned down before it was set up.
    EXPECT_FALSE(window->listView()->dragManipulator());
    MvDeviceSetManager::getInstance()->releaseExclusiveControl(&holder);
}

TEST_F(GalleryWithModelTest, GalleryFollowsTheFolderPickedInTheTree)
{
    MvTreeGalleryWindow* tree = window->treeWindow();
    ASSERT_TRUE(tree);
    EXPECT_EQ(main.getSidePanel(), tree);
    EXPECT_EQ(main.getGridLayout()->itemAtPosition(0, 0)->widget(), tree);
    // The tree exists from the start even when it is closed; only its width is 0.
    EXPECT_EQ(tree->width(), 0); // "ShowTreeWindow" 0
    QDir(dir.path()).mkpath(QStringLiteral("other"));
    QModelIndex other;
    // The folder was made after the tree had been filled, so its index becomes valid only when the
    // tree model notices it.
    ASSERT_TRUE(guitest::waitFor([&] {
        other = tree->treeModel()->index(dir.filePath("other"));
        return other.isValid();
    }));
    tree->theTreeTW->setCurrentIndex(other);
    // The double click goes to the tree window and not to a certain item, so the folder has to
    // come from the current index set just before.
    QTest::mouseDClick(tree, Qt::LeftButton);
    EXPECT_EQ(window->fileModel()->rootPath(), QDir::toNativeSeparators(dir.filePath("other")));
}

} // namespace
