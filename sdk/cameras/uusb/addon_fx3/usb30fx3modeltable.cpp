/*
 * Holds one constant row per camera model and finds a row by model name or by vendor id and serial
 * number. The mode and factor lists come first because the rows point into them; the macros below
 * fill a pointer and its length, or a pair of equal values, in one go. Both searches fall back to
 * the default record, so callers get a valid reference in every case. The rows have to fill the
 * whole declared count: a missing one would be zero-filled, and its null name would reach strcmp.
 */
#include "usb30fx3modeltable.h"

#include "usb30fx3defaultsets.h"
#include "usb30fx3vendorids.h"

#include "common/base/errorcodes.h"

#include <cstring>

namespace {

constexpr int32_t kNone = -1;  // a dash in the limit columns

// Width and height times their ratios give the area covered: 2560 * 3 / 2 = 3840 and 1440 * 3 / 2
// = 2160. Rows of one size come in pairs that differ in preferredAcqMode and may differ in colour
// arrangement.
constexpr Usb30Fx3DerivedMode kModesQ[] = {
    {0, 2560, 1440, 1, 1, 3, 2, 3, 2, 4, 1.0, {25, 27, 25, 27}, 1},
    {1, 2560, 1440, 1, 1, 3, 2, 3, 2, 4, 1.0, {16, 18, 16, 18}, 2},
};

// Three sizes of the same 3600 x 3600 area (1800 * 2, 1200 * 3, 900 * 4). The scale is the product
// of both ratios: 4, 9 and 16.
constexpr Usb30Fx3DerivedMode kModesG[] = {
    {1, 1800, 1800, 1, 1, 2, 1, 2, 1, 3, 4.0, {0, 0, 1, 3}, 1},
    {1, 1800, 1800, 1, 1, 2, 1, 2, 1, 3, 4.0, {0, 0, 0, 2}, 2},
    {1, 1200, 1200, 1, 1, 3, 1, 3, 1, 3, 9.0, {0, 0, 1, 3}, 1},
    {1, 1200, 1200, 1, 1, 3, 1, 3, 1, 3, 9.0, {0, 0, 0, 2}, 2},
    {1, 900, 900, 1, 1, 4, 1, 4, 1, 3, 16.0, {0, 0, 1, 3}, 1},
    {1, 900, 900, 1, 1, 4, 1, 4, 1, 3, 16.0, {0, 0, 0, 2}, 2},
};

// Both rows carry the same colour arrangement, so they differ in preferredAcqMode alone.
constexpr Usb30Fx3DerivedMode kModesM[] = {
    {1, 960, 600, 1, 1, 2, 1, 2, 1, 2, 4.0, {0, 0, 1, 3}, 1},
    {1, 960, 600, 1, 1, 2, 1, 2, 1, 2, 4.0, {0, 0, 1, 3}, 2},
};

// kModesK copies these two rows, so a change here also reaches the models that use that list, and
// this array has to stay above it.
constexpr Usb30Fx3DerivedMode kModesT[] = {
    {0, 960, 600, 1, 1, 2, 1, 2, 1, 2, 4.0, {1, 3, 1, 3}, 1},
    {0, 960, 600, 1, 1, 2, 1, 2, 1, 2, 4.0, {0, 2, 0, 2}, 2},
};

// The three multi-shot modes, then the two modes of T.
constexpr Usb30Fx3DerivedMode kModesK[] = {
    {0, 1920, 1200, 2, 2, 1, 1, 1, 1, 0, 1.0, {60, 60, 60, 60}, 2},
    {0, 3840, 2400, 4, 4, 1, 2, 1, 2, 0, 1.0, {61, 61, 61, 61}, 2},
    {0, 5760, 3600, 6, 6, 1, 3, 1, 3, 0, 1.0, {62, 62, 62, 62}, 2},
    kModesT[0],
    kModesT[1],
};

// The sizes and ratios of kModesQ, but the two rows start from different base modes, 3 and 1.
constexpr Usb30Fx3DerivedMode kModesN[] = {
    {3, 2560, 1440, 1, 1, 3, 2, 3, 2, 4, 1.0, {25, 27, 25, 27}, 1},
    {1, 2560, 1440, 1, 1, 3, 2, 3, 2, 4, 1.0, {24, 26, 24, 26}, 2},
};

// Two sizes of a 4000 x 3000 area: 2000 * 2 and 1000 * 4 across. The scale stays 1.0 whatever the
// ratio, unlike in kModesH.
constexpr Usb30Fx3DerivedMode kModesZ[] = {
    {0, 2000, 1500, 1, 1, 2, 1, 2, 1, 4, 1.0, {25, 27, 25, 27}, 1},
    {0, 2000, 1500, 1, 1, 2, 1, 2, 1, 4, 1.0, {24, 26, 24, 26}, 2},
    {0, 1000, 750, 1, 1, 4, 1, 4, 1, 4, 1.0, {25, 27, 25, 27}, 1},
    {0, 1000, 750, 1, 1, 4, 1, 4, 1, 4, 1.0, {24, 26, 24, 26}, 2},
};

// The sizes of kModesZ taken from base mode 1, with a scale that follows the ratios: 2 * 2 = 4 and
// 4 * 4 = 16.
constexpr Usb30Fx3DerivedMode kModesH[] = {
    {1, 2000, 1500, 1, 1, 2, 1, 2, 1, 2, 4.0, {0, 0, 1, 3}, 1},
    {1, 2000, 1500, 1, 1, 2, 1, 2, 1, 2, 4.0, {0, 0, 0, 2}, 2},
    {1, 1000, 750, 1, 1, 4, 1, 4, 1, 2, 16.0, {0, 0, 1, 3}, 1},
    {1, 1000, 750, 1, 1, 4, 1, 4, 1, 2, 16.0, {0, 0, 0, 2}, 2},
};

// A mode with horizontal subsampling 1, averaging 1 and summing 2 has key 1 * 1 * 2 = 2 and so the
// value 0.8.
constexpr Usb30Fx3Factor kFactorsA[] = {{1, 2.0}, {2, 0.8}, {3, 0.5}};
// Stops at key 2, so a product of 3 has no entry here.
constexpr Usb30Fx3Factor kFactorsB[] = {{1, 2.0}, {2, 0.8}};

// Takes the length from the array's type, so a list can grow without a count to update; a plain
// pointer does not compile here.
template <class T, int32_t N>
constexpr int32_t countOf(const T (&)[N])
{
    return N;
}

} // namespace

// A list column: the list and its length; NO_LIST for a dash.
#define LIST(list) list, countOf(list)
// Null and 0 fill the pointer and the count together, so a loop over the count does not touch the
// pointer.
#define NO_LIST nullptr, 0
// The number is pasted as written, so SET(02) needs its leading zero. sizeof counts the
// terminating zero, which the - 1 takes off again; this holds for arrays only, as a pointer would
// give the pointer's size.
#define SET(n) kUsb30Fx3DefaultSet##n, static_cast<int32_t>(sizeof(kUsb30Fx3DefaultSet##n) - 1)
// Fills the X and Y columns with one value, as the pixels in this table are square.
#define PITCH(p) p, p
#define ROI120 120, 120
#define NO_ROI 0, 0

// clang-format off
const Usb30Fx3ModelRecord kUsb30Fx3ModelTable[kUsb30Fx3ModelCount] = {
    // name, code, vendor, class, sensor, pitch, set, mode value, max exposure, min fps, max fps,
    // memory, firmware image, derived modes, mark shot bases, factor map, min ROI
    {"TOLVEN", "010", kUsb30Fx3VendorA, 0, "CMV2000", PITCH(5.5), SET(01), 1, kNone, kNone, kNone, 4,
     "cyusb-cam-rel-cmv2000.img", NO_LIST, false, NO_LIST, NO_ROI},
    {"VORIN", "020", kUsb30Fx3VendorA, 0, "IMX183", PITCH(2.4), SET(02), 2, 30000000, kNone, 30, 8,
     "cyusb-cam-rel-imx183.img", NO_LIST, false, LIST(kFactorsA), NO_ROI},
    {"QUILMA", "030", kUsb30Fx3VendorA, 0, "IMX183", PITCH(2.4), SET(03), 2, 30000000, kNone, 30, 8,
     "cyusb-cam-rel-imx183.img", LIST(kModesQ), false, LIST(kFactorsB), NO_ROI},
    {"VORIN_ARM", "014", kUsb30Fx3VendorA, 0, "IMX183", PITCH(2.4), SET(02), 2, 30000000, kNone, 30, 8,
     "cyusb-cam-rel-imx183.img", NO_LIST, false, LIST(kFactorsA), NO_ROI},
    {"GANDRIX", "012", kUsb30Fx3VendorA, 0, "IMX183M", PITCH(2.4), SET(11), 2, 60000000, kNone, 60, 8,
     "cyusb-cam-rel-imx183.img", LIST(kModesG), false, LIST(kFactorsA), NO_ROI},
    {"Orvel 19 entire", "314", kUsb30Fx3VendorA, 1, "IMX183", PITCH(2.4), SET(02), 2, 30000000, kNone, 30, 8,
     "cyusb-cam-rel-imx183.img", NO_LIST, false, LIST(kFactorsA), NO_ROI},
    {"MOSKA", "040", kUsb30Fx3VendorA, 0, "IMX174", PITCH(5.86), SET(05), 2, 120000000, kNone, 60, 4,
     "cyusb-cam-rel-imx174.img", LIST(kModesM), false, NO_LIST, ROI120},
    {"TREVANO", "050", kUsb30Fx3VendorA, 0, "IMX174", PITCH(5.86), SET(04), 2, 60000000, kNone, 60, 4,
     "cyusb-cam-rel-imx174.img", LIST(kModesT), false, NO_LIST, ROI120},
    {"TOLVEN07", "070", kUsb30Fx3VendorA, 0, "IMX174", PITCH(5.86), SET(04), 2, 30000000, 1, 30, 4,
     "cyusb-cam-rel-imx174.img", NO_LIST, false, NO_LIST, ROI120},
    {"FESK", "080", kUsb30Fx3VendorA, 0, "IMX174M", PITCH(5.86), SET(05), 2, 30000000, 1, 30, 4,
     "cyusb-cam-rel-imx174.img", NO_LIST, false, NO_LIST, ROI120},
    {"KORVEST", "060", kUsb30Fx3VendorA, 0, "IMX174", PITCH(5.86), SET(04), 2, 60000000, kNone, 60, 4,
     "cyusb-cam-rel-imx174.img", LIST(kModesK), false, NO_LIST, ROI120},
    {"Orvel 21 precise", "360", kUsb30Fx3VendorA, 1, "IMX174", PITCH(5.86), SET(04), 2, 60000000, kNone, 60, 4,
     "cyusb-cam-rel-imx174.img", LIST(kModesK), false, NO_LIST, ROI120},
    {"Q38", "210", kUsb30Fx3VendorA, 0, "IMX2xx", PITCH(3.45), SET(07), 2, 60000000, kNone, 30, 4,
     "cyusb-cam-rel-imx264.img", NO_LIST, false, NO_LIST, NO_ROI},
    {"NIRSA", "090", kUsb30Fx3VendorA, 0, "IMX226C", PITCH(1.85), SET(14), 2, 15000000, kNone, 15, 8,
     "cyusb-cam-rel-imx226-pro.img", LIST(kModesN), false, NO_LIST, NO_ROI},
    {"Orvel 8 essential", "310", kUsb30Fx3VendorA, 1, "IMX226C", PITCH(1.85), SET(14), 2, 15000000, kNone, 15, 8,
     "cyusb-cam-rel-imx226-pro.img", LIST(kModesN), false, NO_LIST, NO_ROI},
    {"ZEPHOR", "011", kUsb30Fx3VendorA, 0, "IMX226C", PITCH(1.85), SET(13), 2, 15000000, kNone, 15, 8,
     "cyusb-cam-rel-imx226-pro.img", LIST(kModesZ), false, NO_LIST, NO_ROI},
    {"HARVIN", "013", kUsb30Fx3VendorA, 0, "IMX226M", PITCH(1.85), SET(12), 2, 15000000, kNone, 15, 8,
     "cyusb-cam-rel-imx226-pro.img", LIST(kModesH), false, NO_LIST, NO_ROI},
    {"Orvel 12 essential", "320", kUsb30Fx3VendorA, 1, "IMX226C", PITCH(1.85), SET(13), 2, 15000000, kNone, 15, 8,
     "cyusb-cam-rel-imx226-pro.img", LIST(kModesZ), false, NO_LIST, NO_ROI},
    {"Orvel 8 enhance", "330", kUsb30Fx3VendorA, 1, "IMX183", PITCH(2.4), SET(03), 2, 30000000, kNone, 30, 8,
     "cyusb-cam-rel-imx183.img", LIST(kModesQ), false, LIST(kFactorsB), NO_ROI},
    {"IMX226C", "400", kUsb30Fx3VendorA, 0, "IMX226", PITCH(1.85), SET(08), 2, 60000000, 1, 30, 4,
     "cyusb-cam-rel-imx226.img", NO_LIST, false, NO_LIST, NO_ROI},
    {"IMX226M", "410", kUsb30Fx3VendorA, 0, "IMX226", PITCH(1.85), SET(10), 2, 60000000, 1, 30, 4,
     "cyusb-cam-rel-imx226.img", NO_LIST, false, NO_LIST, NO_ROI},
    {"IMX290M", "440", kUsb30Fx3VendorA, 0, "IMX290", PITCH(2.9), SET(10), 2, 60000000, 1, 300, 4,
     "cyusb-cam-rel-imx290.img", NO_LIST, false, NO_LIST, NO_ROI},
    {"IMX290C", "450", kUsb30Fx3VendorA, 0, "IMX290", PITCH(2.9), SET(09), 2, 60000000, 1, 300, 4,
     "cyusb-cam-rel-imx290.img", NO_LIST, false, NO_LIST, NO_ROI},
    {"TKV4100", "200", kUsb30Fx3VendorC, 2, "IMX174", PITCH(5.86), SET(06), 2, 60000000, kNone, 30, 4,
     "cyusb-cam-rel-imx174.img", LIST(kModesK), false, NO_LIST, ROI120},
};

// Class index -1 matches none of the classes 0 to 2, so mapUsb30Fx3Device refuses an unknown
// device for each of them. Memory 0 switches the memory warning off. The last two values set a
// gain range of 1.0 to 10.0, which the table rows leave at their defaults.
const Usb30Fx3ModelRecord kUsb30Fx3DefaultModel = {
    "UNKNOWN", "???", 0, -1, "Unknown", PITCH(1.0), nullptr, 0, 1, 10000000, 1.0, 10.0, 0,
    "*.img", NO_LIST, false, NO_LIST, NO_ROI, 1.0, 10.0};
// clang-format on

const Usb30Fx3ModelRecord& findUsb30Fx3ModelByName(const char* modelName)
{
    // The comparison is exact and case-sensitive; a null name skips the search and ends at the
    // default record.
    if (modelName) {
        for (const Usb30Fx3ModelRecord& record : kUsb30Fx3ModelTable)
            if (std::strcmp(record.modelName, modelName) == 0)
                return record;
    }
    return kUsb30Fx3DefaultModel;
}

const Usb30Fx3ModelRecord& findUsb30Fx3ModelByDevice(int32_t vendorId, const char* serialNumber)
{
    // Only the length of the product code is compared: serial "3140057" matches code "314"
    // whatever follows, while "31" does not, because its end differs from the '4'. The codes of
    // one vendor are distinct and equally long, so at most one row fits; a shorter code added
    // further up could hide longer ones.
    if (serialNumber) {
        for (const Usb30Fx3ModelRecord& record : kUsb30Fx3ModelTable)
            if (record.vendorId == vendorId
                && std::strncmp(record.productCode, serialNumber, std::strlen(record.productCode)) == 0)
                return record;
    }
    return kUsb30Fx3DefaultModel;
}

int32_t mapUsb30Fx3Device(int32_t classIndex, int32_t vendorId, const char* serialNumber,
                          const Usb30Fx3ModelRecord** record)
{
    // The result refers to a constant with static lifetime, so the pointer stored below stays
    // valid and must not be freed.
    const Usb30Fx3ModelRecord& found = findUsb30Fx3ModelByDevice(vendorId, serialNumber);
    if (record)
        *record = &found;
    // A serial number starting with "314" belongs to class 1: the call for class 0 refuses it and
    // the one for class 1 accepts it, which keeps two classes from claiming one device.
    return found.classIndex == classIndex ? E_OK : E_USB30FX3_DEV_CLASS_INDEX;
}
