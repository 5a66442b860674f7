#pragma once

#include <QFrame>

// A narrow strip of the tool bar; a left click folds the tool bar.
class MvCommonFrame : public QFrame
{
    Q_OBJECT

public:
    explicit MvCommonFrame(QWidget* parent = nullptr);

signals:
    void fold();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
