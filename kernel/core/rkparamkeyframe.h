#pragma once

#include "nucleon_export.h"

#include <QVariant>

#include <list>

class RkRWLock;

// The value of one parameter at one frame. A handle to an immutable record shared between copies
// and between threads; every change gives this handle a new record and leaves the others alone.
// Frame -1 marks a parameter's default keyframe, -2 an interpolated keyframe or a value set on a
// null keyframe.
class NUCLEON_EXPORT RkParamKeyframe
{
public:
    RkParamKeyframe() = default;
    RkParamKeyframe(qint64 frame, const QVariant& value);
    RkParamKeyframe(const RkParamKeyframe& other);
    RkParamKeyframe(RkParamKeyframe&& other) noexcept;
    RkParamKeyframe& operator=(const RkParamKeyframe& other);
    RkParamKeyframe& operator=(RkParamKeyframe&& other) noexcept;
    ~RkParamKeyframe();

    // A null keyframe logs a fatal status and answers -2 or a null value.
    qint64 getFrame() const;
    const QVariant& getValue() const;
    bool isNull() const { return m_record == nullptr; }

    void setFrame(qint64 frame);
    void setValue(const QVariant& value);
    void setKeyframe(qint64 frame, const QVariant& value);
    // Gives this handle a record of its own when the record is shared.
    void detach();

    // Identity of the record, not equality of the values.
    bool operator==(const RkParamKeyframe& other) const { return m_record == other.m_record; }
    bool operator!=(const RkParamKeyframe& other) const { return m_record != other.m_record; }

    // Process-wide lock under which shared records are copied.
    static RkRWLock theDetachLock;

private:
    struct Record;

    explicit RkParamKeyframe(Record* record) : m_record(record) {}
    void assign(Record* record);
    static void release(Record* record);
    static void goFatal(const QString& where);

    Record* m_record = nullptr;
};

// The keyframes of one parameter: its default keyframe first, then the animation keyframes in
// ascending frame order.
using RkParamKeyframeList = std::list<RkParamKeyframe>;
