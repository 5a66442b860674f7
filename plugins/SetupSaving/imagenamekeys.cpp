/*
 * Splits the keys into numbered and other ones, sorts the first group by value and appends the
 * second.
 */
#include "imagenamekeys.h"

#include <QPair>
#include <QVector>

#include <algorithm>

QStringList sortImageNameKeys(const QStringList& keys)
{
    QVector<QPair<int, QString>> numbered;
    QStringList others;
    for (const QString& key : keys) {
        bool ok = false;
        // toInt() leaves ok false for "Name" or "NameX"; those and negative numbers such as
        // "Name-1" go to the others.
        const int number = key.startsWith(QLatin1String("Name")) ? key.mid(4).toInt(&ok) : 0;
        if (ok && number >= 0)
            numbered.append({number, key});
        else
            others.append(key);
    }
    // Equal numbers such as Name1 and Name01 keep their given order.
    std::stable_sort(numbered.begin(), numbered.end(),
                     [](const QPair<int, QString>& a, const QPair<int, QString>& b) { return a.first < b.first; });
    QStringList sorted;
    for (const auto& entry : numbered)
        sorted.append(entry.second);
    return sorted + others;
}
