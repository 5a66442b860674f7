#pragma once

#include <QWidget>

class QLabel;
class QSlider;

// The live rectangle's opacity panel; kept in the scene, hidden, and read by nothing.
class MvGuiVideoRectCtrl : public QWidget
{
    Q_OBJECT

public:
    explicit MvGuiVideoRectCtrl(QWidget* parent = nullptr);

    QSlider* opacitySlider() const { return m_slider; }

private:
    QLabel* m_label;
    QSlider* m_slider;
};
