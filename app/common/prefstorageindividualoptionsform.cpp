/*
 * Builds the dialog's widgets, lays them out and gives them their texts. setupUi creates
 * everything and calls retranslateUi last, when all the pointers it uses are set. The form only
 * keeps pointers: the widgets belong to their Qt parents and die with the dialog. Several combo
 * box entries are placed so that their index carries meaning for the dialog code, so their order
 * is part of the contract.
 */
#include "prefstorageindividualoptionsform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Creates a named child widget; the parent owns it. A width above zero fixes both dimensions, so a
// height has to be passed with it. Without a width the layout decides the size.
template <typename Widget>
Widget* make(QWidget* parent, const char* name, int width = 0, int height = 0)
{
    auto* widget = new Widget(parent);
    widget->setObjectName(QLatin1String(name));
    if (width > 0)
        widget->setFixedSize(width, height);
    return widget;
}

// Each entry's index equals the number it shows, which lets the dialog use currentIndex directly
// as the position, with 0 for a row not in use.
QComboBox* makeOrderBox(QWidget* parent, const char* name)
{
    auto* box = make<QComboBox>(parent, name, 35, 18);
    box->addItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    return box;
}

// A line edit used as a caption: read-only, on a grey background, with its text supplied by
// retranslateUi.
QLineEdit* makeDescription(QWidget* parent, const char* name)
{
    auto* description = make<QLineEdit>(parent, name, 125, 18);
    description->setReadOnly(true);
    description->setStyleSheet(QStringLiteral("background-color: rgb(225, 225, 225);"));
    return description;
}

// The form is not a QObject and has no tr of its own. The context name has to match the one in the
// translation files, and it differs from the context of the dialog class.
QString tr(const char* text)
{
    return QCoreApplication::translate("PrefStorageIndividualOptionsUi", text);
}

} // namespace

// Must run once, before any member is used, as the pointers have no value until then. The creation
// order also sets the Tab order, so Tab goes from the first field to the start number and then to
// the second row.
void PrefStorageIndividualOptionsForm::setupUi(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("PrefStorageIndividualOptionsUi"));
    dialog->setWindowModality(Qt::ApplicationModal);
    // The initial size; the dialog replaces it when a usable size is stored.
    dialog->resize(612, 403);
    auto* layout = new QVBoxLayout(dialog);

    theLocationGP = make<QGroupBox>(dialog, "theLocationGP");
    auto* locationLayout = new QHBoxLayout(theLocationGP);
    theLocationLB = make<QLabel>(theLocationGP, "theLocationLB");
    theLocationPB = make<QPushButton>(theLocationGP, "theLocationPB", 90, 24);
    // The stretch factor gives spare width to the path, while the button keeps its fixed size.
    locationLayout->addWidget(theLocationLB, 1);
    locationLayout->addWidget(theLocationPB);
    layout->addWidget(theLocationGP);

    theFileNameGP = make<QGroupBox>(dialog, "theFileNameGP");
    theFileNameGP->setAlignment(Qt::AlignLeft);
    fileNameGrid = new QGridLayout(theFileNameGP);
    theOrderLb = make<QLabel>(theFileNameGP, "theOrderLb");
    fileNameGrid->addWidget(theOrderLb, 0, 0);
    theOrder1CB = makeOrderBox(theFileNameGP, "theOrder1CB");
    theDescr1LE = makeDescription(theFileNameGP, "theDescr1LE");
    theField1TE = make<QLineEdit>(theFileNameGP, "theField1TE");
    theStartNbLB = make<QLabel>(theFileNameGP, "theStartNbLB");
    theStartNbLB->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    theStartNbSB = make<QSpinBox>(theFileNameGP, "theStartNbSB", 45, 18);
    // The upper limit keeps the number within the three digits to which the file name is padded.
    theStartNbSB->setRange(1, 999);
    theStartNbSB->setAlignment(Qt::AlignRight);
    theOrder2CB = makeOrderBox(theFileNameGP, "theOrder2CB");
    theDescr2LE = makeDescription(theFileNameGP, "theDescr2LE");
    theField2TE = make<QLineEdit>(theFileNameGP, "theField2TE");
    theOrder3CB = makeOrderBox(theFileNameGP, "theOrder3CB");
    theDescr3LE = makeDescription(theFileNameGP, "theDescr3LE");
    theField3TE = make<QLineEdit>(theFileNameGP, "theField3TE");
    // Groups the widgets by row so that one loop can place them, independent of the order in which
    // they were created.
    const struct
    {
        QComboBox* order;
        QLineEdit* description;
        QLineEdit* field;
    } rows[] = {{theOrder1CB, theDescr1LE, theField1TE},
                {theOrder2CB, theDescr2LE, theField2TE},
                {theOrder3CB, theDescr3LE, theField3TE}};
    for (int row = 0; row < 3; ++row) {
        // Grid row 0 holds the heading, so the name rows begin at 1.
        fileNameGrid->addWidget(rows[row].order, row + 1, 0);
        fileNameGrid->addWidget(rows[row].description, row + 1, 1);
        fileNameGrid->addWidget(rows[row].field, row + 1, 2);
    }
    // Shares the grid row of the first field, to the right of it.
    fileNameGrid->addWidget(theStartNbLB, 1, 3);
    fileNameGrid->addWidget(theStartNbSB, 1, 4);
    layout->addWidget(theFileNameGP);

    theImageFormatGP = make<QGroupBox>(dialog, "theImageFormatGP");
    auto* formatLayout = new QHBoxLayout(theImageFormatGP);
    typeLabel = make<QLabel>(theImageFormatGP, "typeLabel");
    theImageFormatCB = make<QComboBox>(theImageFormatGP, "theImageFormatCB", 60, 18);
    // The index is stored in the settings and selects the options in slotImageType, and the text
    // becomes the file extension. Entries must therefore not be reordered or translated.
    theImageFormatCB->addItems({QStringLiteral("bmp"), QStringLiteral("jpg"), QStringLiteral("tif"), QStringLiteral("png")});
    optionsLabel = make<QLabel>(theImageFormatGP, "optionsLabel");
    theImageOptionsCB = make<QComboBox>(theImageFormatGP, "theImageOptionsCB", 60, 18);
    formatLayout->addWidget(typeLabel);
    formatLayout->addWidget(theImageFormatCB);
    // The expanding spacer pushes the options to the right edge.
    formatLayout->addItem(new QSpacerItem(259, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    formatLayout->addWidget(optionsLabel);
    formatLayout->addWidget(theImageOptionsCB);
    layout->addWidget(theImageFormatGP);

    theShowDialogCB = make<QCheckBox>(dialog, "theShowDialogCB");
    // Only the height is fixed here, since make would fix the width as well.
    theShowDialogCB->setFixedHeight(18);
    theCreateDirCB = make<QCheckBox>(dialog, "theCreateDirCB");
    theCreateDirCB->setFixedHeight(18);
    layout->addWidget(theShowDialogCB);
    layout->addWidget(theCreateDirCB);

    layout->addItem(new QSpacerItem(20, 34, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(60);
    theOKPB = make<QPushButton>(dialog, "theOKPB");
    // Return presses this button unless another push button has the focus.
    theOKPB->setDefault(true);
    theCancelPB = make<QPushButton>(dialog, "theCancelPB");
    theHelpPB = make<QPushButton>(dialog, "theHelpPB");
    buttons->addWidget(theOKPB);
    buttons->addWidget(theCancelPB);
    buttons->addWidget(theHelpPB);
    layout->addLayout(buttons);

    retranslateUi(dialog);
}

// Sets texts only and creates nothing, so it can be called again after a language change. The
// entries of the option list are not covered; slotImageType fills those.
void PrefStorageIndividualOptionsForm::retranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(tr("File Save Settings"));
    theLocationGP->setTitle(tr("Location"));
    theLocationPB->setText(tr("Browse..."));
    theFileNameGP->setTitle(tr("File Name (Prefix + 3-digit number)"));
    theOrderLb->setText(tr("Order:"));
    theDescr1LE->setText(tr("Barcode"));
    theStartNbLB->setText(tr("Start Number:"));
    theDescr2LE->setText(tr("Letters | Numbers"));
    theDescr3LE->setText(tr("Name"));
    theImageFormatGP->setTitle(tr("Image Format"));
    typeLabel->setText(tr("Type:"));
    optionsLabel->setText(tr("Options:"));
    theShowDialogCB->setText(tr("Show this dialog after capture"));
    theCreateDirCB->setText(tr("Create new target folder from file name"));
    theOKPB->setText(tr("OK"));
    theCancelPB->setText(tr("Cancel"));
    theHelpPB->setText(tr("Help"));
}
