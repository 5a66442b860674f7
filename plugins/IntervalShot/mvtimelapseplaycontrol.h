#pragma once

#include <QPointer>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QSlider;

// The play panel of the time-lapse players: rewind, play/pause and forward buttons, a frame
// slider and a time label in one row on the playout background. It has no behaviour: the players
// embed the panel through a proxy item, set icons, range and text and connect the widgets.
class MvTimeLapsePlayControl : public QWidget
{
    Q_OBJECT

public:
    explicit MvTimeLapsePlayControl(QWidget* parent = nullptr);
    // The panel goes with its proxy once embedded; an unembedded one goes here.
    ~MvTimeLapsePlayControl() override;

    QPointer<QWidget> thePanel;
    QHBoxLayout* theRow = nullptr;
    QPushButton* theRewindButton = nullptr;
    QPushButton* thePlayButton = nullptr;
    QPushButton* theForwardButton = nullptr;
    QSlider* theSlider = nullptr;
    QLabel* theTimeLabel = nullptr;
};
