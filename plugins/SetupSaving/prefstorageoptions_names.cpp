// The file-name box: own base names, "Image", "- New" and "- Delete".
#include "imagenamekeys.h"
#include "prefstorageoptions.h"
#include "rkappsettings.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolTip>

namespace {

// The group has to be closed again after each use, because keys outside it, such as
// ST_ActiveImageKey, are read and written without its prefix.
const QString kNameGroup = QStringLiteral("ST_ImageName");

} // namespace

// Builds the box from the bottom up, since every insertion goes to row 0. Two own names A and B
// therefore give A, B, Image, - New, - Delete. The item data, not the text, tells the slots which
// kind a row is.
void PrefStorageOptions::fillImageNames()
{
    theImageNameCB->setEditable(false);
    theImageNameCB->clear();
    theImageNameCB->insertItem(0, QStringLiteral("- ") + tr("Delete"), int(KindDelete));
    theImageNameCB->insertItem(0, QStringLiteral("- ") + tr("New"), int(KindNew));
    theImageNameCB->insertItem(0, QStringLiteral("Image"), int(KindImage));

    RkAppSettings::beginGroup(kNameGroup);
    // The sorted keys are taken from the end, so the lowest number is inserted last and ends on
    // top: Name1, then Name0 above it.
    QStringList keys = sortImageNameKeys(RkAppSettings::childKeys());
    while (!keys.isEmpty()) {
        const QString name = RkAppSettings::value(keys.takeLast()).toString();
        if (!name.isEmpty())
            theImageNameCB->insertItem(0, name, int(KindOwn));
    }
    RkAppSettings::endGroup();

    const QString active = RkAppSettings::value(QStringLiteral("ST_ActiveImageKey"), QStringLiteral("Image")).toString();
    // A stored name that is no longer in the list falls back to row 0, the first own name or
    // Image.
    const int row = theImageNameCB->findText(active, Qt::MatchExactly | Qt::MatchCaseSensitive);
    theImageNameCB->setCurrentIndex(row >= 0 ? row : 0);
}

// Highlighting does not change the current row, so on the way to the delete entry the current row
// is still the name to remove. Highlighting another kind of row clears the candidate.
void PrefStorageOptions::slotImgNameHighlighted(int aIndex)
{
    theDeleteCandidate = -1;
    if (theImageNameCB->itemData(aIndex).toInt() == KindDelete)
        theDeleteCandidate = theImageNameCB->currentIndex();
}

void PrefStorageOptions::slotImgNameSelected(int aIndex)
{
    const int kind = theImageNameCB->itemData(aIndex).toInt();
    if (kind == KindNew) {
        RkAppSettings::beginGroup(kNameGroup);
        const int count = RkAppSettings::childKeys().size();
        RkAppSettings::endGroup();
        // 24 stored names still admit one more, 25 do not.
        if (count > 24) {
            const QString text = tr("Only 25 entries allowed!");
            QToolTip::showText(theImageNameCB->mapToGlobal(QPoint(0, 0)), text, theImageNameCB);
            theImageNameCB->setToolTip(text);
            theImageNameCB->setCurrentIndex(0);
            return;
        }
        theImageNameCB->setEditable(true);
        QLineEdit* editor = theImageNameCB->lineEdit();
        connect(editor, &QLineEdit::editingFinished, this, &PrefStorageOptions::slotEditingNameFinished);
        editor->setValidator(&theNameValidator);
        editor->setText(QStringLiteral("Image"));
        editor->selectAll();
        // Keeps the box quiet while a name is typed. The editor is an object of its own, so its
        // editingFinished still arrives and slotEditingNameFinished lifts the block.
        theImageNameCB->blockSignals(true);
    } else if (kind == KindDelete) {
        if (theDeleteCandidate >= 0 && theImageNameCB->itemData(theDeleteCandidate).toInt() == KindOwn) {
            theImageNameCB->removeItem(theDeleteCandidate);
            storeImageNames();
            theImageNameCB->setCurrentIndex(0);
            // Row 0 is now an own name or Image, so this call takes the last branch, stores the
            // active name and recurses no further.
            slotImgNameSelected(0);
        }
    } else {
        RkAppSettings::setValue(QStringLiteral("ST_ActiveImageKey"), theImageNameCB->currentText());
    }
}

void PrefStorageOptions::slotEditingNameFinished()
{
    QLineEdit* editor = theImageNameCB->lineEdit();
    if (!editor)
        return;
    // Disconnected first, because leaving the field can send editingFinished a second time.
    disconnect(editor, &QLineEdit::editingFinished, this, &PrefStorageOptions::slotEditingNameFinished);
    const QString name = editor->text();
    if (theImageNameCB->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
        theImageNameCB->insertItem(0, name, int(KindOwn));
        storeImageNames();
        // Written directly, as the box's signals are still blocked and the selection below cannot
        // trigger it.
        RkAppSettings::setValue(QStringLiteral("ST_ActiveImageKey"), name);
        theImageNameCB->setCurrentIndex(0);
    }
    theImageNameCB->blockSignals(false);
    theImageNameCB->setEditable(false);
}

// Rewrites the whole group from the rows. Old keys go first, otherwise the highest number would
// survive a deletion. Own names fill the top rows, so the numbers run from 0 without gaps.
void PrefStorageOptions::storeImageNames()
{
    RkAppSettings::beginGroup(kNameGroup);
    for (const QString& key : RkAppSettings::childKeys())
        RkAppSettings::remove(key);
    for (int row = 0; row < theImageNameCB->count(); ++row) {
        if (theImageNameCB->itemData(row).toInt() == KindOwn)
            RkAppSettings::setValue(QStringLiteral("Name%1").arg(row), theImageNameCB->itemText(row));
    }
    RkAppSettings::endGroup();
}
