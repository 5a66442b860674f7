/*
 * Adds one empty preferences page under the key PROBE_KEY and refuses other keys, with PROBE_ORDER
 * as its load order.
 */
#include "pageprobe.h"

#include "mvguimainwindowbase.h"

#include <QListWidget>
#include <QStackedLayout>
#include <QWidget>

QStringList PageProbe::keys() const
{
    return {QStringLiteral(PROBE_KEY)};
}

int PageProbe::loadOrder() const
{
    return PROBE_ORDER;
}

bool PageProbe::create(const QString& key, MvGuiMainWindowBase* mainWindow, QUndoStack*)
{
    if (key != keys().first())
        return false;
    QListWidget* list = mainWindow->getPreferencesPageList();
    QStackedLayout* stack = mainWindow->getPreferencesPageStack();
    auto* page = new QWidget(mainWindow->getPreferencesDialog());
    page->setObjectName(key);
    // List and stack get the same index, so that row and page stay paired: with three entries a
    // new page becomes number 3, while General takes 0 and shifts the others.
    const int index = key == QLatin1String("General") ? 0 : list->count();
    auto* item = new QListWidgetItem(tr(PROBE_KEY));
    item->setSizeHint(QSize(item->sizeHint().width(), 25));
    item->setWhatsThis(key);
    list->insertItem(index, item);
    stack->insertWidget(index, page);
    return true;
}
