#pragma once

#include <QString>

class QWidget;

// Every box of the camera side and the recording's file dialog pass here: the production
// answers are Qt's modal dialogs; tests install answers of their own, so that no nested event
// loop has to be raced.
class MvAcquisitionPrompts
{
public:
    virtual ~MvAcquisitionPrompts() = default;

    virtual void warning(QWidget* parent, const QString& title, const QString& text);
    virtual void information(QWidget* parent, const QString& title, const QString& text);
    // An empty answer is a cancelled dialog.
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& folder,
                                 const QString& filter, QString* selectedFilter);

    static MvAcquisitionPrompts* current();
    // Not owned; nullptr brings back Qt's dialogs.
    static void install(MvAcquisitionPrompts* prompts);
};
