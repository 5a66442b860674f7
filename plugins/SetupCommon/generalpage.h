#pragma once

#include "generalpageui.h"

#include <QWidget>

// Language, gain policy, colour space, scaling, magnifier zoom and gallery icon size; every choice
// is written at once and the page reloads on each profile change.
class GeneralPage : public QWidget, public Ui_GeneralPageUi
{
    Q_OBJECT

public:
    explicit GeneralPage(QWidget* parent);

    static QString autoEntry();

public slots:
    void slotLanguageSelected(const QString& aText);
    void slotMinimizeGainToggled(bool aToggled);
    void slotColorSpaceIndexChanged(int index);
    void slotScalingChanged(int index);
    void slotMagnifierScaleChanged(int index);
    void slotIconSizeChanged(int index);
    void slotRefreshGui();
};
