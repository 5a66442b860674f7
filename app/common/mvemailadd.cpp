#include "mvemailadd.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const char kWhiteText[] = "color: rgb(255, 255, 255);";

QString formText(const char* text)
{
    return QCoreApplication::translate("MvEmailAddGui", text);
}

} // namespace

MvEmailAdd::MvEmailAdd(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
    setObjectName(QStringLiteral("MvEmailAddGui"));
    resize(400, 92);
    setStyleSheet(QStringLiteral("background-color: rgb(69, 69, 69);color: white"));
    setWindowTitle(formText("Dialog"));
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));

    auto* nameLabel = new QLabel(formText("Name"), this);
    nameLabel->setObjectName(QStringLiteral("label"));
    nameLabel->setStyleSheet(QLatin1String(kWhiteText));
    auto* addressLabel = new QLabel(formText("Address"), this);
    addressLabel->setObjectName(QStringLiteral("label_2"));
    addressLabel->setStyleSheet(QLatin1String(kWhiteText));
    m_nameEdit = new QLineEdit(this);
    m_nameEdit->setObjectName(QStringLiteral("theNameLE"));
    m_nameEdit->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_nameEdit->setStyleSheet(QLatin1String(kWhiteText));
    m_addressEdit = new QLineEdit(this);
    m_addressEdit->setObjectName(QStringLiteral("theAddressLE"));
    m_addressEdit->setStyleSheet(QLatin1String(kWhiteText));
    auto* addButton = new QPushButton(formText("Add contact"), this);
    addButton->setObjectName(QStringLiteral("theAddPB"));
    addButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    addButton->setMinimumWidth(100);
    addButton->setStyleSheet(QLatin1String(kWhiteText));

    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(addressLabel, 0, 1);
    grid->addWidget(m_nameEdit, 1, 0);
    grid->addWidget(m_addressEdit, 1, 1, 1, 2);
    grid->addItem(new QSpacerItem(78, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 2);
    grid->addWidget(addButton, 3, 2);
    connect(addButton, &QPushButton::clicked, this, &MvEmailAdd::slotAddContact);
}

void MvEmailAdd::slotAddContact()
{
    m_name = m_nameEdit->text();
    m_address = m_addressEdit->text();
    accept();
}
