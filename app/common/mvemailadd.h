#pragma once

#include <QDialog>
#include <QPair>
#include <QString>

class QLineEdit;

// The small dialog that enters one contact of the address book.
class MvEmailAdd : public QDialog
{
    Q_OBJECT

public:
    explicit MvEmailAdd(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // (name, address); both empty unless "Add contact" closed the dialog.
    QPair<QString, QString> getContact() const { return {m_name, m_address}; }

private slots:
    void slotAddContact();

private:
    QLineEdit* m_nameEdit;
    QLineEdit* m_addressEdit;
    QString m_name;
    QString m_address;
};
