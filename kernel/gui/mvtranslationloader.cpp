#include "mvtranslationloader.h"

#include "rkappsettings.h"

#include <QCoreApplication>
#include <QFile>
#include <QTranslator>

MvTranslationLoader::MvTranslationLoader(const QString& prefix) : m_prefix(prefix) {}

MvTranslationLoader::~MvTranslationLoader()
{
    forget();
}

void MvTranslationLoader::forget()
{
    if (m_translator && QCoreApplication::instance())
        QCoreApplication::removeTranslator(m_translator);
    delete m_translator;
    m_translator = nullptr;
    m_language.clear();
}

void MvTranslationLoader::install()
{
    QString language = RkAppSettings::value(QStringLiteral("GEN_Language"), QStringLiteral("auto")).toString();
    if (language == QLatin1String("auto"))
        language = RkAppSettings::getSystemLanguageName();
    if (!m_language.isEmpty() && language.compare(m_language, Qt::CaseInsensitive) == 0)
        return;
    // The language goes with the translator: after a failed load the old one must load again.
    forget();
    // Checked first: the translator's own search would settle for a shorter name.
    const QString file = m_prefix + language + QStringLiteral(".qm");
    auto* translator = new QTranslator;
    if (!QFile::exists(file) || !translator->load(file)) {
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
    m_translator = translator;
    m_language = language;
}
