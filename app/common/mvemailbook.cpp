#include "mvemailbook.h"

#include "mvcsvreader.h"
#include "mvdialogs.h"
#include "mvemailadd.h"
#include "rkappsettings.h"

#include <QCoreApplication>
#include <QFile>
#include <QGridLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTextStream>

namespace {

const char kWhiteText[] = "color: rgb(255, 255, 255);";
// The CSV layout of an Outlook contact export: the e-mail address is field 14.
constexpr int kAddressField = 14;

QString formText(const char* text)
{
    return QCoreApplication::translate("MvEmailBookGui", text);
}

// The stored form separates with "," and ";", so neither may stand inside a text.
QString storable(QString text)
{
    text.replace(QLatin1Char(','), QLatin1Char(' '));
    text.replace(QLatin1Char(';'), QLatin1Char(' '));
    return text;
}

QString itemText(const QTableWidget* table, int row, int column)
{
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text() : QString();
}

// Disables sorting while rows are filled, so they stay where they are put.
class SortingPause
{
public:
    explicit SortingPause(QTableWidget* table) : m_table(table), m_sorting(table->isSortingEnabled())
    {
        m_table->setSortingEnabled(false);
    }
    ~SortingPause() { m_table->setSortingEnabled(m_sorting); }
    SortingPause(const SortingPause&) = delete;
    SortingPause& operator=(const SortingPause&) = delete;

private:
    QTableWidget* m_table;
    bool m_sorting;
};

} // namespace

MvEmailBook::MvEmailBook(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
    buildForm();
    m_selection.clear();
    loadContacts();
}

void MvEmailBook::buildForm()
{
    setObjectName(QStringLiteral("MvEmailBookGui"));
    setWindowModality(Qt::ApplicationModal);
    setEnabled(true);
    resize(624, 448);
    setWindowIcon(QIcon(QStringLiteral(":/morvpix/images/keys_01.bmp")));
    setWindowOpacity(1);
    setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("background-color: rgb(69, 69, 69);"));
    setWindowTitle(formText("MvEmailBook"));

    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);

    m_table = new QTableWidget(0, 2, this);
    m_table->setObjectName(QStringLiteral("theTableTW"));
    auto* nameHeader = new QTableWidgetItem(formText("Name"));
    nameHeader->setTextAlignment(Qt::AlignCenter);
    auto* addressHeader = new QTableWidgetItem(formText("Address"));
    addressHeader->setBackground(QColor(120, 120, 120));
    m_table->setHorizontalHeaderItem(0, nameHeader);
    m_table->setHorizontalHeaderItem(1, addressHeader);
    m_table->setStyleSheet(QStringLiteral(
        "\nQHeaderView::section { background-color: rgb(96, 96, 96); color: rgb(255, 255, 255)};\ncolor: white;\n"));
    m_table->setSelectionMode(QAbstractItemView::MultiSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    m_table->setSortingEnabled(true);
    m_table->horizontalHeader()->setVisible(true);
    m_table->horizontalHeader()->setHighlightSections(true);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->setVisible(false);
    grid->addWidget(m_table, 0, 0, 4, 1);

    const struct
    {
        const char* text;
        const char* name;
        int row;
        void (MvEmailBook::*slot)();
    } buttons[] = {{"Import contacts", "theImportPB", 0, &MvEmailBook::slotImportContacts},
                   {"Add contact", "theAddPB", 1, &MvEmailBook::slotAddContact},
                   {"Use selected", "theUseSelectedPB", 3, &MvEmailBook::slotUseSelected}};
    for (const auto& button : buttons) {
        auto* push = new QPushButton(formText(button.text), this);
        push->setObjectName(QLatin1String(button.name));
        push->setStyleSheet(QLatin1String(kWhiteText));
        grid->addWidget(push, button.row, 1);
        connect(push, &QPushButton::clicked, this, button.slot);
    }
    grid->addItem(new QSpacerItem(20, 369, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 1);
}

void MvEmailBook::loadContacts()
{
    RkAppSettings::beginGroup(QStringLiteral("Email"));
    const QString stored = RkAppSettings::value(QStringLiteral("EmailBook"), QString()).toString();
    RkAppSettings::endGroup();
    if (stored.isEmpty())
        return;
    QList<Contact> contacts;
    for (const QString& part : stored.split(QLatin1Char(';'))) {
        const QStringList pieces = part.split(QLatin1Char(','));
        contacts << Contact(pieces.value(0), pieces.value(1));
    }
    setContacts(contacts);
}

void MvEmailBook::saveContacts()
{
    QString stored;
    const int rows = m_table->rowCount();
    for (int row = 0; row < rows; ++row) {
        const QString name = itemText(m_table, row, 0);
        const QString address = itemText(m_table, row, 1);
        if (name.isEmpty() && address.isEmpty())
            continue;
        stored += QStringLiteral("%1,%2").arg(storable(name), storable(address));
        if (row != rows - 1)
            stored += QLatin1Char(';');
    }
    RkAppSettings::beginGroup(QStringLiteral("Email"));
    RkAppSettings::setValue(QStringLiteral("EmailBook"), stored);
    RkAppSettings::endGroup();
}

void MvEmailBook::appendRow(const Contact& contact)
{
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    m_table->setVerticalHeaderItem(row, new QTableWidgetItem(QString()));
    m_table->setItem(row, 0, new QTableWidgetItem(contact.first));
    m_table->setItem(row, 1, new QTableWidgetItem(contact.second));
}

void MvEmailBook::setContacts(const QList<Contact>& contacts)
{
    const QSignalBlocker blocker(m_table);
    const SortingPause pause(m_table);
    m_table->setRowCount(0);
    for (const Contact& contact : contacts)
        appendRow(contact);
}

void MvEmailBook::slotAddContact()
{
    MvEmailAdd add;
    add.exec();
    const Contact contact = add.getContact();
    if (contact.second.isEmpty())
        return;
    QTableWidgetItem* nameItem = nullptr;
    {
        const QSignalBlocker blocker(m_table);
        const SortingPause pause(m_table);
        appendRow(contact);
        nameItem = m_table->item(m_table->rowCount() - 1, 0);
    }
    m_table->scrollToItem(nameItem);
    saveContacts();
}

void MvEmailBook::slotImportContacts()
{
    const QString fileName = MvDialogs::getOpenFileName(this, tr("Open contacts"), QString(), tr("Outlook CSV (*.csv)"));
    if (fileName.isEmpty())
        return;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    QList<QStringList> records = parseCsvRecords(stream.readAll());
    if (!records.isEmpty())
        records.removeFirst(); // the column titles

    QList<Contact> contacts;
    QString previous;
    for (const QStringList& fields : qAsConst(records)) {
        if (fields.size() <= kAddressField)
            continue;
        const QString name = fields.at(1).isEmpty() ? QStringLiteral("%1 %2").arg(fields.at(0), fields.at(2))
                                                    : QStringLiteral("%1 %2 %3").arg(fields.at(0), fields.at(1), fields.at(2));
        const QString address = fields.at(kAddressField);
        if (address.isEmpty())
            continue;
        const QString entry = QStringLiteral("%1,%2").arg(name, address);
        if (entry == previous)
            continue;
        previous = entry;
        contacts << Contact(name, address);
    }
    if (contacts.isEmpty())
        return;
    setContacts(contacts);
    saveContacts();
}

void MvEmailBook::slotUseSelected()
{
    m_selection.clear();
    const QList<QTableWidgetItem*> selected = m_table->selectedItems();
    QStringList addresses;
    for (int i = 1; i < selected.size(); i += 2)
        addresses << selected.at(i)->text();
    m_selection = addresses.join(QLatin1Char(','));
    close();
}
