/*
 * Checks the error table from two sides: its rows as a whole, then lookupErrorCode for known and
 * unknown codes. A known code returns 0 with the row's texts; an unknown one returns
 * E_ERROR_CODE_NOT_FOUND with the description "invalid" and a name formatted from the number. The
 * last test looks up codes on two threads, since such a name must not be overwritten by another
 * thread.
 */
#include "common/base/errorcodes.h"
#include "common/base/errortable.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>

namespace {

TEST(ErrorTable, RowsAreCompleteOrderedAndWellFormed)
{
    const ErrorTableEntry* rows = errorTableRows();
    // An ASSERT, because the last row is read by this count below.
    ASSERT_EQ(errorTableRowCount(), 1107u);
    EXPECT_EQ(rows[0].code, 2301);
    EXPECT_EQ(rows[errorTableRowCount() - 1].code, -1000000);

    std::set<std::string> names;
    std::set<int32_t> codes;
    for (std::size_t i = 0; i < errorTableRowCount(); ++i) {
        SCOPED_TRACE(rows[i].name);
        if (i > 0) {
            // Strictly falling codes also rule out duplicates.
            EXPECT_LT(rows[i].code, rows[i - 1].code);
        }
        // rfind with start 0 can match only at the front, so this is a prefix test.
        EXPECT_EQ(std::string(rows[i].name).rfind("E_", 0), 0u);
        const std::string description = rows[i].description;
        // back() on an empty string is undefined, so an empty text ends the test here.
        ASSERT_FALSE(description.empty());
        EXPECT_EQ(description.back(), ' ');
        names.insert(rows[i].name);
        codes.insert(rows[i].code);
    }
    EXPECT_EQ(names.size(), errorTableRowCount());
    EXPECT_EQ(codes.size(), errorTableRowCount());
}

struct KnownCode
{
    int32_t code;
    const char* name;
    const char* description;
};

class ErrorTableLookup : public testing::TestWithParam<KnownCode>
{
};

TEST_P(ErrorTableLookup, FindsNameAndDescription)
{
    const KnownCode& expected = GetParam();
    // Both start as null, so a lookup that sets neither fails the comparisons below.
    const char* description = nullptr;
    const char* name = nullptr;
    EXPECT_EQ(lookupErrorCode(expected.code, &description, &name), 0);
    EXPECT_STREQ(name, expected.name);
    EXPECT_STREQ(description, expected.description);
}

// Names and texts are compared byte for byte, so spellings, double blanks and the closing blank
// must match the table.
INSTANTIATE_TEST_SUITE_P(
    Rows, ErrorTableLookup,
    testing::Values(
        KnownCode{-501, "E_VEXCAM_INIT_ALREADY_DONE", "Vexcam_Init() was already called "},
        KnownCode{0, "E_OK", "Success (no error) "},
        KnownCode{201, "E_VEXCAM_FUNKTION_DEPRECATED",
                  "interface function of Vexcam is deprecated and will be removed in future "},
        KnownCode{-1008, "E_GENERAL_INVALID_PARAMETER", "invalid parameter value  "},
        KnownCode{-1204, "E_CAM_MANAHER_CAMERA_CLOSED_MEANWHILE",
                  "E_CAM_MANAHER_CAMERA_CLOSED_MEANWHILE "},
        KnownCode{-1007, "E_GENERAL_POINTER_ZERO", "try to asign a value to a NULL pointer "},
        KnownCode{-1208, "E_CAM_NANAGER_INVALID_IOCTL", "invalid ioctl "},
        KnownCode{-120015, "E_LUMIDOR_FIREWAIRE_NO_SCANNER",
                  "Scanner calibration not supported, no scanner "},
        KnownCode{-1701, "E_PROCESSING_QUEUE_CAMERA_ALREADY_KNOWN",
                  "addCamera: camera already in the list "},
        KnownCode{-3801, "E_IMG_PRC_BM_RGB_INTERPOLATION_I2", "Error in Image Processing "},
        KnownCode{-120700, "E_LUMIDOR_FIREWIRE_T27SV", "Error base for T27supervisor "},
        KnownCode{-1000000, "E_APPLICATION_BASE", "Error base for SDK application "}));

class ErrorTableUnknown : public testing::TestWithParam<int32_t>
{
};

TEST_P(ErrorTableUnknown, GivesInvalidAndFormattedName)
{
    const int32_t code = GetParam();
    const char* description = nullptr;
    const char* name = nullptr;
    EXPECT_EQ(lookupErrorCode(code, &description, &name), E_ERROR_CODE_NOT_FOUND);
    EXPECT_STREQ(description, "invalid");
    EXPECT_EQ(std::string(name), "Error " + std::to_string(code));
}

// 2302 lies just above the first row's code and -1000001 just below the last one's.
INSTANTIATE_TEST_SUITE_P(Codes, ErrorTableUnknown, testing::Values(12345, -1000001, 2302));

TEST(ErrorTable, NullOutputPointersAreAllowed)
{
    EXPECT_EQ(lookupErrorCode(-502, nullptr, nullptr), 0);
    // The result code still comes back when neither text is wanted.
    EXPECT_EQ(lookupErrorCode(77777, nullptr, nullptr), -1003);
}

TEST(ErrorTable, UnknownNamesArePerThread)
{
    std::atomic<bool> mismatch{false};
    auto lookLoop = [&mismatch](int32_t code) {
        const std::string expected = "Error " + std::to_string(code);
        // Many rounds let the two threads overlap; with one shared buffer a thread could read the
        // other's number, such as 4444 for -5555555.
        for (int i = 0; i < 20000; ++i) {
            const char* name = nullptr;
            lookupErrorCode(code, nullptr, &name);
            if (expected != name)
                mismatch = true;
        }
    };
    std::thread first(lookLoop, 4444);
    std::thread second(lookLoop, -5555555);
    first.join();
    second.join();
    // Read after both joins, when no thread can set it any more.
    EXPECT_FALSE(mismatch);
}

} // namespace
