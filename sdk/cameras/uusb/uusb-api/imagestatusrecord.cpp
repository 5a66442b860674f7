#include "imagestatusrecord.h"

#include <cstring>

namespace {

enum class Field : uint8_t
{
    U8,
    U16,
    S16,
    U32,
};

struct Layout
{
    uint8_t offset;
    Field field;
};

// Entry i sits at kLayout[i] in the packet.
constexpr Layout kLayout[ImageStatusRecord::kEntryCount] = {
    {4, Field::U32},  {8, Field::U16},  {10, Field::U16}, {12, Field::U32}, {16, Field::U8},
    {17, Field::U8},  {18, Field::U8},  {19, Field::U8},  {20, Field::U32}, {24, Field::U32},
    {28, Field::U16}, {30, Field::U16}, {32, Field::U32}, {36, Field::S16}, {38, Field::S16},
    {40, Field::S16}, {42, Field::U8},  {43, Field::U8},  {44, Field::U8},  {45, Field::U8},
    {46, Field::U8},  {47, Field::U8},  {48, Field::U16}, {50, Field::U8},
};

constexpr int32_t kShortPacket = 20;
constexpr int32_t kLongPacket = 64;

int32_t readField(const uint8_t* p, Field field)
{
    switch (field) {
    case Field::U8:
        return p[0];
    case Field::U16:
        return int32_t(uint16_t(p[0] | p[1] << 8));
    case Field::S16:
        return int32_t(int16_t(uint16_t(p[0] | p[1] << 8)));
    case Field::U32:
        break;
    }
    return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

} // namespace

void ImageStatusRecord::clear()
{
    for (Entry& entry : entries)
        entry = {0, false};
    std::memset(raw, 0, sizeof raw);
    rawLength = 0;
}

void ImageStatusRecord::decode(const uint8_t* packet, int32_t length)
{
    clear();
    int count = 0;
    if (length == kShortPacket)
        count = 8;
    else if (length == kLongPacket)
        count = kEntryCount;
    else
        return;
    for (int i = 0; i < count; ++i)
        entries[i] = {readField(packet + kLayout[i].offset, kLayout[i].field), true};
    rawLength = length - 4;
    std::memcpy(raw, packet + 4, size_t(rawLength));
}
