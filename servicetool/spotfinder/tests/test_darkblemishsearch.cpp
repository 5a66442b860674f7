/*
 * Runs the search task directly, without the page, against a simulated camera and checks the one
 * message it sends and the table left in the camera's data block 768. Each test plugs a scene with
 * known hot pixels, usually stores a table made by MakeTable, runs the search, and compares either
 * the raw bytes (table must be untouched) or the points decoded by Convert (table must be
 * rewritten).
 */
#include "darkblemishsearch.h"
#include "processlibif.h"
#include "servicecamera.h"
#include "simcamerafixture.h"

#include "core/cblemishpixel2.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <algorithm>
#include <random>
#include <tuple>
#include <stdexcept>

// The plug-in's resources live in its static library; Q_INIT_RESOURCE needs the global namespace.
static void initResources()
{
    Q_INIT_RESOURCE(spotfinder);
}

namespace {

using Blemishes = std::vector<ProcessLibIf::Blemish>;
using Table = std::vector<uint8_t>;

constexpr int kWidth = 256;
constexpr int kHeight = 128;

// A camera table of rows x columns with points {row, column}.
Table MakeTable(int rows, int columns, const std::vector<std::pair<int, int>>& points)
{
    // Points go in as {row, column}, the reverse of what Points() takes.
    CBlemishPixel2 list(10000);
    list.Zeilenanzahl = rows;
    list.Spaltenanzahl = columns;
    for (const auto& p : points)
        list.points.Add(p.first, p.second);
    list.SortiereUndBereinige();
    // With no buffer the call answers the needed size as a negative count of 16-bit words. The
    // second call fills a buffer of exactly that size, and the bytes returned are twice the word
    // count.
    const int words = -list.SchreibeBinaer(0, nullptr);
    std::vector<uint16_t> buffer(static_cast<size_t>(words));
    list.SchreibeBinaer(words, buffer.data());
    const auto* bytes = reinterpret_cast<const uint8_t*>(buffer.data());
    return Table(bytes, bytes + 2 * buffer.size());
}

// Decodes a camera table with the plug-in's own parameter text, so tests can compare blemishes
// instead of bytes. The resources must be registered before the file is opened, because they sit
// in a static library.
Blemishes Convert(const Table& table)
{
    initResources();
    QFile text(QStringLiteral(":/SpotFinder/VKIBPrm.txt"));
    EXPECT_TRUE(text.open(QIODevice::ReadOnly));
    ProcessLibIf lib(text.readAll().toStdString());
    return lib.convertBlemishes(table);
}

// The expected result of Convert: single points as {column, row}, sorted because the vectors are
// compared element by element. A point stored with MakeTable as {3, 7} is expected here as {7, 3}.
Blemishes Points(const std::vector<std::pair<int, int>>& columnRow)
{
    Blemishes out;
    for (const auto& p : columnRow)
        out.push_back({ProcessLibIf::BlemishPoint, p});
    std::sort(out.begin(), out.end());
    return out;
}

// The search task against a simulated camera whose sensor sees a scene of kWidth x kHeight (its
// 12-bit samples arrive as 16-bit values, 16 times larger).
class DarkBlemishSearch : public SimCameraTest
{
protected:
    void SetUp() override
    {
        SimCameraTest::SetUp();
        // Sends QStandardPaths to test folders, so that a test may delete the application data
        // folder without touching the user's.
        QStandardPaths::setTestModeEnabled(true);
    }

    std::shared_ptr<SimFx3Camera> plugScene(uint16_t level, int width = kWidth, int height = kHeight)
    {
        auto sim = plug();
        sim->sensorModes = {{0, 0, uint16_t(width), uint16_t(height), 0, 12, 16, {0, 0}, 0}};
        sim->useScene = true;
        sim->scene.level = level;
        // In 12-bit units: 3000 reaches the search as 48000, against 320 for a background level of
        // 20. The pixels below are {row, column}, so {10, 20} is found as point {20, 10}.
        sim->scene.hotValue = 3000;
        sim->scene.hotPixels = {{10, 20}, {50, 100}, {100, 200}};
        return sim;
    }

    // Opens the camera and runs the whole search on this thread, so the messages are complete on
    // return. An empty parameterFile selects the task's default. The camera stays open in m_camera
    // until the test or TearDown closes it.
    std::vector<QString> run(bool expectOpen = true, const QString& parameterFile = {})
    {
        bool ok = false;
        m_camera = ServiceCamera::create(ok);
        EXPECT_EQ(ok, expectOpen);
        std::vector<QString> messages;
        const auto send = [&messages](const QString& text) { messages.push_back(text); };
        if (parameterFile.isEmpty())
            runDarkBlemishSearch(*m_camera, send);
        else
            runDarkBlemishSearch(*m_camera, send, parameterFile);
        EXPECT_LE(messages.size(), 1u);
        return messages;
    }

    void TearDown() override
    {
        // The camera goes before the base class takes down the simulation it talks to.
        m_camera.reset();
        SimCameraTest::TearDown();
    }

    std::unique_ptr<ServiceCamera> m_camera;
};

const QString kAdded = QStringLiteral("New Blemishes sucessfully added.");
const QString kSearchError = QStringLiteral("Error when searching for new blemishes!");

TEST_F(DarkBlemishSearch, NewDefectsAreMergedWithTheStoredTable)
{
    auto sim = plugScene(20);
    const Table stored = MakeTable(kHeight, kWidth, {{3, 7}, {90, 30}});
    sim->dataBlocks[768] = stored;
    EXPECT_EQ(run(), std::vector<QString>{kAdded});
    // Two stored points and three hot pixels make five entries, which shows that the merge drops
    // neither side.
    EXPECT_EQ(Convert(sim->dataBlocks[768]), Points({{7, 3}, {20, 10}, {30, 90}, {100, 50}, {200, 100}}));
}

TEST_F(DarkBlemishSearch, LitSceneIsRefusedAndNothingWritten)
{
    // A level of 1500 arrives as 24000, far above the 320 of the dark scenes.
    auto sim = plugScene(1500);
    const Table stored = MakeTable(kHeight, kWidth, {{3, 7}});
    sim->dataBlocks[768] = stored;
    EXPECT_EQ(run(), std::vector<QString>{QStringLiteral("Image too bright. Please cover the lens properly!")});
    EXPECT_EQ(sim->dataBlocks[768], stored);
}

TEST_F(DarkBlemishSearch, RefusedWriteIsReported)
{
    auto sim = plugScene(20);
    sim->refuseNextDefectWrite = true;
    EXPECT_EQ(run(), std::vector<QString>{QStringLiteral("Error when writing new blemish data to camera!")});
}

TEST_F(DarkBlemishSearch, FailedGrabOrTableReadKeepsTheStoredTable)
{
    for (bool failGrab : {true, false}) {
        SCOPED_TRACE(failGrab ? "grab" : "table read");
        // Both cases share one test, so the simulated USB bus and the list of cameras are emptied
        // before each pass.
        FakeLibUsb::instance().reset();
        m_sims.clear();
        auto sim = plugScene(20);
        const Table stored = MakeTable(kHeight, kWidth, {{3, 7}});
        sim->dataBlocks[768] = stored;
        bool ok = false;
        m_camera = ServiceCamera::create(ok);
        ASSERT_TRUE(ok);
        // The fault is set only after the camera was opened, so that it hits the search and not
        // the opening.
        if (failGrab)
            sim->sendFrames = false;
        else
            sim->refuseNextDefectRead = true;
        std::vector<QString> messages;
        runDarkBlemishSearch(*m_camera, [&messages](const QString& text) { messages.push_back(text); });
        EXPECT_EQ(messages, std::vector<QString>{kSearchError});
        EXPECT_EQ(sim->dataBlocks[768], stored);
        m_camera.reset();
    }
}

// The SDK installs the table it reads; one it cannot install (random bytes, a version the
// library refuses) fails the read itself, so the run ends before the merge and the camera keeps
// its bytes.
TEST_F(DarkBlemishSearch, StoredTableTheSdkCannotReadIsKept)
{
    Table random(200);
    // The fixed seed gives the same bytes on every run.
    std::mt19937 gen(9);
    for (uint8_t& b : random)
        b = uint8_t(gen());
    Table version2 = MakeTable(kHeight, kWidth, {{3, 7}});
    // Only the first byte changes; the rest stays a table as the other tests store it.
    version2[0] = 2;
    for (const Table& stored : {random, version2}) {
        FakeLibUsb::instance().reset();
        m_sims.clear();
        auto sim = plugScene(20);
        sim->dataBlocks[768] = stored;
        EXPECT_EQ(run(), std::vector<QString>{kSearchError});
        EXPECT_EQ(sim->dataBlocks[768], stored);
        m_camera.reset();
    }
}

TEST_F(DarkBlemishSearch, StoredTableOfAnotherSizeIsKeptAsideAndTheNewDefectsWritten)
{
    auto sim = plugScene(20);
    // 32 x 64 against a sensor of 128 x 256: the table is readable but does not fit this camera.
    const Table stored = MakeTable(32, 64, {{3, 7}});
    sim->dataBlocks[768] = stored;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Files left by an earlier run would break the count of exactly one kept file below.
    QDir(folder).removeRecursively();
    EXPECT_EQ(run(), std::vector<QString>{kAdded});
    // The old point {7, 3} is absent, because the old table is not merged.
    EXPECT_EQ(Convert(sim->dataBlocks[768]), Points({{20, 10}, {100, 50}, {200, 100}}));
    const QStringList kept = QDir(folder).entryList({QStringLiteral("blemishes_0300123_*.bin")}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    QFile file(folder + QLatin1Char('/') + kept.first());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The file must hold the old table byte for byte.
    EXPECT_EQ(Table(bytes.begin(), bytes.end()), stored);
    QDir(folder).removeRecursively();
}

TEST_F(DarkBlemishSearch, TablesAboveSixtyFiveThousandFiveHundredThirtyFiveBytesAreNotWritten)
{
    // 32 header bytes and 4 per point: 16376 stored points make 65536 bytes. 16373 stored points
    // and the searched cluster of 3 x 3 (8 bytes and one mask word) make 65534. Entries lie
    // further apart than the correlation length, so the merge keeps them as they are.
    constexpr int kBigWidth = 1300;
    constexpr int kBigHeight = 1280;
    std::vector<std::pair<int, int>> points;
    // Row by row at a spacing of 10: 129 columns (0 to 1280) in up to 128 rows offer 16512 places,
    // enough for 16376. Columns from 1281 on stay free for the cluster at 1292 to 1294.
    for (int r = 0; r < kBigHeight && points.size() < 16376; r += 10)
        for (int c = 0; c < kBigWidth - 19 && points.size() < 16376; c += 10)
            points.push_back({r, c});
    for (const auto& [count, cluster, expected] :
         std::vector<std::tuple<size_t, bool, QString>>{{16376, false, QStringLiteral("Too much blemishes found!")},
                                                        {16373, true, kAdded}}) {
        SCOPED_TRACE(count);
        FakeLibUsb::instance().reset();
        m_sims.clear();
        auto sim = plugScene(20, kBigWidth, kBigHeight);
        // Without hot pixels the first case rewrites nothing but the stored points, whose 65536
        // bytes are one above the limit.
        sim->scene.hotPixels.clear();
        for (int r = 600; cluster && r < 603; ++r)
            for (int c = 1292; c < 1295; ++c)
                sim->scene.hotPixels.push_back({r, c});
        const Table stored = MakeTable(kBigHeight, kBigWidth,
                                       std::vector<std::pair<int, int>>(points.begin(), points.begin() + long(count)));
        sim->dataBlocks[768] = stored;
        EXPECT_EQ(run(), std::vector<QString>{expected});
        if (cluster)
            EXPECT_EQ(sim->dataBlocks[768].size(), 65534u);
        else
            EXPECT_EQ(sim->dataBlocks[768], stored);
        m_camera.reset();
    }
}

TEST_F(DarkBlemishSearch, UnreadableParameterTextEndsTheRunWithoutAMessage)
{
    plugScene(20);
    bool ok = false;
    m_camera = ServiceCamera::create(ok);
    std::vector<QString> messages;
    // The task lets the exception out and sends nothing; on the page the thread pool's wrapper
    // catches it.
    EXPECT_THROW(runDarkBlemishSearch(*m_camera, [&messages](const QString& text) { messages.push_back(text); },
                                      QStringLiteral("/nonexistent/VKIBPrm.txt")),
                 std::runtime_error);
    EXPECT_TRUE(messages.empty());
}

} // namespace
