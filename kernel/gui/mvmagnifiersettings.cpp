/*
 * Keeps copies of the two settings, so reading them costs no lookup; the settings object's signals
 * keep the copies current.
 */
#include "mvmagnifiersettings.h"

#include "rkappsettings.h"

namespace {
const QString kScaleKey = QStringLiteral("MagnifierScale");
const QString kSizeKey = QStringLiteral("MagnifierSize");
} // namespace

MvMagnifierSettings::MvMagnifierSettings(QObject* parent)
    : QObject(parent)
{
    readSettings();
    RkAppSettings* settings = RkAppSettings::getInstance();
    connect(settings, &RkAppSettings::signalValueSet, this, &MvMagnifierSettings::slotValueSet);
    connect(settings, &RkAppSettings::signalProfileChanged, this, &MvMagnifierSettings::readSettings);
}

// With the defaults r is 20 and the result (110, 110).
QPoint MvMagnifierSettings::offset() const
{
    const int r = qRound(m_scale * 10);
    return QPoint(r + m_size.width() / 2, r + m_size.height() / 2);
}

// Receives other keys too and ignores all but the two.
void MvMagnifierSettings::slotValueSet(const QString& key, const QVariant& value)
{
    if (key == kScaleKey)
        m_scale = value.toDouble();
    else if (key == kSizeKey)
        m_size = value.toSize();
}

// A key without a value falls back to its default here.
void MvMagnifierSettings::readSettings()
{
    m_scale = RkAppSettings::value(kScaleKey, 2.0).toDouble();
    m_size = RkAppSettings::value(kSizeKey, QSize(180, 180)).toSize();
}
