// The panels in the program: the header's live rate and camera button, the camera panels beside
// the multi-fluorescence tool, and what the console and the status log say from the first start
// in a fresh home through a switch from Video to Still.
#include "flowprogram.h"

#include "mvdevicesetmanager.h"
#include "mvguiheaderwindow.h"
#include "mvguimainwindow.h"
#include "mvtoolbase.h"
#include "rkappstatus.h"

#include <QApplication>
#include <QFileSystemModel>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QMutex>
#include <QMutexLocker>
#include <QPixmap>
#include <QTimer>
#include <QTreeView>
#include <QToolButton>
#include <QVariantAnimation>

#include <cmath>

namespace flows {

namespace flows_panelflows {

const QString kStill = QStringLiteral("Still");
const QString kVideo = QStringLiteral("Video");

// Every console line and every logged status since the process started; the live thread logs
// too, so the lists are guarded.
QMutex theLogMutex;
QStringList theConsoleLines;
QStringList theStatusLines;
QtMessageHandler thePreviousHandler = nullptr;
RkAppStatus::LogCallback theProgramLog = nullptr;

void collectConsole(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    {
        const QMutexLocker lock(&theLogMutex);
        theConsoleLines << text;
    }
    if (thePreviousHandler)
        thePreviousHandler(type, context, text);
}

void collectStatus(RkAppStatus status)
{
    {
        const QMutexLocker lock(&theLogMutex);
        theStatusLines << status.fullStatusMsg();
    }
    if (theProgramLog)
        theProgramLog(status);
}

// Installed before the program is built, so the first start is heard whole.
const bool theConsoleHeard = [] {
    thePreviousHandler = qInstallMessageHandler(collectConsole);
    return true;
}();

QStringList consoleLines(const QString& part)
{
    const QMutexLocker lock(&theLogMutex);
    return theConsoleLines.filter(part);
}

QStringList statusLines(const QString& part)
{
    const QMutexLocker lock(&theLogMutex);
    return theStatusLines.filter(part);
}

// The program's status log, heard as well as written.
void hearStatusLog()
{
    program();
    if (RkAppStatus::theLogCB.load() != &collectStatus) {
        theProgramLog = RkAppStatus::theLogCB.load();
        RkAppStatus::theLogCB.store(&collectStatus);
    }
}

QToolButton* modeButton(const QString& name)
{
    return toolButton(name);
}

MvGuiHeaderWindow* header()
{
    return program().findChild<MvGuiHeaderWindow*>();
}

QImage iconPicture(const QIcon& icon)
{
    const QSize size = recButton()->iconSize();
    return icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The share of pixels in which two pictures of one size differ visibly.
double differingShare(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull())
        return 1.0;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            if (std::abs(p.alpha() - q.alpha()) > 64 || std::abs(p.green() - q.green()) > 64)
                ++differing;
        }
    }
    return double(differing) / (a.width() * a.height());
}

// Answers every message box the tools open with its default button.
class BoxAnswerer
{
public:
    BoxAnswerer()
    {
        m_timer.setInterval(50);
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->accept();
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
};


// The gallery's tree meets a home without a picture folder at the first start, and the folder
// made afterwards, without a failed lookup.
TEST_F(ProgramFlow, FirstStartInAFreshHomeFindsEveryIndexOfTheGallerysTree)
{
    ASSERT_TRUE(theConsoleHeard);
    EXPECT_TRUE(liveViewMoves());
    EXPECT_TRUE(waitFor([] { return QDir(picturesFolder()).exists(); })) << qPrintable(picturesFolder());
    EXPECT_FALSE(takeSnapshot().isEmpty());
    EXPECT_TRUE(waitFor([] { return cameraState() == 1; }));
    EXPECT_TRUE(consoleLines(QStringLiteral("Invalid index")).isEmpty())
        << qPrintable(consoleLines(QString()).join(QLatin1Char('\n')));
    // The tree marks the folder the program made.
    auto* tree = program().findChild<QTreeView*>(QStringLiteral("theTreeTW"));
    ASSERT_NE(tree, nullptr);
    const auto* files = qobject_cast<QFileSystemModel*>(tree->model());
    ASSERT_NE(files, nullptr);
    EXPECT_TRUE(waitFor([&] { return files->filePath(tree->currentIndex()) == picturesFolder(); }))
        << qPrintable(files->filePath(tree->currentIndex()));
}

TEST_F(ProgramFlow, PlainLiveShowsItsFrameRateInTheHeader)
{
    EXPECT_TRUE(liveViewMoves());
    QLabel* rate = program().findChild<QLabel*>(QStringLiteral("m_liveFpsValue"));
    ASSERT_NE(rate, nullptr);
    EXPECT_TRUE(waitFor([rate] { return rate->text().toDouble() > 0.0; }))
        << "the header shows \"" << qPrintable(rate->text()) << "\"";
    keepShot(QStringLiteral("plain-live-rate"));
}

// Leaving Video stops the acquisition on purpose; the log has no error of it.
TEST_F(ProgramFlow, VideoToStillLogsNoErrorForTheAbortItAskedFor)
{
    hearStatusLog();
    for (int round = 0; round < 3; ++round) {
        click(modeButton(kVideo));
        EXPECT_TRUE(waitFor([] { return cameraState() == 1; }));
        EXPECT_TRUE(liveViewMoves());
        click(modeButton(kStill));
        EXPECT_TRUE(waitFor([] { return cameraState() == 1; }));
        EXPECT_TRUE(liveViewMoves());
    }
    EXPECT_TRUE(statusLines(QStringLiteral("Getting image failed")).isEmpty())
        << qPrintable(statusLines(QString()).join(QLatin1Char('\n')));
}

// The camera server takes over the header's button with its own start symbol, not the one of
// live view, and gives the button back as it found it.
TEST_F(ProgramFlow, CameraServerButtonIsNotTheLiveSymbolAndRecComesBack)
{
    EXPECT_TRUE(liveViewMoves());
    MvGuiHeaderWindow* head = header();
    ASSERT_NE(head, nullptr);
    ASSERT_EQ(recButton()->icon().cacheKey(), head->recIcon().cacheKey());
    const BoxAnswerer answerer;
    QToolButton* server = toolButton(QStringLiteral("Camera server"));
    ASSERT_NE(server, nullptr);
    click(server);
    ASSERT_TRUE(server->isChecked());
    EXPECT_TRUE(waitFor([] { return cameraState() == 1; }));
    keepShot(QStringLiteral("camera-server-button"));
    const double share = differingShare(iconPicture(recButton()->icon()), iconPicture(head->liveIcon()));
    // Two renderings of one symbol differ in a tenth of their pixels at most.
    EXPECT_GT(share, 0.2) << "the server's start button looks like Live";

    click(server);
    EXPECT_FALSE(server->isChecked());
    EXPECT_TRUE(waitFor([] { return cameraState() == 1; }));
    EXPECT_EQ(recButton()->icon().cacheKey(), head->recIcon().cacheKey()) << "Rec does not come back";
}

// The camera panels as the user left them, closed, collapsed or open, stay so while the
// multi-fluorescence tool comes and goes.
TEST_F(ProgramFlow, ClosedCameraPanelsStayClosedWhenMultifluorescenceSwitches)
{
    EXPECT_TRUE(liveViewMoves());
    MvToolBase* exposure = MvToolBase::getTool(QStringLiteral("Exposure"));
    MvToolBase* colour = MvToolBase::getTool(QStringLiteral("Color"));
    MvToolBase* effect = MvToolBase::getTool(QStringLiteral("Effect"));
    ASSERT_TRUE(exposure && colour && effect);
    const auto settled = [] {
        for (MvToolBase* entry : MvToolBase::getToolsList()) {
            if (!entry->findChildren<QVariantAnimation*>().isEmpty())
                return false;
        }
        return true;
    };
    const auto states = [] {
        QStringList shown;
        for (const char* name : {"Exposure", "Color", "Effect"}) {
            MvToolBase* entry = MvToolBase::getTool(QLatin1String(name));
            const char* seen = !entry->isActive() ? "closed" : entry->isExpanded() ? "open" : "collapsed";
            shown << QStringLiteral("%1 %2").arg(QLatin1String(name), QLatin1String(seen));
        }
        return shown;
    };
    const auto setActive = [](MvToolBase* entry, bool on) {
        if (entry->isActive() != on)
            click(entry->getToolButton());
    };
    setActive(exposure, false);
    setActive(colour, true);
    setActive(effect, true);
    ASSERT_TRUE(waitFor(settled));
    // The user closes the colour panel with its arrow and keeps the effect panel open.
    colour->slotExpandGui(false);
    effect->slotExpandGui(true);
    ASSERT_TRUE(waitFor(settled));
    const QStringList before = states();
    ASSERT_EQ(before.join(QStringLiteral(", ")).toStdString(), "Exposure closed, Color collapsed, Effect open");

    const BoxAnswerer answerer;
    QToolButton* multi = toolButton(QStringLiteral("Multifluorescence"));
    ASSERT_NE(multi, nullptr);
    click(multi);
    EXPECT_TRUE(liveViewMoves()) << "multi-fluorescence on";
    click(multi);
    EXPECT_TRUE(liveViewMoves()) << "multi-fluorescence off";
    EXPECT_TRUE(waitFor(settled));
    EXPECT_EQ(states().join(QStringLiteral(", ")).toStdString(), before.join(QStringLiteral(", ")).toStdString());
    keepShot(QStringLiteral("panels-after-multifluorescence"));
}

} // namespace flows

} // namespace flows_panelflows
