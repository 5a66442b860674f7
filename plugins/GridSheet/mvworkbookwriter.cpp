/*
 * Streams a one-sheet Excel XML workbook to a device, without building a document in memory. The
 * caller keeps the order: writeHeader, then beginRow, cells and endRow for a row, and writeFooter
 * at the end. Number cells refer by ID to styles declared in the header, and both sides take the
 * IDs from the same unit table.
 */
#include "mvworkbookwriter.h"

#include "mvxmltext.h"

#include <QIODevice>

namespace {

// writeHeader puts the format into an attribute as it stands, so it has to be XML-escaped here.
// 0.00# shows two or three decimals: 1.5 reads 1.50 nm and 1.2346 reads 1.235 nm.
struct UnitStyle {
    const char16_t* unit;
    const char* id;
    const char* format;
};

// In the order of the header and of the unit comparison; µ is U+03BC.
const UnitStyle kStyles[] = {
    {u"nm", "style_nm", "0.00#&quot; nm&quot;"},
    {u"\u03BCm", "style_um", "0.00#&quot; &#181;m&quot;"},
    {u"mil", "style_mil", "0.00#&quot; mil&quot;"},
    {u"mm", "style_mm", "0.00#&quot; mm&quot;"},
    {u"cm", "style_cm", "0.00#&quot; cm&quot;"},
    {u"inch", "style_inch", "0.00#&quot; inch&quot;"},
    {u"ft", "style_ft", "0.00#&quot; ft&quot;"},
    {u"m", "style_m", "0.00#&quot; m&quot;"},
    {u"nm\u00B2", "style_nm_2", "0.00#&quot; nm&#178;&quot;"},
    {u"\u03BCm\u00B2", "style_um_2", "0.00#&quot; &#181;m&#178;&quot;"},
    {u"mil\u00B2", "style_mil_2", "0.00#&quot; mil&#178;&quot;"},
    {u"mm\u00B2", "style_mm_2", "0.00#&quot; mm&#178;&quot;"},
    {u"cm\u00B2", "style_cm_2", "0.00#&quot; cm&#178;&quot;"},
    {u"inch\u00B2", "style_inch_2", "0.00#&quot; inch&#178;&quot;"},
    {u"ft\u00B2", "style_ft_2", "0.00#&quot; ft&#178;&quot;"},
    {u"m\u00B2", "style_m_2", "0.00#&quot; m&#178;&quot;"},
    {u"deg(\u00B0)", "style_deg", "0.00#&quot; deg(&#176;)&quot;"},
};

const char kHeaderStart[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Workbook xmlns:c=\"urn:schemas-microsoft-com:office:component:spreadsheet\"\n"
    "\t         xmlns:html=\"http://www.w3.org/TR/REC-html40\"\n"
    "\t         xmlns:o=\"urn:schemas-microsoft-com:office:office\"\n"
    "\t         xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
    "\t         xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"\n"
    "\t         xmlns:x2=\"http://schemas.microsoft.com/office/excel/2003/xml\"\n"
    "\t         xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"\n"
    "\t         xmlns:x=\"urn:schemas-microsoft-com:office:excel\">\n"
    "  <Styles>\n";

} // namespace

MvWorkbookWriter::MvWorkbookWriter(QIODevice* device) : m_stream(device)
{
    // Must match the encoding named in the XML declaration, whatever the system locale is.
    m_stream.setCodec("UTF-8");
    m_stream.setGenerateByteOrderMark(false);
}

// The comparison is exact: an empty unit, or a micro unit spelled with U+00B5 instead of U+03BC,
// gets style_empty and shows as a plain number.
QString MvWorkbookWriter::styleOf(const QString& unit)
{
    for (const UnitStyle& style : kStyles)
        if (unit == QString::fromUtf16(style.unit))
            return QLatin1String(style.id);
    return QStringLiteral("style_empty");
}

void MvWorkbookWriter::writeHeader()
{
    m_stream << kHeaderStart;
    const auto style = [this](const char* id, const char* format) {
        m_stream << "   <Style ss:ID=\"" << id << "\">\n"
                 << "    <NumberFormat ss:Format=\"" << format << "\"/>\n"
                 << "   </Style>\n";
    };
    for (const UnitStyle& entry : kStyles)
        style(entry.id, entry.format);
    // styleOf falls back to this ID for units outside the table, so it has to be declared too.
    style("style_empty", "0.00#");
    m_stream << "  </Styles>\n"
             << "  <ss:Worksheet ss:Name=\"Table\">\n"
             << "    <Table>\n";
}

void MvWorkbookWriter::beginRow()
{
    m_stream << "      <Row>\n";
}

// ss:Index places the cell and counts from 1, so columns without a cell can be skipped.
void MvWorkbookWriter::stringCell(int column, const QString& text)
{
    m_stream << "        <Cell ss:Index=\"" << column << "\"><Data ss:Type=\"String\">" << xmlEscapedText(text)
             << "</Data></Cell>\n";
}

void MvWorkbookWriter::numberCell(int column, const QString& unit, double value)
{
    // The unit appears through the style only, so the cell stays a number to calculate with. The
    // value is written with six decimals and no exponent: 1.5 becomes 1.500000.
    m_stream << "        <Cell ss:StyleID=\"" << styleOf(unit) << "\" ss:Index=\"" << column
             << "\"><Data ss:Type=\"Number\">" << QString::number(value, 'f', 6) << "</Data></Cell>\n";
}

void MvWorkbookWriter::endRow()
{
    m_stream << "      </Row>\n";
}

void MvWorkbookWriter::writeFooter()
{
    m_stream << "    </Table>\n"
             << "  </ss:Worksheet>\n"
             << "</Workbook>\n";
    // Pushes the buffered rest to the device; before this its content may be incomplete.
    m_stream.flush();
}
