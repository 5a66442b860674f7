#pragma once

// Media as the user makes and opens them: a short time-lapse series from the Timelapse mode, an
// entry of the gallery opened with a double-click, the play panel of a series over the view.
#include "flowprogram.h"

#include <QString>

class QGraphicsProxyWidget;
class QPushButton;
class QSlider;
class QTimer;

namespace flows {

constexpr int kMediaTimeSequence = 33;

int mediaType();
// A series of `images` shots `intervalMs` apart from the Timelapse mode; back to Still: its folder.
QString recordSeries(int images, int intervalMs);
// A double-click on the medium's entry in the gallery.
::testing::AssertionResult openInGallery(const QString& path);
// The play panel of a series floating over the view, its slider and its play/pause button.
QGraphicsProxyWidget* seriesPanel();
QSlider* seriesSlider();
QPushButton* seriesPlayButton();
// The timer whose ticks step the series while it plays.
QTimer* seriesPlayTimer();

} // namespace flows
