#pragma once

#include "mvtreewindowview.h"

class MvGuiReportToolUi;
class QUndoStack;

// The XMP metadata of the loaded medium as a tree (category, parameter, value lines), the
// medium's short description in the panel's labels, and the export of the metadata as an XMP
// file with the medium's service attachments beside it.
class MvMediaInfoView : public MvTreeWindowView
{
    Q_OBJECT

public:
    MvMediaInfoView(QWidget* mainWindow, QUndoStack* undoStack, MvToolBase* tool, MvGuiReportToolUi* panel);

    // The medium's attachments as "<name>.<extension>" files into the folder of the XMP file.
    static void writeAttachments(const QString& xmpPath);
    // The file name part of the medium's name; the XMP file's base name when that part is no
    // safe file name.
    static QString attachmentBaseName(const QString& mediumName, const QString& xmpPath);

public slots:
    void slotMediaInfoButtonClicked();
    void slotMediaLoaded();
    void slotExportButtonClicked();

private:
    void fillTree();
    void fillLabels();

    MvGuiReportToolUi* m_panel;
};
