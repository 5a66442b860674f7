/*
 * Builds the tool's controller when the host asks for its key, and installs the Qt translation
 * that fits the language setting. create loads the translation before it constructs the controller
 * and then listens to the settings object. A profile change or a new language value leads back to
 * loadTranslator, which does nothing while the language stays the same.
 */
#include "mvchannelblend.h"

#include "mvmfkernel.h"
#include "mvmultifluorescence.h"

#include <rkappsettings.h>

#include <QCoreApplication>
#include <QTranslator>

MvChannelBlend::~MvChannelBlend()
{
    delete theTranslator;
}

QStringList MvChannelBlend::keys() const
{
    return {QStringLiteral("Multifluorescence")};
}

int MvChannelBlend::loadOrder() const
{
    return 90;
}

bool MvChannelBlend::create(const QString& key, MvGuiMainWindowBase* mainWindow, QUndoStack* undoStack)
{
    if (key != QLatin1String("Multifluorescence"))
        return false;
    // An earlier translator stays installed; only the pointer is forgotten.
    theTranslator = nullptr;
    loadTranslator();
    auto* controller = new MvMultifluorescence(mainWindow, undoStack);
    MvMFKernel::getInstance()->controller = controller;
    RkAppSettings* settings = RkAppSettings::getInstance();
    // The string form of connect is checked at run time only, so a renamed signal or slot still
    // compiles and then never fires.
    connect(settings, SIGNAL(signalProfileChanged()), this, SLOT(slotSettingsProfileChanged()));
    connect(settings, SIGNAL(signalValueSet(QString, QVariant)), this, SLOT(slotValueSetToSettings(QString, QVariant)));
    return true;
}

void MvChannelBlend::loadTranslator()
{
    QString lang = RkAppSettings::value(QStringLiteral("GEN_Language"), QStringLiteral("auto")).toString();
    if (lang == QLatin1String("auto"))
        lang = RkAppSettings::getSystemLanguageName();
    // theLanguage is set only after a successful load, so a language whose file failed to load is
    // tried again on the next call.
    if (lang.toLower() == theLanguage.toLower())
        return;
    if (theTranslator) {
        // A failed load leaves a translator that was never installed; removeTranslator then just
        // returns false, and the object is still deleted.
        QCoreApplication::removeTranslator(theTranslator);
        delete theTranslator;
        // The removed language must load again when it is chosen once more.
        theLanguage.clear();
    }
    theTranslator = new QTranslator();
    if (theTranslator->load(QStringLiteral(":/channelblend/") + lang + QStringLiteral(".qm"))) {
        QCoreApplication::installTranslator(theTranslator);
        theLanguage = lang;
    }
}

void MvChannelBlend::slotSettingsProfileChanged()
{
    loadTranslator();
}

void MvChannelBlend::slotValueSetToSettings(QString key, QVariant)
{
    if (key == QLatin1String("GEN_Language"))
        loadTranslator();
}
