#pragma once

// What a capture host needs besides the twelve host functions: the command codes of ComInfo,
// what each code's value points to, and the size of text answers.
#include <cstdint>

// Every text answer of ComInfo is cut to this many bytes, the terminator included: hosts pass
// buffers of (at least) this size.
#define HOSTBRIDGE_COMINFO_TEXT_MAX 4096

// Codes 0x4001..0x400B are compared whole; the others are tested bit by bit in the order of
// kHostBridgeCommands, the first set bit deciding.
enum : uint32_t {
    EX_GETLIVERESSTR = 0x4001,
    EX_GETSCANRESSTR = 0x4002,
    EX_SETSCANRESSTR = 0x4003,
    EX_SETGRAYMODSTR = 0x4004,
    EX_GETGRAYMODSTR = 0x4005,
    EX_GETACTLIVESTR = 0x4006,
    EX_SETACTLIVESTR = 0x4007,
    EX_GETACTSCANSTR = 0x4008,
    EX_STARTUICAMSTR = 0x4009,
    EX_STOPUICAMSTR = 0x400A,
    EX_GETMAXGAINSTR = 0x400B,

    EX_SETBLACKPOINT = 0x2,
    EX_GETBLACKPOINT = 0x4,
    EX_TOGGLEDIALOG = 0x8,
    EX_SETEXPOSURE = 0x10,
    EX_GETEXPOSURE = 0x20,
    EX_SETGAIN = 0x40,
    EX_GETGAIN = 0x80,
    EX_SETCONTRAST = 0x100,
    EX_GETCONTRAST = 0x200,
    EX_SETSATURATION = 0x400,
    EX_GETSATURATION = 0x800,
    EX_SETGAMMA = 0x1000,
    EX_GETGAMMA = 0x2000,
    EX_SETINTENSITY = 0x8000,
    EX_GETINTENSITY = 0x10000,
    EX_AUTOMATICSETUP = 0x20000,
    EX_STARTAVI = 0x40000,
    EX_STOPAVI = 0x80000,
    EX_ISDIALOGVISIBLE = 0x100000,
    EX_HIDEDIALOG = 0x200000,
    EX_GETOCULARVIEW = 0x400000,
    EX_SETOCULARVIEW = 0x800000,
    EX_SHOWCONSOLE = 0x2000000,
    EX_CAPTURE = 0x4000000,
    EX_SETFASTCAPTURE = 0x8000000,
    EX_GETFASTCAPTURE = 0x10000000,
    EX_GETMINIMIZEGAIN = 0x20000000,
    EX_SETMINIMIZEGAIN = 0x40000000,
};

// What a command's value is: a text buffer the answer is written into, a text, a double or an
// int the answer is written into or taken from, or any number (0 selects the zero-value commands).
enum HostBridgeValue { HostValueNumber, HostValueTextOut, HostValueText, HostValueDouble, HostValueInt };

struct HostBridgeCommand
{
    uint32_t code;
    const char* name;
    HostBridgeValue value;
    // Answered at once (queries, and starting or stopping live view): no setup step, no redraw.
    bool query;
};

// The value commands in the order ComInfo tries them: whole codes first, then the bits.
inline constexpr HostBridgeCommand kHostBridgeCommands[] = {
    {EX_GETLIVERESSTR, "EX_GETLIVERESSTR", HostValueTextOut, true},
    {EX_GETSCANRESSTR, "EX_GETSCANRESSTR", HostValueTextOut, true},
    {EX_SETSCANRESSTR, "EX_SETSCANRESSTR", HostValueText, false},
    {EX_SETGRAYMODSTR, "EX_SETGRAYMODSTR", HostValueText, false},
    {EX_GETGRAYMODSTR, "EX_GETGRAYMODSTR", HostValueTextOut, true},
    {EX_GETACTLIVESTR, "EX_GETACTLIVESTR", HostValueTextOut, true},
    {EX_SETACTLIVESTR, "EX_SETACTLIVESTR", HostValueText, false},
    {EX_GETACTSCANSTR, "EX_GETACTSCANSTR", HostValueTextOut, true},
    {EX_STARTUICAMSTR, "EX_STARTUICAMSTR", HostValueNumber, true},
    {EX_STOPUICAMSTR, "EX_STOPUICAMSTR", HostValueNumber, true},
    {EX_GETMAXGAINSTR, "EX_GETMAXGAINSTR", HostValueTextOut, true},
    {EX_SETGAIN, "EX_SETGAIN", HostValueDouble, false},
    {EX_GETGAIN, "EX_GETGAIN", HostValueDouble, true},
    {EX_SETEXPOSURE, "EX_SETEXPOSURE", HostValueDouble, false},
    {EX_GETEXPOSURE, "EX_GETEXPOSURE", HostValueDouble, true},
    {EX_SETGAMMA, "EX_SETGAMMA", HostValueDouble, false},
    {EX_GETGAMMA, "EX_GETGAMMA", HostValueDouble, true},
    {EX_SETINTENSITY, "EX_SETINTENSITY", HostValueInt, false},
    {EX_GETINTENSITY, "EX_GETINTENSITY", HostValueInt, true},
    {EX_SETCONTRAST, "EX_SETCONTRAST", HostValueInt, false},
    {EX_GETCONTRAST, "EX_GETCONTRAST", HostValueInt, true},
    {EX_SETSATURATION, "EX_SETSATURATION", HostValueInt, false},
    {EX_GETSATURATION, "EX_GETSATURATION", HostValueInt, true},
    {EX_SETBLACKPOINT, "EX_SETBLACKPOINT", HostValueInt, false},
    {EX_GETBLACKPOINT, "EX_GETBLACKPOINT", HostValueInt, true},
    {EX_SETOCULARVIEW, "EX_SETOCULARVIEW", HostValueInt, false},
    {EX_GETOCULARVIEW, "EX_GETOCULARVIEW", HostValueInt, true},
    {EX_GETMINIMIZEGAIN, "EX_GETMINIMIZEGAIN", HostValueInt, true},
    {EX_SETMINIMIZEGAIN, "EX_SETMINIMIZEGAIN", HostValueInt, false},
    {EX_GETFASTCAPTURE, "EX_GETFASTCAPTURE", HostValueInt, true},
    {EX_SETFASTCAPTURE, "EX_SETFASTCAPTURE", HostValueInt, false},
};

// The command a value command's code selects; null when none matches.
inline const HostBridgeCommand* HostBridgeCommandOf(uint32_t code)
{
    for (const HostBridgeCommand& command : kHostBridgeCommands) {
        const bool whole = command.code >= EX_GETLIVERESSTR && command.code <= EX_GETMAXGAINSTR;
        if (whole ? code == command.code : (code & command.code) != 0)
            return &command;
    }
    return nullptr;
}

// The codes that take a plain number (mostly 0): the dialog, console, capture and AVI commands.
inline constexpr HostBridgeCommand kHostBridgeNumberCommands[] = {
    {EX_ISDIALOGVISIBLE, "EX_ISDIALOGVISIBLE", HostValueNumber, true},
    {EX_SHOWCONSOLE, "EX_SHOWCONSOLE", HostValueNumber, false},
    {EX_CAPTURE, "EX_CAPTURE", HostValueNumber, false},
    {EX_AUTOMATICSETUP, "EX_AUTOMATICSETUP", HostValueNumber, false},
    {EX_HIDEDIALOG, "EX_HIDEDIALOG", HostValueNumber, false},
    {EX_TOGGLEDIALOG, "EX_TOGGLEDIALOG", HostValueNumber, false},
    {EX_STARTAVI, "EX_STARTAVI", HostValueNumber, false},
    {EX_STOPAVI, "EX_STOPAVI", HostValueNumber, false},
};
