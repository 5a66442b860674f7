#pragma once

class QWidget;

// Tells why the preferences opened instead of the measurement tool: a box beside the dialog
// (not modal: the user calibrates on the image behind it) and the page scrolled to its
// calibration button, which takes the focus. `page` is the device configuration page.
void showCalibrationHint(QWidget* dialog, QWidget* page);
