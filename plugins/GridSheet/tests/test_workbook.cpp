/*
 * Tests the export of measured values to an XML workbook, from the exact text written to the save
 * dialog around it. Workbook tests add values through distances() and angles(), call writeWorkbook
 * directly and compare the file, while WorkbookDialog tests queue dialog answers and click the
 * export button. Media info, live-frame calibration and application settings are reached through
 * static calls and outlive a single statement, so tests that start live frames or set MediaPath
 * undo that before their first ASSERT on the outcome. Unit styles and the proposed file name are
 * checked separately, without a table.
 */
#include "gridsheettestenv.h"
#include "filechecks.h"
#include "mvdatatable.h"
#include "mvexportpath.h"
#include "mvguidatatable.h"
#include "mvworkbookwriter.h"
#include "scripteddialogs.h"
#include "smallfilesystem.h"

#include "guitestenv.h"
#include "rkappsettings.h"
#include "rkkerneldata.h"
#include "rkmediainfo.h"
#include "rkshowncalibration.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

using gridsheettest::angles;
using gridsheettest::DataTableTest;
using gridsheettest::distances;

using gridsheettest::readAll;
using gridsheettest::xmllintProblems;

const QString kSchema = QStringLiteral(GRIDSHEET_TEST_DATA "/workbook.xsd");

class Workbook : public DataTableTest
{
protected:
    // The base class sets up the table first. A failed ASSERT here makes googletest skip the test
    // body, so no test runs without a usable folder.
    void SetUp() override
    {
        DataTableTest::SetUp();
        ASSERT_TRUE(dir.isValid());
    }
    // Replaces the kernel's whole media info with one in which only the file path has been set.
    static void setMediaPath(const QString& path)
    {
        RkMediaInfo info;
        info.setParameter(RkMediaInfo::ParamFilePath, path);
        RkKernelData::getInstance()->setMediaInfo(info);
    }
    // Writes the table into the temporary folder and returns the path. The file is checked twice,
    // first without and then with the schema, and an empty string means no problems. The checks
    // are EXPECTs because ASSERT cannot be used in a function that returns a value, so callers get
    // the path even after a failure.
    QString written(const QString& name)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(dataTable->writeWorkbook(path));
        EXPECT_EQ(xmllintProblems(path), QString());
        EXPECT_EQ(xmllintProblems(path, kSchema), QString());
        return path;
    }

    // Puts a recognisable old file in place; 11 is the length of "<previous/>", so a short write
    // counts as failure.
    static bool writePrevious(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write("<previous/>") == 11;
    }

    QTemporaryDir dir;
};

TEST_F(Workbook, EmptyTableGivesTheFixedFile)
{
    const QString path = written(QStringLiteral("empty.xml"));
    // With no measurements added, the output must match the stored file byte for byte, which also
    // pins the header that the values test cuts off.
    EXPECT_EQ(readAll(path), readAll(QStringLiteral(GRIDSHEET_TEST_DATA "/empty_workbook.xml")));
}

// A really full disk, at every free space from a page to a megabyte: the export fails and keeps the
// previous workbook whole, or the workbook is written whole.
TEST_F(Workbook, FullDiskKeepsThePreviousWorkbook)
{
    SmallFileSystem disk;
    // The small disk may not be available on the machine running the tests; the test is then
    // skipped with the reason instead of failing.
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNot();
    const QString folder = QString::fromStdString(disk.folder("books"));
    ASSERT_FALSE(folder.isEmpty());
    const QString path = folder + QStringLiteral("/book.xml");
    // The path is written into the workbook, so these 307200 characters push it past 300 KiB. The
    // sweep from a page to a megabyte then has sizes that cannot hold it and sizes that can.
    constexpr int kMediaPathChars = 300 * 1024;
    setMediaPath(QString(kMediaPathChars, QLatin1Char('m')));
    // The reference copy goes to the ordinary temporary folder, where the small disk's limit does
    // not apply.
    const QByteArray whole = readAll(written(QStringLiteral("whole.xml")));
    for (const long long freeBytes : SmallFileSystem::kSweptFreeBytes) {
        SCOPED_TRACE(freeBytes);
        // The previous round left the disk nearly full, so room is made first; otherwise the old
        // workbook could not be put back.
        ASSERT_TRUE(disk.leaveFree(SmallFileSystem::kDefaultSize / 2));
        // remove() returns false when there is no file, as in the first round, and the second
        // condition accepts that.
        ASSERT_TRUE(QFile::remove(path) || !QFile::exists(path));
        ASSERT_TRUE(writePrevious(path));
        const QByteArray before = readAll(path);
        // Space is cut only now, with the old workbook already in place, so the shortage hits the
        // export alone.
        ASSERT_TRUE(disk.leaveFree(freeBytes));
        // Either result is allowed at a given size, but the file must agree with it: true means
        // the complete new workbook, false means the old bytes untouched.
        if (dataTable->writeWorkbook(path))
            EXPECT_EQ(readAll(path), whole) << "reported written, but not whole";
        else
            EXPECT_EQ(readAll(path), before);
        // Hidden files are listed too, so a temporary file left behind by an export would show up.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("book.xml")});
    }
}

// Column positions come from ss:Index, not from the order of cells. Lengths go to 2 and angles to
// 3, so the angle row has no cell 2 and its number still lands under its own heading. Numbers
// carry six decimals: 30.5 is written as 30.500000.
TEST_F(Workbook, NumbersKeepTheirColumnsAndDigits)
{
    // The ampersand and angle brackets must come out as entities, or the file would not be
    // well-formed XML.
    setMediaPath(QStringLiteral("/data/R&D <1>/slide.jpg"));
    distances()->create(QStringLiteral("D1"), 1.005);
    angles()->create(QStringLiteral("A & B"), 30.5);
    // The literal is split because "\x012" would be read as a single escape. XML 1.0 does not
    // allow the character U+0001, and the expected name is plain "D2".
    distances()->create(QStringLiteral("D\x01" "2"), 2.009);
    const QString text = QString::fromUtf8(readAll(written(QStringLiteral("values.xml"))));
    const QString rows = text.mid(text.indexOf(QStringLiteral("    <Table>\n")));
    EXPECT_EQ(rows,
              QStringLiteral("    <Table>\n"
                             "      <Row>\n"
                             "        <Cell ss:Index=\"1\"><Data ss:Type=\"String\">Media file:</Data></Cell>\n"
                             "        <Cell ss:Index=\"2\"><Data ss:Type=\"String\">/data/R&amp;D &lt;1&gt;/slide.jpg</Data></Cell>\n"
                             "      </Row>\n"
                             "      <Row>\n"
                             "      </Row>\n"
                             "      <Row>\n"
                             "        <Cell ss:Index=\"1\"><Data ss:Type=\"String\">Object name</Data></Cell>\n"
                             "        <Cell ss:Index=\"2\"><Data ss:Type=\"String\">Length</Data></Cell>\n"
                             "        <Cell ss:Index=\"3\"><Data ss:Type=\"String\">Angle</Data></Cell>\n"
                             "      </Row>\n"
                             "      <Row>\n"
                             "        <Cell ss:Index=\"1\"><Data ss:Type=\"String\">D1</Data></Cell>\n"
                             "        <Cell ss:StyleID=\"style_mm\" ss:Index=\"2\"><Data ss:Type=\"Number\">1.005000</Data></Cell>\n"
                             "      </Row>\n"
                             "      <Row>\n"
                             "        <Cell ss:Index=\"1\"><Data ss:Type=\"String\">A &amp; B</Data></Cell>\n"
                             "        <Cell ss:StyleID=\"style_deg\" ss:Index=\"3\"><Data ss:Type=\"Number\">30.500000</Data></Cell>\n"
                             "      </Row>\n"
                             "      <Row>\n"
                             "        <Cell ss:Index=\"1\"><Data ss:Type=\"String\">D2</Data></Cell>\n"
                             "        <Cell ss:StyleID=\"style_mm\" ss:Index=\"2\"><Data ss:Type=\"Number\">2.009000</Data></Cell>\n"
                             "      </Row>\n"
                             "    </Table>\n"
                             "  </ss:Worksheet>\n"
                             "</Workbook>\n"));
}

// Lines measured on live frames shown over the last snapshot do not belong to its file.
TEST_F(Workbook, LiveFramesAreNotFiledUnderTheMediumTheyCover)
{
    setMediaPath(QStringLiteral("/data/snapshot.jpg"));
    RkShownCalibration::setLiveUmPerPixel(QSizeF(0.5, 0.5));
    distances()->create(QStringLiteral("D1"), 1.005);
    const QString live = QString::fromUtf8(readAll(written(QStringLiteral("live.xml"))));
    // Ended before the checks, so the second export below sees a still image again. The media info
    // was never changed, so the name's return shows that live frames only hide it.
    RkShownCalibration::endLiveFrames();
    EXPECT_FALSE(live.contains(QStringLiteral("snapshot.jpg"))) << qPrintable(live);
    EXPECT_TRUE(QString::fromUtf8(readAll(written(QStringLiteral("still.xml")))).contains(QStringLiteral("snapshot.jpg")));
}

TEST_F(Workbook, AColumnIsExportedInTheUnitTheTableShows)
{
    // Only entry 0 is given micrometres, yet the whole column follows it: 500 stays 500.000000,
    // while 1.5, which would otherwise be shown in millimetres, becomes 1500.000000.
    distances()->unitOfObject.insert(0, QStringLiteral("\u03BCm"));
    distances()->create(QStringLiteral("D1"), 500.0);
    distances()->create(QStringLiteral("D2"), 1.5);
    const QString text = QString::fromUtf8(readAll(written(QStringLiteral("units.xml"))));
    EXPECT_TRUE(text.contains(QStringLiteral(
        "<Cell ss:StyleID=\"style_um\" ss:Index=\"2\"><Data ss:Type=\"Number\">500.000000</Data></Cell>")));
    EXPECT_TRUE(text.contains(QStringLiteral(
        "<Cell ss:StyleID=\"style_um\" ss:Index=\"2\"><Data ss:Type=\"Number\">1500.000000</Data></Cell>")));
    // Including ss:Index limits the search to cells that use the style, so the bare style name
    // elsewhere in the file does not count.
    EXPECT_FALSE(text.contains(QStringLiteral("style_mm\" ss:Index")));
}

// A unit text and the style name expected for it.
struct StyleCase {
    const char* name;
    QString unit;
    const char* style;
};

class WorkbookStyle : public ::testing::TestWithParam<StyleCase> {};

TEST_P(WorkbookStyle, UnitPicksItsNumberFormat)
{
    EXPECT_EQ(MvWorkbookWriter::styleOf(GetParam().unit), QLatin1String(GetParam().style));
}

// The match is by exact characters. The Greek letter U+03BC gives style_um, while the look-alike
// micro sign U+00B5 falls back to style_empty, as do "MM" and an empty unit.
INSTANTIATE_TEST_SUITE_P(
    Units, WorkbookStyle,
    ::testing::Values(StyleCase{"Micrometre", QStringLiteral("\u03BCm"), "style_um"},
                      StyleCase{"MicroSignIsOther", QStringLiteral("\u00B5m"), "style_empty"},
                      StyleCase{"SquareInch", QStringLiteral("inch\u00B2"), "style_inch_2"},
                      StyleCase{"Metre", QStringLiteral("m"), "style_m"},
                      StyleCase{"Degree", QStringLiteral("deg(\u00B0)"), "style_deg"},
                      StyleCase{"CaseMatters", QStringLiteral("MM"), "style_empty"},
                      StyleCase{"NoUnit", QString(), "style_empty"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Workbook, SpreadsheetProgramReadsTheNumbers)
{
    QString office = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
    if (office.isEmpty())
        office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty())
        GTEST_SKIP() << "neither libreoffice nor soffice is installed";
    setMediaPath(QStringLiteral("/data/slide.jpg"));
    distances()->create(QStringLiteral("D1"), 1.005);
    distances()->create(QStringLiteral("D2"), 2.009);
    const QString path = written(QStringLiteral("book.xml"));
    QProcess convert;
    // A profile inside the temporary folder keeps the conversion apart from the user's own
    // settings and from an office instance that is already running. The input filter is named so
    // that the program does not have to guess from the .xml suffix.
    convert.start(office, {QStringLiteral("--headless"), QStringLiteral("-env:UserInstallation=file://%1/lo").arg(dir.path()),
                           QStringLiteral("--infilter=MS Excel 2003 XML"), QStringLiteral("--convert-to"),
                           QStringLiteral("csv"), QStringLiteral("--outdir"), dir.path(), path});
    // Allows two minutes instead of Qt's default 30 seconds, as a first start has to build the new
    // profile.
    ASSERT_TRUE(convert.waitForFinished(120000));
    const QStringList lines = QString::fromUtf8(readAll(dir.filePath(QStringLiteral("book.csv")))).split('\n');
    // Guards the fixed indexes 0 to 4 used below.
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("Media file:,/data/slide.jpg"));
    // The blank row may come out as bare commas, one fewer than the columns, so these are removed
    // before comparing.
    EXPECT_EQ(QString(lines[1]).remove(QLatin1Char(',')), QString());
    EXPECT_EQ(lines[2], QStringLiteral("Object name,Length"));
    // The cell is exported as displayed, with its unit, so " mm" is removed before parsing. The
    // tolerance of 1e-9 means a display rounded to 1.00 or 1.01 would fail.
    EXPECT_NEAR(lines[3].section(QLatin1Char(','), 1).remove(QStringLiteral(" mm")).toDouble(), 1.005, 1e-9);
    EXPECT_NEAR(lines[4].section(QLatin1Char(','), 1).remove(QStringLiteral(" mm")).toDouble(), 2.009, 1e-9);
}

// Exports as a user would. click() runs the connected code before it returns, so answers have to
// be queued beforehand, and dialogs.asked can be read straight afterwards.
class WorkbookDialog : public Workbook
{
protected:
    void exportData() { dataTable->dataWindow()->theTbExport->click(); }
    ScriptedDialogs dialogs;
};

TEST_F(WorkbookDialog, CancelStoresNothing)
{
    RkAppSettings::setValue(QStringLiteral("MediaPath"), dir.path());
    // An empty file name is what a cancelled save dialog returns.
    dialogs.answerSaveFileName(QString());
    exportData();
    // Removed before the ASSERT, which would leave the function on failure and let the setting
    // reach later tests.
    RkAppSettings::remove(QStringLiteral("MediaPath"));
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked[0], QStringLiteral("save|file save dialog|%1/|Microsoft Exel 2003 XML (*.xml)|*.xml")
                                    .arg(dir.path()));
    EXPECT_FALSE(RkAppSettings::value(QStringLiteral("ExcellFile")).isValid());
}

// The first export starts among the pictures, named after the image measured; live frames have
// no name to give.
TEST_F(WorkbookDialog, FirstExportStartsInTheMediaFolderWithTheImagesName)
{
    RkAppSettings::setValue(QStringLiteral("MediaPath"), dir.path());
    // Only the name is taken from this path, not its folder, and it is cut at the first dot, so
    // ".v2.jpg" is dropped.
    setMediaPath(QStringLiteral("/elsewhere/Image_20261229.v2.jpg"));
    dialogs.answerSaveFileName(QString());
    exportData();
    RkShownCalibration::setLiveUmPerPixel(QSizeF(0.5, 0.5));
    dialogs.answerSaveFileName(QString());
    exportData();
    RkShownCalibration::endLiveFrames();
    RkAppSettings::remove(QStringLiteral("MediaPath"));
    ASSERT_EQ(dialogs.asked.size(), 2);
    // Field 2, counted from zero, of a recorded dialog is the path it proposed.
    EXPECT_EQ(dialogs.asked[0].section('|', 2, 2), dir.filePath(QStringLiteral("Image_20261229.xml")));
    EXPECT_EQ(dialogs.asked[1].section('|', 2, 2), dir.path() + QLatin1Char('/'));
}

// Inputs and result for one proposal: the path of the last export, then the folder and image name
// to start from.
struct ProposalCase {
    const char* name;
    QString stored;
    ExportStart start;
    QString expected;
};

// Lets googletest print the case by name in failure messages instead of dumping its bytes.
std::ostream& operator<<(std::ostream& os, const ProposalCase& c) { return os << c.name; }

class ExportProposal : public ::testing::TestWithParam<ProposalCase> {};

TEST_P(ExportProposal, FolderFromTheLastExportNameFromTheStart)
{
    EXPECT_EQ(exportProposal(GetParam().stored, GetParam().start, QStringLiteral(".xml")), GetParam().expected);
}

// A stored path supplies the folder, and the start folder counts only without one. An image name
// replaces the stored name: "/a/report.xml" with "slide" gives "/a/slide.xml". A start folder
// without an image name gives just "/m/", with no suffix added.
INSTANTIATE_TEST_SUITE_P(
    Workbook, ExportProposal,
    ::testing::Values(
        ProposalCase{"NothingKnown", QString(), {}, QDir::currentPath() + QStringLiteral("/.xml")},
        ProposalCase{"StoredOnly", QStringLiteral("/a/b/report.old.xml"), {}, QStringLiteral("/a/b/report.xml")},
        ProposalCase{"FirstWithImage", QString(), {QStringLiteral("/m"), QStringLiteral("slide")},
                     QStringLiteral("/m/slide.xml")},
        ProposalCase{"FirstWithoutImage", QString(), {QStringLiteral("/m"), QString()}, QStringLiteral("/m/")},
        ProposalCase{"LaterWithImage", QStringLiteral("/a/report.xml"), {QStringLiteral("/m"), QStringLiteral("slide")},
                     QStringLiteral("/a/slide.xml")},
        ProposalCase{"LaterWithoutImage", QStringLiteral("/a/report.xml"), {QStringLiteral("/m"), QString()},
                     QStringLiteral("/a/report.xml")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorkbookDialog, ChosenNameIsCutAtItsFirstDotAndStored)
{
    distances()->create(QStringLiteral("D1"), 1.0);
    dialogs.answerSaveFileName(dir.filePath(QStringLiteral("data.2024.xml")));
    exportData();
    const QString normalised = dir.filePath(QStringLiteral("data.xml"));
    // The setting holds the shortened name, the one actually written, not the name that was
    // chosen.
    EXPECT_EQ(RkAppSettings::value(QStringLiteral("ExcellFile")).toString(), normalised);
    EXPECT_TRUE(readAll(normalised).contains("1.000000"));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("data.2024.xml"))));

    // The next export proposes the stored file's folder and name.
    dialogs.answerSaveFileName(QString());
    exportData();
    EXPECT_EQ(dialogs.asked.last(),
              QStringLiteral("save|file save dialog|%1|Microsoft Exel 2003 XML (*.xml)|*.xml").arg(normalised));
}

TEST_F(WorkbookDialog, ExistingFileIsReplacedOnlyAfterYes)
{
    const QString target = dir.filePath(QStringLiteral("book.xml"));
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    // Closed so that the old content is on disk before the export looks at the file.
    old.close();
    // The chosen name differs from the normalised one, which exists: the question is about that.
    const QString chosen = dir.filePath(QStringLiteral("book.v2.xml"));
    // Answers are used in the order they are queued: a name, No, a name again, Yes. No leads back
    // to the file dialog instead of ending the export, which makes four dialogs in all.
    dialogs.answerSaveFileName(chosen);
    dialogs.answerBox(QMessageBox::No);
    dialogs.answerSaveFileName(chosen);
    dialogs.answerBox(QMessageBox::Yes);
    exportData();
    ASSERT_EQ(dialogs.asked.size(), 4);
    EXPECT_EQ(dialogs.asked[1], QStringLiteral("box|Save|File exists. Overwrite?"));
    // The repeated dialog proposes the name as the user chose it, "book.v2.xml", not the shortened
    // "book.xml".
    EXPECT_EQ(dialogs.asked[2].section('|', 2, 2), chosen);
    EXPECT_TRUE(readAll(target).startsWith("<?xml"));
}

TEST_F(WorkbookDialog, UnwritableFolderReportsSaveError)
{
    // The folder "missing" is never created, so opening the file has to fail.
    const QString path = dir.filePath(QStringLiteral("missing/book.xml"));
    dialogs.answerSaveFileName(path);
    dialogs.answerBox(QMessageBox::Ok);
    exportData();
    ASSERT_EQ(dialogs.asked.size(), 2);
    EXPECT_EQ(dialogs.asked[1], QStringLiteral("box|Save error|The file cannot be opened for writing."));
    // The chosen path is stored even though nothing could be written there.
    EXPECT_EQ(RkAppSettings::value(QStringLiteral("ExcellFile")).toString(), path);
}

} // namespace
