#pragma once

#include <QString>

class QWidget;

// Where an export's dialog starts when the caller knows better than the stored path: a folder
// for the first export and a name (without suffix) for every one. Empty parts leave the stored
// path's, or the current folder and no name.
struct ExportStart {
    QString folder;
    QString name;
};

// The first proposal of the save dialog: the stored path's folder, else the start folder, else
// the current folder; the start name, else the stored path's name up to its first dot; then the
// suffix (".xml", ".txt"). Without any name a caller's start folder is proposed alone, never a
// bare suffix as the file's name.
QString exportProposal(const QString& stored, const ExportStart& start, const QString& suffix);

// The save dialog flow the three exports share, from the proposal above with the path stored
// under the setting. The chosen path is normalised (folder, name up to the first dot, suffix),
// and when that file exists the user is asked "File exists. Overwrite?"; any answer but Yes opens
// the dialog again on the chosen path. Texts are translated in the caller's context.
// The filter is translated in the context; an empty selected filter selects none.
// Returns the normalised path, or an empty text when the user cancelled.
QString askExportPath(QWidget* parent, const char* context, const QString& settingKey, const char* filter,
                      const QString& selectedFilter, const QString& suffix, const ExportStart& start = {});

// folder (absolute) + "/" + name up to its first dot + suffix.
QString normalisedExportPath(const QString& path, const QString& suffix);

// The warning "Save error" / "The file cannot be opened for writing." in the context.
void showSaveError(QWidget* parent, const char* context);
