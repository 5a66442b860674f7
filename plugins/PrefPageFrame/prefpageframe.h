#pragma once

#include <QString>

#include <functional>

class MvGuiMainWindowBase;
class QListWidgetItem;
class QWidget;

namespace prefpage {

enum class Position { Append, Front };

struct Inserted
{
    QListWidgetItem* item = nullptr;
    QWidget* page = nullptr;
};

// Adds a list item (translated title, untranslated title as whatsThis, 25 high) and the page that
// makePage builds with the dialog as parent, at the same index of list and stack, so list row and
// stack index always agree. Null members when the main window offers no dialog.
Inserted insertPage(MvGuiMainWindowBase* mainWindow, const QString& title, const QString& whatsThis,
                    Position position, const std::function<QWidget*(QWidget* dialog)>& makePage);

// False while the store has no user profile: reloads then leave the widgets as they are.
bool hasProfile();

} // namespace prefpage
