#pragma once

#include <QString>

class QTranslator;

// A plug-in's own translation "<prefix><Language>.qm", following "GEN_Language" ("auto": the
// system language). The installed translator is owned and replaced as the language changes.
class MvPluginTranslator
{
public:
    explicit MvPluginTranslator(const QString& prefix);
    ~MvPluginTranslator();
    MvPluginTranslator(const MvPluginTranslator&) = delete;
    MvPluginTranslator& operator=(const MvPluginTranslator&) = delete;

    // Installs the translation for the current setting unless it is already installed.
    void install();
    // Forgets the installed translation without removing it (the plug-in's create starts afresh).
    void forget();
    const QString& currentLanguage() const { return m_language; }
    QTranslator* translator() const { return m_translator; }

private:
    QString m_prefix;
    QString m_language;
    QTranslator* m_translator = nullptr;
};
