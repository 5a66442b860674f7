#pragma once

#include <QObject>
#include <QSize>

// The magnifier glass's size and enlargement as the workspace tools use them: read from the
// profile, followed on every write and reread when the profile changes.
class MvMagnifierSettings : public QObject
{
    Q_OBJECT

public:
    explicit MvMagnifierSettings(QObject* parent);

    QSize size() const { return m_size; }
    double scale() const { return m_scale; }

private slots:
    void slotValueSet(const QString& key, const QVariant& value);
    void slotProfileChanged();

private:
    QSize m_size;
    double m_scale = 2.0;
};
