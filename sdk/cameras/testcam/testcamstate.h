#pragma once

#include "testcam_control.h"

#include <atomic>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

// What the controls set, shared by the module's cameras: the setup (for cameras opened
// afterwards), the scene and pace (for the next frame) and what each camera made last.
struct TestcamState
{
    std::mutex mutex;
    TestcamSetup setup;
    TestcamScene scene;
    std::map<int32_t, TestcamFrameInfo> lastFrames;
    std::atomic<int32_t> framePeriodUs{2000};
    std::vector<std::pair<int32_t, double>> sceneSchedule; // (first frame, scale), in order
    std::atomic<int32_t> clockOverheadUs{0};
    std::atomic<int32_t> clockStepUs{0};

    TestcamState() { reset(); }
    void reset();
    TestcamScene currentScene();
    // The scene with the scheduled scale of frameCounter.
    TestcamScene sceneOfFrame(int32_t frameCounter);
    void noteFrame(int32_t camera, const TestcamFrameInfo& info);
};

TestcamState& testcamState();
