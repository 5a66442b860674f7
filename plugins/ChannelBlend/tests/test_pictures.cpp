// Every picture name the plug-in builds exists once its resources are registered.
#include "channelblendresources.h"
#include "kestrixmainwindowresources.h"
#include "kestrixworkspaceresources.h"

#include <QFile>
#include <QImage>
#include <QStringList>

#include <gtest/gtest.h>

TEST(ChannelBlendPictures, EveryScaledNameExists)
{
    initChannelBlendResources();
    initKestrixMainWindowResources();
    initKestrixWorkspaceResources();
    const QStringList scaled = {":/channelblend/freqColor-%1.png",
                                ":/channelblend/arrow-up-%1.png",
                                ":/channelblend/arrow-down-%1.png",
                                ":/channelblend/border-%1.png",
                                ":/channelblend/borderSelected-%1.png",
                                ":/channelblend/white-%1.png",
                                ":/channelblend/ph-%1.png",
                                ":/channelblend/dic-%1.png",
                                ":/channelblend/rgb-%1.png",
                                ":/channelblend/rgb-off-%1.png",
                                ":/channelblend/whiteColor-%1.png",
                                ":/channelblend/arrow-combobox-%1.png",
                                ":/channelblend/disk-on-%1.png",
                                ":/channelblend/disk-off-%1.png",
                                ":/morvaleresources/pipette-%1.png",
                                ":/morvaleresources/lumidorbar-%1.png",
                                ":/morvaleresources/lumidorbar-MF-%1.png",
                                ":/morvaleresources/lumidorbar-MF-na-%1.png",
                                ":/morvaleresources/slider-%1.png",
                                ":/morvaleresources/slider-na-%1.png",
                                ":/channelblend/preview-%1.png",
                                ":/morvaleresources/trash-normal-%1.png",
                                ":/morvaleresources/trash-deactive-%1.png",
                                ":/morvaleresources/trash-hover-%1.png",
                                ":/morvaleresources/rec-%1.png",
                                ":/morvaleresources/rec-disabled-%1.png",
                                ":/morvaleresources/stop-%1.png",
                                ":/morvaleresources/stop-disabled-%1.png",
                                ":/morvaleresources/live-%1.png",
                                ":/morvaleresources/live-disabled-%1.png"};
    QStringList names;
    for (const char* scale : {"100", "125", "150", "200", "250", "300"}) {
        for (const QString& name : scaled)
            names << name.arg(scale);
        for (const char* stem : {"pipette-white", "pipette-grey", "pipette-black", "reset"})
            for (const char* state : {"normal", "active", "disabled", "hover"})
                names << QString(":/morvaleresources/%1-%2-%3.png").arg(stem, state, scale);
    }
    names << ":/channelblend/arrow-up.png" << ":/channelblend/arrow-down.png";
    for (const char* arrow : {"arrow-up", "arrow-up-hover", "arrow-down", "arrow-down-hover"})
        names << QString(":/morvaleresources/%1.svg").arg(arrow);
    // The tool button's icon, named as the tool framework builds it.
    for (const char* state : {"normal", "active", "deactive", "hover"})
        for (const char* suffix : {"", "-125", "-150", "-200", "-250", "-300"})
            names << QString(":/morvaleresources/multifluorescense-%1%2.png").arg(state, suffix);
    for (const QString& name : names)
        EXPECT_TRUE(QFile::exists(name)) << name.toStdString();
}

// A slider's pictures are drawn at their own size, only ever scaled down: the groove spans the
// widest slider of the panel (146 px before scaling) and the knob is as large as the kernel's
// sliders' (12 px before scaling) at every scale.
TEST(ChannelBlendPictures, SliderPicturesFitTheSliders)
{
    initChannelBlendResources();
    for (int scale : {100, 125, 150, 200, 250, 300}) {
        for (const char* groove : {"lumidorbar", "lumidorbar-MF", "lumidorbar-MF-na"}) {
            const QString name = QString(":/morvaleresources/%1-%2.png").arg(groove).arg(scale);
            EXPECT_GE(QImage(name).width(), 146 * scale / 100) << name.toStdString();
        }
        for (const char* knob : {"slider", "slider-na"}) {
            const QString name = QString(":/morvaleresources/%1-%2.png").arg(knob).arg(scale);
            EXPECT_EQ(QImage(name).width(), 12 * scale / 100) << name.toStdString();
        }
    }
}

// The wavelength dialog shows its spectrum ring in the dial's frame (170 px before scaling); a
// style sheet's image is only ever scaled down, so a smaller picture would show as a dot.
TEST(ChannelBlendPictures, SpectrumRingFillsTheDialFrame)
{
    initChannelBlendResources();
    for (int scale : {100, 125, 150, 200, 250, 300}) {
        const QString name = QString(":/channelblend/freqColor-%1.png").arg(scale);
        const QImage ring(name);
        EXPECT_EQ(ring.size(), QSize(170 * scale / 100, 170 * scale / 100)) << name.toStdString();
        // Coloured along the dial's travel, open below where the dial has no values.
        const int side = ring.width();
        EXPECT_EQ(qAlpha(ring.pixel(side / 2, side / 40)), 255) << name.toStdString();
        EXPECT_EQ(qAlpha(ring.pixel(side / 2, side - 1 - side / 40)), 0) << name.toStdString();
    }
}
