#pragma once
// Screens the text of an INI settings profile line by line before Qt reads it. Qt takes a damaged
// file without a word, and one damaged line can cost many: an open quote carries its value over
// every line that follows. A line that cannot be read is left out and named, the others are kept.
// Hand-typed UTF-8 is put into the escapes Qt writes itself: Qt reads plain bytes as Latin-1, and
// writes what it read back in escaped ASCII, which every version of the program reads.

#include <QByteArray>
#include <QList>
#include <QString>

// Lines `first` to `last` (counted from 1, as an editor shows them) are left out for `reason`.
struct SetAsideLines
{
    int first = 0;
    int last = 0;
    QString reason;
};

struct ProfileScreen
{
    // The text for Qt to read: the file's lines less those set aside, hand-typed UTF-8 escaped.
    QByteArray readable;
    QList<SetAsideLines> setAside;
    // False when `readable` is the file's text unchanged.
    bool rewritten = false;
};

// `iniText` is the file's bytes as Qt reads them, carriage returns kept.
ProfileScreen screenProfile(const QByteArray& iniText);

// "line 12", "lines 3 and 12", "lines 3, 7 to 9 and 12" for the lines set aside.
QString setAsideLineNames(const QList<SetAsideLines>& setAside);
