/*
 * Keeps timed values in a ring buffer and decides when their average has moved far enough to be
 * reported. DriftMonitor::update pushes each positive value while enabled, averages the recent
 * ones and compares the result with the last one reported. A changed key empties the ring and
 * restarts the clock.
 */
#include "processing/blackreference/driftmonitor.h"

#include <cmath>
#include <cstring>
#include <new>

void CRingspBas::allocate(int32_t capacity)
{
    m_records.reset();
    m_capacity = 0;
    clear();
    if (capacity <= 0)
        return;
    // m_capacity stays 0 if this allocation fails, and pushRecord then drops its records.
    m_records.reset(new (std::nothrow) uint8_t[static_cast<size_t>(capacity) * m_recordSize]);
    if (m_records)
        m_capacity = capacity;
}

void CRingspBas::pushRecord(const void* record)
{
    if (m_capacity <= 0)
        return;
    std::memcpy(m_records.get() + static_cast<size_t>(m_next) * m_recordSize, record, m_recordSize);
    m_next = (m_next + 1) % m_capacity;
    if (m_count < m_capacity)
        ++m_count;
}

const uint8_t* CRingspBas::record(int32_t i) const
{
    // Index 0 is the oldest record. With capacity 4, m_count 4 and m_next 1, the oldest is in slot
    // 1 and index 3 wraps to slot 0.
    const int32_t oldest = (m_next - m_count + m_capacity) % m_capacity;
    return m_records.get() + static_cast<size_t>((oldest + i) % m_capacity) * m_recordSize;
}

CRingsp1::CRingsp1() : CRingspBas(sizeof(Pair)) {}

void CRingsp1::push(double value, int32_t time)
{
    const Pair pair{value, time};
    pushRecord(&pair);
}

void CRingsp1::averageSince(double window, double& out) const
{
    if (count() == 0)
        return;
    Pair pair;
    std::memcpy(&pair, record(count() - 1), sizeof pair);
    // The window is measured back from the newest record, not from the present time: newest 100
    // and window 60 take in times from 40 on.
    const double from = pair.time - window;
    double sum = 0.0;
    int32_t n = 0;
    for (int32_t i = 0; i < count(); ++i) {
        std::memcpy(&pair, record(i), sizeof pair);
        if (pair.time >= from) {
            sum += pair.value;
            ++n;
        }
    }
    out = sum / n;
}

DriftMonitor::DriftMonitor()
{
    configure(true, kDefaultCapacity, kDefaultMinInterval, kDefaultWindow);
}

void DriftMonitor::configure(bool enabled, int32_t capacity, int32_t minIntervalSeconds, int32_t windowSeconds)
{
    m_ring.allocate(capacity);
    m_enabled = enabled;
    m_minInterval = minIntervalSeconds;
    m_window = windowSeconds;
    clear();
}

void DriftMonitor::clear()
{
    m_ring.clear();
    m_lastKey = 0;
    m_lastSecondaryKey = 0.0;
    m_lastValue = 0.0;
    m_lastReportTime = 0.0;
}

bool DriftMonitor::update(int32_t key, double secondaryKey, double value, double& out)
{
    const bool changed = key != m_lastKey || std::fabs(secondaryKey - m_lastSecondaryKey) > 1e-5;
    if (value < 0.0)
        value = 0.0;
    out = value;
    if (changed) {
        m_ring.clear();
        m_stopwatch.restart();
    }
    const double now = m_stopwatch.elapsed() * 0.001;
    if (m_enabled && value > 0.0) {
        m_ring.push(value, static_cast<int32_t>(now));
        m_ring.averageSince(m_window, out);
        const double difference = std::fabs(out - m_lastValue);
        // With a last value of 1000 and a secondary key of 2, the difference must exceed both 50
        // and 32.
        const bool drifted = difference > 0.05 * m_lastValue && difference > 16.0 * secondaryKey
            && now - m_lastReportTime >= m_minInterval;
        if (!changed && !drifted)
            return false;
    } else if (!changed) {
        return false;
    }
    // Reached only when reporting, so slow drift adds up against the last reported value.
    m_lastKey = key;
    m_lastSecondaryKey = secondaryKey;
    m_lastValue = out;
    m_lastReportTime = now;
    return true;
}
