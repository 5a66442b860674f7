#pragma once

#include <QStringList>

// The program's command line, compared without regard to case; unknown arguments are ignored.
struct MvAppOptions
{
    bool noTitleBar = false;
    bool warnings = false;
    bool noGui = false;
    // True when "-platform" was given (Qt's own option).
    bool platformGiven = false;

    static MvAppOptions parse(int argc, char* argv[]);
    static MvAppOptions parse(const QStringList& arguments);
};

// The advice printed when the program has no display to show its window on.
QString noDisplayAdvice();

// True when neither X11 nor Wayland is reachable and Qt would pick the X11 platform: the program
// would abort inside the application object. With "-nogui" it switches to the offscreen
// platform instead and answers false.
bool lacksDisplay(const MvAppOptions& options);
