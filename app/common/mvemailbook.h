#pragma once

#include <QDialog>
#include <QPair>
#include <QString>

class QTableWidget;

// The e-mail address book: contacts (name, address) kept in the profile under "Email/EmailBook",
// filled by hand or from an Outlook CSV export; "Use selected" hands the chosen addresses on.
class MvEmailBook : public QDialog
{
    Q_OBJECT

public:
    explicit MvEmailBook(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // The addresses picked with "Use selected", joined by commas.
    QString getSelection() const { return m_selection; }

private slots:
    void slotImportContacts();
    void slotUseSelected();
    void slotAddContact();

private:
    using Contact = QPair<QString, QString>;

    void buildForm();
    void loadContacts();
    void saveContacts();
    void appendRow(const Contact& contact);
    void setContacts(const QList<Contact>& contacts);

    QTableWidget* m_table = nullptr;
    QString m_selection;
};
