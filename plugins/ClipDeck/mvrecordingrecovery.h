#pragma once

#include "recordingfiles.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QWidget;

// The recordings a process left hidden when it ended without closing them (killed, its display
// gone): at the program's start and whenever another media folder is set, each one in the media
// folder that the program can prove it made takes its name as a recording cut short does, and the
// user is told once which were kept. One written to in the last minute is looked at again once
// that minute is over. The folder is read on a worker thread; the user hears of it on the GUI
// thread.
class MvRecordingRecovery : public QObject
{
    Q_OBJECT

public:
    // The user is told over the window, which may be null.
    MvRecordingRecovery(QWidget* window, QObject* parent);

    // The folder recordings go to.
    static QString recordingFolder();
    // The one text that tells the user of the kept recordings.
    static QString keptText(const QStringList& kept);
    // The text for all a look through the folder found; empty when there is nothing to tell.
    static QString foundText(const recordingfiles::Recovered& found);

private:
    void recoverIn(const QString& folder);
    void tellUser(const QString& text);

    QPointer<QWidget> m_window;
    // A look again is due: a recording was too recent to be taken.
    bool m_lookAgainDue = false;
};
