// An address-book CSV file as the e-mail book imports it: opened as text, decoded as UTF-8 and
// split into records, whose fields are then put together into names and addresses.
#include "fuzzsupport.h"

#include "mvcsvreader.h"

#include <QTextStream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QFile file(fuzzsupport::writeFile("contacts.csv", data, size));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    const QList<QStringList> records = parseCsvRecords(stream.readAll());
    QString joined;
    for (const QStringList& fields : records) {
        if (fields.size() >= 3)
            joined = QStringLiteral("%1 %2 %3").arg(fields.at(0), fields.at(1), fields.at(2));
        joined += fields.join(QLatin1Char(','));
    }
    return 0;
}
