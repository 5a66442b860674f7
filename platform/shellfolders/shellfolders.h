#pragma once

#include <QString>

// The folder shared application data lives in. Here it is the user's generic data location
// ($XDG_DATA_HOME, else ~/.local/share), which belongs to one user rather than to the machine.
// An empty text when the location cannot be determined.
QString commonAppDataFolder();
