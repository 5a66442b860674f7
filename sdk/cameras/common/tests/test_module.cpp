// The camera-class base API seen from outside libVexcam: the unmangled interface version and a
// module that derives a camera class from the library alone.

#include "Vexcam.h"
#include "cameras/common/abstractcamera.h"
#include "common/base/errorcodes.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

// Ties a loaded library to a scope. The handle is null if loading failed, which the tests must
// check before looking up a symbol. RTLD_NOW resolves function symbols at load, so a missing one
// fails here and not at a later call.
struct Library
{
    explicit Library(const char* path) : handle(dlopen(path, RTLD_NOW | RTLD_LOCAL)) {}
    ~Library()
    {
        if (handle)
            dlclose(handle);
    }
    void* handle;
};

TEST(CameraClassModule, InterfaceVersionIsExportedUnmangled)
{
    Library vexcam(VEXCAM_LIBRARY_PATH);
    ASSERT_NE(vexcam.handle, nullptr) << dlerror();
    using VersionFunction = uint32_t (*)();
    // The lookup uses the plain name, so it finds the function only if it is exported without C++
    // name mangling.
    auto version = reinterpret_cast<VersionFunction>(dlsym(vexcam.handle, "getCameraClassVersion"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version(), 0xD6932EE3u);
}

TEST(CameraClassModule, DerivedCameraClassLoadsAndRuns)
{
    Library module(CAMERA_MODULE_PATH);
    ASSERT_NE(module.handle, nullptr) << dlerror();
    using CreateFunction = AbstractCamera* (*)();
    auto create = reinterpret_cast<CreateFunction>(dlsym(module.handle, "createModuleCamera"));
    ASSERT_NE(create, nullptr);
    // The camera's class comes from the module, so the camera must be released before the module
    // is unloaded. The Library object outlives the release because it closes at the end of the
    // test.
    AbstractCamera* camera = create();
    ASSERT_EQ(camera->init(), E_OK);
    EXPECT_STREQ(camera->parameters()->getClassName(), "ParameterGroupSwitch");
    char name[32];
    ASSERT_EQ(camera->parameters()->getStringParameter(ParameterIdGlobalSettingsCameraName, name,
                                                       sizeof name, 0),
              E_OK);
    EXPECT_STREQ(name, "Module camera");
    int32_t size[2];
    ASSERT_EQ(camera->parameters()->getIntParameter(ParameterIdImageModeSize, size, 0, 2, 0), E_OK);
    EXPECT_EQ(size[0], 640);
    EXPECT_EQ(camera->startAcquisition(), E_OK);
    EXPECT_EQ(camera->abortAcquisition(0), E_OK);
    EXPECT_EQ(camera->closeDevice(), E_OK);
    EXPECT_EQ(camera->release(), E_OK);
}

} // namespace
