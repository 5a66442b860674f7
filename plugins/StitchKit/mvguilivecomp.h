#pragma once

#include <QWidget>

class QCheckBox;

// The tool's small panel; made by the tool but never shown: the crop after finishing always runs.
class MvGuiLiveComp : public QWidget
{
    Q_OBJECT

public:
    explicit MvGuiLiveComp(QWidget* parent = nullptr);

    QCheckBox* cropBox() const { return m_crop; }

private:
    QCheckBox* m_crop;
};
