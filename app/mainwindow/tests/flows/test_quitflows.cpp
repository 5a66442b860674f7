// Yes to the question when the user quits during a recording: the program ends and the video it
// was recording is whole on disk, as the question says. The program ends here, so this flow has
// a program of its own.
#include "flowprogram.h"

#include "decodedframes.h"
#include "mvguimainwindow.h"
#include "scripteddialogs.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QToolButton>

namespace flows {

namespace flows_quitflows {

// Frames shown while recording, so that the video holds some.
constexpr int kRecordedFrames = 20;

class QuitFlow : public ProgramFlow
{
};

TEST_F(QuitFlow, YesToTheQuitQuestionStopsTheRecordingAndKeepsIt)
{
    const QStringList before = filesIn(picturesFolder(), QStringLiteral("Video_*"));
    click(toolButton(QStringLiteral("Video")));
    ASSERT_TRUE(waitFor([] { return cameraState() == 1; }));
    click(recButton());
    ASSERT_TRUE(waitFor([] { return (cameraState() & 2) != 0; })) << "no recording: state " << cameraState();
    const int frames = framesShown();
    ASSERT_TRUE(waitFor([&] { return framesShown() - frames >= kRecordedFrames; }));

    ScriptedDialogs modal;
    modal.answerBox(QMessageBox::Yes);
    EXPECT_TRUE(window.close());
    ASSERT_EQ(modal.boxes.size(), 1);
    EXPECT_TRUE(modal.boxes.first().text.contains(QStringLiteral("stopped and kept")))
        << qPrintable(modal.boxes.first().text);
    EXPECT_FALSE(window.isVisible());

    // The writer names the file as its own once it is finished.
    const QRegularExpression finished(QStringLiteral("/Video_\\d{8}_\\d{6}\\.mp4$"));
    QString video;
    ASSERT_TRUE(waitFor([&] {
        for (const QString& file : filesIn(picturesFolder(), QStringLiteral("Video_*"))) {
            if (!before.contains(file) && finished.match(file).hasMatch())
                video = file;
        }
        return !video.isEmpty();
    })) << qPrintable(filesIn(picturesFolder(), QStringLiteral("Video_*")).join(' '));
    EXPECT_GT(decodedFrames(video), 0) << qPrintable(video);
}

} // namespace flows

} // namespace flows_quitflows
