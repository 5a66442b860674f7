#pragma once

#include <QDrag>

class MvGuiStatusBar;

// The drag of the status bar's scale bar onto the image; its end tells the status bar.
class MvScaleRulerDrag : public QDrag
{
    Q_OBJECT

public:
    MvScaleRulerDrag(QObject* source, MvGuiStatusBar* statusBar);
    ~MvScaleRulerDrag() override;

private:
    MvGuiStatusBar* m_statusBar;
};
