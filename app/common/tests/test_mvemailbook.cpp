/*
 * Drives the address book and the mail window through their child widgets, found by object name,
 * and compares the table rows and the stored "EmailBook" setting with literal texts. A test
 * usually stores a book, constructs MvEmailBook, which reads it, and then adds or imports
 * contacts. Dialogs that open on a click are handled by a callback given to guitest::onNextModal
 * before that click. The stored form is "name,address" with ";" between contacts, and the table
 * shows the contacts sorted by name.
 */
#include "mvemailadd.h"
#include "mvemailbook.h"
#include "mvguimailwindow.h"
#include "rkappsettings.h"
#include "shelltestenv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>

#include <functional>

namespace {

void storeBook(const QString& stored)
{
    RkAppSettings::beginGroup(QStringLiteral("Email"));
    RkAppSettings::setValue(QStringLiteral("EmailBook"), stored);
    RkAppSettings::endGroup();
}

QString storedBook()
{
    RkAppSettings::beginGroup(QStringLiteral("Email"));
    const QString stored = RkAppSettings::value(QStringLiteral("EmailBook"), QString()).toString();
    RkAppSettings::endGroup();
    return stored;
}

// The rows of the book's table as "name|address".
QStringList rows(const MvEmailBook& book)
{
    const auto* table = book.findChild<QTableWidget*>(QStringLiteral("theTableTW"));
    QStringList found;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem* name = table->item(row, 0);
        const QTableWidgetItem* address = table->item(row, 1);
        // A cell without an item counts as empty text, so a contact with neither name nor address
        // appears as "|".
        found << (name ? name->text() : QString()) + QLatin1Char('|') + (address ? address->text() : QString());
    }
    return found;
}

// The parent decides which button is meant: the book and its add dialog both have a "theAddPB".
// The name must exist below the parent, since a null result of findChild is not caught here.
void click(QWidget* parent, const char* button)
{
    parent->findChild<QPushButton*>(QLatin1String(button))->click();
}

// A CSV line of an Outlook export: first, middle and last name and the address in field 14.
QString csvLine(const QString& first, const QString& middle, const QString& last, const QString& address)
{
    // Fields that are not set stay empty but keep their commas, so the address is always the
    // fifteenth value. The texts are not quoted, so they must not hold commas, quotes or line
    // ends.
    QVector<QString> fields(16);
    fields[0] = first;
    fields[1] = middle;
    fields[2] = last;
    fields[14] = address;
    return QStringList(fields.toList()).join(QLatin1Char(','));
}

class EmailBookTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        guitest::freshProfile();
        ASSERT_TRUE(m_dir.isValid());
    }
    void TearDown() override { guitest::cancelModalActions(); }

    QString writeCsv(const QString& name, const QString& text)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        // EXPECT and not ASSERT, because ASSERT returns without a value and so does not compile in
        // a function that returns a QString.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        // The destructor of the file flushes and closes it on return, so the import finds the
        // whole text on disk.
        return path;
    }
    static void importInto(MvEmailBook& book, const QString& path)
    {
        // The callback has to be registered first: the click opens the chooser and comes back only
        // when the chooser is closed. The path is captured by value, so the callback does not
        // depend on the caller's string.
        guitest::onNextModal([path](QWidget* modal) {
            auto* chooser = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(chooser, nullptr);
            // selectFile leaves the name field as it is once the field has the focus, which the
            // shown chooser gives it sooner or later; the typed name is what accept takes.
            auto* name = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            // Qt's own chooser has this child widget; a native file dialog has not.
            ASSERT_NE(name, nullptr);
            name->setText(path);
            // accept is protected in QFileDialog but public in QDialog, hence the cast; the call
            // is virtual and still reaches the chooser's version.
            static_cast<QDialog*>(chooser)->accept();
        });
        click(&book, "theImportPB");
    }
    // Fills both fields of the add dialog and presses its own add button, which is a different
    // widget from the button of the same name on the book clicked afterwards. Empty texts are
    // passed on as they are, so that tests can try them.
    static void addContact(MvEmailBook& book, const QString& name, const QString& address)
    {
        guitest::onNextModal([name, address](QWidget* modal) {
            ASSERT_NE(qobject_cast<MvEmailAdd*>(modal), nullptr);
            modal->findChild<QLineEdit*>(QStringLiteral("theNameLE"))->setText(name);
            modal->findChild<QLineEdit*>(QStringLiteral("theAddressLE"))->setText(address);
            click(modal, "theAddPB");
        });
        click(&book, "theAddPB");
    }

    QTemporaryDir m_dir;
};

struct LoadCase
{
    const char* stored;
    QStringList rows;
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second
// ::testing::Test base beside the one from EmailBookTest.
class EmailBookLoadTest : public EmailBookTest, public ::testing::WithParamInterface<LoadCase>
{
};

TEST_P(EmailBookLoadTest, StoredBookGivesRows)
{
    storeBook(QString::fromUtf8(GetParam().stored));
    MvEmailBook book;
    EXPECT_EQ(rows(book), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    StoredForms, EmailBookLoadTest,
    ::testing::Values(LoadCase{"", {}}, LoadCase{"Anna,a@x.org;Bert,b@x.org", {"Anna|a@x.org", "Bert|b@x.org"}},
                      LoadCase{"Anna,a@x.org;", {"|", "Anna|a@x.org"}}, LoadCase{"NoComma", {"NoComma|"}},
                      LoadCase{"A,a@x,extra;;B", {"|", "A|a@x", "B|"}}));

// Without an address neither the table nor the setting changes. Without a name the contact is
// taken, sorts before Anna, and is stored in that sorted order with nothing before its comma.
TEST_F(EmailBookTest, AddingNeedsAnAddressNotAName)
{
    storeBook(QStringLiteral("Anna,a@x.org"));
    MvEmailBook book;
    addContact(book, QStringLiteral("Nobody"), QString());
    EXPECT_EQ(rows(book), QStringList{"Anna|a@x.org"});
    EXPECT_EQ(storedBook(), QLatin1String("Anna,a@x.org"));

    addContact(book, QString(), QStringLiteral("z@x.org"));
    EXPECT_EQ(rows(book), (QStringList{"|z@x.org", "Anna|a@x.org"}));
    EXPECT_EQ(storedBook(), QLatin1String(",z@x.org;Anna,a@x.org"));
}

TEST_F(EmailBookTest, ClosingTheAddDialogAddsNothing)
{
    MvEmailBook book;
    guitest::onNextModal([](QWidget* modal) { modal->close(); });
    click(&book, "theAddPB");
    EXPECT_TRUE(rows(book).isEmpty());
}

// Each "," and ";" in a name becomes one space, and the space that followed it stays, which is why
// two spaces stand between the words. Stored as typed, the name would be split into other fields
// and contacts on the next load, which the second book checks.
TEST_F(EmailBookTest, SeparatorsInsideTextsAreNotStored)
{
    MvEmailBook book;
    addContact(book, QStringLiteral("Doe, John; Jr"), QStringLiteral("j@x.org"));
    EXPECT_EQ(storedBook(), QLatin1String("Doe  John  Jr,j@x.org"));
    MvEmailBook reloaded;
    EXPECT_EQ(rows(reloaded), QStringList{"Doe  John  Jr|j@x.org"});
}

// The inner block destroys the first book before the setting is read, so the text compared is what
// outlives the dialog.
TEST_F(EmailBookTest, NonAsciiNamesAreStoredUnchanged)
{
    const QString name = QString::fromUtf8("Jürgen Ødegård 山田");
    {
        MvEmailBook book;
        addContact(book, name, QStringLiteral("j@x.org"));
    }
    EXPECT_EQ(storedBook(), name + QStringLiteral(",j@x.org"));
    MvEmailBook reloaded;
    EXPECT_EQ(rows(reloaded), QStringList{name + QStringLiteral("|j@x.org")});
}

// The first line of a CSV file is skipped as the title. When no contact follows it, the old book
// is kept and not replaced by an empty one.
TEST_F(EmailBookTest, ImportWithOnlyTheTitleLineChangesNothing)
{
    storeBook(QStringLiteral("Anna,a@x.org"));
    MvEmailBook book;
    importInto(book, writeCsv(QStringLiteral("title.csv"), QStringLiteral("First Name,Middle Name,Last Name\r\n")));
    EXPECT_EQ(rows(book), QStringList{"Anna|a@x.org"});
    EXPECT_EQ(storedBook(), QLatin1String("Anna,a@x.org"));
}

// An import does not merge: Anna and Bert are gone afterwards, from the table and from the
// setting. The last two lines of the file give no contact; "too,few,fields" ends long before field
// 14. Dora's middle name stands between her other names, while Carl, who has none, gets a single
// space.
TEST_F(EmailBookTest, ImportReplacesAllContacts)
{
    storeBook(QStringLiteral("Anna,a@x.org;Bert,b@x.org"));
    MvEmailBook book;
    const QString csv = QStringLiteral("title\r\n") + csvLine("Carl", "", "Cox", "c@x.org") + QStringLiteral("\r\n") +
                        csvLine("Dora", "M", "Dix", "d@x.org") + QStringLiteral("\r\n") +
                        csvLine("No", "", "Address", "") + QStringLiteral("\r\n") + QStringLiteral("too,few,fields\r\n");
    importInto(book, writeCsv(QStringLiteral("contacts.csv"), csv));
    EXPECT_EQ(rows(book), (QStringList{"Carl Cox|c@x.org", "Dora M Dix|d@x.org"}));
    EXPECT_EQ(storedBook(), QLatin1String("Carl Cox,c@x.org;Dora M Dix,d@x.org"));
}

// The file holds Eva, Eva, Fritz, Eva. Only a line equal to the one before it is dropped, which
// leaves Eva, Fritz, Eva. Sorting comes after that and brings the two Evas together, so three rows
// are right here and two would not be.
TEST_F(EmailBookTest, ConsecutiveDuplicatesCollapse)
{
    MvEmailBook book;
    const QString line = csvLine("Eva", "", "Eck", "e@x.org");
    const QString other = csvLine("Fritz", "", "Fox", "f@x.org");
    const QString csv = QStringLiteral("title\n") + line + QLatin1Char('\n') + line + QLatin1Char('\n') + other +
                        QLatin1Char('\n') + line + QLatin1Char('\n');
    importInto(book, writeCsv(QStringLiteral("dup.csv"), csv));
    EXPECT_EQ(rows(book), (QStringList{"Eva Eck|e@x.org", "Eva Eck|e@x.org", "Fritz Fox|f@x.org"}));
}

TEST_F(EmailBookTest, QuotedFieldsKeepTheAddressInPlace)
{
    MvEmailBook book;
    QVector<QString> fields(16);
    // A comma between quotes belongs to the text. Split there, the line would have one field more
    // and the address would no longer be field 14.
    fields[0] = QStringLiteral("\"Doe, Jane\"");
    // Two quotes inside a quoted field stand for one, and the line break between the quotes does
    // not end the record.
    fields[2] = QStringLiteral("\"said \"\"hi\"\"\nthere\"");
    fields[14] = QStringLiteral("jane@x.org");
    const QString longLine = csvLine(QString(5000, QLatin1Char('L')), "", "Long", "long@x.org");
    // The last line has no line end and must still be read.
    const QString csv = QStringLiteral("title\r\n") + QStringList(fields.toList()).join(QLatin1Char(',')) + QStringLiteral("\r\n") + longLine;
    importInto(book, writeCsv(QStringLiteral("quoted.csv"), csv));
    const QStringList found = rows(book);
    ASSERT_EQ(found.size(), 2);
    // Membership is tested instead of position, so this test does not depend on how the two names
    // sort.
    EXPECT_TRUE(found.contains(QStringLiteral("Doe, Jane said \"hi\"\nthere|jane@x.org")));
    EXPECT_TRUE(found.contains(QString(5000, QLatin1Char('L')) + QStringLiteral(" Long|long@x.org")));
}

// The title has a line break inside its quotes; blank lines, bare carriage returns, a run of three
// quotes and 100000 commas follow. The test asks only that the import comes back and leaves at
// most one row, not how such a file is to be read.
TEST_F(EmailBookTest, OddCsvNeverCrashes)
{
    MvEmailBook book;
    const QString csv = QStringLiteral("\"unclosed title\n,,,\"\n\n\r\r,\"\"\"\n") + QString(100000, QLatin1Char(','));
    importInto(book, writeCsv(QStringLiteral("odd.csv"), csv));
    EXPECT_LE(rows(book).size(), 1);
}

TEST_F(EmailBookTest, UseSelectedTakesTheAddressesOfSelectedRows)
{
    storeBook(QStringLiteral("Anna,a@x.org;Bert,b@x.org;Cleo,c@x.org"));
    MvEmailBook book;
    auto* table = book.findChild<QTableWidget*>(QStringLiteral("theTableTW"));
    // Nothing is selected yet, so the result must be empty.
    click(&book, "theUseSelectedPB");
    EXPECT_EQ(book.getSelection(), QString());

    // Select without Clear keeps row 0 selected when row 2 is added, and Rows extends each
    // selection over the whole row.
    for (int row : {0, 2})
        table->selectionModel()->select(table->model()->index(row, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    click(&book, "theUseSelectedPB");
    EXPECT_EQ(book.getSelection(), QLatin1String("a@x.org,c@x.org"));
}

// Adds a shown mail window to the book's fixture. The window is a member, so it is constructed
// before SetUp runs and before the fresh profile is made.
class MailWindowTest : public EmailBookTest
{
protected:
    void SetUp() override
    {
        EmailBookTest::SetUp();
        m_window.show();
    }
    QLineEdit* field(const char* name) { return m_window.findChild<QLineEdit*>(QLatin1String(name)); }
    // Presses Send and answers the box that comes up with the given button.
    QString sendAnswering(QMessageBox::StandardButton answer)
    {
        QString text;
        // The text is captured by reference; this works because the click below returns only after
        // the callback has run and the box is closed. A box without the wanted button would give a
        // null pointer here.
        guitest::onNextModal([&text, answer](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            text = box->text();
            box->button(answer)->click();
        });
        click(&m_window, "theSendPB");
        return text;
    }
    // Selects every row of the book opened by the given button and takes the addresses over. The
    // "theUseSelectedPB" clicked inside the callback belongs to that book, not to the mail window.
    void pickAll(const char* button)
    {
        guitest::onNextModal([](QWidget* modal) {
            auto* table = modal->findChild<QTableWidget*>(QStringLiteral("theTableTW"));
            table->selectAll();
            click(modal, "theUseSelectedPB");
        });
        click(&m_window, button);
    }

    MvGuiMailWindow m_window;
};

// Subject and message are filled in, so the empty receiver field is the only thing that can be
// reported. Discarding the box leaves the window open and not accepted.
TEST_F(MailWindowTest, SendWithoutReceiversNeverAccepts)
{
    field("theSubjectLE")->setText(QStringLiteral("Image"));
    m_window.findChild<QTextEdit*>(QStringLiteral("theMessageTE"))->setPlainText(QStringLiteral("see attached"));
    const QString text = sendAnswering(QMessageBox::Discard);
    EXPECT_EQ(text, QLatin1String("Receivers are undefined (field 'To:' is empty)\nDefine receivers "));
    EXPECT_NE(m_window.result(), QDialog::Accepted);
    EXPECT_TRUE(m_window.isVisible());
}

// An empty subject is allowed, but only after a question. The same window is sent twice: Discard
// returns to the open window, and Ok then accepts it without the field being filled in.
TEST_F(MailWindowTest, EmptySubjectAsksFirst)
{
    field("theToLE")->setText(QStringLiteral("a@x.org"));
    m_window.findChild<QTextEdit*>(QStringLiteral("theMessageTE"))->setPlainText(QStringLiteral("see attached"));
    sendAnswering(QMessageBox::Discard);
    EXPECT_TRUE(m_window.isVisible());
    EXPECT_NE(m_window.result(), QDialog::Accepted);

    const QString text = sendAnswering(QMessageBox::Ok);
    EXPECT_EQ(text, QLatin1String("Field 'Subject:' or 'Message:' is empty)\nDo you really want send email with empty fields?"));
    EXPECT_EQ(m_window.result(), QDialog::Accepted);
    EXPECT_FALSE(m_window.isVisible());
}

TEST_F(MailWindowTest, CompleteMailIsAcceptedAtOnce)
{
    field("theToLE")->setText(QStringLiteral("a@x.org"));
    field("theSubjectLE")->setText(QStringLiteral("Image"));
    m_window.findChild<QTextEdit*>(QStringLiteral("theMessageTE"))->setPlainText(QStringLiteral("see attached"));
    // No callback is registered, since no box is expected; the click alone has to accept the
    // window.
    click(&m_window, "theSendPB");
    EXPECT_EQ(m_window.result(), QDialog::Accepted);
    EXPECT_EQ(m_window.getReceivers(), QLatin1String("a@x.org"));
    EXPECT_EQ(m_window.getMessage(), QLatin1String("see attached"));
}

TEST_F(MailWindowTest, PickedContactsAreJoinedByCommas)
{
    // The window exists already when the book is stored, so the picks below also show that the
    // contacts are read when the button is pressed.
    storeBook(QStringLiteral("Anna,a@x.org;Bert,b@x.org"));
    pickAll("theSelectToPB");
    EXPECT_EQ(field("theToLE")->text(), QLatin1String("a@x.org,b@x.org"));
    // A second pick is appended after a comma and repeated addresses are kept.
    pickAll("theSelectToPB");
    EXPECT_EQ(field("theToLE")->text(), QLatin1String("a@x.org,b@x.org,a@x.org,b@x.org"));
    pickAll("theSelectCopyPB");
    EXPECT_EQ(field("theCopyLE")->text(), QLatin1String("a@x.org,b@x.org"));

    // Closing the book without using a selection must leave the field as it was.
    guitest::onNextModal([](QWidget* modal) { modal->close(); });
    click(&m_window, "theSelectCopyPB");
    EXPECT_EQ(field("theCopyLE")->text(), QLatin1String("a@x.org,b@x.org"));
}

} // namespace
