// The extended black reference buffer: header, entries and image slots.
#include "processing/blackreference/blackrefdatacreate.h"

#include "common/base/errorcodes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Reads a 32-bit field at a byte offset. Copying the bytes avoids any demand on the alignment of
// the buffer.
int32_t at(const BlackRefDataCreate& b, size_t offset)
{
    int32_t v = 0;
    std::memcpy(&v, b.data() + offset, 4);
    return v;
}

// Entries of 64 bytes follow a header of 248 bytes, so field 8 of entry 4 lies at 248 + 256 + 8 =
// 512.
size_t entry(int32_t index, size_t field)
{
    return 248 + 64 * static_cast<size_t>(index) + field;
}

TEST(BlackRefDataCreate, CreateWritesTheHeaderWithAndWithoutExtraRows)
{
    struct Case
    {
        int32_t extraRows, entries, images;
        int32_t version, kind;
    };
    // Extra rows change both the version and the kind, so each case carries its own pair.
    for (const Case c : {Case{0, 4, 2, 0x10001, 4}, Case{3, 5, 3, 0x10002, 5}}) {
        SCOPED_TRACE(c.extraRows);
        BlackRefDataCreate b;
        ASSERT_EQ(b.create(6, 4, c.extraRows, c.entries, c.images), E_OK);
        // The bracket counts 16-bit units, an entry being 32 of them. The first case gives 2 * (48
        // + 128) + 248 = 600 bytes, the second 2 * (126 + 160) + 248 = 820.
        const size_t total = 2 * (c.images * 6 * (4 + c.extraRows) + 32 * c.entries) + 248;
        ASSERT_EQ(b.size(), total);
        EXPECT_EQ(std::memcmp(b.data(), "SAHS", 4), 0); // little-endian 0x53484153
        EXPECT_EQ(at(b, 4), c.version);
        EXPECT_EQ(at(b, 8), 248 + 64 * c.entries);
        EXPECT_EQ(at(b, 12), static_cast<int32_t>(total));
        EXPECT_EQ(at(b, 144), c.kind);
        EXPECT_EQ(at(b, 148), 6);
        EXPECT_EQ(at(b, 152), 4);
        const int32_t constants[] = {65535, 655360, 1, 100000, 65536, 6553600};
        for (int32_t i = 0; i < 6; ++i)
            EXPECT_EQ(at(b, 156 + 4 * i), constants[i]);
        EXPECT_EQ(at(b, 180), c.extraRows);
        EXPECT_EQ(at(b, 244), c.entries);
        for (size_t o = 184; o < 244; o += 4)
            EXPECT_EQ(at(b, o), 0);
    }
}

TEST(BlackRefDataCreate, CreateRefusesGeometriesTheHeaderCannotHold)
{
    BlackRefDataCreate b;
    EXPECT_EQ(b.create(0, 4, 0, 4, 2), E_GENERAL_INVALID_PARAMETER);
    EXPECT_EQ(b.create(4, 4, -1, 4, 2), E_GENERAL_INVALID_PARAMETER);
    // 65536 * 65536 is 2^32 pixels, more than the header's 32-bit size field can express.
    EXPECT_EQ(b.create(65536, 65536, 0, 4, 2), E_GENERAL_INVALID_PARAMETER);
    EXPECT_EQ(b.size(), 0u);
    // A refused create leaves no entries, so even index 0 is out of range.
    EXPECT_EQ(b.setEntry(0, 1000, 1, 1, 1, 1, 1, nullptr), 1);
}

TEST(BlackRefDataCreate, IdentificationIsCutTo127CharactersAndAZero)
{
    BlackRefDataCreate b;
    ASSERT_EQ(b.create(2, 2, 0, 1, 0), E_OK);
    const std::string longText(200, 'x');
    b.setIdentification(longText.c_str());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data() + 16)), std::string(127, 'x'));
    // The text field covers bytes 16 to 143. The kind follows directly at 144 and would be the
    // first thing overwritten by a longer text.
    EXPECT_EQ(at(b, 144), 4);
    b.setIdentification("CAM 7");
    EXPECT_STREQ(reinterpret_cast<const char*>(b.data() + 16), "CAM 7");
    // The terminator of "CAM 7" is at 16 + 5; a zero one byte later shows that the rest of the
    // longer text was cleared too.
    EXPECT_EQ(b.data()[16 + 6], 0);
}

TEST(BlackRefDataCreate, EntriesHoldRoundedFixedPointCoefficients)
{
    BlackRefDataCreate b;
    ASSERT_EQ(b.create(2, 2, 1, 5, 3), E_OK);
    ASSERT_EQ(b.setEntry(4, 2000000, 1.5, 0.25, 100.5, -0.5, 2.0, nullptr), 0);
    ASSERT_EQ(b.setEntryExtra(4, 0.1, 0.2, 1.0), 0);
    // Slopes are scaled by 65536 or 32768 depending on the field: 1.5 * 65536 = 98304, 0.25 *
    // 32768 = 8192, and 0.1 * 32768 = 3276.8 becomes 3277. For -0.5 the product is -16384, and the
    // expected -16383 is what adding a half and cutting towards zero gives.
    const int32_t expected[] = {2000000, 0, 98304, 8192, 6586368, 2, 0, 1, -16383, 65536, 3277, 6554, 32768, 0, 0, 0};
    for (int32_t i = 0; i < 16; ++i)
        EXPECT_EQ(at(b, entry(4, 4 * i)), expected[i]) << "field at " << 4 * i;
    EXPECT_EQ(b.setEntry(5, 0, 0, 0, 0, 0, 0, nullptr), 1);
    EXPECT_EQ(b.setEntry(-1, 0, 0, 0, 0, 0, 0, nullptr), 1);
    EXPECT_EQ(b.setEntryExtra(5, 0, 0, 0), 1);
}

TEST(BlackRefDataCreate, ImagesFillFreeSlotsAndMoveWhenTheyNoLongerFit)
{
    BlackRefDataCreate b;
    ASSERT_EQ(b.create(2, 2, 0, 4, 2), E_OK);
    // Image slots start after the four entries, at 504. Each takes 2 * 2 pixels of two bytes, so
    // the second is at 512; slots are handed out in order of use, not by entry index.
    const size_t header = 248 + 4 * 64;
    const std::vector<uint16_t> one{1, 2, 3, 4}, two{5, 6, 7, 8}, three{9, 9, 9, 9};
    ASSERT_EQ(b.setEntry(1, 1000, 0, 0, 0, 0, 0, one.data()), 0);
    ASSERT_EQ(b.setEntry(3, 4000, 0, 0, 0, 0, 0, two.data()), 0);
    EXPECT_EQ(at(b, entry(1, 4)), static_cast<int32_t>(header));
    EXPECT_EQ(at(b, entry(3, 4)), static_cast<int32_t>(header + 8));
    // A new image for an entry that has a slot stays there.
    ASSERT_EQ(b.setEntry(1, 1000, 0, 0, 0, 0, 0, three.data()), 0);
    EXPECT_EQ(at(b, entry(1, 4)), static_cast<int32_t>(header));
    EXPECT_EQ(std::memcmp(b.data() + header, three.data(), 8), 0);
    // All slots taken.
    EXPECT_EQ(b.setEntry(0, 500, 0, 0, 0, 0, 0, one.data()), 2);
    EXPECT_EQ(at(b, entry(0, 4)), 0);
    // An offset past the buffer's end no longer fits: the image moves to the freed first slot.
    const int32_t pastEnd = static_cast<int32_t>(b.size() - 4);
    std::memcpy(b.data() + entry(1, 4), &pastEnd, 4);
    ASSERT_EQ(b.setEntry(1, 1000, 0, 0, 0, 0, 0, one.data()), 0);
    EXPECT_EQ(at(b, entry(1, 4)), static_cast<int32_t>(header));
    EXPECT_EQ(std::memcmp(b.data() + header, one.data(), 8), 0);
    EXPECT_EQ(std::memcmp(b.data() + header + 8, two.data(), 8), 0);
}

} // namespace
