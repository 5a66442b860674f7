#pragma once

#include "guitestenv.h"

#include <QString>

// The program's English translation, as the shell installs it; the tests load it themselves.
namespace shelltest {

void installEnglishTranslation();
QString dataPath(const QString& fileName);

} // namespace shelltest
