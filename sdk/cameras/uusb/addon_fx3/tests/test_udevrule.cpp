#include "uusbdeviceids.h"

#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <utility>

// The shipped udev rule grants the seat user exactly the supported cameras, and nothing more.
TEST(UdevRule, NamesExactlyTheSupportedDevices)
{
    std::ifstream rules(KESTRIX_UDEV_RULE);
    ASSERT_TRUE(rules.good()) << KESTRIX_UDEV_RULE;
    // QRegularExpression over std::regex: GCC 12 warns inside libstdc++'s regex under the sanitizers.
    const QRegularExpression rule(QRegularExpression::anchoredPattern(
        R"re(SUBSYSTEM=="usb", ATTR\{idVendor\}=="([0-9a-f]{4})", ATTR\{idProduct\}=="([0-9a-f]{4})", TAG\+="uaccess")re"));
    std::set<std::pair<int, int>> named;
    std::string line;
    while (std::getline(rules, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        const QRegularExpressionMatch match = rule.match(QString::fromStdString(line));
        ASSERT_TRUE(match.hasMatch()) << line;
        EXPECT_EQ(line.find("MODE"), std::string::npos) << line;
        named.insert({match.captured(1).toInt(nullptr, 16), match.captured(2).toInt(nullptr, 16)});
    }
    std::set<std::pair<int, int>> supported;
    for (const UUsbDeviceId& id : kUUsbSupportedDeviceIds)
        supported.insert({id.vendorId, id.productId});
    EXPECT_EQ(named, supported);
}
