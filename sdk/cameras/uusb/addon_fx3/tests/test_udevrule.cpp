#include "uusbdeviceids.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <utility>

// The shipped udev rule grants the seat user exactly the supported cameras, and nothing more.
TEST(UdevRule, NamesExactlyTheSupportedDevices)
{
    std::ifstream rules(KESTRIX_UDEV_RULE);
    ASSERT_TRUE(rules.good()) << KESTRIX_UDEV_RULE;
    const std::regex rule(R"re(SUBSYSTEM=="usb", ATTR\{idVendor\}=="([0-9a-f]{4})", ATTR\{idProduct\}=="([0-9a-f]{4})", TAG\+="uaccess")re");
    std::set<std::pair<int, int>> named;
    std::string line;
    while (std::getline(rules, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::smatch match;
        ASSERT_TRUE(std::regex_match(line, match, rule)) << line;
        EXPECT_EQ(line.find("MODE"), std::string::npos) << line;
        named.insert({std::stoi(match[1], nullptr, 16), std::stoi(match[2], nullptr, 16)});
    }
    std::set<std::pair<int, int>> supported;
    for (const UUsbDeviceId& id : kUUsbSupportedDeviceIds)
        supported.insert({id.vendorId, id.productId});
    EXPECT_EQ(named, supported);
}
