// The names and texts of every FireWire camera code that has a table row, trailing blanks
// included: the camera base, the models, frame features, scanner, firmware update, supervisor
// and acquisition.
#include "common/base/tests/errorrows.h"

#include <gtest/gtest.h>

namespace {

// clang-format off
const ErrorRow kRows[] = {
    {-1607, "E_SCANNER_WRITE_TO_CAM_NOT_IMPLEMENTED", "write calibration to camera not implemented "},
    {-120000, "E_LUMIDOR_FIREWIRE_BASE", "Error base for all Lumidor Firewire cameras "},
    {-120002, "E_LUMIDOR_FIREWIRE_SET_OUT_PINS_FAILED", "setOutputPins(): wrong answer from camera "},
    {-120003, "E_LUMIDOR_FIREWIRE_GET_OUT_PINS_FAILED", "getOutputPins(): wrong answer from camera "},
    {-120004, "E_LUMIDOR_FIREWIRE_GET_IN_PINS_FAILED", "getInputPins(): wrong answer from camera "},
    {-120005, "E_LUMIDOR_FIREWIRE_WRONG_FIRMWARE_CONTENT", "loadFirmwareIntoCamera(): wrong file content "},
    {-120006, "E_LUMIDOR_FIREWIRE_WRONG_FPGA_CONTENT", "loadFpgaIntoCamera(): wrong file content "},
    {-120007, "E_LUMIDOR_FIREWIRE_WRONG_ANSWER", "ReadBlemishEData(): wrong answer from firmware "},
    {-120008, "E_LUMIDOR_FIREWIRE_BLEMISH_WRITE_TOO_LONG", "WriteBlemishEData(): Blemish Data too long "},
    {-120009, "E_LUMIDOR_FIREWIRE_BLEMISH_BUFFER_TOO_SHORT", "ReadBlemishEData(): Blemish Buffer too short "},
    {-120010, "E_LUMIDOR_FIREWIRE_BLEMISH_WRONG_VERSION", "ReadBlemishEData(): Wrong Blemish Version "},
    {-120011, "E_LUMIDOR_FIREWIRE_WRONG_USER_VALUE", "unexpected userValue returned from FireCamV "},
    {-120012, "E_LUMIDOR_FIREWIRE_CALLBACK_REGISTER_TWICE", "try to register an callback function twice "},
    {-120013, "E_LUMIDOR_FIREWIRE_CALLBACK_UNREGISTER_FAILS", "unregister an callback function fails "},
    {-120014, "E_LUMIDOR_FIREWIRE_TWICE_FIRMWARE_UPDATE", "firmware update is started twice "},
    {-120015, "E_LUMIDOR_FIREWAIRE_NO_SCANNER", "Scanner calibration not supported, no scanner "},
    {-120100, "E_FIRMWARE_UPDATE_1394_BASE", "Error base for class FirmwareUpdate1394 "},
    {-120101, "E_FIRMWARE_UPDATE_1394_START_LOADER_TIMEOUT", "startLoader(): time out "},
    {-120102, "E_FIRMWARE_UPDATE_1394_START_FIRMWARE_TIMEOUT", "startFirmware(): Start firmware failed "},
    {-120103, "E_FIRMWARE_UPDATE_1394_INVALID_LOADER_VERSION", "invalid version of camera loader detected "},
    {-120104, "E_FIRMWARE_UPDATE_1394_NO_APPLICATION_FIRMWARE", "The passed buffer is not a firmware "},
    {-120105, "E_FIRMWARE_UPDATE_1394_NO_APPLICATION_FPGA", "The passed buffer is not a FPGA "},
    {-120106, "E_FIRMWARE_UPDATE_1394_UNKNOWN_FILE_FORMAT", "invalid file format for update "},
    {-120200, "E_FIRMWARE_HEX_BASE", "Error base for Firmware hex interperter "},
    {-120201, "E_FIRMWARE_HEX_WRITE_HEX_TO_FLASH", "write data to flash failed "},
    {-120202, "E_FIRMWARE_HEX_WRONG_HEX_DATA", "hex data are wrong "},
    {-120500, "E_LUMIDOR_FIREWIRE_T27BASE", "Error base for T27 base "},
    {-120501, "E_LUMIDOR_T27BASE_UNKNOWN_GET_PARAM", "getIntParameterFromCamera(): unknown parameter "},
    {-120502, "E_LUMIDOR_T27BASE_UNKNOWN_SET_PARAM", "setIntParameterInCamera(): unknown parameter "},
    {-120503, "E_LUMIDOR_T27BASE_NULL_POINTER", "Pointer to Image Mode Parameter is NULL "},
    {-120504, "E_LUMIDOR_T27BASE_NO_IMAGE_MODE", "did not get image mode "},
    {-120505, "E_LUMIDOR_T27BASE_INVALID_PIN_LEVEL", "invalid power level of input/output pin "},
    {-120700, "E_LUMIDOR_FIREWIRE_T27SV", "Error base for T27supervisor "},
    {-120701, "E_LUMIDOR_FIREWIRE_T27SV_INVALID_POINTER", "findPluggedCameras: invalid pointer "},
    {-120702, "E_LUMIDOR_FIREWIRE_T27SV_INVALID_CAMERA_CLASS_INDEX", "findPluggedCameras: invalid camera class "},
    {-120703, "E_LUMIDOR_FIREWIRE_T27SV_INVALID_MASK_INDEX", "findPluggedCameras: invalid 1394-guid mask  "},
    {-120711, "E_LUMIDOR_FIREWIRE_T27SV_WRONG_SERIAL_NUMBER", "findPluggedCameras: wrong serial number "},
    {-120712, "E_LUMIDOR_FIREWIRE_T27SV_SPACE_FOR_SERIAL_NUMBER", "findPluggedCameras: not enough space for serial number "},
    {-120713, "E_LUMIDOR_FIREWIRE_T27SV_GUID_NOT_FOUND", "given camera guid is not part of the camera list "},
    {-120714, "E_LUMIDOR_FIREWIRE_T27SV_INVALID_CAMERA_INFO_INDEX", "invalid camera index within the camera list "},
    {-120715, "E_LUMIDOR_FIREWIRE_T27SV_UNKNOWN_PLUG_EVENT", "unknown plug event "},
    {-120716, "E_LUMIDOR_FIREWIRE_T27SV_CAMERA_IN_LOADER_MODE", "camera stays in loader mode "},
    {-121000, "E_LUMIDOR_FIREWIRE_T27", "Error base for Lumidor Firewire T27 cameras "},
    {-122000, "E_LUMIDOR_FIREWIRE_R27", "Error base for Lumidor Firewire R27 cameras "},
    {-125000, "E_SCANNER_LUMIDOR_BASE", "Error base for ScannerLumidorFirewire "},
    {-125001, "E_SCANNER_LUMIDOR_SCANDIR_NOT_SUPPORTED", "Scan Direction is not supported "},
    {-125002, "E_SCANNER_LUMIDOR_ENABLE_NO_CAMERA", "enable: no camera connected "},
    {-500000, "E_FIRECAMV_BASE", "Error base for FireCamV-Cameras "},
    {-500053, "E_FIRECAMV_NULLPOINTER", "getProperty() with NULL pointer "},
    {-500058, "E_FIRECAMV_UNEXPECTED_HEADER_TYPE", "Frame with header expected "},
    {-500062, "E_FIRECAMV_BUFFER_NOT_FOUND", "buffer index not found "},
    {-500063, "E_FIRECAMV_ERROR_CONTROL_MEMORY", "error control memory "},
    {-500069, "E_FIRECAMV_NO_ACTIVE_FRAMES", "startAcqIntern(): no frames active "},
    {-500071, "E_FIRECAMV_INVALID_TRANSFERBITSPERPIXEL", "unexpected bit per pixel value "},
    {-500072, "E_FIRECAMV_BAD_POINTER", "getNextImage(): bad Write Pointer "},
    {-500073, "E_FIRECAMV_INTERNAL_ERROR", "unexpected error code from firecamv library "},
    {-500074, "E_FIRECAMV_UNEXPECTED_RESPONSE", "unexpected response from camera "},
    {-500075, "E_FIRECAMV_NULLPOINTER_ACQ_MEMORY", "unexpected NULL pointer "},
    {-500076, "E_FIRECAMV_CAMERA_IN_LOADER_MODE", "camera in loader mode "},
    {-500077, "E_FIRECAMV_SHADING_MODE_SKIPPED", "marked image mode for shading is not used by the camera "},
};
// clang-format on

TEST(FireWireErrorTable, NamesAndTextsOfEveryFireWireCode)
{
    expectErrorRows(kRows);
}

} // namespace
