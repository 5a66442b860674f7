#pragma once

#include <QColor>
#include <QPoint>

#include <functional>

class QAction;
class QMenu;

// The two modal steps of a table row's context menu that are no dialog: the popup menu and the
// colour query. Tests replace them; an empty function puts the real one back.
namespace gridsheet {

using MenuRunner = std::function<QAction*(QMenu* menu, const QPoint& globalPos)>;
using ColourQuery = std::function<QColor(const QPoint& globalPos)>;

void setMenuRunner(MenuRunner runner);
void setColourQuery(ColourQuery query);

// QMenu::exec at the position.
QAction* runMenu(QMenu* menu, const QPoint& globalPos);
// The colour picker's popup at the position, with its custom entry; invalid when closed.
QColor queryColour(const QPoint& globalPos);

} // namespace gridsheet
