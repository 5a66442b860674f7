// Firmware-update base: buffer and permission checks before the derived operations.

#include "testcameras.h"

#include "common/base/errorcodes.h"

#include <gtest/gtest.h>

namespace {

// Builds a request that passes the checks if the location is allowed. The size field repeats the
// size of the structure, and the braces set all other fields to zero.
FirmwareVersionRequest versionRequest(int32_t location)
{
    FirmwareVersionRequest request{};
    request.size = sizeof request;
    request.component = 3;
    request.location = location;
    return request;
}

// Two ways to end at "not implemented": a code nobody handles, and a known code on the plain base
// class, which has no operation behind it.
TEST(FirmwareUpdate, UnknownCodesAreNotImplemented)
{
    TestUpdater updater(nullptr, 0);
    EXPECT_EQ(updater.ioctl(0x104, nullptr, 0, nullptr, nullptr),
              E_ABSTRACT_CAMERA_IOCTL_NOT_IMPLEMENTED);
    // The output buffer of the status call is valid, so the answer is not caused by a buffer
    // check.
    FirmwareUpdateBase plain(nullptr, 0);
    int32_t status = 0;
    int32_t size = sizeof status;
    EXPECT_EQ(plain.ioctl(FirmwareIoctlGetStatus, nullptr, 0, &status, &size),
              E_ABSTRACT_CAMERA_IOCTL_NOT_IMPLEMENTED);
    EXPECT_EQ(plain.ioctl(FirmwareIoctlControlCommand, nullptr, 0, nullptr, nullptr),
              E_ABSTRACT_CAMERA_IOCTL_NOT_IMPLEMENTED);
}

// Breaks one condition at a time and restores the others in between, so each error code can be
// tied to its cause.
TEST(FirmwareUpdate, VersionRequestChecks)
{
    TestUpdater updater(nullptr, 0);
    FirmwareVersionReply reply{};
    int32_t size = sizeof reply;
    FirmwareVersionRequest request = versionRequest(1);
    EXPECT_EQ(updater.ioctl(FirmwareIoctlGetVersionInfo, &request, sizeof request, &reply, &size),
              E_FIRMWARE_UPDATE_BASE_COMPONENT_INFO_LOCATION);
    request = versionRequest(0);
    // The buffer length is right but the size field inside disagrees with the structure, which has
    // an error of its own.
    request.size = 28;
    EXPECT_EQ(updater.ioctl(FirmwareIoctlGetVersionInfo, &request, sizeof request, &reply, &size),
              E_FIRMWARE_UPDATE_BASE_COMPONENT_INFO);
    request = versionRequest(0);
    size = 16;
    EXPECT_EQ(updater.ioctl(FirmwareIoctlGetVersionInfo, &request, sizeof request, &reply, &size),
              E_MISC_FUNCTIONS_CHECK_IOCTL_OUT_BUFFER);
    // Restores the output size, as a value left too small could hide the input error tested next.
    size = sizeof reply;
    EXPECT_EQ(updater.ioctl(FirmwareIoctlGetVersionInfo, &request, 31, &reply, &size),
              E_MISC_FUNCTIONS_CHECK_IOCTL_IN_BUFFER);
    // All four requests were refused in the base class before the derived updater was called.
    EXPECT_TRUE(updater.calls.empty());
}

// Locations 0 and 2 are the accepted ones; 1 is refused above. The reply starts zeroed, so
// component and location can only be there because they were taken over from the request.
TEST(FirmwareUpdate, VersionReplyCarriesTheRequestsFields)
{
    TestUpdater updater(nullptr, 0);
    for (int32_t location : {0, 2}) {
        const FirmwareVersionRequest request = versionRequest(location);
        FirmwareVersionReply reply{};
        int32_t size = sizeof reply;
        ASSERT_EQ(updater.ioctl(FirmwareIoctlGetVersionInfo, &request, sizeof request, &reply,
                                &size),
                  E_OK);
        EXPECT_EQ(reply.size, 360);
        EXPECT_EQ(reply.component, 3);
        EXPECT_EQ(reply.location, location);
        EXPECT_STREQ(reply.name, "Firmware");
    }
}

// No buffers are passed, so a buffer error shows that the permissions were passed, and a
// permission error shows that they are checked first.
TEST(FirmwareUpdate, PermissionsComeBeforeBuffers)
{
    struct Case
    {
        int32_t permissions;
        bool serviceMode;
        uint32_t code;
        int32_t expected;
    };
    // The fifth row sets two flags that both forbid the call, and the service mode rule wins. The
    // last two rows are allowed: a ban on component updates does not touch a full update, and
    // service mode satisfies UpdateOnlyInServiceMode.
    const Case cases[] = {
        {FirmwareUpdateBase::UpdateOnlyInServiceMode, false, FirmwareIoctlUpdate,
         E_FIRMWARE_UPDATE_BASE_NORMAL_UPDATE_NOT_SUPPORTED},
        {FirmwareUpdateBase::UpdateOnlyInServiceMode, false, FirmwareIoctlUpdateComponent,
         E_FIRMWARE_UPDATE_BASE_NORMAL_UPDATE_NOT_SUPPORTED},
        {FirmwareUpdateBase::NoFullUpdate, true, FirmwareIoctlUpdate,
         E_FIRMWARE_UPDATE_BASE_FULL_UPDATE_NOT_SUPPORTED},
        {FirmwareUpdateBase::NoComponentUpdate, true, FirmwareIoctlUpdateComponent,
         E_FIRMWARE_UPDATE_BASE_COMPONENT_UPDATE_NOT_SUPPORTED},
        {FirmwareUpdateBase::NoUpdateInServiceMode | FirmwareUpdateBase::NoFullUpdate, true,
         FirmwareIoctlUpdate, E_FIRMWARE_UPDATE_BASE_SERVICE_UPDATE_NOT_SUPPORTED},
        {FirmwareUpdateBase::NoComponentUpdate, true, FirmwareIoctlUpdate,
         E_MISC_FUNCTIONS_CHECK_IOCTL_IN_BUFFER},
        {FirmwareUpdateBase::UpdateOnlyInServiceMode, true, FirmwareIoctlUpdate,
         E_MISC_FUNCTIONS_CHECK_IOCTL_IN_BUFFER},
    };
    for (const Case& c : cases) {
        // A new camera for each case, because service mode would otherwise carry over to the next
        // one.
        ScriptedCamera camera(defaultScript());
        if (c.serviceMode)
            camera.parameters()->enableServiceMode();
        TestUpdater updater(&camera, c.permissions);
        EXPECT_EQ(updater.ioctl(c.code, nullptr, 0, nullptr, nullptr), c.expected)
            << c.permissions << " " << c.code;
        EXPECT_TRUE(updater.calls.empty());
    }
    // Without a camera the updater counts as outside service mode.
    TestUpdater orphan(nullptr, FirmwareUpdateBase::UpdateOnlyInServiceMode);
    // The same request is accepted in the next test, so the refusal here comes from the permission
    // and not from its content.
    const FirmwareImageRequest request{24, 0, 0, 0, 0};
    EXPECT_EQ(orphan.ioctl(FirmwareIoctlUpdate, &request, sizeof request, nullptr, nullptr),
              E_FIRMWARE_UPDATE_BASE_NORMAL_UPDATE_NOT_SUPPORTED);
    EXPECT_TRUE(orphan.calls.empty());
}

// Service mode is on, as UpdateOnlyInServiceMode demands, so valid requests get through to the
// operations of the derived class.
TEST(FirmwareUpdate, AllowedRequestsReachTheUpdater)
{
    ScriptedCamera camera(defaultScript());
    camera.parameters()->enableServiceMode();
    TestUpdater updater(&camera, FirmwareUpdateBase::UpdateOnlyInServiceMode);
    const FirmwareImageRequest request{24, 0, 0, 0, 0};
    EXPECT_EQ(updater.ioctl(FirmwareIoctlUpdate, &request, sizeof request, nullptr, nullptr), E_OK);
    EXPECT_EQ(updater.ioctl(FirmwareIoctlUpdateComponent, &request, sizeof request, nullptr,
                            nullptr),
              E_OK);
    int32_t status = 0;
    // Two bytes cannot hold the four of an int32_t status, so the call fails before the updater is
    // asked.
    int32_t size = 2;
    EXPECT_EQ(updater.ioctl(FirmwareIoctlGetStatus, nullptr, 0, &status, &size),
              E_MISC_FUNCTIONS_CHECK_IOCTL_OUT_BUFFER);
    size = sizeof status;
    EXPECT_EQ(updater.ioctl(FirmwareIoctlGetStatus, nullptr, 0, &status, &size), E_OK);
    EXPECT_EQ(status, 7);
    // TestUpdater does not provide verification, so even a valid request gets the default answer
    // of the base.
    EXPECT_EQ(updater.ioctl(FirmwareIoctlVerify, &request, sizeof request, nullptr, nullptr),
              E_ABSTRACT_CAMERA_IOCTL_NOT_IMPLEMENTED);
    // Three entries for five calls: the status call with the short buffer and the verify call left
    // no trace.
    EXPECT_EQ(updater.calls, (CallLog{"update", "updateComponent", "getStatus"}));
}

} // namespace
