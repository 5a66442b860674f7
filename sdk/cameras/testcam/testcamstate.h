#pragma once

#include "testcam_control.h"

#include <atomic>
#include <cstdint>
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
    // Frames after this one wait; below 0 none. The frame a camera waits for there, or 0.
    std::atomic<int32_t> holdAfter{-1};
    std::atomic<int32_t> heldFrame{0};
    // What the class's reference Ioctls answer, by code.
    std::map<uint32_t, std::vector<uint8_t>> referenceData;
    // Scene scales from a frame number on, in rising frame order.
    std::vector<std::pair<int32_t, double>> scaleSchedule;
    // The test clock's reading when the last camera opened.
    std::atomic<int64_t> openedAtNs{0};

    TestcamState() { reset(); }
    void reset();
    TestcamScene currentScene();
    // The scene for frame frameCounter of a camera, with the scheduled scale.
    TestcamScene sceneForFrame(int32_t frameCounter);
    void noteFrame(int32_t camera, const TestcamFrameInfo& info);
    // Fills out with the data of code: false when none is set.
    bool referenceFor(uint32_t code, std::vector<uint8_t>& out);
};

TestcamState& testcamState();
