#pragma once

#include "nucleon_export.h"

#include <QString>

class QTranslator;

// A translation "<prefix><Language>.qm" of the kernel or a plug-in, following "GEN_Language" ("auto": the
// system language). The installed translator is owned and replaced as the language changes.
class NUCLEON_EXPORT MvTranslationLoader
{
public:
    explicit MvTranslationLoader(const QString& prefix);
    ~MvTranslationLoader();
    MvTranslationLoader(const MvTranslationLoader&) = delete;
    MvTranslationLoader& operator=(const MvTranslationLoader&) = delete;

    // Installs the translation for the current setting unless it is already installed.
    void install();
    // Removes the installed translation, so the next install loads it afresh (a plug-in's create).
    void forget();
    const QString& currentLanguage() const { return m_language; }
    QTranslator* translator() const { return m_translator; }

private:
    QString m_prefix;
    QString m_language;
    QTranslator* m_translator = nullptr;
};
