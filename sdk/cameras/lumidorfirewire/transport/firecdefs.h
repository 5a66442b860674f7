#pragma once

// Definitions every layer of the FireWire transport shares: the event callback, the result
// codes and the three variable-length records handed to the camera classes.
#include <cstddef>
#include <cstdint>

// (status, context, 0, 0, node id): 1 device nodes changed, 2/3 arrival/removal of a camera of
// the vendor table, 4/5 of any other 1394 device.
using FireCCallback = void (*)(unsigned status, void* context, unsigned, unsigned, uint64_t nodeId);

enum FireCResult : int
{
    FireC_RES_OK = 0,
    FireC_RES_FAILED = 1,
    FireC_RES_NO_FPGA_CAPS = 3,
    FireC_RES_NO_MEMORY = 4,
    FireC_RES_NULL_POINTER = 5,
    FireC_RES_NO_VERSION = 8,
    FireC_RES_NO_PLACE = 11,
    FireC_RES_CONNECTED = 12,
    FireC_RES_NOT_HELD = 13,
};

// Frame handler of an acquisition: (status, context, frame buffer record or null).
using FireCFrameHandler = void (*)(int status, void* context, void* bufferRecord);

struct FRAME_BUFFER
{
    void* data;
    uint32_t size;
};

struct ACQPARA
{
    uint32_t nBuffers;
    FRAME_BUFFER** buffers;
    int32_t framesPerBuffer; // -1: automatic
    uint32_t nValues;
    FireCFrameHandler handler;
    void* context;
    uint32_t values[1];
};
static_assert(sizeof(ACQPARA) == 48, "ACQPARA for one value");
static_assert(offsetof(ACQPARA, values) == 40, "ACQPARA values");

struct FRAME_FEATURE
{
    uint8_t id;
    uint32_t value;
};
struct FRAME_FEATURES
{
    uint8_t count;
    uint8_t mode; // becomes byte 2 of the configure request
    uint8_t reserved[6];
    FRAME_FEATURE entries[1];
};
static_assert(sizeof(FRAME_FEATURE) == 8, "frame feature entry");
static_assert(sizeof(FRAME_FEATURES) == 16 && offsetof(FRAME_FEATURES, entries) == 8, "FRAME_FEATURES for one entry");

struct FRAME_SEQUENCE_ENTRY
{
    uint32_t id;
    uint32_t segmentCount;
    uint32_t segmentSize;
};
struct FRAME_SEQUENCE
{
    uint32_t count;
    FRAME_SEQUENCE_ENTRY entries[1];
};
static_assert(sizeof(FRAME_SEQUENCE) == 16, "FRAME_SEQUENCE for one entry");

// Sizes for n elements (0 counts as 1).
size_t acqparaSize(unsigned n);
size_t frameFeaturesSize(unsigned n);
size_t frameSequenceSize(unsigned n);
