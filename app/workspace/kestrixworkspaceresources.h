#pragma once

#include <QtGlobal>

// The workspace's pictures live in a static library, so every program that links it registers
// them once, before the first window.
inline void initKestrixWorkspaceResources()
{
    Q_INIT_RESOURCE(kestrixworkspace);
}
