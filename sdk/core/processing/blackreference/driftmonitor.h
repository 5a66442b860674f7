#pragma once

// Watches a measured level (the black level of the frames) under one setting and reports when
// the setting changed or the level drifted, so the black prediction is only redone then.

#include "common/utils/stopwatch.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// A ring of fixed-size records; the oldest drops out when it is full.
class CRingspBas
{
public:
    explicit CRingspBas(size_t recordSize) : m_recordSize(recordSize) {}
    virtual ~CRingspBas() = default;
    CRingspBas(const CRingspBas&) = delete;
    CRingspBas& operator=(const CRingspBas&) = delete;

    // A new empty ring of capacity records (none when capacity <= 0 or it cannot be allocated).
    void allocate(int32_t capacity);
    void clear() { m_count = m_next = 0; }
    int32_t count() const { return m_count; }
    int32_t capacity() const { return m_capacity; }

protected:
    void pushRecord(const void* record);
    // Record i, 0 the oldest.
    const uint8_t* record(int32_t i) const;

private:
    size_t m_recordSize;
    std::unique_ptr<uint8_t[]> m_records;
    int32_t m_capacity = 0;
    int32_t m_count = 0;
    int32_t m_next = 0;
};

// Pairs of a value and its time in whole seconds.
class CRingsp1 : public CRingspBas
{
public:
    CRingsp1();
    void push(double value, int32_t time);
    // The mean of the values no older than window seconds before the newest pair; out is left
    // unchanged when the ring is empty.
    void averageSince(double window, double& out) const;

private:
    struct Pair
    {
        double value;
        int32_t time;
    };
};

class DriftMonitor
{
public:
    DriftMonitor();
    // New ring, settings stored, history cleared.
    void configure(bool enabled, int32_t capacity, int32_t minIntervalSeconds, int32_t windowSeconds);
    void clear();
    // True when the setting (key, secondaryKey) changed or the level drifted; out is then the
    // level to use (the windowed mean while enabled).
    bool update(int32_t key, double secondaryKey, double value, double& out);

    static constexpr int32_t kDefaultCapacity = 200;
    static constexpr int32_t kDefaultMinInterval = 3;
    static constexpr int32_t kDefaultWindow = 300;

private:
    int32_t m_lastKey = 0;
    double m_lastSecondaryKey = 0.0;
    double m_lastValue = 0.0;
    int32_t m_minInterval = kDefaultMinInterval;
    int32_t m_window = kDefaultWindow;
    double m_lastReportTime = 0.0;
    bool m_enabled = true;
    CRingsp1 m_ring;
    Stopwatch m_stopwatch;
};
