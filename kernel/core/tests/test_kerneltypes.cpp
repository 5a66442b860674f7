/*
 * Checks the defaults, equality and payload handling of the small record and event types. The
 * event tests pair each numeric event type with what data() returns, and the last ones cover who
 * deletes a frame record and whether Qt knows the record types by name.
 */
#include "framedata.h"
#include "rkcalibdata.h"
#include "rkevent.h"
#include "rkpresetdata.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace {

TEST(RkCalibData, DefaultsAndValues)
{
    const RkCalibData plain;
    EXPECT_EQ(plain.frameWidth, 0.0);
    EXPECT_EQ(plain.unit, "pix");
    EXPECT_EQ(plain.secondValue, 0.0);

    RkCalibData made(1250.5, QStringLiteral("um"), 0.0);
    RkCalibData copied = made;
    // The copy is made first because made is moved from here and must not be read afterwards.
    copied = std::move(made);
    EXPECT_EQ(copied.frameWidth, 1250.5);
    EXPECT_EQ(copied.unit, "um");
}

TEST(RkPresetData, TypeNames)
{
    struct Case
    {
        RkPresetData::PresetType type;
        const char* name;
    };
    // The value 7 gets an empty name just as PresetNone does, yet getType() still returns it
    // unchanged.
    const Case cases[] = {{RkPresetData::PresetNone, ""},
                          {RkPresetData::PresetCalibration, "Calibration"},
                          {RkPresetData::PresetImageProcessing, "Image processing"},
                          {RkPresetData::PresetType(7), ""}};
    for (const Case& c : cases) {
        const RkPresetData preset(c.type);
        EXPECT_EQ(preset.getType(), c.type);
        EXPECT_EQ(preset.getTypeName(), c.name);
    }
    EXPECT_EQ(RkPresetData().getType(), RkPresetData::PresetNone);
}

TEST(FrameData, DefaultsAndEquality)
{
    const FrameData plain;
    EXPECT_EQ(plain.image, nullptr);
    EXPECT_EQ(plain.frame, -1);
    EXPECT_EQ(plain.flags, 0);
    EXPECT_EQ(plain.scale, 1.0);
    EXPECT_TRUE(plain.area.isNull());
    EXPECT_EQ(plain.requestId, 0u);

    const FrameData full(nullptr, 5, 4, 0.5, QRect(1, 2, 3, 4), 9);
    EXPECT_TRUE(full == FrameData(nullptr, 5, 4, 0.5, QRect(1, 2, 3, 4), 9));
    // The next three records each differ from full in one field: the request id, the height of the
    // rectangle and the scale.
    EXPECT_FALSE(full == FrameData(nullptr, 5, 4, 0.5, QRect(1, 2, 3, 4), 8));
    EXPECT_FALSE(full == FrameData(nullptr, 5, 4, 0.5, QRect(1, 2, 3, 5), 9));
    EXPECT_FALSE(full == FrameData(nullptr, 5, 4, 0.25, QRect(1, 2, 3, 4), 9));
}

TEST(RkEvent, TypesAndPayloads)
{
    int payload = 3;
    const RkEvent plain(QEvent::Type(2001), &payload);
    EXPECT_EQ(plain.type(), QEvent::Type(2001));
    // The event hands back the very address it was given, so the payload must outlive its use.
    EXPECT_EQ(plain.data(), &payload);
    EXPECT_EQ(RkEvent(QEvent::Type(1124)).data(), nullptr);

    const ProgressValueEvent value(42);
    EXPECT_EQ(value.type(), QEvent::Type(2001));
    // The argument 42 was a temporary, so data() has to point at an int stored elsewhere; the cast
    // relies on that type.
    EXPECT_EQ(*static_cast<int*>(value.data()), 42);

    int range = 100;
    const ProgressSetRangeEvent setRange(&range);
    EXPECT_EQ(setRange.type(), QEvent::Type(2002));
    const RkEvent& asBase = setRange;
    EXPECT_EQ(asBase.data(), &range);
}

// The event deletes its frame record with itself, never the image the record points to.
TEST(FrameTransferEvent, OwnsTheRecordOnly)
{
    // The address of a plain int takes the place of an image, so nothing may dereference or delete
    // it as an RkImage.
    int notAnImage = 0;
    auto* frame = new FrameData(reinterpret_cast<RkImage*>(&notAnImage), 12);
    {
        // The record must come from the heap, and the test must not delete it again after this
        // block.
        FrameTransferEvent event(frame);
        EXPECT_EQ(event.type(), QEvent::Type(2000));
        EXPECT_EQ(event.data(), frame);
        EXPECT_EQ(static_cast<FrameData*>(event.data())->frame, 12);
    }
    EXPECT_EQ(notAnImage, 0);
}

// Frame records cross threads as queued signal arguments.
TEST(FrameData, IsARegisteredMetaType)
{
    // QMetaType::type() returns UnknownType for a name that was not registered, and Qt cannot
    // queue an argument of such a type.
    EXPECT_NE(QMetaType::type("FrameData"), int(QMetaType::UnknownType));
    EXPECT_NE(QMetaType::type("RkCalibData"), int(QMetaType::UnknownType));
}

} // namespace
