#pragma once

#include "mvtreewindowview.h"

class MvGuiReportToolUi;
class QTreeWidgetItem;
class QUndoStack;

// The program's settings of the running version as a tree of groups and "key: value" items, as
// the user profile holds them, and the export of a copy of the profile file. Secrets are masked.
class MvOptionsView : public MvTreeWindowView
{
    Q_OBJECT

public:
    MvOptionsView(QWidget* mainWindow, QUndoStack* undoStack, MvToolBase* tool, MvGuiReportToolUi* panel);

    // The text a key is listed with; null when the key is left out.
    static QString itemText(const QString& key, const QVariant& value);

public slots:
    void slotOptionsViewButtonClicked();
    void slotProfileChanged();
    void slotExportButtonClicked();

private:
    void rebuild();
    // Lists the store's current group under the parent (the tree's top without one).
    void fill(QTreeWidgetItem* parent);
};
