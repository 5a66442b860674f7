/*
 * Turns the user's choices into folder and file names for saved images and keeps those choices in
 * the settings. The widgets hold the current state: the build functions read them on each call,
 * saveSettings writes them out and loadSettings fills them again. Edits arrive through slots that
 * clean the text, resolve clashing positions and probe whether the target can be written. Closing
 * passes through closeEvent, which reloads the stored values, so slotOK has to save before it
 * closes. F4 or a scanned barcode opens the dialog only while auto-save is in its individual mode.
 */
#include "prefstorageindividualoptions.h"
#include "mvdialogs.h"

#include "mvbarcodeeventfilter.h"
#include "mvlookhelpers.h"
#include "mvscale.h"
#include "rkappsettings.h"
#include "rksignalcenter.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include <memory>
#include <vector>

// Set only by getInstance and cleared by the destructor; a dialog constructed directly is not
// recorded here.
PrefStorageIndividualOptions* PrefStorageIndividualOptions::theInstance = nullptr;
// Never null, because setBeepFunction maps null to the default; callers therefore invoke it
// without a check.
PrefStorageIndividualOptions::BeepFunction PrefStorageIndividualOptions::theBeep = &QApplication::beep;

namespace {

QVariant setting(const char* key, const QVariant& defaultValue)
{
    return RkAppSettings::value(QLatin1String(key), defaultValue);
}

void store(const char* key, const QVariant& value)
{
    RkAppSettings::setValue(QLatin1String(key), value);
}

// Compares whole path components: the appended "/" keeps "/data/images2" from counting as inside
// "/data/images". A root that already ends in "/" is used as it is. Both paths must be cleaned and
// use "/".
bool isInside(const QString& path, const QString& root)
{
    return path == root || path.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
}

// Makes paths comparable as text: separators become "/", a relative path is resolved against the
// current directory, and "." and ".." are folded away, so "/data/a/../b" becomes "/data/b".
QString cleanAbsolute(const QString& path)
{
    return QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(path)).absoluteFilePath());
}

// Only mode 2 counts; a missing key reads as 1 and gives false.
bool isAutoSavingIndividually()
{
    return setting("ST_AutoSave", 1).toInt() == 2;
}

} // namespace

PrefStorageIndividualOptions* PrefStorageIndividualOptions::getInstance()
{
    if (!theInstance)
        theInstance = new PrefStorageIndividualOptions;
    return theInstance;
}

// Passing null restores the system beep.
void PrefStorageIndividualOptions::setBeepFunction(BeepFunction beep)
{
    theBeep = beep ? beep : &QApplication::beep;
}

// The order of steps matters: m_rows must point at the widgets before loadSettings walks it, and
// loadSettings comes after scaling so that a stored dialog size has the last word.
PrefStorageIndividualOptions::PrefStorageIndividualOptions(QWidget* parent) : QDialog(parent)
{
    m_form.setupUi(this);
    m_rows[0] = {m_form.theOrder1CB, m_form.theField1TE};
    m_rows[1] = {m_form.theOrder2CB, m_form.theField2TE};
    m_rows[2] = {m_form.theOrder3CB, m_form.theField3TE};
    m_barcodeText.clear();

    const double factor = readScalingFactor();
    setStyleSheet(buildScaledStyleSheet(factor));
    scaleWidgetTree(this, factor, true, true);
    connectWidgets();
    loadSettings();
    styleWidgets(factor);

    // Every instance listens to the shared filter; Qt drops these connections when the dialog is
    // destroyed.
    MvBarcodeEventFilter* barcode = MvBarcodeEventFilter::getInstance();
    connect(barcode, &MvBarcodeEventFilter::signalKeyF4Pressed, this, &PrefStorageIndividualOptions::slotKeyF4Pressed);
    connect(barcode, &MvBarcodeEventFilter::signalTextChangedByBarcodeScener, this,
            &PrefStorageIndividualOptions::slotTextChangedByBarcodeScener);
    m_forbiddenCharacters = QStringLiteral("<>\":///\\|?*");
}

// Clearing the pointer lets the next getInstance create a fresh dialog instead of returning a
// dangling one.
PrefStorageIndividualOptions::~PrefStorageIndividualOptions()
{
    if (theInstance == this)
        theInstance = nullptr;
}

void PrefStorageIndividualOptions::connectWidgets()
{
    using Self = PrefStorageIndividualOptions;
    // The signal is overloaded in Qt 5, so the int version has to be picked explicitly.
    const auto indexChanged = qOverload<int>(&QComboBox::currentIndexChanged);
    connect(m_form.theOrder1CB, indexChanged, this, &Self::slotOrder1CB);
    connect(m_form.theOrder2CB, indexChanged, this, &Self::slotOrder2CB);
    connect(m_form.theOrder3CB, indexChanged, this, &Self::slotOrder3CB);
    connect(m_form.theField1TE, &QLineEdit::textChanged, this, &Self::slotField1LE);
    connect(m_form.theField2TE, &QLineEdit::textChanged, this, &Self::slotField2LE);
    connect(m_form.theField3TE, &QLineEdit::textChanged, this, &Self::slotField3LE);
    connect(m_form.theStartNbSB, qOverload<int>(&QSpinBox::valueChanged), this, &Self::slotStartNumber);
    connect(m_form.theImageFormatCB, indexChanged, this, &Self::slotImageType);
    connect(m_form.theImageOptionsCB, indexChanged, this, &Self::slotImageOptions);
    // Uses clicked, which setChecked does not emit, so only a user's click starts the write probe.
    connect(m_form.theCreateDirCB, &QCheckBox::clicked, this, &Self::slotCreateFolderTarget);
    connect(m_form.theLocationPB, &QPushButton::clicked, this, &Self::slotLocationBrowse);
    connect(m_form.theOKPB, &QPushButton::clicked, this, &Self::slotOK);
    connect(m_form.theCancelPB, &QPushButton::clicked, this, &Self::slotCancel);
    connect(m_form.theHelpPB, &QPushButton::clicked, this, &Self::slotHelp);
}

void PrefStorageIndividualOptions::styleWidgets(double factor)
{
    for (QComboBox* box : {m_form.theOrder1CB, m_form.theOrder2CB, m_form.theOrder3CB, m_form.theImageFormatCB,
                           m_form.theImageOptionsCB}) {
        QFont font = box->font();
        // A pixel size must be above zero, hence the lower bound. With a factor of 1.5 the font
        // becomes 24 pixels and the icon 18.
        font.setPixelSize(qMax(1, int(16 * factor)));
        box->setFont(font);
        box->setIconSize(QSize(int(12 * factor), int(12 * factor)));
        box->setStyleSheet(QStringLiteral(
            "QComboBox { border: 1px solid white; color: rgb(229, 229, 229); background: rgb(96, 96, 96); }"
            "QComboBox::down-arrow:on{ top: 2px; left: 0px; right: 0px; bottom: 0px; background: rgb(96, 96, 96);}"
            "QComboBox::down-arrow:off{ top: 2px; left: 0px; right: 0px; bottom: 0px; background: rgb(96, 96, 96);}"));
    }
    for (QLineEdit* field : {m_form.theField1TE, m_form.theField2TE, m_form.theField3TE})
        field->setStyleSheet(QStringLiteral("QLineEdit { color: rgb(229, 229, 229); }"));
    for (QGroupBox* group : {m_form.theLocationGP, m_form.theFileNameGP, m_form.theImageFormatGP})
        group->setStyleSheet(QStringLiteral("QGroupBox { color: rgb(229, 229, 229); }"));

    // The pictures follow the setting's own text, not the scale suffix.
    const QString scaling = setting("ScalingFactor", 100).toString();
    // The final arg applies to the second alternative only: a setting of "150" selects
    // checkboxstandard-on-150.png, while "100" uses the names without a suffix.
    const QString images =
        scaling == QLatin1String("100")
            ? QStringLiteral("QCheckBox::indicator:checked {image: url(:/morvaleresources/checkboxstandard-on.png); } "
                             "QCheckBox::indicator:unchecked {image: url(:/morvaleresources/checkboxstandard-off.png); }")
            : QStringLiteral("QCheckBox::indicator:checked {image: url(:/morvaleresources/checkboxstandard-on-%1.png); } "
                             "QCheckBox::indicator:unchecked {image: url(:/morvaleresources/checkboxstandard-off-%1.png); }")
                  .arg(scaling);
    // Here arg binds to the right-hand literal alone and fills both of its %1 places, so width and
    // height stay equal: 14 * 1.5 gives 21px.
    const QString checkBoxStyle =
        images + QStringLiteral("QCheckBox { color: rgb(229, 229, 229); } QCheckBox::indicator { width: %1px; height: %1px; }")
                     .arg(int(14 * factor));
    m_form.theShowDialogCB->setStyleSheet(checkBoxStyle);
    m_form.theCreateDirCB->setStyleSheet(checkBoxStyle);
}

// Brings the widgets back to the stored state. It runs at construction and again on every close,
// where it discards edits that were not saved.
void PrefStorageIndividualOptions::loadSettings()
{
    const QString mediaPath = setting("MediaPath", RkAppSettings::getUserImagesPath()).toString();
    const QString location = setting("SIO_Location", mediaPath).toString();
    const int orders[3] = {setting("SIO_Order1", 1).toInt(), setting("SIO_Order2", 2).toInt(),
                           setting("SIO_Order3", 3).toInt()};
    const QString texts[3] = {setting("SIO_Text1", QString()).toString(), setting("SIO_Text2", QString()).toString(),
                              setting("SIO_Text3", QString()).toString()};
    // 64-bit values keep the product below from overflowing. The default of 0 means that no size
    // has been stored yet.
    const qint64 width = setting("SIO_Dialog_Width", 0).toInt();
    const qint64 height = setting("SIO_Dialog_Height", 0).toInt();
    // A size recorded under another scaling factor would not fit the present widgets, so it is
    // ignored.
    if (width * height > 0 && setting("SIO_Dialog_Scale", 0).toInt() == setting("ScalingFactor", 100).toInt())
        resize(int(width), int(height));

    // Signals stay blocked until the function returns. Otherwise setting an order could move
    // another row, and setting a text would reset the start number and probe the disk with
    // half-loaded values.
    std::vector<std::unique_ptr<QSignalBlocker>> blockers;
    for (QObject* input : std::initializer_list<QObject*>{
             m_form.theOrder1CB, m_form.theOrder2CB, m_form.theOrder3CB, m_form.theField1TE, m_form.theField2TE,
             m_form.theField3TE, m_form.theStartNbSB, m_form.theImageFormatCB, m_form.theImageOptionsCB,
             m_form.theShowDialogCB, m_form.theCreateDirCB})
        blockers.push_back(std::make_unique<QSignalBlocker>(input));

    m_form.theLocationLB->setText(location);
    for (int row = 0; row < 3; ++row) {
        // Clamps a stored order to the four entries of the box, so 7 becomes 3 and -1 becomes 0.
        m_rows[row].order->setCurrentIndex(qBound(0, orders[row], 3));
        m_rows[row].field->setText(texts[row]);
    }
    m_form.theStartNbSB->setValue(setting("SIO_StartNumber", 1).toInt());
    // Called directly because the blocked combo box will not announce its change. It must precede
    // the next line, since it rebuilds the option list and selects entry 0.
    slotImageType(qBound(0, setting("SIO_ImageType", 1).toInt(), 3));
    m_form.theImageOptionsCB->setCurrentIndex(setting("SIO_ImageOption", 0).toInt());
    m_form.theShowDialogCB->setChecked(setting("SIO_ShowDialog", false).toBool());
    m_form.theCreateDirCB->setChecked(setting("SIO_CreateFolder", false).toBool());
    // The blocked signals also kept orderChanged from showing or hiding the fields, so that is
    // done here.
    for (const Row& row : m_rows)
        row.field->setHidden(row.order->currentIndex() == 0);
}

// Stores indexes for the combo boxes, not their texts; reordering the entries would change the
// meaning of settings already saved. The dialog size is stored separately by resizeEvent.
void PrefStorageIndividualOptions::saveSettings()
{
    store("SIO_Location", m_form.theLocationLB->text());
    store("SIO_Order1", m_form.theOrder1CB->currentIndex());
    store("SIO_Order2", m_form.theOrder2CB->currentIndex());
    store("SIO_Order3", m_form.theOrder3CB->currentIndex());
    store("SIO_Text1", m_form.theField1TE->text());
    store("SIO_Text2", m_form.theField2TE->text());
    store("SIO_Text3", m_form.theField3TE->text());
    store("SIO_StartNumber", m_form.theStartNbSB->value());
    store("SIO_ImageType", m_form.theImageFormatCB->currentIndex());
    store("SIO_ImageOption", m_form.theImageOptionsCB->currentIndex());
    store("SIO_ShowDialog", m_form.theShowDialogCB->isChecked());
    store("SIO_CreateFolder", m_form.theCreateDirCB->isChecked());
}

// Walks the positions 1 to 3 and takes the first row that holds each one. Rows with order 0 and
// empty texts add nothing, not even a separator. With the texts A, B, C at positions 2, 1, 3 and
// separatorsUpTo 3 the result is "B_A_C_"; with 2 it is "B_A_C".
QString PrefStorageIndividualOptions::collectTexts(int separatorsUpTo) const
{
    QString collected;
    for (int position = 1; position <= 3; ++position) {
        for (const Row& row : m_rows) {
            if (row.order->currentIndex() != position)
                continue;
            if (!row.field->text().isEmpty()) {
                collected += row.field->text();
                if (position <= separatorsUpTo)
                    collected += QLatin1Char('_');
            }
            // One row per position: if two rows hold the same one, the later row is left out.
            break;
        }
    }
    return collected;
}

QString PrefStorageIndividualOptions::buildFileName() const
{
    // The number follows the texts, so position 3 needs a separator too. Texts A and B with number
    // 7 give "A_B_007"; without texts the name is just "007".
    return collectTexts(3) + QStringLiteral("%1").arg(m_form.theStartNbSB->value(), 3, 10, QLatin1Char('0'));
}

QString PrefStorageIndividualOptions::buildFileNameWithExtension() const
{
    // Both arguments go into one arg call, so a "%2" typed by the user is not mistaken for a
    // placeholder. The format's visible text doubles as the extension.
    return QStringLiteral("%1.%2").arg(buildFileName(), m_form.theImageFormatCB->currentText());
}

QString PrefStorageIndividualOptions::locationFolder() const
{
    return m_form.theLocationLB->text();
}

QString PrefStorageIndividualOptions::buildFolderName() const
{
    if (!m_form.theCreateDirCB->isChecked())
        return locationFolder();
    // No number follows in a folder name, so the third position gets no separator. If no text is
    // in use, the path is the location followed by a separator, which cleans to the location
    // itself.
    QString collected = collectTexts(2);
    // A lone "." or ".." would name the location itself or its parent.
    if (collected == QLatin1String(".") || collected == QLatin1String(".."))
        collected.fill(QLatin1Char('_'));
    return QDir::toNativeSeparators(locationFolder() + QLatin1Char('/') + collected);
}

QString PrefStorageIndividualOptions::buildTargetPath() const
{
    return QFileInfo(buildFolderName() + QLatin1Char('/') + buildFileNameWithExtension()).absoluteFilePath();
}

// Checks twice, first on the cleaned text of the paths and then on the real directories with links
// resolved. The second step needs existing paths, because canonicalFilePath returns an empty
// string for a missing one.
bool PrefStorageIndividualOptions::isTargetFolderInsideLocation() const
{
    const QString location = cleanAbsolute(locationFolder());
    const QString folder = cleanAbsolute(buildFolderName());
    if (!isInside(folder, location))
        return false;
    const QString canonicalLocation = QFileInfo(location).canonicalFilePath();
    // Without an existing location there are no links to resolve, so the textual check decides
    // alone.
    if (canonicalLocation.isEmpty())
        return true;
    // An existing folder may be a link that leads out.
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    return canonicalFolder.isEmpty() || isInside(canonicalFolder, canonicalLocation);
}

bool PrefStorageIndividualOptions::isCreateDirChecked() const
{
    return m_form.theCreateDirCB->isChecked();
}

bool PrefStorageIndividualOptions::isShowDialogChecked() const
{
    return m_form.theShowDialogCB->isChecked();
}

// The option index is delivered both through the reference and as the return value; it is -1 when
// the option list has no selection.
int PrefStorageIndividualOptions::getImageFormat(QString& type, int& optionIndex) const
{
    type = m_form.theImageFormatCB->currentText();
    optionIndex = m_form.theImageOptionsCB->currentIndex();
    return optionIndex;
}

// Stores the new number at once, without waiting for OK, so a later reload does not bring back the
// old one. The value is read back from the spin box because that clamps to its maximum: 999 stays
// 999.
void PrefStorageIndividualOptions::incrementStartNumber()
{
    m_form.theStartNbSB->setValue(m_form.theStartNbSB->value() + 1);
    store("SIO_StartNumber", m_form.theStartNbSB->value());
}

// Probes by really creating the file, then removes every trace and warns if any step failed. It
// only informs; callers carry on either way.
void PrefStorageIndividualOptions::checkTargetWritable()
{
    const QString target = buildTargetPath();
    // An existing target must not reach the probe: opening it for writing would truncate it and
    // the cleanup would delete it.
    if (QFile::exists(target))
        return;
    // Cleaned so that it can be compared with the target's own directory. A text such as "a/b"
    // would put the file into a subfolder "a", and the two would differ.
    const QString folder = cleanAbsolute(buildFolderName());
    // Nothing is created or written outside the location, and the file name must not lead
    // elsewhere either.
    bool error = !isTargetFolderInsideLocation() || QDir::cleanPath(QFileInfo(target).absolutePath()) != folder;
    bool created = false;
    if (!error && m_form.theCreateDirCB->isChecked() && !QDir(folder).exists()) {
        // Creates a single level only, so the location itself has to exist already.
        created = QDir().mkdir(folder);
        error = !created;
    }
    if (!error) {
        QFile file(target);
        if (file.open(QIODevice::WriteOnly)) {
            file.close();
            file.remove();
        } else {
            error = true;
        }
    }
    // Comes after the file is removed, because rmdir works on empty directories only. A folder
    // that was there before stays.
    if (created)
        QDir().rmdir(folder);
    if (error) {
        MvDialogs::warning(this, tr("Incorrect file name"),
                             tr("No perrmision to write file or incorrect character(s) in the file components."),
                             QMessageBox::Ok);
    }
}

// Edits the text in place, one "_" for each forbidden or control character, so the length is kept.
// "a/b?" becomes "a_b_" with a single beep, and the result is true.
bool PrefStorageIndividualOptions::replaceForbiddenCharacters(QString& text) const
{
    bool replaced = false;
    for (QChar& character : text) {
        const ushort code = character.unicode();
        if (m_forbiddenCharacters.contains(character) || code < 0x20 || code == 0x7F) {
            character = QLatin1Char('_');
            if (!replaced)
                theBeep();
            replaced = true;
        }
    }
    return replaced;
}

void PrefStorageIndividualOptions::fieldChanged(int row, const QString& text)
{
    // A changed text begins a new series, so numbering restarts. This precedes the probe because
    // the number is part of the target name.
    m_form.theStartNbSB->setValue(1);
    QString cleaned = text;
    if (replaceForbiddenCharacters(cleaned)) {
        // Without the blocker, writing the cleaned text would call this function again through
        // textChanged.
        const QSignalBlocker blocker(m_rows[row].field);
        m_rows[row].field->setText(cleaned);
    }
    checkTargetWritable();
}

// Keeps two rows from sharing a position. If row 0 changes from 1 to 3 while the others hold 2 and
// 3, the row that held 3 moves to 1, the position left over.
void PrefStorageIndividualOptions::orderChanged(int row, int v)
{
    QLineEdit* field = m_rows[row].field;
    if (v == 0) {
        field->hide();
        return;
    }
    field->show();
    // The indexes of the two other rows: 1 and 2 for row 0, 0 and 2 for row 1, 0 and 1 for row 2.
    const int first = row == 0 ? 1 : 0;
    const int second = row == 2 ? 1 : 2;
    int moved = -1;
    int remaining = -1;
    if (m_rows[first].order->currentIndex() == v) {
        moved = first;
        remaining = second;
    } else if (m_rows[second].order->currentIndex() == v) {
        moved = second;
        remaining = first;
    } else {
        return;
    }
    const int remainingPosition = m_rows[remaining].order->currentIndex();
    // At most two of the three positions are taken, so one is found. Setting it re-enters
    // orderChanged for the moved row, which finds no clash and stops there.
    for (int position = 1; position <= 3; ++position) {
        if (position != v && position != remainingPosition) {
            m_rows[moved].order->setCurrentIndex(position);
            return;
        }
    }
}

void PrefStorageIndividualOptions::slotOrder1CB(int v)
{
    orderChanged(0, v);
}

void PrefStorageIndividualOptions::slotOrder2CB(int v)
{
    orderChanged(1, v);
}

void PrefStorageIndividualOptions::slotOrder3CB(int v)
{
    orderChanged(2, v);
}

void PrefStorageIndividualOptions::slotField1LE(QString text)
{
    fieldChanged(0, text);
}

void PrefStorageIndividualOptions::slotField2LE(QString text)
{
    fieldChanged(1, text);
}

void PrefStorageIndividualOptions::slotField3LE(QString text)
{
    fieldChanged(2, text);
}

void PrefStorageIndividualOptions::slotStartNumber(int)
{
}

// Serves as the combo box's slot and as the setter used by loadSettings. Rebuilding the options
// drops the earlier choice, so a caller restoring one has to select it afterwards.
void PrefStorageIndividualOptions::slotImageType(int i)
{
    {
        // Restores the previous blocking state at the end of the scope, so signals blocked by
        // loadSettings remain blocked.
        const QSignalBlocker blocker(m_form.theImageFormatCB);
        m_form.theImageFormatCB->setCurrentIndex(i);
    }
    m_form.theImageOptionsCB->clear();
    // The cases follow the order of entries in the format box: bmp, jpg, tif, png.
    switch (i) {
    case 0:
        m_form.theImageOptionsCB->addItem(QStringLiteral("8"));
        break;
    case 1:
        m_form.theImageOptionsCB->addItems({tr("High"), tr("Middle"), tr("Low")});
        break;
    case 2:
    case 3:
        m_form.theImageOptionsCB->addItems({QStringLiteral("8"), QStringLiteral("16")});
        break;
    default:
        break;
    }
    m_form.theImageOptionsCB->setCurrentIndex(0);
}

void PrefStorageIndividualOptions::slotImageOptions(int)
{
}

void PrefStorageIndividualOptions::slotShowAfterCapture(bool)
{
}

void PrefStorageIndividualOptions::slotCreateFolderTarget(bool)
{
    checkTargetWritable();
}

void PrefStorageIndividualOptions::slotLocationBrowse()
{
    QString start = locationFolder();
    if (!QDir(start).exists())
        start = QDir::currentPath();
    const QString folder = MvDialogs::getExistingDirectory(this, tr("Open Directory"), start, false);
    // An empty result leaves the location as it was. The new one is only displayed until slotOK
    // saves it.
    if (!folder.isEmpty())
        m_form.theLocationLB->setText(QDir::toNativeSeparators(folder));
}

// Saving first makes the reload in closeEvent bring back the same values. Accepted is set after
// close because closeEvent sets Rejected, and exec returns its result only once this slot is done.
void PrefStorageIndividualOptions::slotOK()
{
    saveSettings();
    close();
    checkTargetWritable();
    setResult(QDialog::Accepted);
    emit RkSignalCenter::getInstance()->signalNewIndividualFileName(buildFileName());
}

void PrefStorageIndividualOptions::slotCancel()
{
    close();
}

// Goes through close instead of QDialog::reject, because closeEvent is where the stored values are
// reloaded.
void PrefStorageIndividualOptions::reject()
{
    close();
}

void PrefStorageIndividualOptions::slotHelp()
{
    // tr returns the key itself if no installed translation holds a text for it.
    MvDialogs::information(this, tr("Individual Save Options Info"), tr("Individual-Save-Option-Text"),
                             QMessageBox::Ok);
}

void PrefStorageIndividualOptions::openIfAutoSaving()
{
    // The visibility check prevents a second, nested exec while the dialog is already open.
    if (isAutoSavingIndividually() && !isVisible())
        exec();
}

void PrefStorageIndividualOptions::slotKeyF4Pressed()
{
    openIfAutoSaving();
}

// Remembers the scan in every mode but acts on it only in the individual one. Setting the field
// runs fieldChanged, so the text is cleaned and the number restarts; an identical scan changes
// nothing and keeps the number.
void PrefStorageIndividualOptions::slotTextChangedByBarcodeScener(QString text)
{
    m_barcodeText = text;
    if (!isAutoSavingIndividually())
        return;
    m_form.theField1TE->setText(m_barcodeText);
    openIfAutoSaving();
}

void PrefStorageIndividualOptions::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    store("SIO_Dialog_Width", width());
    store("SIO_Dialog_Height", height());
    // The scale is kept with the size so that loadSettings can tell whether the size still
    // applies.
    store("SIO_Dialog_Scale", setting("ScalingFactor", 100).toInt());
}

void PrefStorageIndividualOptions::closeEvent(QCloseEvent* event)
{
    loadSettings();
    event->accept();
    setResult(QDialog::Rejected);
}
