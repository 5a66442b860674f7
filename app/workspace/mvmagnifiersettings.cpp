/*
 * Keeps a copy of two profile values in members, so that readers get them without a settings
 * lookup.
 */
#include "mvmagnifiersettings.h"

#include "rkappsettings.h"

MvMagnifierSettings::MvMagnifierSettings(QObject* parent) : QObject(parent)
{
    // Loads the first values, so the getters are valid before any signal arrives.
    slotProfileChanged();
    RkAppSettings* settings = RkAppSettings::getInstance();
    connect(settings, &RkAppSettings::signalValueSet, this, &MvMagnifierSettings::slotValueSet);
    connect(settings, &RkAppSettings::signalProfileChanged, this, &MvMagnifierSettings::slotProfileChanged);
}

// Other keys are ignored; the new value comes with the signal and needs no reread.
void MvMagnifierSettings::slotValueSet(const QString& key, const QVariant& value)
{
    if (key == QLatin1String("MagnifierScale"))
        m_scale = value.toDouble();
    else if (key == QLatin1String("MagnifierSize"))
        m_size = value.toSize();
}

void MvMagnifierSettings::slotProfileChanged()
{
    m_size = RkAppSettings::value(QStringLiteral("MagnifierSize"), QSize(180, 180)).toSize();
    m_scale = RkAppSettings::value(QStringLiteral("MagnifierScale"), 2.0).toDouble();
}
