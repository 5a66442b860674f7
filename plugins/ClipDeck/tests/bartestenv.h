#pragma once

#include "rkappstatus.h"
#include "scenetestenv.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

class MvGuiMovieControl;
class RkImage;

// The scene tests' editor, view and kernel with a movie control bar bound to the undo stack, and
// videos made once per program: rawvideo whose pixels are the generator's frames.
class BarTest : public scenetest::SceneTest
{
protected:
    static constexpr int kW = 64;
    static constexpr int kH = 48;
    static constexpr int kFrames = 20;

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // The video made once per program: "raw.avi" (Media Foundation reader first), "raw.mkv"
    // (FFmpeg reader first) and "long.avi" (250 frames).
    static QString video(const char* name);
    // Asks the kernel to load the file as File > Open does; the status it gives.
    RkAppStatus load(const QString& path, bool activate = true, bool* handled = nullptr);
    // A few of the kernel image's pixels differ from the generator's frame by at most 2 per channel.
    static bool kernelShowsFrame(int frame);
    // Waits until the clip stands on the frame and the bar shows it stopped.
    bool waitForClipFrame(qint64 frame);

    MvGuiMovieControl* bar = nullptr;
    static std::unique_ptr<QTemporaryDir> theVideos;
};
