#pragma once

#include <QtGlobal>

// The plug-in's translations and pictures live in its static library; every program that links
// it registers them once.
inline void initGridSheetResources()
{
    Q_INIT_RESOURCE(gridsheet);
    Q_INIT_RESOURCE(gridsheettranslations);
}
