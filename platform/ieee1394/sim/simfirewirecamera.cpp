#include "simfirewirecamera.h"

#include <cstdio>
#include <cstring>

namespace {
constexpr uint32_t kRegHostId = 0x00;
constexpr uint32_t kRegOwnership = 0x08;
constexpr uint32_t kRegNotify = 0x10;
constexpr uint32_t kRegCommand = 0x30;
constexpr uint32_t kRegFrameRequest = 0x60;
constexpr uint32_t kRegDataRequest = 0x90;
constexpr uint32_t kRegStatusArea = 0xB0;
constexpr uint32_t kRegLargeCommand = 0x130;

uint32_t be32(const uint8_t* p) { return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]; }
void putBe32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}
uint32_t le32(const uint8_t* p)
{
    uint32_t v;
    memcpy(&v, p, 4);
    return v;
}
std::string hex(uint32_t v)
{
    char t[16];
    snprintf(t, sizeof t, "%X", v);
    return t;
}
} // namespace

SimFireWireCamera::SimFireWireCamera(std::weak_ptr<SimBus> bus, uint64_t nodeId, const GUID& interfaceClass,
                                     std::string vendor, std::string model, uint8_t phyId)
    : m_bus(std::move(bus)), m_nodeId(nodeId), m_class(interfaceClass), m_vendor(std::move(vendor)),
      m_model(std::move(model)), m_phyId(phyId)
{
    // A valid status record: state 2, FPGA status 1, load capabilities valid.
    m_status[24] = 2;
    m_status[25] = 1;
    m_status[27] = 0xFF;
}

SimFireWireCamera::~SimFireWireCamera() { stopStream(); }

void SimFireWireCamera::resetRegisters()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    memset(m_hostId, 0, sizeof m_hostId);
    m_ownership = 0x44444444;
    m_notify.clear();
}

void SimFireWireCamera::setRemoval(Removal phase, int code)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_removal = phase;
    m_removalCode = code;
}

bool SimFireWireCamera::leaveAt(Removal phase, int code)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_removal != phase || (m_removalCode != -1 && m_removalCode != code))
            return false;
        m_removal = Removal::None;
    }
    // Gone at once for every later access; the bus completes what it holds for the node.
    m_present = false;
    if (auto b = bus()) {
        b->log("leave " + std::to_string(int(phase)));
        std::weak_ptr<SimBus> weak = b;
        b->schedule(0, [weak, self = shared_from_this()] {
            if (auto bus = weak.lock())
                bus->unplug(self);
        });
    }
    return true;
}

uint64_t SimFireWireCamera::hostId() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return (uint64_t(be32(m_hostId)) << 32) | be32(m_hostId + 4);
}

void SimFireWireCamera::setHostId(uint64_t id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    putBe32(m_hostId, uint32_t(id >> 32));
    putBe32(m_hostId + 4, uint32_t(id));
}

uint32_t SimFireWireCamera::ownership() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_ownership;
}

void SimFireWireCamera::setOwnership(uint32_t word)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_ownership = word;
}

std::optional<uint64_t> SimFireWireCamera::notificationAddress(int kind) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_notify.find(kind);
    if (it == m_notify.end())
        return std::nullopt;
    return it->second;
}

std::array<uint8_t, 128> SimFireWireCamera::statusArea() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_status;
}

void SimFireWireCamera::setCommandAnswer(uint8_t code, const CommandAnswer& answer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_commandAnswers[code] = answer;
}

void SimFireWireCamera::setResponseTagOverride(std::optional<uint16_t> tag)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_tagOverride = tag;
}

std::vector<uint8_t> SimFireWireCamera::commandLog() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_commandLog;
}

std::vector<uint8_t> SimFireWireCamera::downloaded() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_download;
}

void SimFireWireCamera::setBlock(uint8_t kind, std::vector<uint8_t> data)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_blocks[kind] = std::move(data);
}

std::vector<uint8_t> SimFireWireCamera::block(uint8_t kind) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_blocks.find(kind);
    return it == m_blocks.end() ? std::vector<uint8_t>{} : it->second;
}

void SimFireWireCamera::setCompletion(const Completion& completion)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_completion = completion;
}

std::array<uint32_t, 8> SimFireWireCamera::lastDataRequest() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lastDataRequest;
}

void SimFireWireCamera::setSequence(std::vector<SequenceEntry> entries, uint16_t packetSize, uint8_t channel,
                                    uint8_t speed)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sequence = std::move(entries);
    m_packetSize = packetSize;
    m_channel = channel;
    m_speed = speed;
}

void SimFireWireCamera::setFrameRequestAnswer(uint8_t code, const FrameRequestAnswer& answer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_frameAnswers[code] = answer;
}

void SimFireWireCamera::setQueryAnswer(uint8_t subCode, uint8_t parameter, std::vector<uint8_t> data)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queries[{subCode, parameter}] = std::move(data);
}

std::vector<std::array<uint8_t, 48>> SimFireWireCamera::frameRequests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_frameRequests;
}

void SimFireWireCamera::setStatusPlan(const StatusPlan& plan)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_statusPlan = plan;
}

void SimFireWireCamera::setStreamFaults(const StreamFaults& faults)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_faults = faults;
}

// Called under the bus lock, which serialises submits; the camera lock is never taken inside it.
bool SimFireWireCamera::refuseIsoSubmit()
{
    if (m_faults.failSubmits <= 0)
        return false;
    if (m_faults.failAfter > 0) {
        --m_faults.failAfter;
        return false;
    }
    --m_faults.failSubmits;
    return true;
}

DWORD SimFireWireCamera::asyncWrite(uint64_t offset, const uint8_t* data, uint32_t bytes)
{
    if (!m_present)
        return vhpd::StatusDeviceRemoved;
    if (offset < vhpd::kCameraRegisterBase)
        return vhpd::StatusInvalidParameter;
    const uint64_t reg = offset - vhpd::kCameraRegisterBase;
    if (auto b = bus())
        b->log("write " + hex(uint32_t(reg)) + " " + std::to_string(bytes));
    std::vector<uint8_t> host(data, data + bytes);
    vhpd::swapQuadlets(host.data(), host.size());
    const bool request = reg == kRegCommand || reg == kRegLargeCommand || reg == kRegFrameRequest || reg == kRegDataRequest;
    if (request && bytes >= 8) {
        // The code a removal is matched by: the command's or frame request's, or the data kind.
        const int code = reg == kRegFrameRequest ? host[0] : reg == kRegDataRequest ? host[1] : host[4];
        if (leaveAt(Removal::RegisterWrite, code))
            return vhpd::StatusDeviceRemoved;
    }
    std::unique_lock<std::mutex> lock(m_mutex);
    if (reg == kRegHostId && bytes == 8) {
        memcpy(m_hostId, data, 8);
    } else if (reg == kRegOwnership && bytes == 4) {
        m_ownership = be32(data);
    } else if (reg == kRegNotify && bytes == 8) {
        const uint32_t q0 = be32(data), q1 = be32(data + 4);
        const int kind = int((q1 >> 16) & 0x7F);
        if (q1 & 0x80000000u)
            m_notify.erase(kind);
        else
            m_notify[kind] = (uint64_t(q1 & 0xFFFF) << 32) | q0;
    } else if (reg == kRegCommand && bytes == 36) {
        if (m_commandWriteFailure)
            return m_commandWriteFailure;
        lock.unlock();
        command(host.data(), host.size(), false);
    } else if (reg == kRegLargeCommand && bytes == 2048) {
        lock.unlock();
        command(host.data(), host.size(), true);
    } else if (reg == kRegFrameRequest && bytes == 48) {
        lock.unlock();
        frameRequest(host.data());
    } else if (reg == kRegDataRequest && bytes == 32) {
        lock.unlock();
        dataRequest(host.data());
    } else if (reg >= kRegStatusArea && reg + bytes <= kRegStatusArea + 128) {
        memcpy(m_status.data() + (reg - kRegStatusArea), data, bytes);
    } else {
        return vhpd::StatusInvalidParameter;
    }
    return 0;
}

DWORD SimFireWireCamera::asyncRead(uint64_t offset, uint8_t* data, uint32_t bytes)
{
    if (!m_present)
        return vhpd::StatusDeviceRemoved;
    if (offset < vhpd::kCameraRegisterBase)
        return vhpd::StatusInvalidParameter;
    const uint64_t reg = offset - vhpd::kCameraRegisterBase;
    if (leaveAt(Removal::RegisterRead, int(reg)))
        return vhpd::StatusDeviceRemoved;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (reg == kRegHostId && bytes == 8)
        memcpy(data, m_hostId, 8);
    else if (reg == kRegOwnership && bytes == 4 && m_failOwnershipReads > 0 && m_failOwnershipReads-- > 0)
        return vhpd::StatusInvalidParameter;
    else if (reg == kRegOwnership && bytes == 4)
        putBe32(data, m_ownership);
    else if (reg >= kRegStatusArea && reg + bytes <= kRegStatusArea + 128)
        memcpy(data, m_status.data() + (reg - kRegStatusArea), bytes);
    else
        return vhpd::StatusInvalidParameter;
    return 0;
}

void SimFireWireCamera::answerTo(int kind, std::vector<uint8_t> hostBlock, size_t wireBytes)
{
    auto b = bus();
    if (!b)
        return;
    hostBlock.resize(std::max(hostBlock.size(), wireBytes), 0);
    vhpd::swapQuadlets(hostBlock.data(), hostBlock.size());
    std::weak_ptr<SimBus> weak = b;
    const uint64_t node = m_nodeId;
    auto notify = notificationAddress(kind);
    b->schedule(m_answerDelayMs, [weak, notify, kind, node, wire = std::move(hostBlock), wireBytes] {
        auto bus = weak.lock();
        if (!bus)
            return;
        if (!notify) {
            bus->log("answer dropped: kind " + std::to_string(kind) + " not announced");
            return;
        }
        bus->peerWrite(*notify, wire.data(), wireBytes);
        (void)node;
    });
}

void SimFireWireCamera::command(const uint8_t* block, size_t bytes, bool large)
{
    const uint8_t kind = block[1];
    const uint8_t* cmd = block + 4;
    const uint8_t code = cmd[0];
    std::vector<uint8_t> answer(132, 0);
    CommandAnswer a;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_commandLog.push_back(code);
        if (code == 0x70) {
            const uint8_t step = cmd[1];
            if (step == 0x00)
                m_download.clear();
            else if (step == 0x40) {
                const size_t n = std::min<size_t>(size_t(cmd[2]) | (size_t(cmd[3]) << 8), bytes - 8);
                m_download.insert(m_download.end(), cmd + 4, cmd + 4 + n);
            }
        }
        auto it = m_commandAnswers.find(code);
        if (it != m_commandAnswers.end())
            a = it->second;
        memcpy(answer.data(), block, 4);
        if (kind == 2 && m_tagOverride) {
            answer[2] = uint8_t(*m_tagOverride);
            answer[3] = uint8_t(*m_tagOverride >> 8);
        }
        if (code == 0x11 && a.data.empty())
            memcpy(answer.data() + 4 + 2, m_status.data() + 2, 30);
    }
    if (auto b = bus())
        b->log(std::string(large ? "largecommand " : "command ") + hex(code) + " kind " + std::to_string(kind));
    if (leaveAt(Removal::BeforeAnswer, code) || kind == 3 || !a.answer)
        return;
    uint8_t* payload = answer.data() + 4;
    if (!(personality && personality(cmd, payload))) {
        payload[0] = a.wrongEcho ? uint8_t(code ^ 0xFF) : code;
        payload[1] = a.status;
        std::copy(a.data.begin(), a.data.begin() + std::min<size_t>(a.data.size(), 126), payload + 2);
    }
    if (a.wrongBlockEcho)
        answer[1] ^= 1;
    answerTo(kind == 2 ? 2 : 1, std::move(answer), 132);
}

void SimFireWireCamera::frameRequest(const uint8_t* block)
{
    const uint8_t code = block[0];
    std::array<uint8_t, 48> copy;
    memcpy(copy.data(), block, 48);
    FrameRequestAnswer a;
    std::vector<uint8_t> answer(4, 0);
    bool start = false;
    std::vector<uint8_t> ids;
    bool answered = false;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_frameRequests.push_back(copy);
        auto it = m_frameAnswers.find(code);
        const bool set = it != m_frameAnswers.end();
        if (set)
            a = it->second;
        if (!set && framePersonality) {
            // The personality runs without the camera's lock: it may ask the camera back.
            lock.unlock();
            std::vector<uint8_t> data;
            answered = framePersonality(block, a.result, data);
            lock.lock();
            if (answered)
                answer.insert(answer.end(), data.begin(), data.end());
        }
        if (!answered) {
            if (code == 0 && a.data.empty()) {
                answer.push_back(m_channel);
                answer.push_back(m_speed);
                answer.push_back(uint8_t(m_packetSize));
                answer.push_back(uint8_t(m_packetSize >> 8));
                for (const SequenceEntry& e : m_sequence) {
                    const uint32_t q = (uint32_t(e.segments) << 24) | (e.packets & 0xFFFFFF);
                    for (int i = 0; i < 4; ++i)
                        answer.push_back(uint8_t(q >> (8 * i)));
                }
            } else if (code == 13 && a.data.empty()) {
                auto q = m_queries.find({block[3], block[2]});
                if (q == m_queries.end())
                    q = m_queries.find({block[3], 0xFF});
                if (q != m_queries.end())
                    answer.insert(answer.end(), q->second.begin(), q->second.end());
            } else {
                answer.insert(answer.end(), a.data.begin(), a.data.end());
            }
        }
        if (code == 1 && a.result == 0) {
            start = true;
            ids.assign(block + 4, block + 4 + std::min<int>(block[1], 44));
        }
    }
    if (auto b = bus())
        b->log("framerequest " + std::to_string(code));
    if (leaveAt(Removal::BeforeAnswer, code))
        return;
    if (code == 10 || code == 15)
        stopStream();
    if (start) {
        stopStream();
        m_streamStop = false;
        m_framesSent = 0;
        const int fpb = block[2];
        m_stream = std::thread([this, ids, fpb] { stream(ids, fpb); });
    }
    if (!a.answer)
        return;
    answer[0] = a.wrongEcho ? uint8_t(code ^ 0xFF) : code;
    answer[3] = a.result;
    // Byte 1 counts the answer from byte 4 on plus 4; the open answer's entries start at 8.
    answer[1] = uint8_t(code == 0 ? answer.size() - 4 : answer.size());
    // The largest answer the range takes is 192 bytes.
    size_t written = std::min<size_t>(answer.size(), 192);
    if (a.oversize) {
        written = 192 + a.oversize;
        answer.resize(written, 0);
    }
    answerTo(5, std::move(answer), (written + 3) & ~size_t(3));
}

void SimFireWireCamera::dataRequest(const uint8_t* block)
{
    std::array<uint32_t, 8> q;
    for (int i = 0; i < 8; ++i)
        q[i] = le32(block + 4 * i);
    Completion c;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lastDataRequest = q;
        c = m_completion;
    }
    const bool toCamera = (q[0] >> 16) == 0x5AAA;
    const uint8_t kind = uint8_t(q[0] >> 8), flags = uint8_t(q[0]);
    const uint32_t n = q[1], t = (n + 3) & ~3u;
    const uint64_t dataAddress = q[2] | (uint64_t(q[3]) << 32);
    const uint64_t completionAddress = q[4] | (uint64_t(q[5]) << 32);
    auto b = bus();
    if (!b)
        return;
    b->log(std::string("datarequest ") + (toCamera ? "to " : "from ") + std::to_string(kind) + " " + std::to_string(n));
    if (leaveAt(Removal::BeforeData, kind))
        return;
    std::weak_ptr<SimBus> weak = b;
    b->schedule(0, [this, weak, c, toCamera, kind, flags, n, t, dataAddress, completionAddress] {
        auto bus = weak.lock();
        if (!bus)
            return;
        std::vector<uint8_t> data(t, 0);
        if (toCamera) {
            if (!bus->peerRead(dataAddress, data.data(), t)) {
                bus->log("data read failed");
                return;
            }
            vhpd::swapQuadlets(data.data(), t);
            data.resize(n);
            if (kind == 3) {
                for (size_t at = 0; at + 36 <= data.size(); at += 36)
                    command(data.data() + at, 36, false);
            }
            setBlock(kind, data);
        } else {
            std::vector<uint8_t> stored = this->block(kind);
            std::copy(stored.begin(), stored.begin() + std::min<size_t>(stored.size(), t), data.begin());
            vhpd::swapQuadlets(data.data(), t);
            if (!bus->peerWrite(dataAddress, data.data(), t))
                bus->log("data write failed");
        }
        // A camera gone meanwhile (a listed command made it leave) writes no completion.
        if (c.none || !m_present || leaveAt(Removal::BeforeCompletion, kind))
            return;
        const uint32_t code = c.code.value_or(0x300);
        const uint32_t kindEcho = c.wrongKind ? uint8_t(kind ^ 1) : kind;
        uint8_t word[8];
        putBe32(word, (code << 16) | (kindEcho << 8) | flags);
        putBe32(word + 4, c.length.value_or(t));
        bus->peerWrite(completionAddress, word, c.shortWord ? 4 : 8);
    });
}

void SimFireWireCamera::stopStream()
{
    m_streamStop = true;
    if (m_stream.joinable() && m_stream.get_id() != std::this_thread::get_id())
        m_stream.join();
}

void SimFireWireCamera::sendFrameStatus(const std::shared_ptr<SimBus>& bus, const StatusPlan& plan, int delayMs)
{
    uint8_t word[8];
    putBe32(word, uint32_t(plan.frameStatus) << 16);
    putBe32(word + 4, uint32_t(plan.userStatus) << 24);
    std::weak_ptr<SimBus> weak = bus;
    auto notify = notificationAddress(4);
    bus->schedule(delayMs, [weak, notify, w = std::vector<uint8_t>(word, word + 8)] {
        if (auto bus = weak.lock(); bus && notify) {
            bus->log("framestatus");
            bus->peerWrite(*notify, w.data(), 8);
        }
    });
}

void SimFireWireCamera::stream(std::vector<uint8_t> ids, int framesPerBuffer)
{
    (void)framesPerBuffer;
    std::vector<SequenceEntry> sequence;
    uint32_t packetSize, channel;
    StatusPlan plan;
    StreamFaults faults;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        sequence = m_sequence;
        packetSize = m_packetSize;
        channel = m_channel;
        plan = m_statusPlan;
        faults = m_faults;
    }
    auto b = bus();
    if (!b)
        return;
    // The frame's status follows the host's collection of its last buffer, so a slow host never
    // sees the status before the data; a frame that sent nothing has it after the delay alone.
    std::weak_ptr<SimBus> weakBus = b;
    std::weak_ptr<SimFireWireCamera> weakSelf = weak_from_this();
    std::function<void()> statusAfterCollection;
    const auto statusOf = [weakBus, weakSelf](const StatusPlan& plan) {
        return [weakBus, weakSelf, plan] {
            auto bus = weakBus.lock();
            auto self = weakSelf.lock();
            if (!bus || !self)
                return;
            bus->log("collected");
            if (self->leaveAt(Removal::BeforeFrameStatus, -1))
                return;
            self->sendFrameStatus(bus, plan, plan.delayMs);
            if (plan.twice)
                self->sendFrameStatus(bus, plan, plan.delayMs + 1);
        };
    };
    // Blocks until buffers take the bytes; false when stopped.
    auto deliver = [&](const uint8_t* data, size_t bytes, DWORD status, bool last) {
        size_t at = 0;
        while (at < bytes) {
            if (m_streamStop || !m_present)
                return false;
            const bool statusFollows = last && !plan.never && !plan.early;
            const size_t n = b->isoDeliver(channel, data + at, bytes - at, true, status,
                                           statusFollows ? statusAfterCollection : nullptr);
            if (n == 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            at += n;
            status = 0;
        }
        return true;
    };
    for (int frame = 0; !m_streamStop && m_present; ++frame) {
        // A plan set while the stream runs counts from the next frame on.
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            plan = m_statusPlan;
        }
        statusAfterCollection = statusOf(plan);
        if (plan.early && !plan.never)
            sendFrameStatus(b, plan, 0);
        const bool drop = faults.dropFrame && (frame % 2 == 1);
        std::vector<std::vector<uint8_t>> pieces;
        for (uint8_t id : ids) {
            const SequenceEntry* e = nullptr;
            for (const auto& s : sequence)
                if (s.id == id)
                    e = &s;
            if (!e)
                continue;
            for (int seg = 0; seg < e->segments; ++seg) {
                std::vector<uint8_t> data(size_t(e->packets) * packetSize);
                for (size_t i = 0; i < data.size(); ++i)
                    data[i] = uint8_t(frame + i);
                if (e->header && data.size() >= 2) {
                    data[0] = 0x00;
                    data[1] = 0x01;
                }
                if (frameContent)
                    frameContent(frame, id, seg, data);
                if (faults.shortBy && seg == e->segments - 1 && data.size() > faults.shortBy)
                    data.resize(data.size() - faults.shortBy);
                if (!drop && !data.empty())
                    pieces.push_back(std::move(data));
            }
        }
        // Every segment has its own frame status, as the host counts them per cycle.
        for (size_t p = 0; p < pieces.size(); ++p) {
            const DWORD status = (p == 0 && faults.discontinuity) ? DWORD(vhpd::StatusDiscontinuity) : DWORD(0);
            if (!deliver(pieces[p].data(), pieces[p].size(), status, true))
                return;
            if (p == 0 && leaveAt(Removal::MidFrame, -1))
                return;
        }
        ++m_framesSent;
        if (pieces.empty() && !plan.never && !plan.early) {
            sendFrameStatus(b, plan, plan.delayMs);
            if (plan.twice)
                sendFrameStatus(b, plan, plan.delayMs + 1);
        }
        for (int i = 0; i < m_paceMs && !m_streamStop; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
