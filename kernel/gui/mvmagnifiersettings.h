#pragma once

#include "nucleon_export.h"

#include <QObject>
#include <QPoint>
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
    // Where the magnifier stands from the pointer: (r + w/2, r + h/2), r = 10 x zoom rounded,
    // so the pointer stays clear of it.
    QPoint offset() const;

private slots:
    void slotValueSet(const QString& key, const QVariant& value);
    void readSettings();

private:
    double m_scale = 2.0;
    QSize m_size{180, 180};
};
