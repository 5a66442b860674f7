#pragma once

#include <QIcon>

// Registers the main program's resources (and the shell library's): the pictures of the title
// bar, header, menus and about box, the window icon, the program's and Qt's translations. The
// library is static, so each program calls this once before its first window.
void initKestrixMainWindowResources();

// The program icon in every size the resources hold, for QApplication::setWindowIcon.
QIcon buildApplicationIcon();
