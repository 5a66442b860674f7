/*
 * Allocates the frame buffers of an acquisition and frees each one once no more fills are expected
 * and no claim holds it. claim passes a filled buffer on, in place with a hold counted or as a
 * registered copy; release undoes either. Releases are also counted in a window together with the
 * discarded ones, and that ratio switches mCopyMode for later claims. The public methods that
 * touch changing state take mMutex, and the private helpers expect it to be held.
 */
#include "control1394memory.h"

#include "cameras/common/cameraclasslog.h"
#include "common/utils/memorybuffermanager.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {
constexpr int32_t kEndlessPasses = 7;
constexpr int32_t kWindow = 100;
constexpr int32_t kCopyExists = -500001;
constexpr int32_t kNullPointer = -500005;
constexpr int32_t kBufferNotFound = -500062;
constexpr int32_t kErrorControlMemory = -500063;
} // namespace

Control1394memory::Control1394memory(const FRAME_SEQUENCE& sequence, uint32_t loopCount,
                                     uint32_t copySlots)
    : mCopies(copySlots, nullptr), mCopyMode(loopCount == 0)
{
    // A continuous run still needs a finite table, so it gets seven passes. Entries with 1 and 3
    // segments make 4 buffers per pass and 28 in all.
    const uint32_t passes = loopCount == 0 ? kEndlessPasses : loopCount;
    size_t perPass = 0;
    for (uint32_t j = 0; j < sequence.count; ++j)
        perPass += sequence.entries[j].segmentCount;
    mEntries.reserve(perPass * passes);
    for (uint32_t pass = 0; pass < passes; ++pass) {
        for (uint32_t j = 0; j < sequence.count; ++j) {
            const FRAME_SEQUENCE_ENTRY& frame = sequence.entries[j];
            for (uint32_t r = 0; r < frame.segmentCount; ++r) {
                Entry e{};
                // At least one byte is requested, because malloc(0) may return null, which would
                // look like a freed entry.
                e.frame.data = std::malloc(std::max<uint32_t>(frame.segmentSize, 1));
                e.frame.size = e.frame.data ? frame.segmentSize : 0;
                // Each buffer of a finite run is filled once. -1 is skipped by countDown, so
                // continuous buffers stay until finishAll or destruction.
                e.remaining = loopCount > 0 ? 1 : -1;
                mEntries.push_back(e);
            }
        }
    }
    // Pointers are taken only after the last push_back: growth of mEntries would move the entries
    // and leave the table dangling.
    mTable.reserve(mEntries.size());
    for (Entry& e : mEntries)
        mTable.push_back(&e.frame);
}

Control1394memory::~Control1394memory()
{
    for (Entry& e : mEntries)
        freeEntry(e);
}

void Control1394memory::freeEntry(Entry& entry)
{
    std::free(entry.frame.data);
    entry.frame.data = nullptr;
    entry.frame.size = 0;
}

void Control1394memory::countDown(Entry& entry)
{
    if (entry.remaining > 0)
        --entry.remaining;
    // Both conditions are needed: a buffer awaiting a fill belongs to the transport, and a held
    // one is still being read.
    if (entry.remaining == 0 && entry.holds == 0)
        freeEntry(entry);
}

int32_t Control1394memory::findEntryLocked(const void* buffer, uint32_t* index) const
{
    // Freed entries have null data, so without this test a null buffer would match one of them.
    if (!buffer)
        return kNullPointer;
    for (size_t i = 0; i < mEntries.size(); ++i) {
        if (mEntries[i].frame.data == buffer) {
            *index = static_cast<uint32_t>(i);
            return 0;
        }
    }
    return kBufferNotFound;
}

int32_t Control1394memory::findEntry(const void* buffer, uint32_t* index) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return findEntryLocked(buffer, index);
}

int32_t Control1394memory::claim(void** buffer, MemoryBufferManager& copyBuffers)
{
    std::lock_guard<std::mutex> lock(mMutex);
    uint32_t i = 0;
    const int32_t found = findEntryLocked(buffer ? *buffer : nullptr, &i);
    if (found < 0)
        return mCopyMode ? found : CLASS_FAIL(found);
    Entry& e = mEntries[i];
    if (!mCopyMode) {
        if (e.state < 2)
            ++e.state;
        // In place, the fill is counted down in release and not here, since the buffer is in use
        // until then.
        ++e.holds;
        return 0;
    }
    ++mCopiesOutstanding;
    void* copy = nullptr;
    const int32_t got = copyBuffers.getBuffer(&copy, static_cast<int32_t>(e.frame.size));
    if (got < 0) {
        // No copy: the frame is dropped and the transport keeps its buffer.
        --mCopiesOutstanding;
        return got;
    }
    registerCopy(copy);
    std::memcpy(copy, e.frame.data, e.frame.size);
    *buffer = copy;
    // The copy carries the data from here on, so the fill is finished now and a finite run's
    // buffer can be freed at once.
    countDown(e);
    return 0;
}

int32_t Control1394memory::registerCopy(void* copy)
{
    if (std::find(mCopies.begin(), mCopies.end(), copy) != mCopies.end())
        return CLASS_FAIL(kCopyExists);
    // A null slot is a free one, so the number of simultaneous copies is bounded by copySlots.
    const auto slot = std::find(mCopies.begin(), mCopies.end(), nullptr);
    if (slot == mCopies.end())
        return CLASS_FAIL(kBufferNotFound);
    *slot = copy;
    return 0;
}

int32_t Control1394memory::unregisterCopy(const void* copy)
{
    const auto slot = std::find(mCopies.begin(), mCopies.end(), copy);
    if (slot == mCopies.end())
        return kBufferNotFound;
    *slot = nullptr;
    return 0;
}

int32_t Control1394memory::release(void* buffer, bool discarded, MemoryBufferManager& copyBuffers)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (!buffer)
        return kNullPointer;
    ++mWindowReleases;
    if (discarded)
        ++mWindowDiscarded;

    uint32_t i = 0;
    // The lookup decides, not mCopyMode: a buffer claimed in place may come back after the switch
    // to copies, and the other way round.
    if (findEntryLocked(buffer, &i) < 0) {
        --mCopiesOutstanding;
        int32_t result = 0;
        if (copyBuffers.isBufferManaged(buffer) == 0)
            result = copyBuffers.releaseBuffer(buffer);
        const int32_t removed = unregisterCopy(buffer);
        // The first error wins; the copy's slot is cleared even if the buffer manager failed.
        if (result == 0)
            result = removed;
        if (mWindowReleases >= kWindow) {
            // Going back to in-place delivery takes a full window in which at most one of 100
            // images was kept.
            if (mWindowDiscarded >= kWindow - 1)
                mCopyMode = false;
            mWindowReleases = mWindowDiscarded = 0;
        }
        return result;
    }

    Entry& e = mEntries[i];
    int32_t result = 0;
    if (e.holds == 0)
        e.state = 0;
    if (e.holds > 0) {
        --e.holds;
        countDown(e);
    } else {
        result = CLASS_FAIL(kErrorControlMemory);
    }
    // Images the SDK works on are better copied: the transport gets its buffer back at once.
    if (mWindowDiscarded < mWindowReleases - 1) {
        mCopyMode = true;
        mWindowReleases = mWindowDiscarded = 0;
    } else if (mWindowReleases >= kWindow) {
        mWindowReleases = mWindowDiscarded = 0;
    }
    return result;
}

int32_t Control1394memory::owns(const void* buffer) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    uint32_t i = 0;
    if (findEntryLocked(buffer, &i) == 0)
        return 0;
    // Empty slots hold null, so a null buffer must be excluded or it would count as owned.
    if (buffer && std::find(mCopies.begin(), mCopies.end(), buffer) != mCopies.end())
        return 0;
    return kBufferNotFound;
}

bool Control1394memory::isBusy() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (mCopiesOutstanding > 0)
        return true;
    // A buffer that is still allocated counts as busy even without a claim, so a continuous run
    // stays busy until finishAll.
    return std::any_of(mEntries.begin(), mEntries.end(),
                       [](const Entry& e) { return e.frame.data != nullptr; });
}

void Control1394memory::finishAll()
{
    std::lock_guard<std::mutex> lock(mMutex);
    for (Entry& e : mEntries) {
        // Zero tells countDown that no fill follows, so a held buffer is freed by its last
        // release.
        e.remaining = 0;
        if (e.holds == 0)
            freeEntry(e);
    }
}

Control1394memory::Entry Control1394memory::entry(uint32_t index) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    // Returns a copy that stays valid after the lock is gone; at() throws for an index out of
    // range.
    return mEntries.at(index);
}

bool Control1394memory::copyMode() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mCopyMode;
}
