// A video and a time-lapse series viewed in the gallery, then live again: the live view is live
// only, with no player of the old medium over it, the Annotations tool usable and none of the
// medium's annotations; snapshots and series open no panel the user closed.
#include "flowprogram.h"
#include "mediaflow.h"

#include "mvguimainwindow.h"
#include "rkappsettings.h"
#include "rkgseditor.h"
#include "rkgsmanipulator.h"
#include "rkgsobject.h"
#include "rkkerneldata.h"
#include "rkmediainfo.h"

#include <QApplication>
#include <QFileInfo>
#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace flows {

namespace flows_viewerstateflows {

const QString kAnnotations = QStringLiteral("Annotations");
constexpr int kMediaVideo = 50;
constexpr int kArrowType = 66641;
constexpr int kSeriesImages = 3;
constexpr int kSeriesIntervalMs = 400;
constexpr int kRecordingMs = 2500;

QGraphicsView* view()
{
    return program().getGraphicsView();
}

// The player bar of a video.
QWidget* videoBar()
{
    QGraphicsProxyWidget* proxy = floatingPanel(
        [](QWidget* widget) { return widget->objectName() == QLatin1String("MvGuiMovieControlUi"); });
    return proxy ? proxy->widget() : nullptr;
}

bool shownOverTheView(QWidget* bar)
{
    return bar && bar->graphicsProxyWidget() && bar->graphicsProxyWidget()->isVisible();
}

QWidget* annotationPanel()
{
    return program().findChild<QWidget*>(QStringLiteral("MvGuiAnnotationToolUi"));
}

bool annotationPanelOpen()
{
    QWidget* panel = annotationPanel();
    return panel && panel->isVisible();
}

// The objects drawn on the picture, as "<type>" of their manipulator's object type.
QStringList annotationsInTheScene()
{
    // Objects go with deleteLater, which the program's own event loop carries out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList shown;
    for (RkGsObject* object : RkGsEditor::getInstance()->getAllChildGsObjects()) {
        if (object->isVisible())
            shown << QString::number(object->getParentManipulator() ? object->getParentManipulator()->getObjectType() : -1);
    }
    return shown;
}

// A recording as the gallery lists it: under its own name once its writer renamed it there; the
// folder's listing may have caught it under the name it is written to first.
QString savedFile(const QString& path)
{
    const QRegularExpressionMatch name =
        QRegularExpression(QStringLiteral("^(.*\\.(?:mp4|avi|wmv|mkv))(?:\\.\\w+)?$"))
            .match(path);
    if (!name.hasMatch())
        return QString();
    const QString file = name.captured(1);
    return waitFor([&] { return QFileInfo::exists(file); }) ? file : QString();
}

// A snapshot, and live frames shown again after its review.
QString capturedStill()
{
    const QString file = takeSnapshot();
    EXPECT_TRUE(waitFor([] { return cameraState() == 1; }));
    EXPECT_TRUE(liveViewMoves());
    return file;
}

// Rec while the view shows a medium: live view comes back, and its frames are shown.
void goLive()
{
    EXPECT_EQ(cameraState() & 1, 0) << "a medium opened while live ends live view";
    if (cameraState() == 0)
        click(recButton());
    ASSERT_TRUE(waitFor([] { return cameraState() == 1; })) << "state " << cameraState();
    ASSERT_TRUE(liveViewMoves());
}

// Watches the Annotations panel while something runs: whether it showed at any time.
class PanelWatch
{
public:
    PanelWatch()
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { m_opened = m_opened || annotationPanelOpen(); });
        m_timer.start();
    }
    bool opened() const { return m_opened || annotationPanelOpen(); }

private:
    QTimer m_timer;
    bool m_opened = false;
};

// The user opens the Annotations panel on a still and draws an arrow on it.
void annotateStill()
{
    QToolButton* tool = toolButton(kAnnotations);
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(waitFor([&] { return tool->isEnabled(); })) << "Annotations stays greyed out on a still";
    if (!tool->isChecked())
        click(tool);
    ASSERT_TRUE(waitFor(annotationPanelOpen));
    auto* arrow = program().findChild<QToolButton*>(QStringLiteral("theArrowButton"));
    ASSERT_NE(arrow, nullptr);
    if (!arrow->isChecked())
        QTest::mouseClick(arrow, Qt::LeftButton);
    ASSERT_TRUE(arrow->isChecked());
    QWidget* viewport = view()->viewport();
    const QSize size = RkKernelData::getInstance()->getMediaInfo().getParameter(RkMediaInfo::ParamSize).toSize();
    const auto onView = [&](double x, double y) {
        return view()->mapFromScene(
            RkGsEditor::getInstance()->mapToScene(QPointF(x * size.width(), y * size.height())));
    };
    const int before = annotationsInTheScene().size();
    const QPoint tip = onView(0.4, 0.4);
    const QPoint tail = onView(0.6, 0.3);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, tip);
    QMouseEvent move(QEvent::MouseMove, tail, viewport->mapToGlobal(tail), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, tail);
    QApplication::processEvents();
    QTest::mouseClick(arrow, Qt::LeftButton);
    ASSERT_GT(annotationsInTheScene().size(), before) << "no arrow drawn";
    ASSERT_NE(RkKernelData::getInstance()->getObject(kArrowType, 1), nullptr);
}

// A snapshot opened again in the gallery and annotated, the panel left open.
void annotateStillOpenedInGallery()
{
    const QString still = capturedStill();
    ASSERT_FALSE(still.isEmpty());
    ASSERT_TRUE(openInGallery(still));
    ASSERT_TRUE(waitFor([&] {
        return RkKernelData::getInstance()->getMediaInfo().getParameter(RkMediaInfo::ParamFilePath).toString()
               == still;
    }));
    annotateStill();
}

// After going live the Annotations button can be used; the user closes the panel if it is open.
void closeAnnotationsInLive()
{
    QToolButton* tool = toolButton(kAnnotations);
    ASSERT_NE(tool, nullptr);
    EXPECT_TRUE(tool->isEnabled()) << "Annotations stays greyed out in live";
    if (tool->isEnabled() && tool->isChecked())
        click(tool);
    EXPECT_FALSE(annotationPanelOpen());
}

// Video mode, Rec, a short recording, Rec again, back to Still: the file that came.
QString recordVideo()
{
    const QStringList before = filesIn(picturesFolder(), QStringLiteral("Video_*"));
    click(toolButton(QStringLiteral("Video")));
    EXPECT_TRUE(waitFor([] { return cameraState() == 1; }));
    click(recButton());
    EXPECT_TRUE(waitFor([] { return (cameraState() & 2) != 0; })) << "no recording: state " << cameraState();
    QTest::qWait(kRecordingMs);
    click(recButton());
    QStringList after;
    EXPECT_TRUE(waitFor([&] {
        after = filesIn(picturesFolder(), QStringLiteral("Video_*"));
        return after.size() > before.size() && cameraState() == 1;
    })) << "no video, state " << cameraState();
    click(toolButton(QStringLiteral("Still")));
    EXPECT_TRUE(waitFor([] { return cameraState() == 1; }));
    return after.size() > before.size() ? savedFile(after.last()) : QString();
}

class ViewerStateFlow : public ShortReviewFlow
{
};

TEST_F(ViewerStateFlow, LiveAfterAVideoShowsNoPlayerBarAndNoAnnotationsOfTheStill)
{
    const QString video = recordVideo();
    ASSERT_FALSE(video.isEmpty());
    // The captured image opened again and annotated, then the video opened over it.
    ASSERT_NO_FATAL_FAILURE(annotateStillOpenedInGallery());
    keepShot(QStringLiteral("viewer-annotated-still"));
    ASSERT_TRUE(openInGallery(video));
    ASSERT_TRUE(waitFor([] { return mediaType() == kMediaVideo && shownOverTheView(videoBar()); }))
        << "the video does not open with its player bar: medium " << mediaType() << ", bar "
        << (videoBar() ? "hidden" : "missing") << ", state " << cameraState();
    EXPECT_FALSE(toolButton(kAnnotations)->isEnabled()) << "Annotations on a video";
    keepShot(QStringLiteral("viewer-video"));

    goLive();
    keepShot(QStringLiteral("viewer-live-after-video"));
    EXPECT_FALSE(shownOverTheView(videoBar())) << "the player bar stays over the live image";
    EXPECT_TRUE(annotationsInTheScene().isEmpty()) << "annotations of the video's medium over the live view" << ": types " << qPrintable(annotationsInTheScene().join(QStringLiteral(", ")));
    // The play button, had it stayed, would have brought the video back offline.
    if (shownOverTheView(videoBar())) {
        QTest::mouseClick(videoBar()->findChild<QPushButton*>(QStringLiteral("thePBPlay")), Qt::LeftButton);
        EXPECT_TRUE(liveViewMoves()) << "play switched the view back to the video";
    }
    closeAnnotationsInLive();

    // Snapshots open no panel that the user closed.
    for (int shot = 0; shot < 2; ++shot) {
        const PanelWatch watch;
        EXPECT_FALSE(takeSnapshot().isEmpty());
        EXPECT_TRUE(waitFor([] { return cameraState() == 1; }));
        EXPECT_FALSE(watch.opened()) << "the Annotations panel opened by itself at snapshot " << shot + 1;
    }
    keepShot(QStringLiteral("viewer-live-after-snapshots"));
    EXPECT_TRUE(liveViewMoves());
}

TEST_F(ViewerStateFlow, AnnotationsOfACapturedImageGoWhenLiveComesBack)
{
    // A review long enough to annotate the captured image; Rec then goes live before its end.
    RkAppSettings::setValue(QStringLiteral("ST_RevDuration"), 30);
    ASSERT_FALSE(takeSnapshot().isEmpty());
    ASSERT_EQ(cameraState() & 1, 0) << "no review of the snapshot";
    ASSERT_NO_FATAL_FAILURE(annotateStill());
    keepShot(QStringLiteral("viewer-annotated-capture"));
    goLive();
    keepShot(QStringLiteral("viewer-live-after-annotated-capture"));
    EXPECT_TRUE(annotationsInTheScene().isEmpty()) << "annotations of the captured image over the live view" << ": types " << qPrintable(annotationsInTheScene().join(QStringLiteral(", ")));
    EXPECT_TRUE(toolButton(kAnnotations)->isEnabled());
    closeAnnotationsInLive();
}

TEST_F(ViewerStateFlow, LiveAfterASeriesShowsNoPlayPanelAndSeriesOpenNoClosedPanel)
{
    const QString series = recordSeries(kSeriesImages, kSeriesIntervalMs);
    ASSERT_FALSE(series.isEmpty());
    ASSERT_NO_FATAL_FAILURE(annotateStillOpenedInGallery());
    ASSERT_TRUE(openInGallery(series));
    ASSERT_TRUE(waitFor([] {
        QGraphicsProxyWidget* panel = seriesPanel();
        return mediaType() == kMediaTimeSequence && panel && panel->isVisible();
    })) << "the series does not open with its play panel";
    EXPECT_FALSE(toolButton(kAnnotations)->isEnabled()) << "Annotations on a series";
    keepShot(QStringLiteral("viewer-series"));

    goLive();
    EXPECT_FALSE(seriesPanel() && seriesPanel()->isVisible()) << "the play panel stays over the live image";
    // Zooming the live image brings no panel of the series back.
    RkGsEditor* editor = RkGsEditor::getInstance();
    editor->setScale(editor->scale() * 1.25);
    QApplication::processEvents();
    EXPECT_FALSE(seriesPanel() && seriesPanel()->isVisible()) << "zooming live brings the play panel back";
    editor->setScale(editor->scale() / 1.25);
    EXPECT_TRUE(annotationsInTheScene().isEmpty()) << "annotations of the series' medium over the live view" << ": types " << qPrintable(annotationsInTheScene().join(QStringLiteral(", ")));
    keepShot(QStringLiteral("viewer-live-after-series"));
    closeAnnotationsInLive();

    // A series runs with the panel closed and leaves it closed.
    {
        const PanelWatch watch;
        EXPECT_FALSE(recordSeries(kSeriesImages, kSeriesIntervalMs).isEmpty());
        EXPECT_FALSE(watch.opened()) << "the Annotations panel opened by itself during the time-lapse";
    }
    keepShot(QStringLiteral("viewer-live-after-second-series"));
    EXPECT_TRUE(liveViewMoves());
}

} // namespace flows

} // namespace flows_viewerstateflows
