#pragma once

// The command records of FireC_OperateCommand and command lists.
#include <cstdint>

struct CommandRecord
{
    uint8_t command[32];
    uint8_t* answer;   // 128 bytes; null: no answer wanted
    int32_t timeoutMs; // -1 is refused
    uint8_t target;
};

struct LargeCommandRecord
{
    uint8_t command[2048]; // the first 2044 bytes are sent
    uint8_t* answer;       // 128 bytes, required
    int32_t timeoutMs;
};

// (0, context, record) on the "Command-Thread".
using CommandResponseCallback = void (*)(unsigned, void* context, CommandRecord* record);
// (0, argument, 128-byte message) on the "Message-Thread".
using MessageHandler = void (*)(unsigned, void* argument, const uint8_t* message);

// Six fields of the camera's version record, in the order getCameraInfo hands them out.
struct CameraVersion
{
    uint32_t field[5];
    char text[112];
};
