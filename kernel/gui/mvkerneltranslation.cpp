#include "mvkerneltranslation.h"

#include "rkappsettings.h"

#include <QCoreApplication>
#include <QFile>
#include <QTranslator>

namespace {

QTranslator* theTranslator = nullptr;
QString theLanguage;

} // namespace

void loadKernelTranslation()
{
    QString language = RkAppSettings::value(QStringLiteral("GEN_Language"), QStringLiteral("auto")).toString();
    if (language == QLatin1String("auto"))
        language = RkAppSettings::getSystemLanguageName();
    if (!theLanguage.isEmpty() && language.compare(theLanguage, Qt::CaseInsensitive) == 0)
        return;

    if (theTranslator) {
        QCoreApplication::removeTranslator(theTranslator);
        delete theTranslator;
        theTranslator = nullptr;
    }
    // Nothing is installed from here on, so a failed load must not keep the old language as
    // remembered, or switching back to it would never load it again.
    theLanguage.clear();

    // Checked first: the translator's own search would settle for a shorter name ("English_US").
    const QString file = QStringLiteral(":/nucleonresources/") + language + QStringLiteral(".qm");
    auto* translator = new QTranslator;
    if (!QFile::exists(file) || !translator->load(file)) {
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
    theTranslator = translator;
    theLanguage = language;
}
