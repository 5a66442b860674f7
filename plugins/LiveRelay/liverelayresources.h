#pragma once

#include <QtGlobal>

// The plug-in's translations, pictures and style sheet live in its static library; every program
// that links it registers them once.
inline void initLiveRelayResources()
{
    Q_INIT_RESOURCE(liverelay);
    Q_INIT_RESOURCE(liverelaytranslations);
}
