#include "libusbapi.h"

#include <atomic>

namespace {

int getDeviceSpeed(libusb_device* dev)
{
    return libusb_get_device_speed(dev);
}

const LibUsbApi kRealLibUsbApi = {
    libusb_init,
    libusb_exit,
    libusb_get_device_list,
    libusb_free_device_list,
    libusb_get_device_descriptor,
    libusb_open,
    libusb_close,
    libusb_get_device,
    libusb_get_bus_number,
    libusb_get_device_address,
    libusb_get_configuration,
    libusb_set_configuration,
    libusb_get_config_descriptor_by_value,
    libusb_free_config_descriptor,
    libusb_claim_interface,
    libusb_release_interface,
    libusb_get_string_descriptor_ascii,
    getDeviceSpeed,
    libusb_reset_device,
    libusb_bulk_transfer,
    libusb_control_transfer,
    libusb_alloc_transfer,
    libusb_free_transfer,
    libusb_submit_transfer,
    libusb_cancel_transfer,
    libusb_handle_events_timeout_completed,
};

std::atomic<const LibUsbApi*> g_api{&kRealLibUsbApi};

} // namespace

const LibUsbApi& libUsbApi()
{
    return *g_api.load(std::memory_order_acquire);
}

const LibUsbApi& realLibUsbApi()
{
    return kRealLibUsbApi;
}

void setLibUsbApiForTesting(const LibUsbApi* api)
{
    g_api.store(api ? api : &kRealLibUsbApi, std::memory_order_release);
}
