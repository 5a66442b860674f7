#include "usbabsmodeltable.h"

#include "usbabsdefaultsets.h"

namespace {

// clang-format off
// name, flag, resolution index, acquisition mode, width, height, pixel ratio, builder values,
// colour arrangement, last value
// id, flag words, spare, readout index, subsampling, averaging, summing, granularity. The
// granularities let every row of the model pass the image-mode check.
constexpr UsbAbsReadoutMode kBrisklane5Readout[] = {
    {0, {0x0101, 0}, 0, 0, {1, 1}, {1, 1}, {1, 1}, {4, 4}},
    {1, {0x0102, 0}, 0, 1, {1, 1}, {1, 1}, {1, 1}, {4, 2}},
};

constexpr UsbAbsReadoutMode kBrisklane3Readout[] = {
    {0, {0x0101, 0}, 0, 0, {1, 1}, {1, 1}, {1, 1}, {4, 2}},
    {1, {0x0201, 0}, 0, 1, {1, 1}, {1, 1}, {2, 2}, {8, 4}},
    {2, {0x0301, 0}, 0, 2, {1, 1}, {3, 3}, {1, 1}, {12, 6}},
};

constexpr UsbAbsReadoutMode kJ4wUsbReadout[] = {
    {0, {0x0101, 0}, 0, 0, {1, 1}, {1, 1}, {1, 1}, {4, 4}},
    {1, {0x0201, 0}, 0, 1, {1, 1}, {1, 1}, {2, 2}, {8, 4}},
    {2, {0x0301, 0}, 0, 2, {3, 3}, {1, 1}, {1, 1}, {4, 12}},
};

constexpr UsbAbsModeEntry kBrisklane5Modes[] = {
    {0, 0, 1, 2576, 1932, {1, 1, 1, 2}, {1, 1, 1, 1, 0, 0}, {13, 15, 13, 15}, 0, "2576 x 1932 - live (NI)"},
    {0, 1, 2, 2576, 1932, {1, 1, 1, 1}, {1, 1, 1, 1, 0, 0}, {0, 2, 0, 2}, 0, "2576 x 1932 - shot"},
    {0, 1, 1, 2576, 1932, {1, 1, 1, 1}, {1, 1, 1, 1, 0, 0}, {5, 7, 5, 7}, 0, "2576 x 1932 - live"},
    {0, 0, 2, 2576, 1932, {1, 1, 1, 2}, {1, 1, 1, 1, 0, 0}, {8, 10, 8, 10}, 0, "2576 x 1932 - shot (NI)"},
    {0, 0, 1, 1920, 1080, {1, 1, 1, 2}, {1, 1, 1, 1, 0, 0}, {13, 15, 13, 15}, 0, "1920 x 1080 - live (NI)"},
    {0, 0, 2, 1920, 1080, {1, 1, 1, 2}, {1, 1, 1, 1, 0, 0}, {8, 10, 8, 10}, 0, "1920 x 1080 - shot (NI)"},
    {0, 0, 1, 1280, 960, {2, 2, 2, 1}, {2, 1, 2, 1, 4, 0}, {21, 23, 21, 23}, 0, "1280 x 960 - live (NI)"},
    {0, 0, 2, 1280, 960, {2, 2, 2, 1}, {2, 1, 2, 1, 4, 0}, {16, 18, 16, 18}, 0, "1280 x 960 - shot (NI)"},
    {0, 0, 1, 2580, 1944, {1, 1, 1, 2}, {1, 1, 1, 1, 0, 0}, {13, 15, 13, 15}, 0, "2580 x 1944 - live (NI)"},
    {1, 1, 2, 2580, 1944, {1, 1, 1, 1}, {1, 1, 1, 1, 0, 0}, {0, 2, 0, 2}, 0, "2580 x 1944 - shot"},
};

constexpr UsbAbsModeEntry kBrisklane3Modes[] = {
    {0, 0, 1, 2080, 1542, {1, 1, 1, 1}, {1, 1, 1, 1, 0, 0}, {5, 7, 5, 7}, 0, "2080 x 1542 - live"},
    {1, 0, 2, 2080, 1542, {1, 1, 1, 1}, {1, 1, 1, 1, 0, 0}, {0, 2, 0, 2}, 0, "2080 x 1542 - shot"},
    {0, 0, 1, 2048, 1536, {1, 1, 1, 1}, {1, 1, 1, 1, 0, 0}, {5, 7, 5, 7}, 0, "2048 x 1536 - live"},
    {0, 0, 2, 2048, 1536, {1, 1, 1, 1}, {1, 1, 1, 1, 0, 0}, {0, 2, 0, 2}, 0, "2048 x 1536 - shot"},
    {0, 1, 1, 1024, 768, {2, 2, 1, 1}, {2, 1, 2, 1, 0, 0}, {5, 7, 5, 7}, 0, "1024 x 768 - live"},
    {0, 1, 2, 1024, 768, {2, 2, 1, 1}, {2, 1, 2, 1, 0, 0}, {0, 2, 0, 2}, 0, "1024 x 768 - shot"},
    {0, 2, 1, 640, 480, {3, 3, 3, 2}, {3, 1, 3, 1, 0, 0}, {13, 15, 13, 15}, 0, "640 x 480 - live"},
    {0, 2, 2, 640, 480, {3, 3, 3, 2}, {3, 1, 3, 1, 0, 0}, {8, 10, 8, 10}, 0, "640 x 480 - shot"},
};

constexpr UsbAbsModeEntry kJ4wUsbModes[] = {
    {0, 0, 1, 2048, 1536, {1, 1, 1, 1}, {1, 1, 1, 1, 0, 0}, {1, 3, 1, 2}, 0, "2048 x 1536 - live"},
    {1, 0, 2, 2048, 1536, {1, 1, 1, 1}, {1, 1, 1, 1, 0, 0}, {0, 2, 0, 2}, 0, "2048 x 1536 - shot"},
    {0, 1, 1, 1024, 768, {2, 2, 1, 1}, {2, 1, 2, 1, 0, 0}, {1, 3, 1, 3}, 0, "1024 x 768 - live"},
    {0, 1, 2, 1024, 768, {2, 2, 1, 1}, {2, 1, 2, 1, 0, 0}, {0, 2, 0, 2}, 0, "1024 x 768 - shot"},
    {0, 2, 1, 640, 480, {3, 3, 1, 1}, {3, 1, 3, 1, 0, 0}, {1, 3, 1, 3}, 0, "640 x 480 - live"},
    {0, 2, 2, 640, 480, {3, 3, 1, 1}, {3, 1, 3, 1, 0, 0}, {0, 2, 0, 2}, 0, "640 x 480 - shot"},
};
// clang-format on

template <class T, int32_t N>
constexpr int32_t countOf(const T (&)[N])
{
    return N;
}

} // namespace

#define MODES(list) list, countOf(list)
#define SET(name) name, static_cast<int32_t>(sizeof(name) - 1)

// clang-format off
const UsbAbsModelRecord kUsbAbsModels[kUsbAbsModelCount] = {
    // name, feature word, sensor clock, mode word, colour channels, device number, model code,
    // pitch, sensor size, exposure cap, default set, resolutions, modes, firmware pattern, module,
    // readout modes, gain base, slope, minimum, maximum, further value, exposure minimum,
    // default exposure, exposure offset, extra exposure range, colour factors, model property
    {"Brisklane5", 0, 24000000, 1, 4, 0xC008, "W52USB", 3.4, 3.4, 2580, 1944, 10000000,
     SET(kUsbAbsDefaultSetBrisklane5), 2, MODES(kBrisklane5Modes), "W52USB*.afwp", "Brisklane5.dll",
     kBrisklane5Readout, 256, 256.0, 1.0, 10.0, 1.0, 0, 50000, 0, {0, 0, 0, 0}, {1.0, 1.0, 1.0}, 0},
    {"Brisklane3", 0, 24000000, 1, 4, 0xC009, "K44USB", 3.45, 3.45, 2080, 1542, 10000000,
     SET(kUsbAbsDefaultSetBrisklane3), 3, MODES(kBrisklane3Modes), "K44USB*.afwp", "Brisklane3.dll",
     kBrisklane3Readout, 256, 256.0, 1.0, 10.0, 1.0, 0, 50000, 0, {0, 0, 0, 0}, {1.0, 1.0, 1.0}, 0},
    {"J4W USB", 0, 36000000, 1, 4, 0x4000, "J4WUSB", 3.2, 3.2, 2048, 1536, 2000000,
     SET(kUsbAbsDefaultSetJ4wUsb), 3, MODES(kJ4wUsbModes), "J4W*.afwp", "J4W.dll",
     kJ4wUsbReadout, 128, 128.0, 1.0, 8.0, 1.0, 0, 10000, 0, {0, 0, 0, 0}, {1.0, 1.0, 1.0}, 0},
};
// clang-format on
