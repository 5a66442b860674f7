/*
 * Sends a command block through the transport and turns the outcome into one code: transport
 * errors come first, then a wrong echo, then a bad status.
 */
#include "firewirecommand.h"

#include "commandrecords.h"
#include "firec.h"

#include <algorithm>
#include <cstring>

int32_t fireWireResult(int transportResult)
{
    // For example, 1 gives -500001 and 49 gives -500049; 50 and negative results give -500073.
    if (transportResult == 0)
        return 0;
    if (transportResult >= 1 && transportResult <= 49)
        return -500000 - transportResult;
    return -500073;
}

int32_t operateFireWireCommand(uint64_t guid, const FireWireCommand& command, uint8_t* answer)
{
    CommandRecord record{};
    std::memcpy(record.command, command.bytes, std::min(command.count, sizeof record.command));
    // Gives the transport a destination when the caller passes none.
    uint8_t own[128];
    record.answer = answer ? answer : own;
    record.timeoutMs = static_cast<int32_t>(command.timeoutMs);
    const int32_t result = fireWireResult(FireC_OperateCommand(guid, &record));
    if (result != 0 || !command.checkAnswer)
        return result;
    if (record.answer[0] != command.bytes[0])
        return kFireWireWrongEcho;
    if (record.answer[1] != 0)
        return command.statusError;
    return 0;
}
