/*
 * Records generated frames with Avi into a folder made for each test, then checks the files
 * through a second Avi, through the video API directly or by their raw bytes. The pixels follow
 * from the frame number, so a test can work out what a frame must hold. Message boxes are logged
 * and dialog answers queued, which lets failures be compared by their exact text. A recorder is
 * destroyed before its file is read.
 */
#include "avi.h"

#include "vfw.h"
#include "win32system.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Byte i adds 5 per pixel, 17 per frame and 1 per channel, modulo 256: byte 4 of frame 1 is 5 + 17
// + 1 = 23. A row of 640 pixels adds 3200, which is 128 modulo 256, so rows 0 and 479 differ and a
// flipped image shows.
std::vector<uint8_t> framePixels(size_t size, int frame)
{
    std::vector<uint8_t> pixels(size);
    for (size_t i = 0; i < size; ++i)
        pixels[i] = uint8_t((i / 3) * 5 + size_t(frame) * 17 + i % 3);
    return pixels;
}

// Asks the video API rather than Avi, so the count does not rest on the class under test. -1 means
// the file did not open, as opposed to 0 for an empty stream.
LONG framesIn(const std::string& path)
{
    PAVISTREAM stream = nullptr;
    if (AVIStreamOpenFromFile(&stream, path.c_str(), streamtypeVIDEO, 0, OF_READ, nullptr) != AVIERR_OK)
        return -1;
    const LONG length = AVIStreamLength(stream);
    AVIStreamRelease(stream);
    return length;
}

std::string run(const std::string& command)
{
    std::string output;
    if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        ::pclose(pipe);
    }
    return output;
}

std::vector<std::string> boxTexts()
{
    std::vector<std::string> texts;
    for (const Win32MessageBox& box : win32MessageBoxes())
        texts.push_back(box.text);
    return texts;
}

class AviTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Parameterised test names contain a slash, which would split the folder name.
        std::replace(name.begin(), name.end(), '/', '_');
        m_dir = fs::temp_directory_path() / ("kitavi-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        win32ClearMessageBoxes();
        vfwClearSaveOptions();
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::string path(const std::string& name) const { return (m_dir / name).string(); }

    // Records `frames` frames of width × height × bits starting at `base`.
    void record(Avi& avi, const std::string& base, int width, int height, int bits, int frames)
    {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(avi.Create(width, height, bits));
        ASSERT_TRUE(avi.Save(base.c_str(), nullptr));
        // No row padding is counted: the widths used, 16 and 640, give rows of 48 and 1920 bytes,
        // already multiples of 4.
        const size_t size = size_t(width) * size_t(height) * size_t(bits / 8);
        for (int i = 0; i < frames; ++i) {
            std::vector<uint8_t> pixels = framePixels(size, i);
            ASSERT_EQ(avi.Draw(nullptr, pixels.data(), nullptr), 1) << "frame " << i;
        }
    }

    fs::path m_dir;
};

} // namespace

TEST_F(AviTest, RecordingIsNumberedAndReadsBackAtThirtyFramesPerSecond)
{
    Avi recorder;
    record(recorder, path("rec.avi"), 640, 480, 24, 60);
    EXPECT_TRUE(recorder.Recording());
    recorder.Destroy();
    EXPECT_FALSE(recorder.Recording());
    const std::string file = path("rec(1).avi");
    ASSERT_TRUE(fs::exists(file));
    EXPECT_FALSE(fs::exists(path("rec.avi")));

    if (fs::exists("/usr/bin/ffprobe")) {
        const std::string probe = run("ffprobe -v error -count_frames -show_entries "
                                      "stream=codec_type,codec_name,r_frame_rate,nb_read_frames -of default=nw=1 '"
                                      + file + "'");
        EXPECT_EQ(probe, "codec_name=rawvideo\ncodec_type=video\nr_frame_rate=30/1\nnb_read_frames=60\n");
    }

    Avi player;
    ASSERT_TRUE(player.Load(file.c_str()));
    // -5 asks for the length, and a position past it is held at the length: 150 becomes 60.
    EXPECT_EQ(player.Command(-5), 60);
    EXPECT_EQ(player.Command(150), 60);
    EXPECT_EQ(player.Command(7), 7);
    // 30 frames a second is 33.33 ms, reported as whole milliseconds.
    EXPECT_EQ(player.FrameTime(), 33.0f);
    EXPECT_EQ(player.Width(), 640);
    EXPECT_EQ(player.Height(), 480);

    // The image takes the frame's stored height (-480): a bottom-up image, whose memory holds
    // a top-down frame (mode 111) with its rows reversed and any other mode's frame as stored.
    ASSERT_NE(player.Header(), nullptr);
    EXPECT_EQ(player.Header()->biHeight, 480);
    const size_t row = 640 * 3;
    const std::vector<uint8_t> fifth = framePixels(row * 480, 5);
    // Indexes out of range wrap: 65 - 60 = 5 here, and -56 + 60 = 4 below.
    uint8_t* bits = player.GetFrame(65, 111);
    ASSERT_EQ(bits, player.Bits());
    ASSERT_NE(bits, nullptr);
    for (size_t r = 0; r < 480; r += 479) {
        EXPECT_EQ(std::memcmp(bits + row * r, fifth.data() + row * (479 - r), row), 0) << "row " << r;
    }
    EXPECT_EQ(player.FrameIndex(), 5);
    EXPECT_EQ(player.Command(-6), 5);
    bits = player.GetFrame(-56, 0);
    EXPECT_EQ(player.FrameIndex(), 4);
    const std::vector<uint8_t> fourth = framePixels(row * 480, 4);
    EXPECT_EQ(std::memcmp(bits, fourth.data(), fourth.size()), 0);
    EXPECT_TRUE(boxTexts().empty());
}

TEST_F(AviTest, BaseNameHoldsUntilTheTimerIsReset)
{
    Avi recorder;
    record(recorder, path("Rec.AVI"), 16, 8, 24, 2);
    // The name given here is ignored: the first base still holds, so this becomes number 2 with
    // the case of the extension kept.
    record(recorder, path("other.avi"), 16, 8, 24, 3);
    EXPECT_EQ(recorder.RecordingFile(), path("Rec(2).AVI"));
    recorder.ResetTimer();
    // After the reset the new base counts, numbering starts again at 1 and the missing extension
    // is filled in.
    record(recorder, path("other"), 16, 8, 24, 1);
    recorder.Destroy();
    EXPECT_EQ(framesIn(path("Rec(1).AVI")), 2);
    EXPECT_EQ(framesIn(path("Rec(2).AVI")), 3);
    EXPECT_EQ(framesIn(path("other(1).avi")), 1);
    EXPECT_FALSE(fs::exists(path("other(1).avi")) && fs::exists(path("other.avi")));
}

TEST_F(AviTest, NextFileOpensWhenTheLimitWouldBeReached)
{
    const int64_t frame = 16 * 8 * 3;
    Avi recorder;
    // Reaching the limit is enough to change files: a fourth frame would make exactly 4 frames, so
    // a file ends at 3 and the 7 frames split into 3, 3 and 1.
    recorder.SetSizeLimitForTest(4 * frame);
    record(recorder, path("rec.avi"), 16, 8, 24, 7);
    EXPECT_EQ(recorder.FileCounter(), 3);
    recorder.Destroy();
    EXPECT_EQ(framesIn(path("rec(1).avi")), 3);
    EXPECT_EQ(framesIn(path("rec(2).avi")), 3);
    EXPECT_EQ(framesIn(path("rec(3).avi")), 1);
}

TEST(AviLimit, FullFramesRollOverAfterTheFile2330th)
{
    // The frame about to be written counts. With 2329 in the file it makes 2330 * 921600 =
    // 2147328000 bytes, which still fits; with 2330 it makes 2148249600, which does not.
    EXPECT_FALSE(Avi::RollOverDue(2329, 921600));
    EXPECT_TRUE(Avi::RollOverDue(2330, 921600));
    EXPECT_FALSE(Avi::RollOverDue(0, 921600));
    EXPECT_TRUE(Avi::RollOverDue(0, Avi::SizeLimit));
}

TEST_F(AviTest, DrawWritesOnlyWhileRecordingAndTheDialogDecides)
{
    const size_t size = 16 * 8 * 3;
    std::vector<uint8_t> pixels = framePixels(size, 0);
    Avi avi;
    EXPECT_EQ(avi.Draw(nullptr, pixels.data(), nullptr), 0);
    ASSERT_TRUE(avi.Create(16, 8, 24));
    EXPECT_EQ(avi.Draw(nullptr, pixels.data(), nullptr), 0);

    int dialog = 1;
    EXPECT_FALSE(avi.Save(path("a.avi").c_str(), &dialog)); // unscripted: cancelled
    ASSERT_TRUE(avi.Create(16, 8, 24));
    vfwQueueSaveOptionsChoice(mmioFOURCC('M', 'J', 'P', 'G'));
    EXPECT_FALSE(avi.Save(path("a.avi").c_str(), &dialog));
    // A failed Save also drops the image, hence the Create before each new try.
    EXPECT_EQ(avi.Bits(), nullptr);
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"error: Avi:AVISaveOptions\n(compressor don't exists)",
                                                    "error: Avi:CompressedStream\ncan't make stream"}));

    ASSERT_TRUE(avi.Create(16, 8, 24));
    vfwQueueSaveOptionsChoice(comptypeDIB);
    ASSERT_TRUE(avi.Save(path("a.avi").c_str(), &dialog));
    EXPECT_EQ(vfwSaveOptionsCalls().size(), 3u);
    EXPECT_EQ(vfwSaveOptionsCalls().back().streams, 1);
    EXPECT_EQ(avi.Draw(nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(avi.Draw(nullptr, pixels.data(), nullptr), 1);
    avi.Destroy();
    EXPECT_EQ(avi.Draw(nullptr, pixels.data(), nullptr), 0);
    // The two failed saves used up numbers 1 and 2.
    EXPECT_EQ(framesIn(path("a(3).avi")), 1);

    // A folder that cannot be written: false without a box.
    win32ClearMessageBoxes();
    ASSERT_TRUE(avi.Create(16, 8, 24));
    // Without this the base would still be a.avi and the missing folder would not be tried.
    avi.ResetTimer();
    EXPECT_FALSE(avi.Save(path("missing/b.avi").c_str(), nullptr));
    EXPECT_TRUE(boxTexts().empty());
}

TEST_F(AviTest, SaveWhileReadingWritesTheCurrentImage)
{
    Avi recorder;
    record(recorder, path("rec.avi"), 16, 8, 24, 2);
    recorder.Destroy();
    Avi player;
    ASSERT_TRUE(player.Load(path("rec(1).avi").c_str()));
    player.GetFrame(1, 111);
    ASSERT_TRUE(player.Save(path("frame.bmp").c_str(), nullptr));
    // A bitmap has a 14 byte file header and a 40 byte info header, so the file is 54 + 384 = 438
    // bytes.
    EXPECT_EQ(fs::file_size(path("frame.bmp")), 54u + 16 * 8 * 3);
    EXPECT_FALSE(fs::exists(path("frame(1).avi")));
}

namespace {

struct BadFile
{
    const char* name;
    const char* box; // with the path appended for "OpenFile"
    void (*damage)(std::vector<uint8_t>& bytes);
};

// Returns the offset of the first match, or the size when there is none. The damage functions
// index from the result, so their tag has to be present.
size_t find(const std::vector<uint8_t>& bytes, const char* fourcc)
{
    for (size_t i = 0; i + 4 <= bytes.size(); ++i) {
        if (std::memcmp(bytes.data() + i, fourcc, 4) == 0)
            return i;
    }
    return bytes.size();
}

class AviBadFile : public AviTest, public ::testing::WithParamInterface<BadFile>
{
};

} // namespace

TEST_P(AviBadFile, IsRefusedWithTheMessageBox)
{
    {
        // The end of this scope destroys the recorder before its file is read and damaged.
        Avi recorder;
        record(recorder, path("rec.avi"), 16, 8, 24, 3);
    }
    const std::string file = path("rec(1).avi");
    std::vector<uint8_t> bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    GetParam().damage(bytes);
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));

    Avi player;
    // Gives the player an image first, so that null Bits afterwards shows that the failed Load
    // released it.
    ASSERT_TRUE(player.Create(16, 8, 24));
    EXPECT_FALSE(player.Load(file.c_str()));
    EXPECT_EQ(player.Bits(), nullptr);
    std::string box = GetParam().box;
    if (box == "error: Avi:OpenFile\n")
        box += file;
    EXPECT_EQ(boxTexts(), box.empty() ? std::vector<std::string>{} : std::vector<std::string>{box});
    EXPECT_EQ(player.GetFrame(3, 0), nullptr);
}

// In the damage functions "strf" + 8 skips tag and size to reach the bitmap header. Its width is
// at + 4, raised from 16 to 32 so that the stored frames are too small for it, and its compression
// code at + 16.
INSTANTIATE_TEST_SUITE_P(
    Files, AviBadFile,
    ::testing::Values(
        BadFile{"Empty", "", [](std::vector<uint8_t>& b) { b.clear(); }},
        BadFile{"Truncated", "error: Avi:OpenFile\n", [](std::vector<uint8_t>& b) { b.resize(b.size() - 200); }},
        BadFile{"FrameRunsPastTheFile", "error: Avi:OpenFile\n",
                [](std::vector<uint8_t>& b) {
                    const size_t at = find(b, "00db") + 4;
                    // The size is stored low byte first, so the top byte adds 0x40000000, 1 GiB,
                    // and the chunk runs far past the end of the file.
                    b[at + 3] = 0x40;
                }},
        BadFile{"FramesSmallerThanTheImage", "error: Avi:OpenFile\n",
                [](std::vector<uint8_t>& b) { b[find(b, "strf") + 8 + 4] = 32; }},
        BadFile{"CompressedFrames", "error: Avi:StreamGetFrameOpen\n(VideoCompressor missing need download ffdshow codec)",
                [](std::vector<uint8_t>& b) { std::memcpy(&b[find(b, "strf") + 8 + 16], "MJPG", 4); }}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

TEST_F(AviTest, EmptyStreamDecodesNothingAndTheLibraryStaysBalanced)
{
    const int before = vfwInitCount();
    {
        Avi recorder;
        record(recorder, path("rec.avi"), 16, 8, 24, 0);
        recorder.Destroy();
        // A second Destroy must not give the library back twice.
        recorder.Destroy();
        EXPECT_EQ(vfwInitCount(), before);

        Avi player;
        EXPECT_FALSE(player.Load(path("rec(1).avi").c_str())); // frame 0 does not decode
        EXPECT_EQ(player.Command(-5), 0);
        // With no frames there is no length to wrap by; the index stays 0.
        player.GetFrame(5, 0);
        EXPECT_EQ(player.FrameIndex(), 0);
        // The player has one hold on the library after the failed Load, and the repeated Create
        // calls below add none.
        EXPECT_EQ(vfwInitCount(), before + 1);
        ASSERT_TRUE(player.Create(16, 8, 24));
        ASSERT_TRUE(player.Create(16, 8, 24));
        EXPECT_EQ(vfwInitCount(), before + 1);
    }
    EXPECT_EQ(vfwInitCount(), before);
}

TEST(AviCommands, CodesMoveTheCurrentFrame)
{
    Avi avi; // a stream of length 1 until a file is loaded
    // Each call starts from the position the one before left, so the order of these lines matters;
    // -6 only reads it.
    EXPECT_EQ(avi.Command(10), 16777215);
    EXPECT_EQ(avi.Command(-20), 1);
    EXPECT_EQ(avi.Command(-6), 0);
    EXPECT_EQ(avi.Command(-4), 1);
    // -4 went back two, from 0 to -2, though it answered 1.
    EXPECT_EQ(avi.Command(-6), -2);
    EXPECT_EQ(avi.Command(-10), 1);
    EXPECT_EQ(avi.Command(-6), 0);
    EXPECT_EQ(avi.Command(-3), 0);
    // 4 is past the length of 1 and is held there.
    EXPECT_EQ(avi.Command(4), 1);
    EXPECT_EQ(avi.Command(-30), 1);
    EXPECT_EQ(avi.Command(-5), 1);
    EXPECT_EQ(avi.Command(-7), 1); // compared unsigned
    EXPECT_EQ(avi.Command(0), 0);
    EXPECT_TRUE(avi.Acquire());
}
