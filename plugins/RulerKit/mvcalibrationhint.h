#pragma once

class QWidget;

// Tells why the preferences opened instead of the measurement tool: a box over the dialog, modal
// to it and holding the keyboard, and the page scrolled to its calibration button, which has the
// page's focus once the box is answered. `page` is the device configuration page.
void showCalibrationHint(QWidget* dialog, QWidget* page);
