#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QWidget;

// The recordings a process left hidden when it ended without closing them (killed, its display
// gone): at the program's start and whenever a media folder is opened, each one that holds frames
// takes its name as a recording cut short does, and the user is told once which were kept. The
// folders are read on a worker thread; the user hears of it on the GUI thread.
class MvRecordingRecovery : public QObject
{
    Q_OBJECT

public:
    // The user is told over the window, which may be null.
    MvRecordingRecovery(QWidget* window, QObject* parent);

    // The media folder and the folder recordings were last saved to.
    static QStringList recordingFolders();
    // The one text that tells the user of the kept recordings.
    static QString keptText(const QStringList& kept);

private:
    void recoverIn(const QStringList& folders);
    void tellUser(const QStringList& kept);

    QPointer<QWidget> m_window;
};
