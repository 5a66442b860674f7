#pragma once

#include <QWidget>

class QRadioButton;
class QShadowLabel;
class QVBoxLayout;

// The form of the z-stacking panel: a caption over the two composition modes.
struct MvGuiZStackingUi
{
    QVBoxLayout* verticalLayout = nullptr;
    QShadowLabel* label = nullptr;
    QRadioButton* theRBFast = nullptr;
    QRadioButton* theRBPrecise = nullptr;

    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);
};

// The panel of the tool "Z-Stacking": the choice between fast and precise composition.
class MvGuiZStacking : public QWidget
{
    Q_OBJECT

public:
    explicit MvGuiZStacking(QWidget* parent = nullptr);

    bool isFast() const;
    void setFast(bool fast);
    const MvGuiZStackingUi& ui() const { return m_ui; }

private:
    MvGuiZStackingUi m_ui;
};
