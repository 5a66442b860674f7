/*
 * Adds a page to the preferences dialog by putting a list item and its widget in at matching
 * places, and tells pages whether a profile is loaded.
 */
#include "prefpageframe.h"

#include "mvguimainwindowbase.h"
#include "rkappsettings.h"

#include <QListWidget>
#include <QStackedLayout>

namespace prefpage {

Inserted insertPage(MvGuiMainWindowBase* mainWindow, const QString& title, const QString& whatsThis,
                    Position position, const std::function<QWidget*(QWidget* dialog)>& makePage)
{
    Inserted result;
    if (!mainWindow)
        return result;
    QListWidget* list = mainWindow->getPreferencesPageList();
    QStackedLayout* stack = mainWindow->getPreferencesPageStack();
    QWidget* dialog = mainWindow->getPreferencesDialog();
    // All three parts are checked before anything is created, so a refused call leaves neither a
    // stray item nor a half-added page.
    if (!list || !stack || !dialog)
        return result;

    auto* item = new QListWidgetItem(title);
    // setSizeHint drops a size whose width is still unset (-1); the role keeps it.
    item->setData(Qt::SizeHintRole, QSize(item->sizeHint().width(), 25));
    item->setWhatsThis(whatsThis);
    const bool front = position == Position::Front;
    // The list owns the item from here on. When appending, list and stack each use their own
    // count, so the indexes match only if both were equally long before.
    list->insertItem(front ? 0 : list->count(), item);

    QWidget* page = makePage(dialog);
    stack->insertWidget(front ? 0 : stack->count(), page);
    result.item = item;
    result.page = page;
    return result;
}

bool hasProfile()
{
    return RkAppSettings::getProfile() != nullptr;
}

} // namespace prefpage
