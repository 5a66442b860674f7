/*
 * Checks CJpegEncoder, which turns bottom-padded BGR rows into a compact stream: a six-byte header
 * with width, height and quality, then the entropy-coded data without JPEG markers. Small flat
 * pictures are compared byte by byte, a gradient is decoded by libjpeg after being wrapped in
 * standard markers, and larger or noisy pictures are held to a stored length and checksum. The
 * picture helpers at the top fix the row layout that all these tests share. The stored checksums
 * depend on the generated pixels, so a change to a generator invalidates them.
 */
#include "jpegencoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Three bytes per pixel, rounded up to a multiple of four: width 17 needs 51 bytes and gets 52,
// width 16 stays at 48.
int strideOf(int width) { return ((width + 1) * 3) & ~3; }

// The value also fills the padding at the end of the rows.
std::vector<uint8_t> image(int width, int height, uint8_t value)
{
    return std::vector<uint8_t>(size_t(strideOf(width)) * height, value);
}

std::vector<uint8_t> encode(CJpegEncoder& encoder, const std::vector<uint8_t>& bgr, int width, int height)
{
    // Room for three bytes per pixel plus a margin that covers the header and very small pictures.
    // Encode reports the bytes used in count, header included, and the vector is cut to that.
    std::vector<uint8_t> out(size_t(width) * height * 3 + 64);
    int count = 0;
    EXPECT_TRUE(encoder.Encode(bgr.data(), out.data(), static_cast<int>(out.size()), width, height, &count));
    out.resize(static_cast<size_t>(count));
    return out;
}

} // namespace

TEST(JpegEncoder, MidGreyCodesOnlyZeroDcAndEndOfBlock)
{
    CJpegEncoder encoder;
    const auto out = encode(encoder, image(16, 16, 128), 16, 16);
    // Four luminance blocks "00" + "1010", two colour blocks "00" + "00", zero padded.
    EXPECT_EQ(out, (std::vector<uint8_t>{16, 0, 16, 0, 50, 0, 0x28, 0xA2, 0x8A, 0x00}));
}

TEST(JpegEncoder, SeventeenSquareIsTwoByTwoMacroBlocksBehindItsHeader)
{
    CJpegEncoder encoder;
    // One pixel beyond 16 in each direction opens a second column and a second row of macro
    // blocks.
    const auto out = encode(encoder, image(17, 17, 128), 17, 17);
    ASSERT_GE(out.size(), 6u);
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 6), (std::vector<uint8_t>{0x11, 0, 0x11, 0, 0x32, 0}));
    EXPECT_EQ(out.size(), 6u + 4 * 4); // four macro blocks of 32 bits each
}

TEST(JpegEncoder, QualityIsLimitedAndFiftyKeepsTheStandardTable)
{
    std::vector<uint8_t> bgr = image(40, 24, 0);
    // A varied pattern, so that the quantiser has coefficients to act on and a difference in
    // quality shows in the stream.
    for (size_t i = 0; i < bgr.size(); ++i)
        bgr[i] = static_cast<uint8_t>(i * 37 % 251);
    CJpegEncoder zero(0), one(1), high(150), hundred(100), fifty;
    EXPECT_EQ(zero.Quality(), 1);
    EXPECT_EQ(high.Quality(), 100);
    EXPECT_EQ(encode(zero, bgr, 40, 24), encode(one, bgr, 40, 24));
    EXPECT_EQ(encode(high, bgr, 40, 24), encode(hundred, bgr, 40, 24));
    // The first standard luminance entry is 16. Scaled by 16384 it is 262144; adding 1024, half
    // the divisor, rounds the division by 2048, which gives 128.
    EXPECT_EQ(fifty.LuminanceDivisors()[0], (16 * 16384 + 1024) / 2048);
    EXPECT_LT(encode(fifty, bgr, 40, 24).size(), encode(hundred, bgr, 40, 24).size());
}

TEST(JpegEncoder, RefusesBadArgumentsAndAStreamThatDoesNotFit)
{
    // Quality 100 with a busy picture needs far more than the 64 bytes offered below.
    CJpegEncoder encoder(100);
    std::vector<uint8_t> bgr = image(32, 32, 0);
    for (size_t i = 0; i < bgr.size(); ++i)
        bgr[i] = static_cast<uint8_t>(i * 7919 % 256);
    std::vector<uint8_t> out(64, 0xEE);
    int count = -1;
    EXPECT_FALSE(encoder.Encode(bgr.data(), out.data(), 64, 32, 32, &count));
    // A refused call leaves the count as it was.
    EXPECT_EQ(count, -1);
    EXPECT_FALSE(encoder.Encode(nullptr, out.data(), 64, 32, 32, &count));
    EXPECT_FALSE(encoder.Encode(bgr.data(), nullptr, 64, 32, 32, &count));
    EXPECT_FALSE(encoder.Encode(bgr.data(), out.data(), 64, 0, 32, &count));
    EXPECT_FALSE(encoder.Encode(bgr.data(), out.data(), 64, 32, -1, &count));
}

#include <cstdio>
#include <cstring>

#include <jpeglib.h>

namespace {

// Entry k is the row-by-row index of the k-th coefficient in zigzag order: entry 2 is 8, the first
// coefficient of the second row.
const int kZigZag[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
                         41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
                         30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

void segment(std::vector<uint8_t>& file, uint8_t marker, const std::vector<uint8_t>& body)
{
    // The length field counts its own two bytes but not the marker, and is stored high byte first.
    const size_t length = body.size() + 2;
    file.insert(file.end(), {0xFF, marker, uint8_t(length >> 8), uint8_t(length & 0xFF)});
    file.insert(file.end(), body.begin(), body.end());
}

// Wraps the stream in the markers of a baseline JFIF file, taking libjpeg's own standard tables
// at the same quality, and decodes it with libjpeg: the encoder's tables and transform must
// agree with the standard for the pixels to come back.
std::vector<uint8_t> decodeWithLibjpeg(const std::vector<uint8_t>& stream, int width, int height, int quality)
{
    // This compressor never compresses anything; it only supplies the quantiser and Huffman
    // tables. The colour space and component count must be set before jpeg_set_defaults, which
    // reads them.
    jpeg_compress_struct reference{};
    jpeg_error_mgr errors;
    // The standard handler ends the process on a fatal error, so a stream libjpeg rejects outright
    // stops the test program instead of failing one test.
    reference.err = jpeg_std_error(&errors);
    jpeg_create_compress(&reference);
    reference.in_color_space = JCS_RGB;
    reference.input_components = 3;
    jpeg_set_defaults(&reference);
    // TRUE limits the entries to 255, so each fits the single byte written below.
    jpeg_set_quality(&reference, quality, TRUE);

    std::vector<uint8_t> file{0xFF, 0xD8};
    std::vector<uint8_t> dqt;
    // The byte ahead of each table holds its number, 0 for luminance and 1 for colour; its upper
    // half of zero means 8-bit entries. libjpeg keeps the entries row by row, while the file wants
    // them in zigzag order.
    for (int t = 0; t < 2; ++t) {
        dqt.push_back(static_cast<uint8_t>(t));
        for (int k = 0; k < 64; ++k)
            dqt.push_back(static_cast<uint8_t>(reference.quant_tbl_ptrs[t]->quantval[kZigZag[k]]));
    }
    segment(file, 0xDB, dqt);
    // Height comes before width. Sampling 0x22 for the first component and 0x11 for the others
    // means four luminance blocks and one of each colour per 16 x 16 macro block, the order in
    // which the encoder writes them. With no JFIF marker present, libjpeg takes component ids 1,
    // 2, 3 as YCbCr.
    segment(file, 0xC0, {8, uint8_t(height >> 8), uint8_t(height), uint8_t(width >> 8), uint8_t(width), 3, 1, 0x22, 0,
                         2, 0x11, 1, 3, 0x11, 1});
    std::vector<uint8_t> dht;
    JHUFF_TBL* tables[4] = {reference.dc_huff_tbl_ptrs[0], reference.ac_huff_tbl_ptrs[0], reference.dc_huff_tbl_ptrs[1],
                            reference.ac_huff_tbl_ptrs[1]};
    // The upper half of an id is 0 for DC and 1 for AC, the lower half is the table number; the
    // order must match tables above.
    const uint8_t ids[4] = {0x00, 0x10, 0x01, 0x11};
    for (int t = 0; t < 4; ++t) {
        dht.push_back(ids[t]);
        int values = 0;
        // bits[i] is the number of codes of length i, and index 0 is unused. The sum tells how
        // many symbols follow.
        for (int i = 1; i <= 16; ++i) {
            dht.push_back(tables[t]->bits[i]);
            values += tables[t]->bits[i];
        }
        dht.insert(dht.end(), tables[t]->huffval, tables[t]->huffval + values);
    }
    segment(file, 0xC4, dht);
    segment(file, 0xDA, {3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0});
    // The first six bytes are the encoder's own header. A 0xFF in the data needs a zero behind it,
    // or the decoder would take it for a marker.
    for (size_t i = 6; i < stream.size(); ++i) {
        file.push_back(stream[i]);
        if (stream[i] == 0xFF)
            file.push_back(0x00);
    }
    file.insert(file.end(), {0xFF, 0xD9});
    // The tables have been copied into file by now; errors stays in use for the decoder below.
    jpeg_destroy_compress(&reference);

    jpeg_decompress_struct info{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&info, TRUE);
    // Has to come after jpeg_read_header, which sets the defaults, and before
    // jpeg_start_decompress. The accurate integer transform keeps the decoder's own error small.
    info.dct_method = JDCT_ISLOW;
    jpeg_start_decompress(&info);
    std::vector<uint8_t> rgb(size_t(width) * height * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = rgb.data() + size_t(info.output_scanline) * width * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return rgb;
}

} // namespace

TEST(JpegEncoder, StreamDecodesWithTheStandardTables)
{
    const int width = 37, height = 21; // edges replicate into partial macro blocks
    std::vector<uint8_t> bgr = image(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Smooth ramps lose little in compression. The largest values are 40 + 4 * 20 = 120
            // and 30 + 5 * 36 = 210, so nothing wraps.
            uint8_t* p = &bgr[size_t(y) * strideOf(width) + 3 * size_t(x)];
            p[0] = 60;                                      // blue
            p[1] = static_cast<uint8_t>(40 + 4 * y);        // green
            p[2] = static_cast<uint8_t>(30 + 5 * x);        // red
        }
    CJpegEncoder encoder(90);
    const auto stream = encode(encoder, bgr, width, height);
    const auto rgb = decodeWithLibjpeg(stream, width, height, 90);
    int worst = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = &bgr[size_t(y) * strideOf(width) + 3 * size_t(x)];
            const uint8_t* q = &rgb[(size_t(y) * width + x) * 3];
            // The source is BGR and the decoder returns RGB, so the channels are compared
            // crosswise.
            worst = std::max({worst, std::abs(q[0] - p[2]), std::abs(q[1] - p[1]), std::abs(q[2] - p[0])});
        }
    EXPECT_LE(worst, 16);
}

// The encoder's bytes for a fixed full HD frame at quality 50, as a 64-bit FNV-1a checksum and
// a length: a faster encoder must write the very same stream.
TEST(JpegEncoder, FullHdStreamIsUnchanged)
{
    // 1080 is not a multiple of 16, so the 68th row of macro blocks is only half filled by the
    // picture.
    const int width = 1920, height = 1080;
    std::vector<uint8_t> bgr = image(width, height, 0);
    // A fixed seed and 32-bit wraparound give the same noise on each run and platform.
    uint32_t noise = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            noise = noise * 1103515245u + 12345u;
            uint8_t* p = &bgr[size_t(y) * strideOf(width) + 3 * size_t(x)];
            p[0] = static_cast<uint8_t>((x * 255) / width ^ (noise >> 28));
            // Near the bottom the sum can pass 255 and wraps in the cast: 254 + 7 becomes 5. That
            // wrap is part of the fixed picture.
            p[1] = static_cast<uint8_t>((y * 255) / height + (noise >> 29));
            p[2] = static_cast<uint8_t>(((x / 64 + y / 64) & 1) ? 200 : 40);
        }
    CJpegEncoder encoder(50);
    const auto stream = encode(encoder, bgr, width, height);
    // The stored hash belongs to this start value; another one would change the result for the
    // same stream.
    uint64_t hash = 1469598103934665603ull;
    for (const uint8_t byte : stream)
        hash = (hash ^ byte) * 1099511628211ull;
    EXPECT_EQ(stream.size(), 71848u);
    EXPECT_EQ(hash, 9137395681462035368ull);
}

// Noise of the full sample range at odd and whole macro-block sizes and several qualities: the
// largest coefficients, the edge blocks and every quantiser row. The checksums are the scalar
// encoder's; any faster form must write the same streams.
struct NoiseCase
{
    int width, height, quality;
    size_t size;
    uint64_t hash;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of NoiseCase.
// Failures then name the case instead of dumping its bytes.
void PrintTo(const NoiseCase& c, std::ostream* os)
{
    *os << c.width << " x " << c.height << " at quality " << c.quality;
}

class JpegEncoderNoise : public ::testing::TestWithParam<NoiseCase>
{
};

TEST_P(JpegEncoderNoise, StreamIsUnchanged)
{
    const NoiseCase& c = GetParam();
    std::vector<uint8_t> bgr = image(c.width, c.height, 0);
    // The seed comes from the case itself, so changing a size or the quality changes the picture
    // too, and the stored size and hash with it. For 16 x 16 at 50 it is 126704 + 496 + 50 =
    // 127250.
    uint32_t noise = uint32_t(c.width * 7919 + c.height * 31 + c.quality);
    // Row padding is filled as well and advances the generator: at width 33 each row has 99 pixel
    // bytes and one padding byte.
    for (uint8_t& byte : bgr) {
        noise = noise * 1103515245u + 12345u;
        byte = static_cast<uint8_t>(noise >> 24);
    }
    CJpegEncoder encoder(c.quality);
    const auto stream = encode(encoder, bgr, c.width, c.height);
    uint64_t hash = 1469598103934665603ull;
    for (const uint8_t byte : stream)
        hash = (hash ^ byte) * 1099511628211ull;
    EXPECT_EQ(stream.size(), c.size);
    EXPECT_EQ(hash, c.hash);
}

INSTANTIATE_TEST_SUITE_P(Sizes, JpegEncoderNoise,
                         ::testing::Values(NoiseCase{16, 16, 50, 127, 12514525538893409639ull},
                                           NoiseCase{33, 17, 10, 166, 6424116502594601098ull},
                                           NoiseCase{64, 48, 95, 3864, 7061873808458958519ull},
                                           NoiseCase{200, 120, 50, 12136, 836760454129764090ull},
                                           NoiseCase{97, 35, 100, 8399, 8972232498173729720ull},
                                           NoiseCase{320, 16, 1, 281, 9563225095420428571ull}),
                         [](const auto& info) {
                             // Test names may hold only letters and digits here, hence
                             // "16x16Quality50".
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
                                    "Quality" + std::to_string(info.param.quality);
                         });
