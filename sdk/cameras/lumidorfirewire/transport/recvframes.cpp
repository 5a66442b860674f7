#include "recvframes.h"
#include "cameraregisters.h"
#include "device.h"
#include "firetrace.h"
#include "recvfrmstatus.h"

#include <cstring>

namespace {
constexpr uint32_t kMaxFrameBytes = 0x2000000;
constexpr uint32_t kMaxPacketsPerDma = 800;
constexpr int kSubmitFailureLimit = 10;
// Callers inside SendFrameRequestC, for the trace only.
std::atomic<int> g_requestCallers{0};

int mapResult(int r, bool timeoutGives6)
{
    if (r == 0)
        return 0;
    if (r == -2 && timeoutGives6)
        return 6;
    if (r >= 16 && r <= 21)
        return r + 23;
    return 1;
}
} // namespace

RecvFrames::RecvFrames(Device* device) : mDevice(device)
{
    InitializeCriticalSection(&mAcqLock);
    InitializeCriticalSection(&mRequestLock);
    mStartEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    mLoopReady = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    mReadyForNext = CreateEventA(nullptr, TRUE, TRUE, nullptr);
    mIso.mBusSpeed = 4;
}

RecvFrames::~RecvFrames()
{
    stop();
    CloseHandle(mStartEvent);
    CloseHandle(mLoopReady);
    CloseHandle(mReadyForNext);
    DeleteCriticalSection(&mAcqLock);
    DeleteCriticalSection(&mRequestLock);
}

void RecvFrames::wake()
{
    AbortRequests();
    SetEvent(mStartEvent);
}

int RecvFrames::SendFrameRequestC(const uint8_t request[48], uint8_t answer[192], int timeoutMs)
{
    Device& d = *mDevice;
    const bool t = d.trace(FlagTraceFrames);
    const uint32_t code = request[0];
    const int inside = g_requestCallers.fetch_add(1) + 1;
    FIRE_TRACE(t && inside > 1, "*** Wait CS *** this=%p, FrmReq=0x%08X, ThreadID=0x%X), cnt=%d \n",
               static_cast<void*>(this), code, GetCurrentThreadId(), inside);
    EnterCriticalSection(&mRequestLock);
    FIRE_TRACE(t && g_requestCallers > 1, "  CS+ *** this=%p, FrmReq=0x%08X, ThreadID=0x%X) \n",
               static_cast<void*>(this), code, GetCurrentThreadId());
    int result;
    if (timeoutMs != 0) {
        if (code == 10) {
            d.mFlags.set(FlagAbortSent);
            FIRE_TRACE(t, "Abort requested\n");
        }
        if (!mRequestChannel.WaitAddressRangeNotification(&mAnswer)) {
            result = -1;
        } else {
            const DWORD status = writeRegisterBlock(mRequestChannel, RegFrameRequest, request, 48, kNoTimeout);
            if (status != 0) {
                FIRE_TRACE(t, "=skip WAIT: this=%p, FrmReq=0x%08X, ThreadID=0x%X), vhpdstate=%d, \n",
                           static_cast<void*>(this), code, GetCurrentThreadId(), int(status));
                FIRE_TRACE(t && code == 10, "Abort sending failed vhpdstate=%8.8X\n", status);
                result = -1;
            } else {
                FIRE_TRACE(t && code == 10, "Abort successful sent\n");
                FIRE_TRACE(t && g_requestCallers > 1, "=AsyncWriteSync->WAIT this=%p, FrmReq=0x%08X, ThreadID=0x%X) \n",
                           static_cast<void*>(this), code, GetCurrentThreadId());
                const DWORD wait = mRequestChannel.WaitRequest(&mAnswer, DWORD(timeoutMs));
                FIRE_TRACE(t && g_requestCallers > 1, "=WAIT ready this=%p, FrmReq=0x%08X, ThreadID=0x%X), vhpdstate=%d, \n",
                           static_cast<void*>(this), code, GetCurrentThreadId(), int(wait));
                if (wait != 0) {
                    result = -2;
                } else {
                    uint32_t length = 0;
                    memcpy(&length, mAnswer.mData + vhpd::kNotificationLengthOffset, 4);
                    if (length > 192) {
                        result = -1;
                    } else {
                        memset(answer, 0, 192);
                        memcpy(answer, mAnswer.mData + vhpd::kNotificationDataOffset, length & ~3u);
                        vhpd::swapQuadlets(answer, length & ~3u);
                        result = answer[3];
                        if (answer[0] != request[0]) {
                            FIRE_TRACE(t, "error:SendFrameRequest\n");
                            FIRE_TRACE(t, "request=%X, answer=%X\n", code, answer[0]);
                            FIRE_TRACE(t, "## ERROR Device::RecvFrames::SendFrameRequest: FrmReq=%08X, FrmSt=%08X, isuccess=-1, \n",
                                       code, uint32_t(answer[3]));
                            result = -1;
                        }
                    }
                }
            }
            // Nothing may complete into the answer record after the lock is left.
            if (mAnswer.mStatus == ERROR_IO_PENDING) {
                mRequestChannel.CancelRequests();
                mRequestChannel.WaitRequest(&mAnswer, INFINITE);
            }
        }
        FIRE_TRACE(t, "RecvFrames::SendFrameRequestC: isuccess=%d, Notify=0x%08x, Request=0x%08x, Timeout=%d\n",
                   result, uint32_t(mRequestRangeStart), code, timeoutMs);
    } else {
        result = writeRegisterBlock(*this, RegFrameRequest, request, 48, kNoTimeout) == 0 ? 0 : 1;
        FIRE_TRACE(t, "=AsyncWriteSync \n");
    }
    FIRE_TRACE(t && g_requestCallers > 1, "  CS- *** this=%p, FrmReq=0x%08X, ThreadID=0x%X) \n",
               static_cast<void*>(this), code, GetCurrentThreadId());
    LeaveCriticalSection(&mRequestLock);
    g_requestCallers.fetch_sub(1);
    return result;
}

bool RecvFrames::PrepareReception()
{
    Device& d = *mDevice;
    if (d.mFlags.test(FlagImageThreadRunning))
        return true;
    if (!mRequestChannel.isOpen() && mRequestChannel.OpenInterface(d.mIndex, d.mList, &d.mClass) != 0)
        return false;
    if (mRequestRangeLength) {
        mRequestChannel.FreeAddressRange();
        d.mOwner->ranges().release(mRequestRangeStart, mRequestRangeLength);
        mRequestRangeLength = 0;
    }
    vhpd::RangeRecord record{0, 0, 192, 2, 32, 0};
    if (d.mOwner->ranges().allocate(mRequestChannel, record)) {
        mRequestRangeStart = record.start;
        mRequestRangeLength = 192;
        if (mRequestChannel.EnableAddressRange() == 0
            && announceRange(mRequestChannel, record.start, NotifyFrameRequests) == 0) {
            d.mFlags.set(FlagFrameRequestAnnounced);
        } else {
            mRequestChannel.FreeAddressRange();
            d.mOwner->ranges().release(mRequestRangeStart, mRequestRangeLength);
            mRequestRangeLength = 0;
        }
    }
    CloseFrameTransfer();
    if (d.mFlags.test(FlagFrameRequestAnnounced) && (isOpen() || OpenInterface(d.mIndex, d.mList, &d.mClass) == 0)) {
        startWithPriority(THREAD_PRIORITY_ABOVE_NORMAL);
        d.mFlags.set(FlagImageThreadRunning);
        FIRE_TRACE(d.trace(FlagTraceGeneral), "Image-Thread running, ThreadID=0x%8.8X\n", threadId());
    }
    // A failed preparation (the camera gone meanwhile) keeps neither range nor channel: the
    // disconnect does not release them, and a stale channel would fail the next connection.
    if (!d.mFlags.test(FlagImageThreadRunning))
        releaseRequestChannel();
    return d.mFlags.test(FlagImageThreadRunning);
}

int RecvFrames::ConfigureFrameDo(const FRAME_FEATURES* features, int mode)
{
    if (!features || mode >= 3 || mode < 0) {
        FIRE_TRACE(mDevice->trace(FlagTraceGeneral), "Device::RecvFrames::ConfigureFrameDo: WRONG PARAMETER \n");
        return 5;
    }
    const int count = std::min<int>(features->count, 11);
    uint8_t request[48] = {12, uint8_t(count * 4), features->mode, uint8_t(mode)};
    for (int i = 0; i < count; ++i) {
        const uint32_t q = (uint32_t(features->entries[i].id) << 24) | (features->entries[i].value & 0xFFFFFF);
        memcpy(request + 4 + 4 * i, &q, 4);
    }
    uint8_t answer[192];
    return mapResult(SendFrameRequestC(request, answer, 1000), true);
}

int RecvFrames::OpenFrameTransfer(FRAME_SEQUENCE* sequence)
{
    Device& d = *mDevice;
    if (!sequence || sequence->count < 1 || sequence->count > 44)
        return 5;
    CloseFrameTransfer();
    uint8_t request[48] = {0, uint8_t(sequence->count)};
    for (uint32_t i = 0; i < sequence->count; ++i)
        request[4 + i] = uint8_t(sequence->entries[i].id);
    uint8_t answer[192];
    const int r = SendFrameRequestC(request, answer, 1000);
    if (r != 0) {
        if (r == -2)
            return 6;
        if (r == -1)
            return 38;
        return r <= 10 ? 29 + r : 32;
    }
    mPacketSize = uint32_t(answer[6] | (answer[7] << 8));
    mIso.ExpMaxBytesPerFrame = mPacketSize;
    mIso.UsedChannel = answer[4];
    mIso.mBusSpeed = 1u << (answer[5] & 31);
    const uint32_t n = std::min<uint32_t>(answer[1] >= 4 ? (answer[1] - 4u) / 4u : 0u, 40u);
    // The caller's record holds the count it was filled with: nothing is written past it.
    const uint32_t room = sequence->count;
    mPacketCount = 0;
    for (uint32_t i = 0; i < n; ++i) {
        uint32_t q;
        memcpy(&q, answer + 8 + 4 * i, 4);
        const uint32_t segments = q >> 24, packets = q & 0xFFFFFF;
        FRAME_SEQUENCE_ENTRY& e = mCameraSequence.entries[i];
        e.id = i < room ? sequence->entries[i].id : 0;
        e.segmentCount = segments;
        e.segmentSize = packets * mPacketSize;
        mPacketCount += segments * packets;
        if (i < room)
            sequence->entries[i] = e;
    }
    mCameraSequence.count = n;
    sequence->count = std::min(n, room);
    FIRE_TRACE(d.trace(FlagTraceFrames), "IsoPacketSize=%d, PacketCount=%d\n", int(mPacketSize), int(mPacketCount));
    d.mFlags.set(FlagFrameTransferOpen);
    d.mFlags.clear(FlagSelectionBuilt);
    d.mFlags.clear(FlagSelectionUnchanged);
    mTooLarge = uint64_t(mPacketCount) * mPacketSize >= kMaxFrameBytes;
    return 0;
}

int RecvFrames::QueryFrame(int32_t* record)
{
    if (!record)
        return 5;
    const int32_t room = record[0];
    const uint32_t sub = uint32_t(record[1]);
    auto entry = [&](int i, int32_t value, int32_t extra) {
        if (i < room) {
            record[2 + 2 * i] = value;
            record[3 + 2 * i] = extra;
        }
    };
    uint8_t request[48] = {13, 0, 0, uint8_t(sub >> 24)};
    uint8_t answer[192] = {};
    int r;
    if (sub == 0x0A000000 || sub == 0x11000000 || sub == 0x10000000) {
        r = SendFrameRequestC(request, answer, 1000);
        if (r == 0) {
            if (sub == 0x0A000000) {
                entry(0, answer[4] | (answer[5] << 8), answer[6] | (answer[7] << 8));
            } else if (sub == 0x11000000) {
                const int length = answer[1];
                entry(0, 0, length);
                // Items beyond the caller's room are not written.
                for (int i = 1; i <= length && i < room && 3 + i < 192; ++i)
                    entry(i, answer[3 + i], 0);
            } else {
                const int c = answer[1];
                entry(0, answer[4], c);
                for (int i = 1; i < std::min(room, c) && 4 + i < 192; ++i)
                    entry(i, answer[4 + i], 0);
            }
        }
    } else if (sub == 0x0B000000) {
        // A list query into a record of its own (47 entries), then the page count.
        int32_t temp[2 + 2 * 47] = {47, 0x11000000};
        int pages = 1;
        r = QueryFrame(temp);
        if (r == 0) {
            bool hasPageItem = false;
            for (int i = 1; i <= temp[3] && i < 47; ++i)
                hasPageItem |= temp[2 + 2 * i] == 10;
            if (hasPageItem) {
                int32_t pageQuery[2 + 2 * 47] = {47, 0x0A000000};
                if (QueryFrame(pageQuery) == 0)
                    pages = pageQuery[3];
            }
        }
        int received = 0;
        r = 0;
        for (int p = 0; p < pages; ++p) {
            uint8_t pageRequest[48] = {13, 0, uint8_t(p), 0x0B};
            const int pr = SendFrameRequestC(pageRequest, answer, 1000);
            if (pr != 0) {
                r = p == 0 ? pr : 0;
                break;
            }
            const int quadlets = answer[1] >= 4 ? (answer[1] - 4) / 4 : 0;
            for (int q = 0; q < quadlets && received < room && 4 + 4 * q + 3 < 192; ++q) {
                record[2 + 2 * received] = answer[4 + 4 * q + 3];
                record[3 + 2 * received] = 0;
                ++received;
            }
        }
        if (room > 0)
            record[3] = received;
    } else {
        const int n = std::min<int>(std::max<int>(room, 0), 44);
        request[1] = uint8_t(n);
        request[2] = uint8_t(sub);
        for (int i = 0; i < n; ++i)
            request[4 + i] = uint8_t(record[2 + 2 * i]);
        r = SendFrameRequestC(request, answer, 1000);
        if (r == 0) {
            const int count = std::min(room, (answer[1] - 1) / 4 + 1);
            for (int i = 0; i < count && 7 + 4 * i < 192; ++i)
                entry(i, answer[7 + 4 * i], answer[4 + 4 * i] | (answer[5 + 4 * i] << 8));
        }
    }
    return mapResult(r, false);
}

bool RecvFrames::layout(const ACQPARA* record)
{
    const uint32_t S = [&] {
        uint32_t s = 0;
        for (uint32_t i = 0; i < mSelection.count; ++i)
            s += mSelection.entries[i].segmentCount;
        return s;
    }();
    uint64_t frameBytes = 0;
    for (uint32_t i = 0; i < mSelection.count; ++i)
        frameBytes += uint64_t(mSelection.entries[i].segmentCount) * mSelection.entries[i].segmentSize;
    const uint32_t B = record->nBuffers;
    if (S == 0 || B == 0 || mPacketSize == 0)
        return false;
    uint32_t frames;
    if (mAutomatic) {
        if (B / S < 2)
            return false;
        frames = B / S;
    } else {
        const uint32_t F = uint32_t(std::abs(record->framesPerBuffer));
        if (F == 0)
            return false;
        if (B == 1) {
            if (!record->buffers[0] || record->buffers[0]->size < frameBytes * F)
                return false;
        } else if (B / S < F) {
            return false;
        }
        frames = F;
    }
    mFramesPerCycle = frames;
    mBuffers.clear();
    for (uint32_t i = 0; i < B; ++i) {
        if (!record->buffers[i])
            return false;
        mBuffers.push_back(*record->buffers[i]);
    }
    // Header flags per selection entry, from the frame parameter query.
    std::vector<uint8_t> headerPerEntry(mSelection.count, 0);
    for (uint32_t i = 0; i < mSelection.count; ++i) {
        uint8_t request[48] = {13, 1, 0, 0, uint8_t(mSelection.entries[i].id)};
        uint8_t answer[192] = {};
        if (SendFrameRequestC(request, answer, 1000) == 0)
            headerPerEntry[i] = ((answer[4] | (answer[5] << 8)) & 0x200) != 0;
    }
    mSegmentSizes.clear();
    mHeaderSegments.clear();
    for (uint32_t f = 0; f < frames; ++f)
        for (uint32_t i = 0; i < mSelection.count; ++i)
            for (uint32_t s = 0; s < mSelection.entries[i].segmentCount; ++s) {
                mSegmentSizes.push_back(mSelection.entries[i].segmentSize);
                mHeaderSegments.push_back(headerPerEntry[i]);
            }
    // Segments larger than 800 packets: the remainder first, then buffers of 800 packets.
    mDmaSizes.clear();
    const uint64_t piece = uint64_t(mPacketSize) * kMaxPacketsPerDma;
    for (uint32_t s : mSegmentSizes) {
        if (s > piece) {
            const uint32_t k = uint32_t((s / mPacketSize) / kMaxPacketsPerDma);
            const uint32_t remainder = uint32_t(s - piece * k);
            if (remainder)
                mDmaSizes.push_back(remainder);
            for (uint32_t j = 0; j < k; ++j)
                mDmaSizes.push_back(uint32_t(piece));
        } else {
            mDmaSizes.push_back(s);
        }
    }
    mLargestDma = 0;
    for (uint32_t s : mDmaSizes)
        mLargestDma = std::max(mLargestDma, s);
    return !mDmaSizes.empty();
}

void RecvFrames::bind()
{
    // Consecutively inside one buffer, or segment by segment into the buffers.
    const bool oneBuffer = mBuffers.size() < mSegmentSizes.size();
    size_t dma = 0;
    uint64_t offset = 0;
    const uint64_t piece = uint64_t(mPacketSize) * kMaxPacketsPerDma;
    for (size_t seg = 0; seg < mSegmentSizes.size(); ++seg) {
        const uint32_t bufferIndex = oneBuffer ? 0 : uint32_t(seg);
        if (!oneBuffer)
            offset = 0;
        uint8_t* base = static_cast<uint8_t*>(mBuffers[bufferIndex].data);
        const uint32_t s = mSegmentSizes[seg];
        const uint32_t pieces = s > piece ? uint32_t((s / mPacketSize) / kMaxPacketsPerDma) + ((s % piece) ? 1 : 0) : 1;
        for (uint32_t p = 0; p < pieces && dma < mDmaSizes.size(); ++p, ++dma) {
            CVhpdBuffer* b = mDmaPool.at(uint32_t(dma));
            b->setMemory(base + offset, mDmaSizes[dma]);
            b->mReserved[0] = dma | ((p == 0 && mHeaderSegments[seg]) ? 0x80000000ull : 0);
            b->mReserved[1] = p == 0 ? bufferIndex + 1 : 0;
            offset += mDmaSizes[dma];
        }
    }
}

int RecvFrames::StartAcquisition(const ACQPARA* record)
{
    Device& d = *mDevice;
    const bool t = d.trace(FlagTraceFrames);
    d.mFlags.clear(FlagReceptionRunning);
    d.mFlags.clear(FlagAbortPending);
    d.mFlags.clear(FlagAbortSent);
    if (!record || record->nValues > 44) {
        FIRE_TRACE(t, "ILLEGAL_PARAMETER\n");
        return 5;
    }
    EnterCriticalSection(&mAcqLock);
    if (d.mFlags.test(FlagIsoStarted)) {
        LeaveCriticalSection(&mAcqLock);
        return 16;
    }
    FIRE_TRACE(t, "SecndVhpd:StartAcquisition called\n");
    int error = 0;
    mAutomatic = record->framesPerBuffer == -1;
    mFramesPerBuffer = record->framesPerBuffer;
    d.mFlags.clear(FlagStopRequested);
    // The selection: the values name entries of the camera's sequence.
    if (record->nValues) {
        if (record->nBuffers != mPreviousBuffers) {
            d.mFlags.clear(FlagSelectionBuilt);
            d.mFlags.clear(FlagSelectionUnchanged);
        }
        if (d.mFlags.test(FlagSelectionBuilt)) {
            bool same = mSelection.count == record->nValues && mBuffers.size() == record->nBuffers;
            for (uint32_t i = 0; same && i < record->nValues; ++i)
                same = mSelection.entries[i].id == record->values[i];
            for (uint32_t i = 0; same && i < record->nBuffers; ++i)
                same = record->buffers[i] && mBuffers[i].data == record->buffers[i]->data
                    && mBuffers[i].size == record->buffers[i]->size;
            d.mFlags.assign(FlagSelectionUnchanged, same);
        }
        if (!d.mFlags.test(FlagSelectionUnchanged)) {
            if (record->nValues > 40)
                error = 5;
            for (uint32_t i = 0; !error && i < record->nValues; ++i) {
                bool found = false;
                for (uint32_t j = 0; j < mCameraSequence.count && !found; ++j) {
                    if (mCameraSequence.entries[j].id == record->values[i]) {
                        mSelection.entries[i] = mCameraSequence.entries[j];
                        found = true;
                    }
                }
                if (!found)
                    error = 5;
            }
            if (!error) {
                mSelection.count = record->nValues;
                d.mFlags.set(FlagSelectionBuilt);
            }
        }
    } else if (!d.mFlags.test(FlagSelectionBuilt)) {
        mSelection = mCameraSequence;
    }
    mPreviousBuffers = record->nBuffers;
    if (!error && !layout(record))
        error = 5;
    if (!error) {
        // The frame buffer list: one entry per segment of the cycle.
        const size_t total = mSegmentSizes.size();
        d.m_xRecvFrmStatus->lockState();
        d.mFrameBuffers.reset(new FrameBufferEntry[total]);
        d.mFrameBufferCount = uint32_t(total);
        d.mFrameSearchStart = 0;
        const bool oneBuffer = mBuffers.size() < total;
        uint64_t offset = 0;
        for (size_t i = 0; i < total; ++i) {
            FrameBufferEntry& e = d.mFrameBuffers[i];
            e.bufferIndex = oneBuffer ? 0 : uint32_t(i);
            e.memory = static_cast<uint8_t*>(mBuffers[e.bufferIndex].data) + (oneBuffer ? offset : 0);
            e.expected = mSegmentSizes[i];
            offset += mSegmentSizes[i];
        }
        d.m_xRecvFrmStatus->unlockState();
        if (mDmaPool.totalCount() != mDmaSizes.size()) {
            mDmaPool.freeAll();
            if (!mDmaPool.allocate(uint32_t(mDmaSizes.size()), 0, true))
                error = 5;
        }
        mDmaCount = uint32_t(mDmaSizes.size());
    }
    if (!error) {
        if (d.mFlags.test(FlagIsoResources)) {
            IsoFreeResources();
            d.mFlags.clear(FlagIsoResources);
        }
        mIso.MaxNmbOfBuffersUsed = mDmaCount;
        mIso.MaxBufferSizeUsed = mLargestDma;
        FIRE_TRACE(t, "VHPD_ISOCH_ALLOC_RES AllocRes;");
        FIRE_TRACE(t, "AllocRes.Flags = 0x%8.8X\n", mIso.Flags);
        FIRE_TRACE(t, "AllocRes.UsedChannel = %d\n", int(mIso.UsedChannel));
        FIRE_TRACE(t, "AllocRes.mBusSpeed = %d\n", int(mIso.mBusSpeed));
        FIRE_TRACE(t, "AllocRes.ExpMaxBytesPerFrame = %d\n", int(mIso.ExpMaxBytesPerFrame));
        FIRE_TRACE(t, "AllocRes.MaxNmbOfBuffersUsed = %d\n", int(mIso.MaxNmbOfBuffersUsed));
        FIRE_TRACE(t, "AllocRes.MaxBufferSizeUsed = %d\n", int(mIso.MaxBufferSizeUsed));
        FIRE_TRACE(t, "AllocRes.QuadsToStrip = %d\n", int(mIso.QuadsToStrip));
        const DWORD status = IsoAllocResources(mIso);
        FIRE_TRACE(t, "IsoAllocResources(&AllocRes) Result= 0x%8.8X\n", status);
        if (status != 0) {
            FIRE_TRACE(t, "IsoAllocResources FAILED\n");
            error = 47;
        } else {
            FIRE_TRACE(t, "IsoAllocResources OK\n");
            d.mFlags.set(FlagIsoResources);
            d.mFlags.set(FlagReceptionMayStart);
            d.m_xRecvFrmStatus->reset();
            uint64_t perFrame = 0;
            for (uint32_t i = 0; i < mSelection.count; ++i)
                perFrame += uint64_t(mSelection.entries[i].segmentCount) * mSelection.entries[i].segmentSize;
            mExpectedPerCycle = (mAutomatic ? 1 : uint64_t(std::abs(record->framesPerBuffer))) * perFrame;
        }
    }
    if (!error) {
        uint8_t request[48] = {1, uint8_t(record->nValues), uint8_t(mAutomatic ? 1 : record->framesPerBuffer),
                               uint8_t((record->nValues ? 1 : 0) | 2 | (mAutomatic ? 16 : 0))};
        for (uint32_t i = 0; i < record->nValues; ++i)
            request[4 + i] = uint8_t(record->values[i]);
        ResetEvent(mLoopReady);
        const DWORD wait = SignalObjectAndWait(mStartEvent, mLoopReady, INFINITE, FALSE);
        if (wait != WAIT_OBJECT_0 || !d.mFlags.test(FlagReceptionRunning)) {
            internalAbort();
            error = 4;
        } else if (!d.mFlags.test(FlagReceptionOnly)) {
            if (!d.m_xRecvFrmStatus->beginAcquisition(record, uint32_t(mSegmentSizes.size()), mAutomatic)) {
                internalAbort();
                error = 5;
            } else if (uint8_t answer[192]; SendFrameRequestC(request, answer, 2000) != 0) {
                internalAbort();
                error = 48;
            } else {
                FIRE_TRACE(t, "signal to start acquisition sended\n");
            }
        }
    }
    mLastError = error;
    if (error == 0)
        FIRE_TRACE(t, "SetupRequest() OK\n");
    else
        FIRE_TRACE(t, "SetupRequest() FAILED\n");
    LeaveCriticalSection(&mAcqLock);
    return error;
}

void RecvFrames::internalAbort()
{
    Device& d = *mDevice;
    d.m_xRecvFrmStatus->mHandler = nullptr;
    d.mFlags.clear(FlagReceptionMayStart);
    d.mFlags.set(FlagStopRequested);
    SetEvent(d.mFrameStopEvent);
    AbortRequests();
    // The image counters are the image thread's, which may be inside its loop now: it clears
    // them itself when the abort ends the loop.
    if (d.mFlags.test(FlagIsoStarted)) {
        IsoStop();
        d.mFlags.clear(FlagIsoStarted);
    }
    if (d.mFlags.test(FlagIsoResources)) {
        IsoFreeResources();
        d.mFlags.clear(FlagIsoResources);
    }
    d.mFlags.clear(FlagSelectionBuilt);
    d.m_xRecvFrmStatus->reset();
    FIRE_TRACE(d.trace(FlagTraceFrames), "AbortIntern called\n");
}

int RecvFrames::AbortRequest()
{
    Device& d = *mDevice;
    const bool t = d.trace(FlagTraceFrames);
    EnterCriticalSection(&mAcqLock);
    d.m_xRecvFrmStatus->mHandler = nullptr;
    if (d.mFlags.test(FlagIsoStarted))
        d.mFlags.set(FlagStopRequested);
    int result = 1;
    if (d.mFlags.test(FlagFrameTransferOpen) || d.mFlags.test(FlagAbortPending)) {
        if (!d.mFlags.test(FlagOpen)) {
            result = 0;
        } else {
            result = 0;
            if (!d.mFlags.test(FlagAbortSent)) {
                uint8_t request[48] = {10};
                uint8_t answer[192];
                int r = SendFrameRequestC(request, answer, mAbortTimeoutMs);
                if (r == -2)
                    r = 0; // a time-out counts as done
                d.mFlags.assign(FlagAbortPending, r != 0);
                FIRE_TRACE(t, "AbortRequest to Camera: result=%d\n", r);
                for (int trial = 1; trial <= 5 && d.mFlags.test(FlagAbortPending); ++trial) {
                    Sleep(20);
                    r = SendFrameRequestC(request, answer, mAbortTimeoutMs);
                    if (r == -2)
                        r = 0;
                    d.mFlags.assign(FlagAbortPending, r != 0);
                    FIRE_TRACE(t, "AbortRequest trial : %d to Camera: result=%d\n", trial, r);
                }
                result = r;
            }
        }
        if (d.mFlags.test(FlagFrameTransferOpen))
            internalAbort();
    }
    // A reception still running after its transfer was closed would keep the image thread
    // waiting on buffers that never come, and the wait below would never end.
    if (d.mFlags.test(FlagIsoStarted))
        internalAbort();
    d.mFlags.clear(FlagSelectionUnchanged);
    LeaveCriticalSection(&mAcqLock);
    if (mThread)
        WaitForSingleObject(mReadyForNext, INFINITE);
    FIRE_TRACE(t, "Ready for next start\n");
    return result != 0 ? 1 : 0;
}

int RecvFrames::CloseFrameTransfer()
{
    uint8_t request[48] = {15};
    uint8_t answer[192];
    if (SendFrameRequestC(request, answer, 3000) != 0)
        return 1;
    mDevice->mFlags.clear(FlagFrameTransferOpen);
    return 0;
}

void RecvFrames::ExitReception()
{
    Device& d = *mDevice;
    if (!d.mFlags.test(FlagOwned) || !d.mFlags.test(FlagImageThreadRunning))
        return;
    AbortRequest();
    CloseFrameTransfer();
    stop();
    mRequestChannel.AbortRequests();
    if (d.mFlags.test(FlagFrameRequestAnnounced))
        releaseRequestChannel();
    Close();
    mDmaPool.freeAll();
    mDmaSizes.clear();
    mPreviousBuffers = 0xFFFFFFFFu;
    d.mFlags.clear(FlagImageThreadRunning);
}

void RecvFrames::releaseRequestChannel()
{
    Device& d = *mDevice;
    if (d.mFlags.test(FlagFrameRequestAnnounced)) {
        mRequestChannel.DisableAddressRange();
        mRequestChannel.FreeAddressRange();
        d.mOwner->ranges().release(mRequestRangeStart, mRequestRangeLength);
        mRequestRangeLength = 0;
        d.mFlags.clear(FlagFrameRequestAnnounced);
    }
    mRequestChannel.Close();
}

void RecvFrames::run()
{
    Device& d = *mDevice;
    const DWORD id = GetCurrentThreadId();
    FIRE_TRACE(d.trace(FlagTraceFrames), "RecvFrames ThreadRoutine started TreadID = %d (0x%8.8x)\n", int(id), id);
    for (;;) {
        SetEvent(mReadyForNext);
        WaitForSingleObject(mStartEvent, INFINITE);
        ResetEvent(mReadyForNext);
        if (stopRequested())
            break;
        FIRE_TRACE(d.trace(FlagTraceFrames), "Next main loop\n");
        IsoFunc();
    }
    SetEvent(mReadyForNext);
    FIRE_TRACE(d.trace(FlagTraceFrames), "RecvFrames ThreadRoutine terminated TreadID = %d (0x%8.8x)\n", int(id), id);
}

bool RecvFrames::submitInitial()
{
    Device& d = *mDevice;
    if (d.mFlags.test(FlagStopRequested))
        return true;
    bind();
    mInFlight.clear();
    mLastSubmitted = nullptr;
    uint64_t sum = 0;
    while (CVhpdBuffer* b = mDmaPool.get()) {
        if (sum + b->mCapacity >= kMaxFrameBytes) {
            mDmaPool.put(b);
            break;
        }
        sum += b->mCapacity;
        b->mRequestLength = b->mCapacity;
        b->mBytesTransferred = 0;
        const uint32_t record[5] = {0, mPacketSize, 0, 0, 0};
        FIRE_TRACE(d.trace(FlagTraceFrames), "Submit Buffer Nr. %d for %d Bytes\n", int(b->mReserved[0] & 0x7FFFFFFF),
                   int(b->mCapacity));
        if (!IsoSubmitReadBuffer(b, record)) {
            mDmaPool.put(b);
            FIRE_TRACE(d.trace(FlagTraceFrames), "IsoSubmitReadBuffer failed\n");
            FIRE_TRACE(d.trace(FlagTraceFrames), "IsoSubmitReadBuffer: Buf->mStatus=%X\n", b->mStatus);
            ++mSubmitFailures;
            return false;
        }
        mInFlight.push_back(b);
        mLastSubmitted = b;
    }
    return true;
}

void RecvFrames::resubmit()
{
    Device& d = *mDevice;
    CVhpdBuffer* b = mDmaPool.get();
    if (!b) {
        if (!mAutomatic || d.mFlags.test(FlagStopRequested) || !mLastSubmitted)
            return;
        // The DMA ring repeats: the record after the last submitted one, in place.
        const uint32_t next = uint32_t(((mLastSubmitted->mReserved[0] & 0x7FFFFFFF) + 1) % mDmaCount);
        b = mDmaPool.at(next);
        for (CVhpdBuffer* f : mInFlight)
            if (f == b)
                return;
    }
    b->mRequestLength = b->mCapacity;
    b->mBytesTransferred = 0;
    b->mStatus = 0;
    const uint32_t record[5] = {0, b->mCapacity, 0, 0, 0};
    if (!IsoSubmitReadBuffer(b, record)) {
        ++mSubmitFailures;
        return;
    }
    mInFlight.push_back(b);
    mLastSubmitted = b;
}

void RecvFrames::handleCompleted(CVhpdBuffer* b)
{
    Device& d = *mDevice;
    DWORD bytes = b->mBytesTransferred;
    if (b->mStatus == vhpd::StatusDiscontinuity) {
        FIRE_TRACE(d.trace(FlagTraceFrames), "VHPD_STATUS_DISCONTINUITY\n");
        bytes = b->mRequestLength;
    }
    mReceivedBytes += bytes;
    const uint64_t owner = b->mReserved[1];
    if (owner && mBuffers[owner - 1].data == b->mData) {
        mCurrentBuffer = int(owner - 1);
        mCurrentIndex = -1;
        for (uint32_t i = 0; i < d.mFrameBufferCount; ++i) {
            if (d.mFrameBuffers[i].memory == b->mData) {
                mCurrentIndex = int(i);
                break;
            }
        }
        if (mCurrentIndex >= 0)
            d.mFrameBuffers[mCurrentIndex].received = 0;
        FIRE_TRACE(d.trace(FlagTraceFrames), "actcomplindex=%d\n", mCurrentIndex);
    }
    if (mCurrentIndex < 0) {
        // A segment inside the one buffer: the entry whose memory it starts.
        for (uint32_t i = 0; i < d.mFrameBufferCount; ++i)
            if (d.mFrameBuffers[i].memory == b->mData) {
                mCurrentIndex = int(i);
                d.mFrameBuffers[i].received = 0;
            }
    }
    if ((b->mReserved[0] & 0x80000000ull) && bytes >= 2) {
        const uint16_t first = uint16_t(b->mData[0] | (b->mData[1] << 8));
        if (first != 0xFFFF) {
            FIRE_TRACE(d.trace(FlagTraceHeader), "Header %4.4X\n", first);
            FireCFrameHandler handler = d.m_xRecvFrmStatus->mHandler;
            if (handler && !d.mFlags.test(FlagStopRequested)) {
                const bool failed = bytes < b->mRequestLength
                    || (b->mStatus != 0 && b->mStatus != vhpd::StatusDiscontinuity);
                handler(failed ? 6 : 7, d.m_xRecvFrmStatus->mContext, nullptr);
            }
            return;
        }
    }
    if (mCurrentIndex >= 0) {
        d.mFrameBuffers[mCurrentIndex].received += bytes;
        FIRE_TRACE(d.trace(FlagTraceFrames), "actcomplindex=%d, receivedBytes=%d\n", mCurrentIndex,
                   int(d.mFrameBuffers[mCurrentIndex].received));
    }
}

void RecvFrames::IsoFunc()
{
    Device& d = *mDevice;
    const bool t = d.trace(FlagTraceFrames);
    if (!submitInitial()) {
        mDmaPool.putAllBack();
        SetEvent(mLoopReady);
        return;
    }
    if (!d.mFlags.test(FlagIsoStarted)) {
        if (d.mFlags.test(FlagReceptionMayStart))
            IsoStart();
        d.mFlags.set(FlagIsoStarted);
    }
    d.mFlags.set(FlagReceptionRunning);
    SetEvent(mLoopReady);
    if (!d.mFlags.test(FlagStopRequested) && mDmaCount) {
        mSubmitFailures = 0;
        mReceivedBytes = 0;
        mCurrentBuffer = mCurrentIndex = -1;
        while (!mInFlight.empty()) {
            CVhpdBuffer* b = mInFlight.front();
            WaitRequest(b, INFINITE);
            mInFlight.pop_front();
            FIRE_TRACE(t, "CVhpd-Buffer received: mStatus=%u (0x%x ), %ld Bytes at 0x%8.8lX\n", b->mStatus, b->mStatus,
                       long(b->mBytesTransferred), static_cast<unsigned long>(reinterpret_cast<uintptr_t>(b->mData)));
            handleCompleted(b);
            if (d.mFlags.test(FlagStopRequested))
                break;
            resubmit();
            if (mSubmitFailures >= kSubmitFailureLimit)
                break;
        }
    }
    mLastReceivedBytes = mReceivedBytes;
    if (d.mFlags.test(FlagStopRequested)) {
        mSubmitFailures = 0;
        mReceivedBytes = 0;
        mCurrentBuffer = mCurrentIndex = -1;
    }
    CancelRequests();
    while (!mInFlight.empty()) {
        CVhpdBuffer* b = mInFlight.front();
        WaitRequest(b, INFINITE);
        FIRE_TRACE(t, "#Buffer Nr. %d received: %ld Bytes at 0x%8.8lX,mark=%ld\n", int(b->mReserved[0] & 0x7FFFFFFF),
                   long(b->mBytesTransferred), static_cast<unsigned long>(reinterpret_cast<uintptr_t>(b->mData)),
                   long(b->mReserved[0]));
        mInFlight.pop_front();
    }
    mDmaPool.putAllBack();
    IsoStop();
    d.mFlags.clear(FlagIsoStarted);
    FIRE_TRACE(t, "IsoFunc() finished\n");
}
