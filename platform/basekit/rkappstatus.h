#pragma once

#include "basekit_export.h"

#include <QMetaType>
#include <QSharedPointer>
#include <QString>

#include <atomic>

// The status returned by most operations: category, code, message, source, an optional chain of
// causes and the preferred output destinations. Logged statuses go to one process-wide callback.
class BASEKIT_EXPORT RkAppStatus
{
public:
    enum StatusCategory { Message = 0, Information = 1, Warning = 2, Error = 3, Fatal = 4 };
    // Destination bits; 0 means the log file only.
    enum Destination { DestLogFile = 1, DestHelpPanel = 2, DestMessageBox = 4 };

    using LogCallback = void (*)(RkAppStatus);

    RkAppStatus() = default;
    RkAppStatus(StatusCategory category, int code, const char* message, const char* source);
    RkAppStatus(StatusCategory category, int code, const char* message, const char* source,
                const RkAppStatus& cause);
    RkAppStatus(StatusCategory category, int code, const QString& message, const QString& source);
    RkAppStatus(StatusCategory category, int code, const QString& message, const QString& source,
                const RkAppStatus& cause);

    void reset();

    bool isOk() const { return m_category <= Information; }
    bool isWarning() const { return m_category == Warning; }
    bool isError() const { return m_category >= Error; }
    StatusCategory getCategory() const { return m_category; }
    int getCode() const { return m_code; }
    QString getMessage() const { return m_message; }
    QString getSource() const { return m_source; }
    // The cause kept inside, or an OK status when there is none.
    RkAppStatus getFirstCause() const;

    // The message; and one line "<Category> <code>: <message> [<source>]" followed by each cause
    // as " <- ..." in the same form.
    QString shortStatusMsg() const { return m_message; }
    QString fullStatusMsg() const;

    void setPreferredDestination(int destinations) { m_destination = destinations; }
    int getPreferredDestination() const { return m_destination; }

    // Hands a copy to theLogCB when the category is at least theLogLimit.
    void logStatus() const;
    void setAndLogStatus(StatusCategory category, int code, const QString& message, const QString& source);
    void setAndLogStatus(StatusCategory category, int code, const QString& message, const QString& source,
                         const RkAppStatus& cause);
    // A category-0 status with that text, whatever the limit.
    static void logMessage(const QString& text);

    // Readable and writable from any thread; a null callback drops statuses.
    static std::atomic<LogCallback> theLogCB;
    static std::atomic<int> theLogLimit;

private:
    static void deliver(const RkAppStatus& status);

    StatusCategory m_category = Message;
    int m_code = 0;
    QString m_message;
    QString m_source;
    QSharedPointer<const RkAppStatus> m_cause; // immutable once attached, so sharing is safe
    int m_destination = 0;
};

Q_DECLARE_METATYPE(RkAppStatus)
