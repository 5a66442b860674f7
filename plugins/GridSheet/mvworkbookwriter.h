#pragma once

#include <QString>
#include <QTextStream>

class QIODevice;

// Writes one worksheet in the XML Spreadsheet 2003 format through one buffered UTF-8 stream:
// the fixed header with the 18 unit styles, rows of String and Number cells, the footer.
class MvWorkbookWriter
{
public:
    explicit MvWorkbookWriter(QIODevice* device);

    void writeHeader();
    void beginRow();
    // Columns count from 1.
    void stringCell(int column, const QString& text);
    void numberCell(int column, const QString& unit, double value);
    void endRow();
    void writeFooter();

    // The number style of a unit text, by exact comparison; "style_empty" for any other.
    static QString styleOf(const QString& unit);

private:
    QTextStream m_stream;
};
