#include "mvcsvreader.h"

QList<QStringList> parseCsvRecords(const QString& text)
{
    QList<QStringList> records;
    QStringList fields;
    QString field;
    bool quoted = false;
    bool recordStarted = false;
    const int size = text.size();
    for (int i = 0; i < size; ++i) {
        const QChar character = text.at(i);
        if (quoted) {
            if (character == QLatin1Char('"')) {
                if (i + 1 < size && text.at(i + 1) == QLatin1Char('"')) {
                    field += character;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += character;
            }
            continue;
        }
        if (character == QLatin1Char('"')) {
            quoted = true;
            recordStarted = true;
        } else if (character == QLatin1Char(',')) {
            fields << field;
            field.clear();
            recordStarted = true;
        } else if (character == QLatin1Char('\r') || character == QLatin1Char('\n')) {
            if (character == QLatin1Char('\r') && i + 1 < size && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            fields << field;
            records << fields;
            fields.clear();
            field.clear();
            recordStarted = false;
        } else {
            field += character;
            recordStarted = true;
        }
    }
    if (recordStarted || !field.isEmpty()) {
        fields << field;
        records << fields;
    }
    return records;
}
