#include "uusbcameradatablock.h"

#include "common/base/errorcodes.h"
#include "uusbcameraif.h"
#include "uusbcameraioctl.h"

#include <cstring>

namespace {

constexpr uint16_t kDataBlockCommand = 0x2000;
constexpr uint32_t kParameterSize = 132;
constexpr uint32_t kTimeoutMs = 5000;

} // namespace

int32_t transferCameraDataBlock(UUsbCameraIf& camera, bool write, UUsbCameraDataBlock* block, uint32_t inLength)
{
    if (!block)
        return E_UUSBCAM_WRITE_PROC_DATA_BUFFER;
    if (inLength != sizeof(UUsbCameraDataBlock))
        return E_UUSBCAM_WRITE_PROC_DATA_SIZE;
    uint8_t params[kParameterSize] = {};
    std::memcpy(params, &block->blockId, 4);
    UUsbGenericCommand command{};
    command.code = kDataBlockCommand;
    command.params = params;
    command.paramLength = kParameterSize;
    command.timeoutMs = kTimeoutMs;
    command.direction = write ? 1 : 2;
    if (block->data) {
        command.data = static_cast<uint8_t*>(block->data);
        command.dataLength = block->length;
    } else {
        command.data = reinterpret_cast<uint8_t*>(&block->length);
        command.dataLength = 4;
    }
    uint32_t length = sizeof command;
    const int32_t result = camera.ioctl(0x3101, &command, &length, nullptr, nullptr);
    if (result == E_UUSBCAMIF_IOCTL_CMD_NOT_SUPPORTED)
        return E_ABSTRACT_CAMERA_IOCTL_NOT_IMPLEMENTED;
    if (result == 0 && block->data)
        block->length = command.dataLength;
    return result;
}
