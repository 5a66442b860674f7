#pragma once

#include "common/base/classexport.h"

#include <libusb.h>

// The libusb functions the USB transport uses, with libusb's own signatures. The transport calls
// libusb only through the current table, so that a simulated bus can stand in for the real one.
struct LibUsbApi
{
    int (*init)(libusb_context** ctx);
    void (*exit)(libusb_context* ctx);
    ssize_t (*get_device_list)(libusb_context* ctx, libusb_device*** list);
    void (*free_device_list)(libusb_device** list, int unrefDevices);
    int (*get_device_descriptor)(libusb_device* dev, struct libusb_device_descriptor* desc);
    int (*open)(libusb_device* dev, libusb_device_handle** handle);
    void (*close)(libusb_device_handle* handle);
    libusb_device* (*get_device)(libusb_device_handle* handle);
    uint8_t (*get_bus_number)(libusb_device* dev);
    uint8_t (*get_device_address)(libusb_device* dev);
    int (*get_configuration)(libusb_device_handle* handle, int* config);
    int (*set_configuration)(libusb_device_handle* handle, int configuration);
    int (*get_config_descriptor_by_value)(libusb_device* dev, uint8_t value,
                                          struct libusb_config_descriptor** config);
    void (*free_config_descriptor)(struct libusb_config_descriptor* config);
    int (*claim_interface)(libusb_device_handle* handle, int interfaceNumber);
    int (*release_interface)(libusb_device_handle* handle, int interfaceNumber);
    int (*get_string_descriptor_ascii)(libusb_device_handle* handle, uint8_t descIndex,
                                       unsigned char* data, int length);
    int (*get_device_speed)(libusb_device* dev);
    int (*reset_device)(libusb_device_handle* handle);
    int (*bulk_transfer)(libusb_device_handle* handle, unsigned char endpoint, unsigned char* data,
                         int length, int* transferred, unsigned int timeout);
    int (*control_transfer)(libusb_device_handle* handle, uint8_t requestType, uint8_t request,
                            uint16_t value, uint16_t index, unsigned char* data, uint16_t length,
                            unsigned int timeout);
    struct libusb_transfer* (*alloc_transfer)(int isoPackets);
    void (*free_transfer)(struct libusb_transfer* transfer);
    int (*submit_transfer)(struct libusb_transfer* transfer);
    int (*cancel_transfer)(struct libusb_transfer* transfer);
    int (*handle_events_timeout_completed)(libusb_context* ctx, struct timeval* tv, int* completed);
};

// The table in use: the real libusb unless a test swapped it.
const LibUsbApi& libUsbApi();

// The table of the real libusb.
const LibUsbApi& realLibUsbApi();

// Swaps the process-wide table (null restores the real one). Call it before the first
// initialisation or listing; the table must outlive every use.
VEXCAM_CLASS_API void setLibUsbApiForTesting(const LibUsbApi* api);
