#pragma once

// Media as the user makes and opens them: a short time-lapse series from the Timelapse mode, an
// entry of the gallery opened with a double-click, the play panel of a series over the view, and
// the boxes the program shows about them without waiting for an answer.
#include "flowprogram.h"

#include <QString>
#include <QVariant>
#include <QStringList>

#include <functional>

class QGraphicsProxyWidget;
class QPushButton;
class QSlider;
class QTimer;
class QWidget;

namespace flows {

constexpr int kMediaTimeSequence = 33;

// A flow whose snapshot review lasts a second, as flows that open what they look at in the gallery
// want; the next flow starts live, whatever this one left open.
class ShortReviewFlow : public ProgramFlow
{
protected:
    void SetUp() override;
    void TearDown() override;

private:
    QVariant m_review;
};

int mediaType();
// The Timelapse mode set to `images` shots `intervalMs` apart, and Rec.
void startSeries(int images, int intervalMs);
// A series is over when it gave back the review time it held at 0, live view runs and the saver
// has written or refused every shot.
bool seriesOver(int reviewSeconds);
// A whole series from the Timelapse mode; back to Still: its folder.
QString recordSeries(int images, int intervalMs);
// A double-click on the medium's entry in the gallery.
::testing::AssertionResult openInGallery(const QString& path);
// A panel floating over the image view, in the view's scene, by what it holds.
QGraphicsProxyWidget* floatingPanel(const std::function<bool(QWidget*)>& holds);
// The play panel of a series floating over the view, its slider and its play/pause button.
QGraphicsProxyWidget* seriesPanel();
QSlider* seriesSlider();
QPushButton* seriesPlayButton();
// The timer whose ticks step the series while it plays.
QTimer* seriesPlayTimer();

// The message boxes shown now, as "title|text"; closing them.
QStringList shownBoxes();
void closeShownBoxes();

} // namespace flows
