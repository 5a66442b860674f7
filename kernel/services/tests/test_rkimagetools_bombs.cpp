// Image bombs: a few bytes whose header claims a huge image are refused before the decoder
// allocates what the header claims. Each load runs in a child whose address space may grow by
// only 512 MiB, so a decoder that allocates first fails there, not here.
#include "forkedchild.h"
#include "pngcrc.h"
#include "rkimage.h"
#include "rkimagetools.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

QByteArray bigEndian16(quint16 value)
{
    QByteArray bytes(2, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray bigEndian32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// A PNG-style chunk: length, type, data and CRC.
QByteArray chunk(const char* type, const QByteArray& data)
{
    const QByteArray typed = QByteArray(type) + data;
    return bigEndian32(quint32(data.size())) + typed + bigEndian32(pngCrc32(typed));
}

QByteArray sgi(quint16 width, quint16 height)
{
    QByteArray bytes = bigEndian16(474) + QByteArray("\x00\x01", 2) + bigEndian16(3) + bigEndian16(width)
                       + bigEndian16(height) + bigEndian16(3);
    return bytes + QByteArray(576 - bytes.size(), '\0');
}

QByteArray pict(qint16 bottom, qint16 right)
{
    return QByteArray(512, '\0') + bigEndian16(0) + bigEndian16(0) + bigEndian16(0) + bigEndian16(quint16(bottom))
           + bigEndian16(quint16(right)) + bigEndian16(0x0011) + bigEndian16(0x02FF) + bigEndian16(0x0C00)
           + QByteArray(24, '\0') + bigEndian16(0x00FF);
}

// Signature and file type boxes, then a codestream whose size segment claims the image.
QByteArray jp2(quint32 width, quint32 height)
{
    QByteArray siz = QByteArray("\xFF\x4F\xFF\x51", 4) + bigEndian16(41) + bigEndian16(0) + bigEndian32(width)
                     + bigEndian32(height) + bigEndian32(0) + bigEndian32(0) + bigEndian32(width)
                     + bigEndian32(height) + bigEndian32(0) + bigEndian32(0) + bigEndian16(3);
    siz += QByteArray("\x07\x01\x01\x07\x01\x01\x07\x01\x01", 9) + QByteArray("\xFF\xD9", 2);
    return bigEndian32(12) + QByteArray("jP  \r\n\x87\n", 8) + bigEndian32(20) + QByteArray("ftypjp2 ")
           + bigEndian32(0) + QByteArray("jp2 ") + bigEndian32(quint32(8 + siz.size())) + QByteArray("jp2c") + siz;
}

QByteArray mng(quint32 width, quint32 height)
{
    QByteArray header = bigEndian32(width) + bigEndian32(height);
    for (int i = 0; i < 5; ++i)
        header += bigEndian32(i < 4 ? 1 : 0);
    return QByteArray("\x8AMNG\r\n\x1A\n", 8) + chunk("MHDR", header) + chunk("MEND", QByteArray());
}

// A 16-bit RGBA PNG of 8192 x 8192 (512 MiB decoded), long enough for its pixel count.
QByteArray wideRgba16Png()
{
    const QByteArray header = bigEndian32(8192) + bigEndian32(8192) + QByteArray("\x10\x06\x00\x00\x00", 5);
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + chunk("IHDR", header) + chunk("prVt", QByteArray(8000, '\0'))
           + chunk("IDAT", QByteArray(16, '\0')) + chunk("IEND", QByteArray());
}

QByteArray gif(quint16 width, quint16 height)
{
    QByteArray bytes("GIF89a");
    const auto little = [&bytes](quint16 v) { bytes += char(v & 0xFF); bytes += char(v >> 8); };
    little(width);
    little(height);
    bytes += QByteArray(3, '\0');
    bytes += ',';
    little(0);
    little(0);
    little(width);
    little(height);
    bytes += QByteArray("\x00\x02\x02\x44\x01\x00;", 7);
    return bytes;
}

QByteArray dds(quint32 width, quint32 height)
{
    QByteArray bytes("DDS ");
    const auto little = [&bytes](quint32 v) {
        char field[4];
        qToLittleEndian(v, field);
        bytes += QByteArray(field, 4);
    };
    for (const quint32 v : {124u, 0x1007u, height, width, 0u, 0u, 0u})
        little(v);
    bytes += QByteArray(76 - bytes.size(), '\0');
    little(32);
    little(0x40);
    little(0);
    little(32);
    for (const quint32 v : {0xFF0000u, 0xFF00u, 0xFFu, 0xFF000000u})
        little(v);
    return bytes + QByteArray(128 - bytes.size(), '\0');
}

struct BombCase
{
    const char* name;
    QByteArray (*bytes)();
    const char* message;
};

// The message of the load in a child under the address-space limit; a crash or a refused
// allocation in the child gives another text.
std::string boundedLoad(const QByteArray& bytes, const QString& file)
{
    const long pages = [] {
        QFile statm(QStringLiteral("/proc/self/statm"));
        return statm.open(QIODevice::ReadOnly) ? QByteArray(statm.readAll()).split(' ').value(0).toLong() : 0L;
    }();
    const rlim_t limit = rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE)) + (rlim_t(512) << 20);
    char path[] = "/tmp/bombXXXXXX";
    const int out = ::mkstemp(path);
    if (out < 0)
        return "no result file";
    const int exit = runWithAddressSpaceLimit(limit, [&] {
        RkAppStatus status;
        std::unique_ptr<RkImage> image(file.isEmpty()
                                           ? RkImageTools::loadImageBuffer(bytes.constData(), std::size_t(bytes.size()), status)
                                           : RkImageTools::getInstance()->loadImageFile(file, status));
        const QByteArray message = image ? QByteArray("loaded") : status.getMessage().toUtf8();
        return ::write(out, message.constData(), std::size_t(message.size())) == message.size() ? 0 : 1;
    });
    ::close(out);
    QFile result(QString::fromLatin1(path));
    std::string message = result.open(QIODevice::ReadOnly) ? result.readAll().toStdString() : std::string();
    ::unlink(path);
    return exit == 0 ? message : "child ended with " + std::to_string(exit);
}

class ImageBomb : public testing::TestWithParam<BombCase>
{};

TEST_P(ImageBomb, IsRefusedBeforeDecoding)
{
    if (kSanitizerBuild)
        GTEST_SKIP() << "the sanitizers reserve more address space than the limit allows";
    const QByteArray bytes = GetParam().bytes();
    EXPECT_EQ(boundedLoad(bytes, QString()), GetParam().message);

    // File > Open goes by the content, whatever the name says.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("picture.png")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();
    EXPECT_EQ(boundedLoad(QByteArray(), file.fileName()), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, ImageBomb,
    testing::Values(
        // Formats File > Open does not offer and FreeImage decodes only whole.
        BombCase{"Gif", [] { return gif(65535, 65535); }, "Unsupported image format"},
        BombCase{"Dds", [] { return dds(30000, 30000); }, "Unsupported image format"},
        // Offered formats decoded only whole: their headers are read here.
        BombCase{"Sgi", [] { return sgi(65535, 65535); }, "Image too large"},
        BombCase{"Pict", [] { return pict(30000, 30000); }, "Image too large"},
        BombCase{"Jp2", [] { return jp2(60000, 60000); }, "Image too large"},
        BombCase{"Mng", [] { return mng(65535, 65535); }, "Image too large"},
        // Within the pixel bound, but 512 MiB decoded.
        BombCase{"Rgba16Png", wideRgba16Png, "Image too large"}),
    [](const testing::TestParamInfo<BombCase>& info) { return std::string(info.param.name); });

} // namespace
