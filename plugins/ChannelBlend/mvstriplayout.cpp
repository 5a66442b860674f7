/*
 * Stores the strip as three parallel texts in the settings and rebuilds it from them; the same
 * position in each text belongs to one card, so the three must be written together and in one
 * order.
 */
#include "mvstriplayout.h"

#include "rkappsettings.h"

#include <QStringList>

namespace
{

const char* const kGroup = "Multifluorescence";

QStringList readList(const char* key)
{
    RkAppSettings::beginGroup(kGroup);
    const QString text = RkAppSettings::value(key, QString()).toString();
    RkAppSettings::endGroup();
    // Empty parts are kept so that " 0 8" splits into "", "0" and "8"; a missing key gives a
    // single empty part and hence no cards.
    return text.split(' ', Qt::KeepEmptyParts);
}

void writeText(const char* key, const QString& text)
{
    RkAppSettings::beginGroup(kGroup);
    RkAppSettings::setValue(key, text);
    RkAppSettings::endGroup();
}

} // namespace

QVector<MvStripEntry> MvStripLayout::load()
{
    const QStringList layout = readList("GuiLayout");
    const QStringList colours = readList("Colors");
    const QStringList active = readList("Active");
    QVector<MvStripEntry> entries;
    // Element 0 is the empty part before the leading blank.
    for (int i = 1; i < layout.size(); ++i) {
        MvStripEntry entry;
        entry.filterIndex = layout[i].toInt();
        entry.colour = i < colours.size() ? colours[i].toInt() : 0xFFFFFF;
        entry.active = i < active.size() ? active[i].toInt() != 0 : true;
        entries.push_back(entry);
    }
    return entries;
}

void MvStripLayout::save(const QVector<MvStripEntry>& entries)
{
    // Each value brings its own leading blank, which load() counts on; an empty list writes empty
    // texts and reads back as no cards.
    QString layout, colours, active;
    for (const MvStripEntry& entry : entries) {
        layout += QString(" %1").arg(entry.filterIndex);
        colours += QString(" %1").arg(entry.colour);
        active += entry.active ? QStringLiteral(" 1") : QStringLiteral(" 0");
    }
    writeText("GuiLayout", layout);
    writeText("Colors", colours);
    writeText("Active", active);
}
