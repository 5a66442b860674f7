#pragma once

#include <QString>

// Chooses and installs the working profile: profiles/current.ini, else profiles/lastsession.ini,
// else an empty one over Settings/default.ini; logs the missing default profile otherwise.
void loadSettingsProfile();

// Installs Qt's own translations for the language of "GEN_Language" ("English" when Qt has none).
void installTranslators();

// The language name "GEN_Language" stands for ("auto": the system language).
QString applicationLanguage();
