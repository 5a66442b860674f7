#pragma once
// The copy of a damaged settings profile that is kept for the user beside it: "<profile>.damaged",
// or "<profile>.damaged.2" and on when that name is taken by another file. Made new and private to
// the owner; no file the user has is replaced, and a copy that holds the same bytes is taken again.

#include "nucleon_export.h"

#include <QByteArray>
#include <QString>

// The copy's path, empty when none could be made (a copy left half written is removed).
NUCLEON_EXPORT QString keepDamagedProfileCopy(const QString& profilePath, const QByteArray& content);
