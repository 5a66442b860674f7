#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Splits CSV text into records of fields (RFC 4180): quoted fields may hold commas, doubled
// quotes and line breaks; records end at CRLF or LF outside quotes.
QList<QStringList> parseCsvRecords(const QString& text);
