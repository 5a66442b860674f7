#pragma once

// The set-up and teardown that the message and frame-status receptions share: a host range
// reserved, announced to the camera under its kind, set up in buffered mode and fed by the
// slave's thread.
#include <cstdint>

class CVhpdDataSlave;
class Device;

struct BufferedReceptionSpec
{
    uint32_t length;       // of the range and of each of its buffers
    uint32_t kind;         // notification kind
    uint32_t secondOffset; // second address = start + secondOffset
    int announcedBit;
    int runningBit;
    const char* runningTrace; // with the thread id
};

bool prepareBufferedReception(Device& device, CVhpdDataSlave& slave, uint64_t& start, uint32_t& length,
                              const BufferedReceptionSpec& spec);
// withdrawQuadlet 0: the range is not withdrawn from the camera first.
void exitBufferedReception(Device& device, CVhpdDataSlave& slave, uint64_t start, uint32_t& length,
                           const BufferedReceptionSpec& spec, uint32_t withdrawQuadlet);
