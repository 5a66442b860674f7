#pragma once

class QWidget;
class RkPhotoDeviceDriver;

// The active camera's panels as the "Exposure", "Color" and "Effect" tool entries of the main
// window, made on the first active camera. GUI thread.
void showCameraPanels(QWidget* mainWindow, RkPhotoDeviceDriver* driver);
// Takes the panels out (which destroys them) and disables the entries.
void hideCameraPanels();
