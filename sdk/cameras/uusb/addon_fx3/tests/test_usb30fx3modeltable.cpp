#include "defaultsettext.h"
#include "usb30fx3defaultsets.h"
#include "usb30fx3modeltable.h"
#include "usb30fx3vendorids.h"

#include "common/base/errorcodes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

const char* const kSets[] = {kUsb30Fx3DefaultSet01, kUsb30Fx3DefaultSet02, kUsb30Fx3DefaultSet03,
                             kUsb30Fx3DefaultSet04, kUsb30Fx3DefaultSet05, kUsb30Fx3DefaultSet06,
                             kUsb30Fx3DefaultSet07, kUsb30Fx3DefaultSet08, kUsb30Fx3DefaultSet09,
                             kUsb30Fx3DefaultSet10, kUsb30Fx3DefaultSet11, kUsb30Fx3DefaultSet12,
                             kUsb30Fx3DefaultSet13, kUsb30Fx3DefaultSet14};

// The set number of a record, 0 for none.
int setNumber(const Usb30Fx3ModelRecord& record)
{
    for (int n = 1; n <= 14; ++n)
        if (record.defaultParameterSet == kSets[n - 1])
            return n;
    return 0;
}

std::string modeList(const Usb30Fx3ModelRecord& record)
{
    const Usb30Fx3ModelRecord& quilma = findUsb30Fx3ModelByName("QUILMA");
    const Usb30Fx3ModelRecord& gandrix = findUsb30Fx3ModelByName("GANDRIX");
    const Usb30Fx3ModelRecord& moska = findUsb30Fx3ModelByName("MOSKA");
    const Usb30Fx3ModelRecord& trevano = findUsb30Fx3ModelByName("TREVANO");
    const Usb30Fx3ModelRecord& korvest = findUsb30Fx3ModelByName("KORVEST");
    const Usb30Fx3ModelRecord& nirsa = findUsb30Fx3ModelByName("NIRSA");
    const Usb30Fx3ModelRecord& zephor = findUsb30Fx3ModelByName("ZEPHOR");
    const Usb30Fx3ModelRecord& harvin = findUsb30Fx3ModelByName("HARVIN");
    if (!record.derivedModes)
        return "-";
    for (auto [name, owner] : {std::pair{"Q", &quilma}, {"G", &gandrix}, {"M", &moska}, {"T", &trevano},
                               {"K", &korvest}, {"N", &nirsa}, {"Z", &zephor}, {"H", &harvin}})
        if (record.derivedModes == owner->derivedModes && record.derivedModeCount == owner->derivedModeCount)
            return name;
    return "?";
}

std::string factorMap(const Usb30Fx3ModelRecord& record)
{
    if (record.factorCount == 0)
        return "-";
    if (record.factorCount == 3 && record.factorMap[0].key == 1 && record.factorMap[0].value == 2.0
        && record.factorMap[1].key == 2 && record.factorMap[1].value == 0.8 && record.factorMap[2].key == 3
        && record.factorMap[2].value == 0.5)
        return "A";
    if (record.factorCount == 2 && record.factorMap[0].key == 1 && record.factorMap[0].value == 2.0
        && record.factorMap[1].key == 2 && record.factorMap[1].value == 0.8)
        return "B";
    return "?";
}

struct ModelRow
{
    const char* name;
    const char* code;
    char vendor;
    const char* sensor;
    double pitch;
    int set;
    int modeValue;
    int maxExposure;
    double minFps;
    double maxFps;
    int memory;
    const char* firmware;
    const char* modes;
    const char* factors;
    int minRoi;
};

// The model table as the rows of its documentation, in order.
const ModelRow kRows[] = {
    {"TOLVEN", "010", 'A', "CMV2000", 5.5, 1, 1, -1, -1, -1, 4, "cyusb-cam-rel-cmv2000.img", "-", "-", 0},
    {"VORIN", "020", 'A', "IMX183", 2.4, 2, 2, 30000000, -1, 30, 8, "cyusb-cam-rel-imx183.img", "-", "A", 0},
    {"QUILMA", "030", 'A', "IMX183", 2.4, 3, 2, 30000000, -1, 30, 8, "cyusb-cam-rel-imx183.img", "Q", "B", 0},
    {"VORIN_ARM", "014", 'A', "IMX183", 2.4, 2, 2, 30000000, -1, 30, 8, "cyusb-cam-rel-imx183.img", "-", "A", 0},
    {"GANDRIX", "012", 'A', "IMX183M", 2.4, 11, 2, 60000000, -1, 60, 8, "cyusb-cam-rel-imx183.img", "G", "A", 0},
    {"Orvel 19 entire", "314", 'A', "IMX183", 2.4, 2, 2, 30000000, -1, 30, 8, "cyusb-cam-rel-imx183.img", "-", "A", 0},
    {"MOSKA", "040", 'A', "IMX174", 5.86, 5, 2, 120000000, -1, 60, 4, "cyusb-cam-rel-imx174.img", "M", "-", 120},
    {"TREVANO", "050", 'A', "IMX174", 5.86, 4, 2, 60000000, -1, 60, 4, "cyusb-cam-rel-imx174.img", "T", "-", 120},
    {"TOLVEN07", "070", 'A', "IMX174", 5.86, 4, 2, 30000000, 1, 30, 4, "cyusb-cam-rel-imx174.img", "-", "-", 120},
    {"FESK", "080", 'A', "IMX174M", 5.86, 5, 2, 30000000, 1, 30, 4, "cyusb-cam-rel-imx174.img", "-", "-", 120},
    {"KORVEST", "060", 'A', "IMX174", 5.86, 4, 2, 60000000, -1, 60, 4, "cyusb-cam-rel-imx174.img", "K", "-", 120},
    {"Orvel 21 precise", "360", 'A', "IMX174", 5.86, 4, 2, 60000000, -1, 60, 4, "cyusb-cam-rel-imx174.img", "K", "-", 120},
    {"Q38", "210", 'A', "IMX2xx", 3.45, 7, 2, 60000000, -1, 30, 4, "cyusb-cam-rel-imx264.img", "-", "-", 0},
    {"NIRSA", "090", 'A', "IMX226C", 1.85, 14, 2, 15000000, -1, 15, 8, "cyusb-cam-rel-imx226-pro.img", "N", "-", 0},
    {"Orvel 8 essential", "310", 'A', "IMX226C", 1.85, 14, 2, 15000000, -1, 15, 8, "cyusb-cam-rel-imx226-pro.img", "N", "-", 0},
    {"ZEPHOR", "011", 'A', "IMX226C", 1.85, 13, 2, 15000000, -1, 15, 8, "cyusb-cam-rel-imx226-pro.img", "Z", "-", 0},
    {"HARVIN", "013", 'A', "IMX226M", 1.85, 12, 2, 15000000, -1, 15, 8, "cyusb-cam-rel-imx226-pro.img", "H", "-", 0},
    {"Orvel 12 essential", "320", 'A', "IMX226C", 1.85, 13, 2, 15000000, -1, 15, 8, "cyusb-cam-rel-imx226-pro.img", "Z", "-", 0},
    {"Orvel 8 enhance", "330", 'A', "IMX183", 2.4, 3, 2, 30000000, -1, 30, 8, "cyusb-cam-rel-imx183.img", "Q", "B", 0},
    {"IMX226C", "400", 'A', "IMX226", 1.85, 8, 2, 60000000, 1, 30, 4, "cyusb-cam-rel-imx226.img", "-", "-", 0},
    {"IMX226M", "410", 'A', "IMX226", 1.85, 10, 2, 60000000, 1, 30, 4, "cyusb-cam-rel-imx226.img", "-", "-", 0},
    {"IMX290M", "440", 'A', "IMX290", 2.9, 10, 2, 60000000, 1, 300, 4, "cyusb-cam-rel-imx290.img", "-", "-", 0},
    {"IMX290C", "450", 'A', "IMX290", 2.9, 9, 2, 60000000, 1, 300, 4, "cyusb-cam-rel-imx290.img", "-", "-", 0},
    {"TKV4100", "200", 'C', "IMX174", 5.86, 6, 2, 60000000, -1, 30, 4, "cyusb-cam-rel-imx174.img", "K", "-", 120},
};

TEST(Usb30Fx3ModelTableTest, EveryRowAsDocumented)
{
    ASSERT_EQ(std::size(kRows), static_cast<size_t>(kUsb30Fx3ModelCount));
    for (int i = 0; i < kUsb30Fx3ModelCount; ++i) {
        const ModelRow& row = kRows[i];
        const Usb30Fx3ModelRecord& r = kUsb30Fx3ModelTable[i];
        SCOPED_TRACE(row.name);
        EXPECT_STREQ(r.modelName, row.name);
        EXPECT_STREQ(r.productCode, row.code);
        EXPECT_EQ(r.vendorId, row.vendor == 'C' ? kUsb30Fx3VendorC : kUsb30Fx3VendorA);
        EXPECT_STREQ(r.sensor, row.sensor);
        EXPECT_EQ(r.pixelPitchX, row.pitch);
        EXPECT_EQ(r.pixelPitchY, row.pitch);
        EXPECT_EQ(setNumber(r), row.set);
        EXPECT_EQ(r.defaultParameterSetLength, static_cast<int32_t>(std::strlen(r.defaultParameterSet)));
        EXPECT_EQ(r.modeValue, row.modeValue);
        EXPECT_EQ(r.maxExposureUs, row.maxExposure);
        EXPECT_EQ(r.minFrameRate, row.minFps);
        EXPECT_EQ(r.maxFrameRate, row.maxFps);
        EXPECT_EQ(r.recommendedMemoryGb, row.memory);
        EXPECT_STREQ(r.firmwareImage, row.firmware);
        EXPECT_EQ(modeList(r), row.modes);
        EXPECT_EQ(factorMap(r), row.factors);
        EXPECT_FALSE(r.markShotBases);
        EXPECT_EQ(r.minRoiWidth, row.minRoi);
        EXPECT_EQ(r.minRoiHeight, row.minRoi);
        // Class indices: the customer's model 2, the "Orvel" rows 1, every other row 0.
        const int expectedClass = row.vendor == 'C' ? 2 : std::string(row.name).find("Orvel") != std::string::npos;
        EXPECT_EQ(r.classIndex, expectedClass);
    }
}

TEST(Usb30Fx3ModelTableTest, LookupByModelName)
{
    const Usb30Fx3ModelRecord& quilma = findUsb30Fx3ModelByName("QUILMA");
    EXPECT_EQ(setNumber(quilma), 3);
    ASSERT_EQ(quilma.derivedModeCount, 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(quilma.derivedModes[i].width, 2560);
        EXPECT_EQ(quilma.derivedModes[i].height, 1440);
    }
    EXPECT_EQ(factorMap(quilma), "B");

    // Whole zero-terminated names only, first row wins.
    EXPECT_EQ(&findUsb30Fx3ModelByName("VORIN"), &kUsb30Fx3ModelTable[1]);
    EXPECT_EQ(&findUsb30Fx3ModelByName("VORI"), &kUsb30Fx3DefaultModel);
    EXPECT_EQ(&findUsb30Fx3ModelByName("quilma"), &kUsb30Fx3DefaultModel);
    EXPECT_EQ(&findUsb30Fx3ModelByName(nullptr), &kUsb30Fx3DefaultModel);
}

TEST(Usb30Fx3ModelTableTest, DefaultRecord)
{
    const Usb30Fx3ModelRecord& d = findUsb30Fx3ModelByName("NO SUCH MODEL");
    ASSERT_EQ(&d, &kUsb30Fx3DefaultModel);
    EXPECT_STREQ(d.modelName, "UNKNOWN");
    EXPECT_STREQ(d.productCode, "???");
    EXPECT_EQ(d.vendorId, 0);
    EXPECT_EQ(d.classIndex, -1);
    EXPECT_STREQ(d.sensor, "Unknown");
    EXPECT_EQ(d.pixelPitchX, 1.0);
    EXPECT_EQ(d.pixelPitchY, 1.0);
    EXPECT_EQ(d.defaultParameterSet, nullptr);  // the USB class's own set applies
    EXPECT_EQ(d.modeValue, 1);
    EXPECT_EQ(d.maxExposureUs, 10000000);
    EXPECT_EQ(d.minFrameRate, 1.0);
    EXPECT_EQ(d.maxFrameRate, 10.0);
    EXPECT_EQ(d.recommendedMemoryGb, 0);
    EXPECT_STREQ(d.firmwareImage, "*.img");
    EXPECT_EQ(d.derivedModeCount, 0);
    EXPECT_EQ(d.factorCount, 0);
    EXPECT_EQ(d.minRoiWidth, 0);
    EXPECT_EQ(d.minRoiHeight, 0);
    EXPECT_EQ(d.minGain, 1.0);
    EXPECT_EQ(d.maxGain, 10.0);
}

// The camera-class columns: every row keeps the camera's own gain range and the plain defaults.
TEST(Usb30Fx3ModelTableTest, CameraClassColumnsOfTheRows)
{
    for (const Usb30Fx3ModelRecord& r : kUsb30Fx3ModelTable) {
        EXPECT_EQ(r.minGain, 0.0) << r.modelName;
        EXPECT_EQ(r.maxGain, 0.0) << r.modelName;
        EXPECT_EQ(r.featureBits, 0) << r.modelName;
        EXPECT_EQ(r.propertyValueA, 0) << r.modelName;
        EXPECT_EQ(r.propertyValueB, 4) << r.modelName;
        EXPECT_EQ(r.propertyEntries, nullptr) << r.modelName;
        EXPECT_EQ(r.propertyEntryCount, 0) << r.modelName;
        EXPECT_EQ(r.propertyFlag, 0) << r.modelName;
    }
}

struct DeviceCase
{
    int32_t vendor;
    const char* serial;
    const char* model;  // null: the default record
};

class Usb30Fx3DeviceLookupTest : public testing::TestWithParam<DeviceCase>
{
};

TEST_P(Usb30Fx3DeviceLookupTest, SerialNumberBeginsWithTheCode)
{
    const DeviceCase& c = GetParam();
    const Usb30Fx3ModelRecord& r = findUsb30Fx3ModelByDevice(c.vendor, c.serial);
    if (c.model)
        EXPECT_STREQ(r.modelName, c.model);
    else
        EXPECT_EQ(&r, &kUsb30Fx3DefaultModel);
}

INSTANTIATE_TEST_SUITE_P(Cases, Usb30Fx3DeviceLookupTest,
                         testing::Values(DeviceCase{kUsb30Fx3VendorA, "0300123456", "QUILMA"},
                                         DeviceCase{kUsb30Fx3VendorA, "0149876", "VORIN_ARM"},
                                         DeviceCase{kUsb30Fx3VendorA, "314 rev. B", "Orvel 19 entire"},
                                         DeviceCase{kUsb30Fx3VendorC, "200", "TKV4100"},
                                         DeviceCase{kUsb30Fx3VendorA, "200", nullptr},
                                         DeviceCase{kUsb30Fx3VendorC, "030", nullptr},
                                         DeviceCase{kUsb30Fx3VendorA, "03", nullptr},
                                         DeviceCase{kUsb30Fx3VendorA, "", nullptr},
                                         DeviceCase{kUsb30Fx3VendorA, nullptr, nullptr}));

TEST(Usb30Fx3ModelTableTest, MapperChecksItsClassIndex)
{
    const Usb30Fx3ModelRecord* record = nullptr;
    EXPECT_EQ(mapUsb30Fx3Device(0, kUsb30Fx3VendorC, "200", &record), E_USB30FX3_DEV_CLASS_INDEX);
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(record->modelName, "TKV4100");
    EXPECT_EQ(mapUsb30Fx3Device(2, kUsb30Fx3VendorC, "200", &record), E_OK);
    EXPECT_EQ(mapUsb30Fx3Device(1, kUsb30Fx3VendorA, "360", &record), E_OK);
    EXPECT_STREQ(record->modelName, "Orvel 21 precise");
    EXPECT_EQ(mapUsb30Fx3Device(0, kUsb30Fx3VendorA, "999", &record), E_USB30FX3_DEV_CLASS_INDEX);
    EXPECT_EQ(record, &kUsb30Fx3DefaultModel);
}

TEST(Usb30Fx3ModelTableTest, DerivedModeLists)
{
    const Usb30Fx3ModelRecord& korvest = findUsb30Fx3ModelByName("KORVEST");
    const Usb30Fx3ModelRecord& trevano = findUsb30Fx3ModelByName("TREVANO");
    ASSERT_EQ(korvest.derivedModeCount, 5);
    const int shots[] = {2, 4, 6};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(korvest.derivedModes[i].shotsX, shots[i]);
        EXPECT_EQ(korvest.derivedModes[i].shotsY, shots[i]);
        EXPECT_EQ(korvest.derivedModes[i].kind, 0);
        EXPECT_EQ(korvest.derivedModes[i].ratioXDenominator, i + 1);
    }
    ASSERT_EQ(trevano.derivedModeCount, 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(trevano.derivedModes[i].shotsX, 1);
        EXPECT_EQ(trevano.derivedModes[i].shotsY, 1);
        EXPECT_EQ(std::memcmp(&korvest.derivedModes[3 + i], &trevano.derivedModes[i], sizeof(Usb30Fx3DerivedMode)), 0);
    }
    const Usb30Fx3DerivedMode& g = findUsb30Fx3ModelByName("GANDRIX").derivedModes[4];
    EXPECT_EQ(g.width, 900);
    EXPECT_EQ(g.ratioXNumerator, 4);
    EXPECT_EQ(g.scale, 16.0);
    EXPECT_EQ(g.colourArrangement[2], 1);
    EXPECT_EQ(g.colourArrangement[3], 3);
    const Usb30Fx3DerivedMode& n = findUsb30Fx3ModelByName("NIRSA").derivedModes[0];
    EXPECT_EQ(n.baseModeId, 3);
}

TEST(Usb30Fx3ModelTableTest, EveryDefaultSetIsAValidParameterList)
{
    std::set<const char*> seen;
    for (const Usb30Fx3ModelRecord& r : kUsb30Fx3ModelTable) {
        if (!seen.insert(r.defaultParameterSet).second)
            continue;
        expectValidDefaultSet(r.defaultParameterSet, r.defaultParameterSetLength, r.modelName);
    }
    EXPECT_EQ(seen.size(), 14u);
}

} // namespace
