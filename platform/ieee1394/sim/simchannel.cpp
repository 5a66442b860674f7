#include "simchannel.h"
#include "simfirewirecamera.h"

#include <algorithm>
#include <cstring>

namespace {
uint32_t u32(const std::vector<uint8_t>& v, size_t at)
{
    uint32_t x = 0;
    if (v.size() >= at + 4)
        memcpy(&x, v.data() + at, 4);
    return x;
}

bool fill(const std::shared_ptr<win32::IoRequest>& request, const void* data, DWORD bytes, DWORD status = 0)
{
    return request->completeWith([&](uint8_t* out, DWORD size, DWORD& written) {
        written = std::min(size, bytes);
        if (written)
            memcpy(out, data, written);
        return status;
    });
}
} // namespace

SimChannel::SimChannel(std::shared_ptr<SimBus> bus, std::shared_ptr<SimFireWireCamera> camera, bool busDevice)
    : m_bus(std::move(bus)), m_camera(std::move(camera)), m_busDevice(busDevice)
{
    std::lock_guard<std::mutex> lock(m_bus->mutex());
    m_bus->channels().push_back(this);
}

SimChannel::~SimChannel()
{
    std::lock_guard<std::mutex> lock(m_bus->mutex());
    auto& all = m_bus->channels();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    freeRange();
    completeHeld(ERROR_OPERATION_ABORTED);
}

void SimChannel::closed()
{
    std::lock_guard<std::mutex> lock(m_bus->mutex());
    freeRange();
    completeHeld(ERROR_OPERATION_ABORTED);
    isoAllocated = isoStarted = false;
}

void SimChannel::freeRange()
{
    if (hasRange) {
        m_bus->ranges().erase(rangeStart);
        hasRange = false;
    }
}

void SimChannel::dropDone()
{
    auto drop = [](auto& list, auto done) { list.erase(std::remove_if(list.begin(), list.end(), done), list.end()); };
    drop(notifications, [](const auto& r) { return r->isDone(); });
    drop(slaveBuffers, [](const auto& r) { return r->isDone(); });
    drop(isoBuffers, [](const IsoBuffer& b) { return b.request->isDone(); });
    drop(heldAsync, [](const auto& r) { return r->isDone(); });
}

void SimChannel::completeHeld(DWORD status)
{
    for (auto& r : notifications)
        r->complete(status);
    for (auto& r : slaveBuffers)
        r->complete(status);
    for (auto& b : isoBuffers)
        b.request->complete(status);
    for (auto& r : heldAsync)
        r->complete(status);
    notifications.clear();
    slaveBuffers.clear();
    isoBuffers.clear();
    heldAsync.clear();
}

void SimChannel::ioControl(const std::shared_ptr<win32::IoRequest>& request)
{
    bool keep = false;
    const DWORD status = handle(request, keep);
    if (!keep && !request->isDone())
        request->complete(status);
}

DWORD SimChannel::handle(const std::shared_ptr<win32::IoRequest>& request, bool& keep)
{
    const std::vector<uint8_t>& in = request->in();
    const DWORD code = request->code();
    SimFireWireCamera* camera = m_camera.get();

    // Requests that release or stop still succeed after a removal, so the host can clean up.
    const bool cleanup = code == vhpd::IoctlFreeAddressRange || code == vhpd::IoctlDisableAddressRange
        || code == vhpd::IoctlAbortRequests || code == vhpd::IoctlIsoStop || code == vhpd::IoctlIsoFreeResources;
    {
        std::lock_guard<std::mutex> lock(m_bus->mutex());
        if (removed && !cleanup)
            return vhpd::StatusDeviceRemoved;
    }

    switch (code) {
    case vhpd::IoctlGetDriverVersion: {
        uint8_t record[12] = {};
        const uint16_t iface = m_busDevice ? m_bus->busDeviceInterfaceVersion() : m_bus->interfaceVersion();
        const uint16_t driver = m_bus->driverVersion();
        const uint32_t flags = 3;
        memcpy(record, &iface, 2);
        memcpy(record + 2, &driver, 2);
        memcpy(record + 8, &flags, 4);
        fill(request, record, sizeof record);
        return 0;
    }
    case vhpd::IoctlGetCapabilities: {
        uint8_t record[8] = {};
        const uint32_t word = m_bus->capabilities();
        memcpy(record, &word, 4);
        fill(request, record, sizeof record);
        return 0;
    }
    case vhpd::IoctlBusReset:
        m_bus->countBusReset();
        m_bus->log("busreset");
        return 0;
    case vhpd::IoctlGetDeviceInfo: {
        if (!camera)
            return vhpd::StatusInvalidParameter;
        uint8_t record[vhpd::kDeviceInfoSize] = {};
        const uint64_t id = camera->nodeId();
        for (int i = 0; i < 4; ++i) {
            record[12 + i] = static_cast<uint8_t>(id >> (56 - 8 * i));
            record[16 + i] = static_cast<uint8_t>(id >> (24 - 8 * i));
        }
        fill(request, record, sizeof record);
        return 0;
    }
    case vhpd::IoctlGetNodeAddress: {
        if (in.size() < 8 || !camera)
            return vhpd::StatusInvalidParameter;
        uint32_t record[2] = {u32(in, 0), u32(in, 4)};
        record[0] = (record[1] & 0x200) ? 0xFFC0u : (0xFFC0u | camera->phyId());
        fill(request, record, sizeof record);
        return 0;
    }
    case vhpd::IoctlGetLocalHostInfo: {
        if (in.size() < 4)
            return vhpd::StatusInvalidParameter;
        std::vector<uint8_t> info(vhpd::kHostInfoSize, 0);
        const uint32_t level = u32(in, 0);
        if (level == 0) {
            const uint64_t host = m_bus->hostNodeId();
            memcpy(info.data(), &host, 8);
        } else if (level == 5) {
            for (size_t i = 8; i < info.size(); ++i)
                info[i] = m_bus->speed();
        } else {
            return vhpd::StatusInvalidParameter;
        }
        fill(request, info.data(), static_cast<DWORD>(info.size()));
        return 0;
    }
    case vhpd::IoctlAsyncWrite:
    case vhpd::IoctlAsyncRead: {
        if (!camera || in.size() < vhpd::kTransferRecordSize)
            return vhpd::StatusInvalidParameter;
        vhpd::TransferRecord record;
        memcpy(&record, in.data(), sizeof record);
        if (camera->silent()) {
            std::lock_guard<std::mutex> lock(m_bus->mutex());
            heldAsync.push_back(request);
            keep = true;
            return 0;
        }
        // Writes carry their data in the out buffer too (direct to the driver).
        DWORD status = 0;
        request->completeWith([&](uint8_t* out, DWORD size, DWORD& bytes) {
            const uint32_t n = std::min<uint32_t>(record.length, size);
            status = code == vhpd::IoctlAsyncWrite ? camera->asyncWrite(record.offset, out, n)
                                                   : camera->asyncRead(record.offset, out, n);
            bytes = status == 0 ? n : 0;
            return status;
        });
        return status;
    }
    case vhpd::IoctlSetupAddressRange: {
        if (in.size() < vhpd::kRangeRecordSize)
            return vhpd::StatusInvalidParameter;
        vhpd::RangeRecord record;
        memcpy(&record, in.data(), sizeof record);
        const uint64_t first = record.start; // the packed field, read once
        std::lock_guard<std::mutex> lock(m_bus->mutex());
        if (hasRange || record.length == 0 || record.type > 1)
            return vhpd::StatusInvalidParameter;
        for (const auto& [start, range] : m_bus->ranges())
            if (first < start + range.length && start < first + record.length)
                return vhpd::StatusInvalidParameter;
        SimBus::Range range;
        range.start = first;
        range.length = record.length;
        range.type = record.type;
        range.memory.assign(record.length, 0);
        range.owner = this;
        m_bus->ranges()[first] = std::move(range);
        rangeStart = first;
        hasRange = true;
        m_bus->log("range " + std::to_string(record.type) + " " + std::to_string(record.length));
        return 0;
    }
    case vhpd::IoctlFreeAddressRange: {
        std::lock_guard<std::mutex> lock(m_bus->mutex());
        if (!hasRange)
            return vhpd::StatusInvalidParameter;
        for (auto& r : notifications)
            r->complete(ERROR_OPERATION_ABORTED);
        for (auto& r : slaveBuffers)
            r->complete(ERROR_OPERATION_ABORTED);
        notifications.clear();
        slaveBuffers.clear();
        freeRange();
        return 0;
    }
    case vhpd::IoctlEnableAddressRange:
    case vhpd::IoctlDisableAddressRange: {
        std::lock_guard<std::mutex> lock(m_bus->mutex());
        if (!hasRange)
            return vhpd::StatusInvalidParameter;
        m_bus->ranges()[rangeStart].enabled = code == vhpd::IoctlEnableAddressRange;
        return 0;
    }
    case vhpd::IoctlWaitAddressRangeNotification: {
        std::lock_guard<std::mutex> lock(m_bus->mutex());
        if (!hasRange || request->outSize() < vhpd::kNotificationDataOffset)
            return vhpd::StatusInvalidParameter;
        notifications.push_back(request);
        keep = true;
        return 0;
    }
    case vhpd::IoctlAddressRangeWriteBuffer:
    case vhpd::IoctlAddressRangeReadBuffer: {
        if (in.size() < 4)
            return vhpd::StatusInvalidParameter;
        const uint32_t offset = u32(in, 0);
        std::lock_guard<std::mutex> lock(m_bus->mutex());
        if (!hasRange)
            return vhpd::StatusInvalidParameter;
        SimBus::Range& range = m_bus->ranges()[rangeStart];
        DWORD status = 0;
        request->completeWith([&](uint8_t* out, DWORD size, DWORD& bytes) {
            if (offset > range.length || size > range.length - offset) {
                status = vhpd::StatusInvalidParameter;
                return status;
            }
            if (code == vhpd::IoctlAddressRangeWriteBuffer)
                std::copy_n(out, size, range.memory.data() + offset);
            else
                std::copy_n(range.memory.data() + offset, size, out);
            bytes = size;
            return 0u;
        });
        return status;
    }
    case vhpd::IoctlSubmitSlaveBuffer: {
        std::lock_guard<std::mutex> lock(m_bus->mutex());
        if (!hasRange || m_bus->ranges()[rangeStart].type != 1)
            return vhpd::StatusInvalidParameter;
        slaveBuffers.push_back(request);
        keep = true;
        return 0;
    }
    case vhpd::IoctlIsoAllocResources: {
        if (in.size() < vhpd::kIsoAllocSize)
            return vhpd::StatusInvalidParameter;
        vhpd::IsochAllocRes res;
        memcpy(&res, in.data(), sizeof res);
        std::lock_guard<std::mutex> lock(m_bus->mutex());
        if (isoAllocated || (camera && camera->refuseIsoResources()))
            return vhpd::StatusInvalidParameter;
        isoAllocated = true;
        isoChannel = res.UsedChannel;
        m_bus->log("isoalloc " + std::to_string(res.UsedChannel) + " " + std::to_string(res.MaxNmbOfBuffersUsed)
                   + " " + std::to_string(res.MaxBufferSizeUsed));
        return 0;
    }
    case vhpd::IoctlIsoFreeResources: {
        std::lock_guard<std::mutex> lock(m_bus->mutex());
        isoAllocated = false;
        isoStarted = false;
        return 0;
    }
    case vhpd::IoctlIsoSubmitReadBuffer: {
        std::lock_guard<std::mutex> lock(m_bus->mutex());
        if (camera && camera->refuseIsoSubmit())
            return vhpd::StatusInvalidParameter;
        m_bus->log("isosubmit " + std::to_string(request->outSize()));
        isoBuffers.push_back({request, {}});
        keep = true;
        return 0;
    }
    case vhpd::IoctlIsoStart: {
        std::lock_guard<std::mutex> lock(m_bus->mutex());
        if (!isoAllocated)
            return vhpd::StatusInvalidParameter;
        isoStarted = true;
        m_bus->log("isostart");
        return 0;
    }
    case vhpd::IoctlIsoStop: {
        std::lock_guard<std::mutex> lock(m_bus->mutex());
        isoStarted = false;
        for (auto& b : isoBuffers)
            b.request->complete(ERROR_OPERATION_ABORTED);
        isoBuffers.clear();
        m_bus->log("isostop");
        return 0;
    }
    case vhpd::IoctlAbortRequests: {
        std::lock_guard<std::mutex> lock(m_bus->mutex());
        completeHeld(ERROR_OPERATION_ABORTED);
        return 0;
    }
    default:
        return vhpd::StatusInvalidParameter;
    }
}
