/*
 * Turns the clip's frame signal into a blocking wait that keeps the event loop running.
 */
#include "readerwaits.h"

#include "irkvideoclip.h"
#include "rkimage.h"

#include <gtest/gtest.h>

#include <QTest>

qint64 positionAndWait(iRkVideoClip& movie, qint64 k)
{
    qint64 arrived = -1;
    // Connected before goToFrame, so a delivery made during that call is caught too; -1 stays
    // distinct from frame 0.
    const QMetaObject::Connection connection = QObject::connect(
        &movie, &iRkVideoClip::signalMovieFrameReady, [&](qlonglong frame, bool playing, RkImage* image) {
            EXPECT_FALSE(playing);
            EXPECT_EQ(image, nullptr);
            arrived = frame;
        });
    EXPECT_TRUE(movie.goToFrame(k).isOk());
    const bool inTime = QTest::qWaitFor([&] { return arrived >= 0; }, 5000);
    Q_UNUSED(inTime)
    QObject::disconnect(connection);
    return arrived;
}
