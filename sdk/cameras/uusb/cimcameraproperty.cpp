#include "cimcameraproperty.h"

#include "uusbcameraif.h"
#include "uusbcameraioctl.h"

#include <cstring>

namespace {

constexpr uint16_t kPropertyCommand = 18;

} // namespace

int32_t readCameraProperty(UUsbCameraIf& camera, uint32_t index, uint8_t* reply, uint32_t& replyLength)
{
    uint8_t params[4];
    std::memcpy(params, &index, 4);
    UUsbGenericCommand command{};
    command.code = kPropertyCommand;
    command.params = params;
    command.paramLength = 4;
    command.reply = reply;
    command.replyLength = replyLength;
    command.timeoutMs = 1000;
    uint32_t length = sizeof command;
    const int32_t result = camera.ioctl(0x3101, &command, &length, nullptr, nullptr);
    if (result == 0)
        replyLength = command.replyLength;
    return result;
}
