/*
 * Builds status values, renders them with their causes as one line, and hands them to a
 * process-wide callback. The char constructors decode UTF-8 and delegate to the QString ones, and
 * a cause is copied into shared storage. Both logging routes end in deliver, but only logStatus
 * checks the limit first.
 */
#include "rkappstatus.h"

std::atomic<RkAppStatus::LogCallback> RkAppStatus::theLogCB{nullptr};
// 3 is Error, so by default warnings and anything lower are not logged.
std::atomic<int> RkAppStatus::theLogLimit{3};

namespace {
// Queued signals carry statuses between threads.
const int registeredMetaType = qRegisterMetaType<RkAppStatus>("RkAppStatus");

const char* categoryWord(RkAppStatus::StatusCategory category)
{
    switch (category) {
    case RkAppStatus::Message: return "Message";
    case RkAppStatus::Information: return "Information";
    case RkAppStatus::Warning: return "Warning";
    case RkAppStatus::Error: return "Error";
    case RkAppStatus::Fatal: return "Fatal";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "Status";
}
} // namespace

RkAppStatus::RkAppStatus(StatusCategory category, int code, const char* message, const char* source)
    : RkAppStatus(category, code, QString::fromUtf8(message), QString::fromUtf8(source))
{
}

RkAppStatus::RkAppStatus(StatusCategory category, int code, const char* message, const char* source,
                         const RkAppStatus& cause)
    : RkAppStatus(category, code, QString::fromUtf8(message), QString::fromUtf8(source), cause)
{
}

RkAppStatus::RkAppStatus(StatusCategory category, int code, const QString& message, const QString& source)
    : m_category(category), m_code(code), m_message(message), m_source(source)
{
}

RkAppStatus::RkAppStatus(StatusCategory category, int code, const QString& message, const QString& source,
                         const RkAppStatus& cause)
    : m_category(category), m_code(code), m_message(message), m_source(source),
      m_cause(QSharedPointer<const RkAppStatus>::create(cause))
{
}

void RkAppStatus::reset()
{
    *this = RkAppStatus();
}

RkAppStatus RkAppStatus::getFirstCause() const
{
    // Without a cause this is a default status, category Message, so isOk() holds and a walk along
    // the chain can stop there.
    return m_cause ? *m_cause : RkAppStatus();
}

QString RkAppStatus::fullStatusMsg() const
{
    // The message goes in last, so a "%1" inside it stays as it is.
    QString text = QStringLiteral("%1 %2: %3").arg(QLatin1String(categoryWord(m_category))).arg(m_code).arg(m_message);
    if (!m_source.isEmpty())
        text += QStringLiteral(" [%1]").arg(m_source);
    // Recursion writes the whole chain, outermost status first.
    if (m_cause)
        text += QStringLiteral(" <- ") + m_cause->fullStatusMsg();
    return text;
}

void RkAppStatus::deliver(const RkAppStatus& status)
{
    // The pointer is loaded once, so another thread setting it to null between the test and the
    // call does no harm.
    if (LogCallback callback = theLogCB.load())
        callback(status);
}

void RkAppStatus::logStatus() const
{
    if (m_category >= theLogLimit.load())
        deliver(*this);
}

// The preferred destination survives: callers often choose it before filling the status.
void RkAppStatus::setAndLogStatus(StatusCategory category, int code, const QString& message, const QString& source)
{
    const int destination = m_destination;
    *this = RkAppStatus(category, code, message, source);
    // The assignment above set it to 0; restoring it before logging lets the callback's copy carry
    // it too.
    m_destination = destination;
    logStatus();
}

void RkAppStatus::setAndLogStatus(StatusCategory category, int code, const QString& message, const QString& source,
                                  const RkAppStatus& cause)
{
    const int destination = m_destination;
    *this = RkAppStatus(category, code, message, source, cause);
    m_destination = destination;
    logStatus();
}

void RkAppStatus::logMessage(const QString& text)
{
    // Category 0 would fail the default limit of 3 in logStatus, so this goes straight to deliver.
    deliver(RkAppStatus(Message, 0, text, QString()));
}
