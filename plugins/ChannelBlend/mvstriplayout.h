#pragma once

#include <QVector>

// One card of the filter-set strip as the settings keep it.
struct MvStripEntry
{
    int filterIndex = 0;
    int colour = 0xFFFFFF;
    bool active = true;
};

// The strip's layout in the settings group "Multifluorescence": "GuiLayout", "Colors" and
// "Active", each a blank-led list of decimal ints, one per card in strip order.
namespace MvStripLayout
{
// The card count comes from "GuiLayout"; shorter "Colors" and "Active" lists give white and
// active; text that is not a number reads as 0.
QVector<MvStripEntry> load();
void save(const QVector<MvStripEntry>& entries);
} // namespace MvStripLayout
