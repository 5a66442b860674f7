#pragma once

#include "prefstatusbarui.h"

#include <QWidget>

// The information bar added to captured images: on or off, its items, colours and scale-bar units.
class PrefStatusBar : public QWidget, public Ui_PrefStatusBarUi
{
    Q_OBJECT

public:
    explicit PrefStatusBar(QWidget* parent);

public slots:
    void slotProfileChanged();
    void slotImageOnToggled(bool aToggled);
    void slotMagnToggled(bool aToggled);
    void slotDeviceToggled(bool aToggled);
    void slotScaleToggled(bool aToggled);
    void slotWhiteToggled(bool aToggled);
    void slotTextToggled(bool aToggled);
    void slotScaleUnitActivated(int index);

private:
    void updateFromSettings();
};
