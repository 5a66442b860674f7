/*
 * Sets up a combo box of fixed size whose list opens above it, and for UserText keeps description
 * texts behind a fixed entry 0. The box filters its own events: ShortcutOverride decides which
 * keys reach the edit field, and Return takes the current text into the list. MvGuiStatusBar
 * installs a further filter on its user-text box, which runs before this one and consumes Return
 * there.
 */
#include "mvguicustomstatbox.h"

#include "mvguicomboboxdelegate.h"
#include "mvpopupcombo.h"
#include "rkappsettings.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QSettings>

MvGuiCustomStatBox::MvGuiCustomStatBox(int kind, double scale, QWidget* parent) : QComboBox(parent), m_kind(kind)
{
    setObjectName(QStringLiteral("theCBText"));
    setEditable(true);
    QSizePolicy policy = sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Fixed);
    policy.setVerticalPolicy(QSizePolicy::Fixed);
    setSizePolicy(policy);
    setMaximumWidth(int(200 * scale));

    updateDeleteEntry();
    // Only "- Delete" is listed by now, so index 2 is cut to 1 and the separator lands right
    // behind it.
    if (m_kind == UserText)
        insertSeparator(2);

    // This switches the animation off for the combo boxes of the whole application, not just for
    // this one.
    QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);

    auto* list = new QListView(this);
    list->setObjectName(QStringLiteral("StatusBarComboboxList"));
    list->setSpacing(0);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setItemDelegate(new MvGuiComboBoxDelegate(list));
    setView(list);

    installEventFilter(this);
}

void MvGuiCustomStatBox::updateDeleteEntry()
{
    if (m_kind != UserText)
        return;
    if (count() > 0)
        removeItem(0);
    insertItem(0, tr("- Delete"));
}

bool MvGuiCustomStatBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != this)
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool control = key->modifiers() & Qt::ControlModifier;
        // Accepting here makes Qt deliver the key as a KeyPress instead of firing a shortcut, so a
        // plain G or Z can be typed. With Control held, both stay available as shortcuts.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter
            || ((key->key() == Qt::Key_G || key->key() == Qt::Key_Z) && !control)) {
            event->accept();
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return) {
        if (findText(currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
            addItem(currentText());
        return true;
    }
    return false;
}

void MvGuiCustomStatBox::showPopup()
{
    QComboBox::showPopup();
    // The base class places the list itself, so moving it has to come afterwards.
    MvPopUpCombo::placePopupAbove(this);
}

void MvGuiCustomStatBox::liveModeSelected()
{
    clearEditText();
    if (lineEdit())
        lineEdit()->setFocus(Qt::OtherFocusReason);
}

void MvGuiCustomStatBox::loadSavedDescription()
{
    if (!RkAppSettings::getProfile())
        return;
    for (const QString& key : RkAppSettings::allKeys()) {
        if (!key.contains(QLatin1String("SB_Description")))
            continue;
        const QString text = RkAppSettings::value(key, QString()).toString();
        if (!text.isEmpty())
            addItem(text);
    }
    setCurrentIndex(1);
}
