#pragma once

#include <QtGlobal>

// The shell library's pictures, style sheet and translation live in a static library, so every
// program that links it registers them once, before the first window.
inline void initKestrixShellResources()
{
    Q_INIT_RESOURCE(kestrixshell);
    Q_INIT_RESOURCE(kestrixshelltranslations);
}
