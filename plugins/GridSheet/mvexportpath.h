#pragma once

#include <QString>

class QWidget;

// The save dialog flow the three exports share. The proposal comes from the path stored under
// the setting: its folder, its name up to the first dot, and the suffix (".xml", ".txt"); the
// current folder without one. The chosen path is normalised the same way, and when that file
// exists the user is asked "File exists. Overwrite?"; any answer but Yes opens the dialog again
// on the chosen path. Texts are translated in the caller's context.
// The filter is translated in the context; an empty selected filter selects none.
// Returns the normalised path, or an empty text when the user cancelled.
QString askExportPath(QWidget* parent, const char* context, const QString& settingKey, const char* filter,
                      const QString& selectedFilter, const QString& suffix);

// folder (absolute) + "/" + name up to its first dot + suffix.
QString normalisedExportPath(const QString& path, const QString& suffix);

// The warning "Save error" / "The file cannot be opened for writing." in the context.
void showSaveError(QWidget* parent, const char* context);
