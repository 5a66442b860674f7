#include "sdkforward.h"

#include "Vexcam.h"
#include "errorcodes.h"

#include <dlfcn.h>

#include <atomic>

namespace {

// The 38 names in table order; the first 26 are exported.
#define SDK_FUNCTIONS(X)                                                                                 \
    X(Vexcam_GetVersion) X(Vexcam_Init) X(Vexcam_Exit) X(Vexcam_FindCameras) X(Vexcam_OpenCamera)        \
    X(Vexcam_CloseCamera) X(Vexcam_HasParameter) X(Vexcam_GetParameterSpec) X(Vexcam_GetIntParameter)    \
    X(Vexcam_SetIntParameter) X(Vexcam_SetIntParameterArray) X(Vexcam_GetDoubleParameter)                \
    X(Vexcam_SetDoubleParameter) X(Vexcam_SetDoubleParameterArray) X(Vexcam_GetStringParameter)          \
    X(Vexcam_SetStringParameter) X(Vexcam_StartAcquisition) X(Vexcam_AbortAcquisition) X(Vexcam_GetImage) \
    X(Vexcam_ReleaseImage) X(Vexcam_WaitForCameraEvent) X(Vexcam_GetReferenceData)                       \
    X(Vexcam_SetReferenceData) X(Vexcam_GetReferenceDataFromImage) X(Vexcam_GetErrorDescription)         \
    X(Vexcam_Ioctl) X(Vexcam_Easy_GetVersion) X(Vexcam_Easy_OpenCamera) X(Vexcam_Easy_CloseCamera)       \
    X(Vexcam_Easy_GetIntParameter) X(Vexcam_Easy_SetIntParameter) X(Vexcam_Easy_GetDoubleParameter)      \
    X(Vexcam_Easy_SetDoubleParameter) X(Vexcam_Easy_StartAcquisition) X(Vexcam_Easy_AbortAcquisition)    \
    X(Vexcam_Easy_GetImage) X(Vexcam_Easy_ReleaseImage) X(Vexcam_Easy_GetErrorDescription)

template<class F>
struct Stub;
template<class... A>
struct Stub<int32_t (*)(A...)>
{
    static int32_t call(A...) { return E_VEXCAM_INIT_NOT_CALLED; }
};

// Entries are atomic: the wrapper thread binds while host threads may already call.
struct Table
{
#define SDK_ENTRY(name) std::atomic<decltype(&::name)> name{&Stub<decltype(&::name)>::call};
    SDK_FUNCTIONS(SDK_ENTRY)
#undef SDK_ENTRY
};

Table g_table;

template<class F>
void bind(std::atomic<F>& entry, void* module, const char* name)
{
    if (void* found = dlsym(module, name))
        entry = reinterpret_cast<F>(found);
}

} // namespace

void BindSdkFunctions(void* module)
{
    if (!module)
        return;
#define SDK_BIND(name) bind(g_table.name, module, #name);
    SDK_FUNCTIONS(SDK_BIND)
#undef SDK_BIND
}

void UnbindSdkFunctions()
{
#define SDK_UNBIND(name) g_table.name = &Stub<decltype(&::name)>::call;
    SDK_FUNCTIONS(SDK_UNBIND)
#undef SDK_UNBIND
}

#define FORWARD(name, params, args) \
    int32_t name params { return g_table.name.load() args; }

extern "C" {
FORWARD(Vexcam_GetVersion, (char* buffer, int32_t length), (buffer, length))
FORWARD(Vexcam_Init, (DeviceEventCallback callback, void* user), (callback, user))
FORWARD(Vexcam_Exit, (void), ())
FORWARD(Vexcam_FindCameras, (char (*guids)[128], int32_t* count, const char* mask), (guids, count, mask))
FORWARD(Vexcam_OpenCamera, (const char* guid, Vexcam_CameraHandle* camera), (guid, camera))
FORWARD(Vexcam_CloseCamera, (Vexcam_CameraHandle camera), (camera))
FORWARD(Vexcam_HasParameter, (Vexcam_Handle handle, uint32_t id), (handle, id))
FORWARD(Vexcam_GetParameterSpec,
        (Vexcam_Handle handle, uint32_t id, int32_t* a, int32_t* b, int32_t* c, int32_t* d, int32_t* e, int32_t* f),
        (handle, id, a, b, c, d, e, f))
FORWARD(Vexcam_GetIntParameter, (Vexcam_Handle handle, uint32_t id, int32_t* value, int32_t num, int32_t query),
        (handle, id, value, num, query))
FORWARD(Vexcam_SetIntParameter, (Vexcam_CameraHandle camera, uint32_t id, int32_t value), (camera, id, value))
FORWARD(Vexcam_SetIntParameterArray, (Vexcam_Handle handle, uint32_t id, const int32_t* values, int32_t num),
        (handle, id, values, num))
FORWARD(Vexcam_GetDoubleParameter, (Vexcam_Handle handle, uint32_t id, double* value, int32_t num, int32_t query),
        (handle, id, value, num, query))
FORWARD(Vexcam_SetDoubleParameter, (Vexcam_CameraHandle camera, uint32_t id, double value), (camera, id, value))
FORWARD(Vexcam_SetDoubleParameterArray, (Vexcam_Handle handle, uint32_t id, const double* values, int32_t num),
        (handle, id, values, num))
FORWARD(Vexcam_GetStringParameter, (Vexcam_Handle handle, uint32_t id, char* text, int32_t length),
        (handle, id, text, length))
FORWARD(Vexcam_SetStringParameter, (Vexcam_CameraHandle camera, uint32_t id, const char* text), (camera, id, text))
FORWARD(Vexcam_StartAcquisition, (Vexcam_CameraHandle camera, int32_t mode), (camera, mode))
FORWARD(Vexcam_AbortAcquisition, (Vexcam_CameraHandle camera), (camera))
FORWARD(Vexcam_GetImage, (Vexcam_CameraHandle camera, Vexcam_ImageHandle* image, void** data, int32_t timeout),
        (camera, image, data, timeout))
FORWARD(Vexcam_ReleaseImage, (Vexcam_ImageHandle image), (image))
FORWARD(Vexcam_WaitForCameraEvent,
        (Vexcam_CameraHandle camera, int32_t* event, int32_t timeout, int32_t* data1, int32_t* data2),
        (camera, event, timeout, data1, data2))
FORWARD(Vexcam_GetReferenceData, (Vexcam_CameraHandle camera, int32_t id, void* buffer, int32_t* length),
        (camera, id, buffer, length))
FORWARD(Vexcam_SetReferenceData,
        (Vexcam_CameraHandle camera, int32_t id, int32_t toDo, const void* buffer, int32_t length),
        (camera, id, toDo, buffer, length))
FORWARD(Vexcam_GetReferenceDataFromImage, (Vexcam_ImageHandle image, void* buffer, int32_t* length),
        (image, buffer, length))
FORWARD(Vexcam_GetErrorDescription, (int32_t error, const char** description, const char** name),
        (error, description, name))
FORWARD(Vexcam_Ioctl,
        (Vexcam_Handle handle, uint32_t code, const void* in, int32_t inSize, void* out, int32_t* outSize),
        (handle, code, in, inSize, out, outSize))
}
