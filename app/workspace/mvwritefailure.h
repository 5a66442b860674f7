#pragma once

#include <QCoreApplication>
#include <QString>

// The one wording of a picture that could not be written, for a snapshot and for a shot of a
// time-lapse series alike: the title, the sentence, the saver's reason on its own line and, where
// the failure ended something, what it ended.
class MvWriteFailure
{
    // The texts keep the handler's translation context.
    Q_DECLARE_TR_FUNCTIONS(MvCameraHandler)

public:
    static QString title();
    // `reason` and `consequence` each add a line when not empty.
    static QString text(const QString& reason = QString(), const QString& consequence = QString());
};
