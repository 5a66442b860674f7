#include "shelltestenv.h"

#include "kestrixshellresources.h"

#include <QCoreApplication>
#include <QTranslator>

namespace {

// Registered before main, as every program linking the shell library does at start.
const bool theResources = [] {
    initKestrixShellResources();
    return true;
}();

} // namespace

namespace shelltest {

void installEnglishTranslation()
{
    static QTranslator* theTranslator = nullptr;
    if (theTranslator)
        return;
    theTranslator = new QTranslator;
    if (theTranslator->load(QStringLiteral(":/morvaleresources/English.qm")))
        QCoreApplication::installTranslator(theTranslator);
}

QString dataPath(const QString& fileName)
{
    return QStringLiteral(KESTRIX_SHELL_TESTDATA "/") + fileName;
}

} // namespace shelltest
