#include "mvlivecompplugin.h"

#include "mvgsmanipvideorect.h"
#include "stitchkitresources.h"

#include <mvguimainwindowbase.h>
#include <rkappsettings.h>

#include <QCoreApplication>
#include <QFile>
#include <QTranslator>

MvLiveCompPlugin::MvLiveCompPlugin() = default;

MvLiveCompPlugin::~MvLiveCompPlugin()
{
    // Its texts leave with the plug-in (a deleted translator is uninstalled).
    delete m_translator;
}

QStringList MvLiveCompPlugin::keys() const
{
    return {QStringLiteral("Live Panorama")};
}

bool MvLiveCompPlugin::create(const QString& key, MvGuiMainWindowBase* mainWindow, QUndoStack* undoStack)
{
    if (key != QLatin1String("Live Panorama"))
        return false;
    initStitchKitResources();
    m_translator = nullptr;
    installTranslation();
    m_manipulator = new MvGsManipVideoRect(mainWindow, undoStack);
    return true;
}

void MvLiveCompPlugin::installTranslation()
{
    QString language = RkAppSettings::value(QStringLiteral("GEN_Language"), QStringLiteral("auto")).toString();
    if (language == QLatin1String("auto"))
        language = RkAppSettings::getSystemLanguageName();
    if (!m_language.isEmpty() && language.compare(m_language, Qt::CaseInsensitive) == 0)
        return;
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator);
        delete m_translator;
        m_translator = nullptr;
        m_language.clear();
    }
    // Checked first: the translator's own search would settle for a shorter name.
    const QString file = QStringLiteral(":/stitchkit/") + language + QStringLiteral(".qm");
    auto* translator = new QTranslator;
    if (!QFile::exists(file) || !translator->load(file)) {
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
    m_translator = translator;
    m_language = language;
}
