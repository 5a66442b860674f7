/*
 * Routes the popup menu and the colour query through replaceable functions. Each is a static
 * inside its accessor, created empty on first use, so a setter works however early it is called.
 */
#include "mvgridsheetseams.h"

#include "qtcolorpicker.h"

#include <QMenu>

namespace gridsheet {

namespace {

MenuRunner& menuRunner()
{
    static MenuRunner runner;
    return runner;
}

ColourQuery& colourQuery()
{
    static ColourQuery query;
    return query;
}

} // namespace

void setMenuRunner(MenuRunner runner)
{
    menuRunner() = std::move(runner);
}

void setColourQuery(ColourQuery query)
{
    colourQuery() = std::move(query);
}

QAction* runMenu(QMenu* menu, const QPoint& globalPos)
{
    // An empty function tests as false, which selects the real menu.
    return menuRunner() ? menuRunner()(menu, globalPos) : menu->exec(globalPos);
}

QColor queryColour(const QPoint& globalPos)
{
    return colourQuery() ? colourQuery()(globalPos) : QtColorPicker::getColor(globalPos, true);
}

} // namespace gridsheet
