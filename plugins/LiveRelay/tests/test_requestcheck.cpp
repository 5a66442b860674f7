/*
 * Checks two gates for remote input with tables of cases: the conversion of a JSON value to a
 * described parameter's type, and the choice of peer addresses that may connect. Each row is
 * independent and carries its expected verdict, and its name is printed when the verdict differs.
 */
#include "mvallowedclients.h"
#include "mvrequestcheck.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRect>

#include <gtest/gtest.h>

namespace {

// The text is wrapped in an object because a bare value such as 20.5 may not be accepted as a
// whole JSON document. "[1,2]" is parsed as {"v":[1,2]} and the array is taken out again.
QJsonValue valueOf(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(R"({"v":)") + text + "}").object().value(QStringLiteral("v"));
}

} // namespace

// A description holds the type, the bounds, the listed choices and a flag that marks an accessory
// list. Empty bounds or choices set no limit: 45 fails for the choice only because 0 and 90 are
// listed.
TEST(RequestCheck, ValuesMustMatchTheDescribedTypeAndBounds)
{
    const MvDescribedParam boolean{QMetaType::Bool, {}, {}, false};
    const MvDescribedParam bounded{QMetaType::Double, {0.1, 2000.0}, {}, false};
    const MvDescribedParam whole{QMetaType::Int, {0, 1000}, {}, false};
    const MvDescribedParam choice{QMetaType::Int, {}, {{"0", 0}, {"90", 90}}, false};
    const MvDescribedParam text{QMetaType::QString, {}, {}, false};
    const MvDescribedParam rect{QMetaType::QRect, {}, {}, false};
    const MvDescribedParam rectF{QMetaType::QRectF, {}, {}, false};
    const MvDescribedParam list{QMetaType::QVariantList, {0.0, 10.0}, {}, false};
    const MvDescribedParam accessoryList{QMetaType::QVariantList, {}, {}, true};
    const MvDescribedParam size{QMetaType::QSize, {}, {}, false};
    const QByteArray longText = '"' + QByteArray(4097, 'a') + '"';
    const struct
    {
        const char* name;
        // The rows refer to the descriptions above, which must therefore outlive the table.
        const MvDescribedParam& param;
        QByteArray json;
        bool accepted;
    } rows[] = {
        {"boolean", boolean, "true", true},
        {"number for boolean", boolean, "1", false},
        {"real within bounds", bounded, "20.5", true},
        {"real at the bound within tolerance", bounded, "2000.0000000001", true},
        {"real above the bound", bounded, "2000.1", false},
        {"string for real", bounded, R"("20")", false},
        {"whole number", whole, "10", true},
        {"fraction for whole number", whole, "1.5", false},
        {"listed choice", choice, "90", true},
        {"unlisted choice", choice, "45", false},
        {"string", text, R"("abc")", true},
        {"string too long", text, longText, false},
        {"rectangle", rect, "[1,2,3,4]", true},
        {"rectangle of three", rect, "[1,2,3]", false},
        {"rectangle with fraction", rect, "[1,2,3,4.5]", false},
        {"real rectangle", rectF, "[1,2,3,4.5]", true},
        {"list within bounds", list, "[1,2,3]", true},
        {"list element outside", list, "[1,20]", false},
        {"accessory list of two", accessoryList, "[1,2]", true},
        {"accessory list of three", accessoryList, "[1,2,3]", false},
        {"type never set remotely", size, "[1,2]", false},
    };
    for (const auto& r : rows) {
        QVariant value;
        EXPECT_EQ(valueFromRequest(valueOf(r.json.constData()), r.param, value), r.accepted) << r.name;
    }
    QVariant value;
    // The result comes back through the last argument; the four numbers are x, y, width and
    // height, in that order.
    ASSERT_TRUE(valueFromRequest(valueOf("[1,2,3,4]"), rect, value));
    EXPECT_EQ(value.toRect(), QRect(1, 2, 3, 4));
}

// Without entries, peers in the serving address's own subnet are allowed. Entries replace that
// rule instead of adding to it, so with one foreign subnet listed even the loopback peer is
// refused. An entry that can't be read is passed over and the ones after it still count.
TEST(AllowedClients, EntriesOrTheServingSubnet)
{
    const struct
    {
        const char* name;
        QStringList entries;
        const char* serving;
        const char* peer;
        bool allowed;
    } rows[] = {
        {"loopback by default", {}, "127.0.0.1", "127.0.0.5", true},
        {"other net refused on loopback", {}, "127.0.0.1", "10.0.0.1", false},
        {"mapped loopback", {}, "127.0.0.1", "::ffff:127.0.0.1", true},
        {"listed subnet", {"10.201.0.0/24"}, "127.0.0.1", "10.201.0.9", true},
        {"listed subnet only", {"10.201.0.0/24"}, "127.0.0.1", "127.0.0.1", false},
        {"single address", {"10.200.0.2"}, "10.200.0.1", "10.200.0.2", true},
        {"unreadable entry ignored", {"no address", "10.200.0.2"}, "10.200.0.1", "10.200.0.2", true},
    };
    for (const auto& r : rows) {
        const MvAllowedClients allowed = MvAllowedClients::fromEntries(r.entries, QHostAddress(QLatin1String(r.serving)));
        EXPECT_EQ(allowed.allows(QHostAddress(QLatin1String(r.peer))), r.allowed) << r.name;
    }
}
