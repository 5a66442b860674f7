#include "mediatype.h"

#include <gtest/gtest.h>

TEST(MediaType, CopiesOwnTheirFormatBlock)
{
    CMediaType type;
    type.SetType(&MEDIATYPE_Video);
    type.SetFormatType(&FORMAT_VideoInfo);
    auto* info = reinterpret_cast<VIDEOINFOHEADER*>(type.AllocFormatBuffer(sizeof(VIDEOINFOHEADER)));
    ASSERT_NE(info, nullptr);
    info->bmiHeader.biWidth = 640;
    CMediaType copy(type);
    EXPECT_NE(copy.pbFormat, type.pbFormat);
    EXPECT_EQ(videoInfo(copy)->bmiHeader.biWidth, 640);
    info->bmiHeader.biWidth = 320;
    EXPECT_EQ(videoInfo(copy)->bmiHeader.biWidth, 640);
    AM_MEDIA_TYPE* handed = CreateMediaType(&type);
    EXPECT_EQ(videoInfo(*handed)->bmiHeader.biWidth, 320);
    DeleteMediaType(handed);
    copy = copy; // self-assignment keeps the block
    EXPECT_EQ(videoInfo(copy)->bmiHeader.biWidth, 640);
}

TEST(MediaType, VideoInfoNeedsTheWholeHeader)
{
    CMediaType type;
    type.SetFormatType(&FORMAT_VideoInfo);
    type.AllocFormatBuffer(sizeof(VIDEOINFOHEADER) - 1);
    EXPECT_EQ(videoInfo(type), nullptr);
    type.AllocFormatBuffer(sizeof(VIDEOINFOHEADER));
    EXPECT_NE(videoInfo(type), nullptr);
    type.SetFormatType(&GUID_NULL);
    EXPECT_EQ(videoInfo(type), nullptr);
}

TEST(MediaType, DibSizesPadRowsToFourBytes)
{
    BITMAPINFOHEADER h{};
    h.biWidth = 1920;
    h.biHeight = 1080;
    h.biBitCount = 24;
    EXPECT_EQ(dibImageSize(h), 6220800u);
    h.biWidth = 5;
    h.biHeight = -3;
    EXPECT_EQ(dibImageSize(h), 48u); // 15 bytes padded to 16, three rows
}
