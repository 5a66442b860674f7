/*
 * Checks the bodies that the clip and writer interfaces provide themselves, through minimal
 * subclasses that fill in the pure methods with stubs. The clip tests read the inherited defaults
 * and the warnings of fast play. The writer test runs the inherited codec search over a list
 * supplied by its subclass. No movie is opened and nothing is written.
 */
#include "irkvideoclip.h"
#include "irkvideowriter.h"

#include <gtest/gtest.h>

namespace {

// The smallest clip: only what the base leaves pure.
class StillClip : public iRkVideoClip
{
public:
    // The base has no setter for the name: an implementation writes the protected field itself.
    explicit StillClip(const QString& name) { m_movieName = name; }

    RkAppStatus setMovieFile(const QString&, bool) override { return {}; }
    RkAppStatus getImageFrame(qint64, RkImage*) override { return {}; }
    RkAppStatus getCurrentImageFrame(RkImage*) override { return {}; }
    qint64 getFrameFromTime(qint64 time) override { return time; }
    qint64 getTimeFromFrame(qint64 frame) override { return frame; }
    RkAppStatus activateMovie() override { return {}; }
    RkAppStatus deactivateMovie() override { return {}; }
    RkAppStatus playFwd() override { return {}; }
    RkAppStatus playBack() override { return {}; }
    RkAppStatus stop() override { return {}; }
    RkAppStatus stepFwd() override { return {}; }
    RkAppStatus stepBack() override { return {}; }
    RkAppStatus goToStart() override { return {}; }
    RkAppStatus goToEnd() override { return {}; }
    RkAppStatus goToFrame(qint64) override { return {}; }
    RkAppStatus goToTime(qint64) override { return {}; }
};

TEST(iRkVideoClip, BaseFastPlayIsNotImplemented)
{
    StillClip clip(QStringLiteral("movie.mp4"));
    // The source text is the one part that differs between the two warnings, so each case carries
    // its own.
    struct Case
    {
        RkAppStatus status;
        const char* source;
    };
    const Case cases[] = {{clip.fastFwd(2.0), "iRkVideoClip::fastFwd"}, {clip.fastBack(4.0), "iRkVideoClip::fastBack"}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.status.getCategory(), RkAppStatus::Warning);
        EXPECT_EQ(c.status.getCode(), 0);
        EXPECT_EQ(c.status.getMessage(), "Not implemented");
        EXPECT_EQ(c.status.getSource(), c.source);
    }
}

TEST(iRkVideoClip, FreshClipAndAccessors)
{
    StillClip clip(QStringLiteral("movie.mp4"));
    EXPECT_FALSE(clip.isActive());
    EXPECT_EQ(clip.getMovieInfo(), nullptr);
    EXPECT_EQ(clip.getCurrentFrame(), 0);
    // Stricter than empty: the path must never have been assigned.
    EXPECT_TRUE(clip.getMoviePath().isNull());
    EXPECT_EQ(clip.getMovieName(true), clip.getMovieName(false));
    EXPECT_EQ(clip.getMovieName(true), "movie.mp4");
    EXPECT_EQ(clip.parent(), nullptr);
    // Looks the signal up by its normalised signature; a changed parameter type would give -1.
    EXPECT_GE(clip.metaObject()->indexOfSignal("signalMovieFrameReady(qlonglong,bool,RkImage*)"), 0);
}

class ListWriter : public iRkVideoWriter
{
public:
    RkAppStatus initialize(const QString&, const QSize&, int, int, int, FourCC, int) override { return {}; }
    QList<QPair<QString, FourCC>> getCodecList() override
    {
        // The mixed-case suffix is deliberate: the search lowers both sides, so the list need not
        // be in lower case.
        return {{QStringLiteral("mp4"), u"FMP4"_4cc}, {QStringLiteral("WebM"), u"VP90"_4cc}};
    }
    RkAppStatus startRecording() override { return {}; }
    RkAppStatus closeWriter(bool) override { return {}; }
    RkAppStatus writeFrame(RkImage*, qint64, qint64) override { return {}; }
};

TEST(iRkVideoWriter, BaseBodies)
{
    ListWriter writer;
    // The base ignores these arguments, so their values do not affect the result.
    const RkAppStatus restart = writer.restartStream(QSize(640, 480), 25, 1, 1000000, u"VP90"_4cc, 0);
    EXPECT_EQ(restart.getCategory(), RkAppStatus::Warning);
    EXPECT_EQ(restart.getCode(), 0);
    EXPECT_EQ(restart.getMessage(), "Not implemented");
    EXPECT_EQ(restart.getSource(), "iRkVideoWriter::restartStream");

    EXPECT_TRUE(writer.findCodec(QStringLiteral("MP4"), u"FMP4"_4cc));
    EXPECT_TRUE(writer.findCodec(QStringLiteral("webm"), u"VP90"_4cc));
    // Suffix and code must match in the same entry. Both occur in the list, but in different
    // pairs, so the answer is false.
    EXPECT_FALSE(writer.findCodec(QStringLiteral("mp4"), u"VP90"_4cc));
    EXPECT_FALSE(writer.findCodec(QStringLiteral("ogv"), u"THEO"_4cc));
}

} // namespace
