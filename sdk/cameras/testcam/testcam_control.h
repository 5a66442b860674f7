#ifndef TESTCAM_CONTROL_H
#define TESTCAM_CONTROL_H

/* Controls of the test camera-class module "testcam", for tests only. The module is loaded by the
 * SDK from the folder named by VEXCAM_CAMERAS_DIR; a test loads the same file itself first (so that
 * the setup precedes Vexcam_Init, when the SDK reads the class name) and reaches these functions
 * with dlsym. All of them may be called from any thread. */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A black-reference settings record of the camera-property record: the gain and the short and
 * long exposures and targets in us. */
typedef struct TestcamBlackSettings
{
    double gain;
    uint32_t shortExposureUs;
    uint32_t longExposureUs;
    uint32_t shortTargetUs;
    uint32_t longTargetUs;
} TestcamBlackSettings;

/* Identity and sensor of the cameras listed and opened afterwards. */
typedef struct TestcamSetup
{
    char className[64]; /* "TestCam" */
    char model[64];     /* "TestCam" */
    char serial[64];    /* "": "12345", "12346", ...; else this text, followed by the index
                           from the second camera on */
    int32_t cameraCount; /* 1 */
    int32_t width;       /* 320 */
    int32_t height;      /* 240 */
    int32_t colour;      /* 1: Bayer sensor with four channels, 0: monochrome */
    int32_t redOffset;   /* 0 to 3: red at (offset & 1, offset >> 1) of every 2 x 2 cell */
    int32_t bits;        /* 8 to 16 significant bits (16-bit samples above 8 bits); 12 */
    int32_t blackOffset; /* B in DN; -1: 64 at 12 bits, scaled by 2^(bits - 12) */
    double baseGain;     /* 1.0 */
    int32_t fastResponse; /* the first integer of the camera-property record; 0 */
    double vignetting;   /* k: the light falls to 1 - k in the corners; 0 */
    double darkCurrent;  /* D in DN per ms at gain 1; 0 */
    double fixedPatternSigma; /* sigma of the seeded per-pixel offset; 0 */
    double noiseSigma;   /* sigma of the seeded temporal noise; 0 */
    uint32_t seed;       /* 1 */
    int32_t blackShading; /* 1: the camera supports black shading */
    int32_t whiteShading; /* 1: the camera supports white shading */
    double darkNonUniformity; /* seeded relative sigma of each pixel's dark current; 0 */
    double warmDarkCurrent;   /* D once warm; above 0, D rises from darkCurrent towards it as
                                 1 - exp(-t / warmUpSeconds), t on the library's test clock since
                                 the camera opened; 0: no drift */
    double warmUpSeconds;     /* 600 */
    int32_t exposureLatency;    /* ParameterIdGlobalSettingsExposureTimeLatency and its maximum; */
    int32_t exposureLatencyMax; /* both 0: the camera has no such parameter */
    int32_t blackSettingsCount; /* 0 or 2 records in the camera-property record */
    TestcamBlackSettings blackSettings[2];
    int32_t blackLinesMaximum; /* the black-lines feature's maximum; frames carry as many dark rows
                                  (B + g * D * e plus noise) as ParameterIdCameraFeaturesBlackLines
                                  holds; 0: no such feature */
    int32_t frameOverheadUs; /* in manual time each frame moves the clock by its exposure plus this,
                                instead of pacing in real time; 0 */
    int32_t manualPaceUs; /* in manual time, real time from one frame to the next all the same, so
                             that processing and the exposure control keep up and each frame
                             carries what the previous one caused; 0: unpaced */
} TestcamSetup;

/* What the sensor sees; a change takes effect with the next frame produced. Per pixel of colour
 * channel c, before noise: v = B + g * (S_c * scale * e * V(x, y) + D * e), e in ms, then rounded
 * and clipped to 0 ... 2^bits - 1. */
typedef struct TestcamScene
{
    double levels[3];  /* S of red, green and blue in DN per ms at gain 1 (100 each); a
                          monochrome sensor sees the green level */
    double scale;      /* 1.0; 0: light off */
    int32_t rect[4];   /* x, y, width, height in sensor pixels; width or height 0: none */
    double rectLevels[3]; /* S inside the rectangle */
} TestcamScene;

/* What a camera's last frame carried. */
typedef struct TestcamFrameInfo
{
    int32_t exposureUs;
    double gain;
    double baseGain;
    int32_t blackOffset;
    int32_t frameCounter; /* 1 for the first frame of the opened camera */
} TestcamFrameInfo;

#if defined(__GNUC__)
#define TESTCAM_EXPORT __attribute__((visibility("default")))
#else
#define TESTCAM_EXPORT
#endif

/* Every setting, the scene and the pace back to their defaults. */
TESTCAM_EXPORT void testcamReset(void);
TESTCAM_EXPORT void testcamGetSetup(TestcamSetup* setup);
/* 0, or -1 (nothing changed) for sizes below 2 x 2, bits outside 8 to 16, a red offset outside
 * 0 to 3, fewer than 1 camera, sides above 16384 or a base gain not above 0. */
TESTCAM_EXPORT int32_t testcamSetSetup(const TestcamSetup* setup);
TESTCAM_EXPORT void testcamGetScene(TestcamScene* scene);
TESTCAM_EXPORT void testcamSetScene(const TestcamScene* scene);
/* Scene scales by frame number: from frame firstFrames[i] (1 for the opened camera's first) on,
 * the scene's scale is scales[i]; entries in rising frame order, at most 16; count 0 clears the
 * schedule (the scene's own scale again). 0, or -1 (nothing changed) for a bad schedule. */
TESTCAM_EXPORT int32_t testcamSetScaleSchedule(const int32_t* firstFrames, const double* scales, int32_t count);
/* Real time from one frame to the next, whatever the exposure; 2000 us by default. */
TESTCAM_EXPORT void testcamSetFramePeriod(int32_t microseconds);
/* A camera waits before making a frame numbered above lastFrame (its own count, 1 for the
 * first) until the hold moves on; below 0 (the default) nothing is held. So a test can act on
 * the SDK between two frames, whatever the threads' pace. */
TESTCAM_EXPORT void testcamHoldFramesAfter(int32_t lastFrame);
/* The number of the frame a running camera waits to make at the hold; 0 when none waits. */
TESTCAM_EXPORT int32_t testcamHeldFrame(void);
/* 0 and the last frame of camera index (its place in the listing), or -1 when it made none. */
TESTCAM_EXPORT int32_t testcamLastFrame(int32_t camera, TestcamFrameInfo* info);
/* The data the class's reference Ioctls answer: code 0x20001 (white image), 0x20002 (white
 * buffer) or 0x20004 (black buffer); length 0 removes it (the Ioctl then answers -2008). 0, or -1
 * for another code. */
TESTCAM_EXPORT int32_t testcamSetReferenceData(uint32_t code, const void* data, int32_t length);
/* The noise-free dark frame (no light, no pattern, no noise, with the dark-current
 * non-uniformity) of the last opened camera at the exposure, gain and the test clock's now, as
 * 16-bit samples at the sensor's bits; the sample count, or -1 when capacity is short. */
TESTCAM_EXPORT int32_t testcamNoiseFreeDarkFrame(int32_t exposureUs, double gain, uint16_t* samples,
                                                 int32_t capacity);
/* The frame the current setup and scene give for the exposure and gain without fixed pattern or
 * noise, as width x height samples (8-bit sensors too); the sample count, or -1 when capacity
 * is short. */
TESTCAM_EXPORT int32_t testcamNoiseFreeFrame(int32_t exposureUs, double gain, uint16_t* samples,
                                             int32_t capacity);

#ifdef __cplusplus
}

#include <dlfcn.h>

/* The control of that name in the module file at path, which must be loaded already; null
 * otherwise. Example: TESTCAM_CONTROL(path, testcamSetScene)(&scene); */
template <typename Function>
Function testcamLookUp(const char* path, const char* name)
{
    void* module = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
    if (!module)
        return nullptr;
    Function function = reinterpret_cast<Function>(dlsym(module, name));
    dlclose(module); /* only drops the reference NOLOAD added */
    return function;
}
#define TESTCAM_CONTROL(path, function) testcamLookUp<decltype(&function)>((path), #function)
#endif

#endif
