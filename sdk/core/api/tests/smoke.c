/* Links libVexcam from C and runs the handle-less exports. */
#include "Vexcam.h"

#include <stdio.h>
#include <string.h>

static int failures = 0;

static void check(int condition, const char* what)
{
    if (!condition) {
        fprintf(stderr, "failed: %s\n", what);
        ++failures;
    }
}

int main(void)
{
    char version[64];
    const char* description = NULL;
    const char* name = NULL;
    char guids[2][128];
    int32_t count = 2;
    Vexcam_CameraHandle camera = NULL;

    check(Vexcam_GetVersion(version, (int32_t)sizeof version) == 0, "version result");
    check(strcmp(version, "Vexcam v2.2.2, Build 1590, 64 bit") == 0, "version text");
    check(Vexcam_GetErrorDescription(-502, &description, &name) == 0, "known code");
    check(strcmp(name, "E_VEXCAM_INIT_NOT_CALLED") == 0, "code name");
    check(Vexcam_GetErrorDescription(12345, &description, &name) == -1003, "unknown code");
    check(strcmp(name, "Error 12345") == 0 && strcmp(description, "invalid") == 0, "unknown texts");

    check(Vexcam_FindCameras(guids, &count, NULL) == -502, "find before init");
    check(Vexcam_Init(NULL, NULL) == 0, "init");
    check(Vexcam_Init(NULL, NULL) == -501, "second init");
    check(Vexcam_OpenCamera("SynthCam::SynthCam::00000000", &camera) == 0, "open of the built-in synthetic camera");
    check(Vexcam_CloseCamera(camera) == 0, "close of the synthetic camera");
    check(Vexcam_SetStringParameter(NULL, ParameterIdGlobalSettingsErrorLoggerFileName, NULL) == 0, "log switch");
    check(Vexcam_Exit() == 0, "exit");
    check(Vexcam_Exit() == 0, "second exit");
    check(Vexcam_Easy_OpenCamera() == 0, "one-camera open of the synthetic camera");
    check(Vexcam_Easy_CloseCamera() == 0, "one-camera close");
    check(Vexcam_FindCameras(guids, &count, NULL) == -502, "shut down by the one-camera close");

    printf("%d passed, %d failed\n", 17 - failures, failures);
    return failures == 0 ? 0 : 1;
}
