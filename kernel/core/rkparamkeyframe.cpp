#include "rkparamkeyframe.h"

#include "rkappstatus.h"
#include "rkrwlock.h"

#include <QByteArray>
#include <QPolygon>
#include <QPolygonF>
#include <QVector>

#include <atomic>

RkRWLock RkParamKeyframe::theDetachLock;

// Never changed after construction, so readers on other threads need no lock.
struct RkParamKeyframe::Record
{
    Record(qint64 f, const QVariant& v) : frame(f), value(v) {}

    std::atomic<int> refs{1};
    const qint64 frame;
    const QVariant value;
};

namespace {

const QVariant theNullValue;

// Point lists, floating-point lists and byte arrays get storage of their own; other values are
// copied as QVariant copies them.
QVariant deepCopy(const QVariant& value)
{
    const int type = value.userType();
    if (type == QMetaType::QPolygon) {
        QPolygon polygon = value.value<QPolygon>();
        polygon.detach();
        return QVariant::fromValue(polygon);
    }
    if (type == QMetaType::QPolygonF) {
        QPolygonF polygon = value.value<QPolygonF>();
        polygon.detach();
        return QVariant::fromValue(polygon);
    }
    if (type == QMetaType::QByteArray) {
        const QByteArray bytes = value.toByteArray();
        return QVariant(QByteArray(bytes.constData(), bytes.size()));
    }
    if (type == qMetaTypeId<QVector<double>>()) {
        QVector<double> numbers = value.value<QVector<double>>();
        numbers.detach();
        return QVariant::fromValue(numbers);
    }
    if (type == qMetaTypeId<QList<double>>()) {
        QList<double> numbers = value.value<QList<double>>();
        numbers.detach();
        return QVariant::fromValue(numbers);
    }
    return value;
}

} // namespace

RkParamKeyframe::RkParamKeyframe(qint64 frame, const QVariant& value) : m_record(new Record(frame, value)) {}

RkParamKeyframe::RkParamKeyframe(const RkParamKeyframe& other) : m_record(other.m_record)
{
    if (m_record)
        m_record->refs.fetch_add(1, std::memory_order_relaxed);
}

RkParamKeyframe::RkParamKeyframe(RkParamKeyframe&& other) noexcept : m_record(other.m_record)
{
    other.m_record = nullptr;
}

RkParamKeyframe& RkParamKeyframe::operator=(const RkParamKeyframe& other)
{
    if (other.m_record)
        other.m_record->refs.fetch_add(1, std::memory_order_relaxed);
    assign(other.m_record);
    return *this;
}

RkParamKeyframe& RkParamKeyframe::operator=(RkParamKeyframe&& other) noexcept
{
    if (this != &other) {
        release(m_record);
        m_record = other.m_record;
        other.m_record = nullptr;
    }
    return *this;
}

RkParamKeyframe::~RkParamKeyframe()
{
    release(m_record);
}

void RkParamKeyframe::assign(Record* record)
{
    Record* old = m_record;
    m_record = record;
    release(old);
}

void RkParamKeyframe::release(Record* record)
{
    if (record && record->refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete record;
}

void RkParamKeyframe::goFatal(const QString& where)
{
    RkAppStatus(RkAppStatus::Fatal, -1, QStringLiteral("Null keyframe access"), where).logStatus();
}

qint64 RkParamKeyframe::getFrame() const
{
    if (!m_record) {
        goFatal(QStringLiteral("getFrame()"));
        return -2;
    }
    return m_record->frame;
}

const QVariant& RkParamKeyframe::getValue() const
{
    if (!m_record) {
        goFatal(QStringLiteral("getValue()"));
        return theNullValue;
    }
    return m_record->value;
}

void RkParamKeyframe::setFrame(qint64 frame)
{
    assign(new Record(frame, m_record ? deepCopy(m_record->value) : QVariant()));
}

void RkParamKeyframe::setValue(const QVariant& value)
{
    assign(new Record(m_record ? m_record->frame : -2, value));
}

void RkParamKeyframe::setKeyframe(qint64 frame, const QVariant& value)
{
    assign(new Record(frame, value));
}

void RkParamKeyframe::detach()
{
    if (!m_record)
        return;
    RkExclusiveLocker locker(&theDetachLock);
    if (m_record->refs.load(std::memory_order_acquire) > 1)
        assign(new Record(m_record->frame, deepCopy(m_record->value)));
}
