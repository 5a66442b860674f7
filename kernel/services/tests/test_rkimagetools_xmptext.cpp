// Texts in the packet of image files: written in UTF-8, read back from UTF-8 and from the Latin-1
// of earlier versions, and read right by another program (exiftool) where it is installed.
#include "imagefilehelpers.h"
#include "rkimagetools.h"
#include "rkmediainfo.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

using namespace imagefiles;

// The text mixes characters Latin-1 can hold, two that it cannot, and characters XML must escape,
// so an error in encoding or in escaping changes it.
const QString kDescription = QStringLiteral("Schnitt 5 \u00b5m, F\u00e4rbung \u7ec6\u80de <&>\"");
const QString kMake = QStringLiteral("Veltr\u00e4na \u00b5 <&>\"");
// A text of the application's own namespace.
const QString kCustomText = QStringLiteral("\u00b5m \u00e4 \u7ec6\u80de <&>\"");

// Both tests that save files loop over this list, so a name added here is covered by the round
// trip and by exiftool.
const char* const kDescribedFiles[] = {"described.tif", "described.jpg", "described.png"};

class PacketText : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running without a directory to write to.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    // A small image saved with a description holding the texts above.
    QString saveDescribed(const char* name)
    {
        RkMediaInfo info;
        info.setParameter(RkMediaInfo::ParamDescription, kDescription);
        info.setParameter(RkMediaInfo::ParamMake, kMake);
        // This parameter is filled with free text to carry kCustomText; exiftool later finds it as
        // XMP-Custom:ColorMatrixMode.
        info.setParameter(RkMediaInfo::ParamColorMatrixMode, kCustomText);
        RkImage image(16, 8, 3, RkImage::Depth8);
        fillGradient(image, 7);
        const QString file = path(name);
        // EXPECT is used because ASSERT needs a function returning void. The path is returned even
        // when saving failed, and the caller's next checks then fail too.
        EXPECT_TRUE(RkImageTools::getInstance()->saveImageFile(&image, file, RkMediaInfo::QualityHigh, &info));
        return file;
    }

    static RkMediaInfo loadInfo(const QString& file)
    {
        RkMediaInfo info;
        QDomDocument packet;
        RkAppStatus status;
        // The caller owns the returned image, which is only checked for existence; the texts
        // arrive through info.
        const std::unique_ptr<RkImage> image(RkImageTools::getInstance()->loadImageFile(file, info, packet, status));
        EXPECT_TRUE(image);
        // Information still counts as OK, but a warning fails here, and the full message prints
        // its causes.
        EXPECT_TRUE(status.isOk()) << status.fullStatusMsg().toStdString();
        return info;
    }

    // Standard strings, so a failure prints the texts.
    static std::string text(const RkMediaInfo& info, RkMediaInfo::MetadataParamType id)
    {
        // A parameter that is absent gives an empty string, which fails against the non-empty
        // texts expected here.
        return info.getParameter(id).toString().toStdString();
    }

    QTemporaryDir m_dir;
};

TEST_F(PacketText, WrittenInUtf8AndReadBackInEveryFormat)
{
    for (const char* name : kDescribedFiles) {
        SCOPED_TRACE(name);
        const QString file = saveDescribed(name);
        const QByteArray bytes = packetTagBytes(file);
        ASSERT_TRUE(bytes.startsWith("<?xpacket begin")) << bytes.left(40).toStdString();
        // Valid UTF-8 survives a round trip through QString; anything else turns into U+FFFD.
        EXPECT_EQ(QString::fromUtf8(bytes).toUtf8(), bytes);
        // The round trip above would also accept plain ASCII, so this looks for the raw bytes: C2
        // B5 for the micro sign, C3 A4 for the umlaut, three bytes for each Chinese character. It
        // stops before the characters that XML escapes.
        EXPECT_TRUE(bytes.contains("5 \xC2\xB5m, F\xC3\xA4rbung \xE7\xBB\x86\xE8\x83\x9E"));

        const RkMediaInfo info = loadInfo(file);
        EXPECT_EQ(text(info, RkMediaInfo::ParamDescription), kDescription.toStdString());
        EXPECT_EQ(text(info, RkMediaInfo::ParamMake), kMake.toStdString());
        EXPECT_EQ(text(info, RkMediaInfo::ParamColorMatrixMode), kCustomText.toStdString());
    }
}

TEST_F(PacketText, PacketsOfEarlierVersionsAndOtherWritersAreRead)
{
    // Earlier versions wrote the packet's Latin-1 bytes.
    RkMediaInfo earlier;
    // Every character here exists in Latin-1; the Chinese ones of kDescription would be lost in
    // toLatin1 below.
    earlier.setParameter(RkMediaInfo::ParamDescription, QStringLiteral("Probe \u00e4 5 \u00b5m <&>\""));
    earlier.setParameter(RkMediaInfo::ParamMake, QStringLiteral("Z\u00e9ta"));
    QString earlierText = earlier.exportToXMP().toString(1);
    // Whatever the export puts before the packet marker is cut off, so the packet starts with the
    // marker.
    earlierText.remove(0, earlierText.indexOf(QLatin1String("<?xpacket begin")));
    const QByteArray latin1 = earlierText.toLatin1();
    // Guards the test's own input: E4 followed by a space is not valid UTF-8, so this packet
    // cannot be read correctly as UTF-8.
    ASSERT_TRUE(latin1.contains("Probe \xE4 5 \xB5m"));

    // Another program's packet: UTF-8 with the byte-order mark in "begin", the make in the
    // attribute short form.
    const QByteArray utf8(
        "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\" x:xmptk=\"Other 1.0\">"
        "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
        "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
        "xmlns:tiff=\"http://ns.adobe.com/tiff/1.0/\" tiff:Make=\"Z\xC3\xA9ta\">"
        "<dc:description>Probe \xC3\xA4 5 \xC2\xB5m &lt;&amp;&gt;\"</dc:description>"
        "</rdf:Description></rdf:RDF></x:xmpmeta>\n<?xpacket end=\"w\"?>");

    const struct
    {
        const char* name;
        QByteArray packet;
    } cases[] = {{"earlier-latin1.tif", latin1}, {"other-utf8.tif", utf8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The count is the packet's size plus one, which takes in the null byte QByteArray keeps
        // after its data.
        const QString file = tiffWithTag(path(c.name), c.packet, DWORD(c.packet.size() + 1));
        ASSERT_FALSE(file.isEmpty());
        const RkMediaInfo info = loadInfo(file);
        // Both packets hold the same two texts in different encodings, so one pair of expectations
        // serves both.
        EXPECT_EQ(text(info, RkMediaInfo::ParamDescription), "Probe \u00e4 5 \u00b5m <&>\"");
        EXPECT_EQ(text(info, RkMediaInfo::ParamMake), "Z\u00e9ta");
    }
}

TEST_F(PacketText, ExiftoolReadsTheTextsAsWritten)
{
    // An empty result means the program is not on the search path, and the test is skipped instead
    // of failing.
    const QString exiftool = QStandardPaths::findExecutable(QStringLiteral("exiftool"));
    if (exiftool.isEmpty())
        GTEST_SKIP() << "exiftool is not installed (Debian package libimage-exiftool-perl)";

    for (const char* name : kDescribedFiles) {
        SCOPED_TRACE(name);
        const QString file = saveDescribed(name);
        QProcess process;
        // With -G1 each key carries its group, as in "XMP-dc:Description", which the lookups below
        // rely on.
        process.start(exiftool, {QStringLiteral("-json"), QStringLiteral("-G1"), QStringLiteral("-XMP:all"), file});
        // Waits up to one minute. A program that fails to start or hangs ends the test here,
        // before its exit code is read.
        ASSERT_TRUE(process.waitForFinished(60000)) << process.errorString().toStdString();
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        // Output that is not JSON gives an empty array, so the size check below catches it.
        const QJsonArray files = QJsonDocument::fromJson(process.readAllStandardOutput()).array();
        ASSERT_EQ(files.size(), 1);
        const QJsonObject tags = files.first().toObject();
        // A missing tag becomes an empty string and fails the comparison.
        const auto tag = [&tags](const char* name) { return tags.value(QLatin1String(name)).toString().toStdString(); };
        EXPECT_EQ(tag("XMP-dc:Description"), kDescription.toStdString());
        EXPECT_EQ(tag("XMP-tiff:Make"), kMake.toStdString());
        // On a mismatch every tag is printed, which shows whether the text is wrong or sits under
        // another group.
        EXPECT_EQ(tag("XMP-Custom:ColorMatrixMode"), kCustomText.toStdString())
            << QJsonDocument(tags).toJson().toStdString();
    }
}

} // namespace
