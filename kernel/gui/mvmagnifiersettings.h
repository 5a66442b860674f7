#pragma once

#include "nucleon_export.h"

#include <QObject>
#include <QSize>

// Follows the user's magnifier settings "MagnifierScale" (default 2) and "MagnifierSize"
// (default 180 x 180): read at construction and on a profile change, taken from every write.
class NUCLEON_EXPORT MvMagnifierSettings : public QObject
{
    Q_OBJECT
public:
    explicit MvMagnifierSettings(QObject* parent = nullptr);

    double scale() const { return m_scale; }
    QSize size() const { return m_size; }

private slots:
    void slotValueSet(const QString& key, const QVariant& value);
    void readSettings();

private:
    double m_scale = 2.0;
    QSize m_size{180, 180};
};
