/*
 * Simulates the device end of the camera's USB protocol on the fake bus. A command arrives through
 * onBulkOut or onControl, is assembled by handle, carried out by answer, and for bulk commands
 * turned by reply into messages queued on the reply endpoint. The acquisition command starts a
 * thread that queues status packets and images on two further endpoints until stopLive ends it.
 * m_mutex guards the camera state, m_liveMutex the thread and its running flag; the two are not
 * held together, because stopLive joins a thread that itself takes both in turn. Fault settings
 * and hooks bend the answers on their way out.
 */
#include "simfx3camera.h"

#include "usbwireformat.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <set>

namespace {

// Statuses of refused commands. They must stay negative: reply sends neither data phase nor
// payload for a status below zero.
constexpr int16_t kUnknownCommand = -3;
constexpr int16_t kMissingRegister = -4;
constexpr int16_t kReadOnlyRegister = -5;
constexpr int16_t kBadLength = -6;
constexpr int16_t kMissingTag = -18;
constexpr uint8_t kReplyEndpoint = 0x81;
constexpr uint8_t kImageEndpoint = 0x82;
constexpr uint8_t kEventEndpoint = 0x83;
// Fits the list layout that activeFrames reads: 4 bytes, then 16 per item, so 4612 = 4 + 288 * 16.
constexpr uint32_t kMaxFrameSettings = 4612;
// A store block is 36 bytes of flag, length and tag, then the value: 36 + 448 = 484.
constexpr uint32_t kStoreBlockSize = 484;
constexpr uint32_t kStoreValueSize = 448;
constexpr uint32_t kStatusPacketSize = 64;
constexpr uint16_t kParameterEvent = 0x101;

using UsbWire::get16;
using UsbWire::get32;

// Appends in little-endian order whatever the host's byte order: 0x11223344 goes out as 44 33 22
// 11.
void putU32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

} // namespace

SimFx3Camera::SimFx3Camera()
{
    // Registers 1 to 4 hold 0x101 to 0x104 and are read-only, so a write to them is refused. An id
    // that is in neither list nor set below counts as missing for reads and writes.
    for (uint32_t id : {1u, 2u, 3u, 4u})
        registers[id] = {int32_t(0x100 + id), true};
    for (uint32_t id : {5u, 0x1001u, 0x1014u, 0x1020u, 0x1100u, 0x1110u, 0x1111u, 0x1112u, 0x1030u, 0x1031u, 0x1032u,
                        0x1033u, 0x1038u, 0x9000u})
        registers[id] = {0};
    // These two go into each frame's status packet; sendFrame falls back to the same numbers if
    // the registers are removed.
    registers[0x1012] = {10000};
    registers[0x1013] = {65536};
}

SimFx3Camera::~SimFx3Camera()
{
    // The live thread uses this object's members, so it has to be joined before they are
    // destroyed.
    stopLive();
}

std::vector<uint8_t> SimFx3Camera::firmware() const
{
    // Returns a copy made under the lock, so the caller's data stays whole while a later command
    // replaces the member.
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_firmware;
}

std::vector<uint8_t> SimFx3Camera::frameSettings() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_frameSettings;
}

bool SimFx3Camera::eventsOn() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_events;
}

void SimFx3Camera::onBulkOut(FakeLibUsb& bus, int deviceId, const uint8_t* data, int length)
{
    handle(bus, deviceId, data, length, true);
}

// Assembles a command. The 12-byte header holds the code at 0, the parameter length at 2, the
// direction at 6 and the data length at 8, with the parameters behind it. On the bulk pipe a
// host-to-camera command spans two messages: the first call only stores the header, and the next
// one brings the data and runs the command. The lock is released before answer and reply, which
// take it themselves.
void SimFx3Camera::handle(FakeLibUsb& bus, int deviceId, const uint8_t* data, int length, bool replyOnPipe)
{
    std::vector<uint8_t> header;
    std::vector<uint8_t> dataPhase;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The swap also empties m_pendingHeader, so the message after this one starts a new
        // command.
        if (!m_pendingHeader.empty()) {
            // This message is the data phase of the command before it.
            header.swap(m_pendingHeader);
            dataPhase.assign(data, data + length);
        } else if (length >= 12) {
            header.assign(data, data + length);
            if (replyOnPipe && get16(data + 6) == UsbWire::HostToCamera) {
                m_pendingHeader = header;
                return;
            }
        } else {
            // Too short for a header: dropped without a reply.
            return;
        }
    }
    const uint16_t code = get16(header.data());
    // The declared length is capped by the bytes present, so the handlers can't read behind the
    // message.
    const uint32_t paramLength = std::min<uint32_t>(get16(header.data() + 2), uint32_t(header.size() - 12));
    std::vector<uint8_t> payload;
    std::vector<uint8_t> phase;
    int16_t status;
    // The data phase has its own 8-byte header with code and length, and the two lengths differ by
    // these 8 bytes. For 100 bytes of data the message is 108 long, the command header must say
    // 108 and the data header 100.
    if (!dataPhase.empty()
        && (dataPhase.size() < 8 || get16(dataPhase.data()) != code || get32(dataPhase.data() + 4) != dataPhase.size() - 8
            || get32(header.data() + 8) != dataPhase.size())) {
        status = kBadLength;
    } else {
        if (!dataPhase.empty())
            dataPhase.erase(dataPhase.begin(), dataPhase.begin() + 8);
        status = answer(code, header.data() + 12, paramLength, get32(header.data() + 8), dataPhase, payload, phase,
                        bus, deviceId);
    }
    // Faults are applied here, after answer has run: a command made to fail by a fault has still
    // changed the camera's state.
    if (replyOnPipe)
        reply(bus, deviceId, code, status, std::move(payload), std::move(phase),
              get16(header.data() + 6) == UsbWire::CameraToHost);
}

void SimFx3Camera::reply(FakeLibUsb& bus, int deviceId, uint16_t code, int16_t status, std::vector<uint8_t> payload,
                         std::vector<uint8_t> phase, bool hasPhase)
{
    Fault fault = Fault::None;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = faults.find(code);
        if (it != faults.end())
            fault = it->second;
    }
    if (fault == Fault::NegativeStatus)
        status = int16_t(faultStatus);
    // The data phase precedes the status reply on the same endpoint, so a host must read them in
    // that order. A refused command sends the status alone.
    if (hasPhase && status >= 0) {
        std::vector<uint8_t> message(8);
        UsbWire::writeDataPhaseHeader(message.data(), fault == Fault::WrongDataHeader ? uint16_t(code + 1) : code,
                                      uint32_t(phase.size()) + (fault == Fault::WrongDataLength ? 4 : 0));
        message.insert(message.end(), phase.begin(), phase.end());
        send(bus, deviceId, kReplyEndpoint, std::move(message));
    }
    const uint16_t echo = fault == Fault::WrongEcho ? uint16_t(code ^ 0x40) : code;
    std::vector<uint8_t> message{uint8_t(echo), uint8_t(echo >> 8), 0, 0, uint8_t(status), uint8_t(uint16_t(status) >> 8), 0, 0};
    if (status >= 0)
        message.insert(message.end(), payload.begin(), payload.end());
    // Only a reply with payload can be cut; the bare 8-byte header stays whole.
    if (fault == Fault::ShortReply && message.size() > 8)
        message.pop_back();
    if (fault == Fault::LongReply)
        message.push_back(0xEE);
    send(bus, deviceId, kReplyEndpoint, std::move(message));
    // Queued directly rather than through send, so the mangle hook does not see these bytes.
    if (fault == Fault::StaleBytes)
        bus.queueIn(deviceId, kReplyEndpoint, std::vector<uint8_t>(8, 0x5A));
}

int SimFx3Camera::onControl(FakeLibUsb& bus, int deviceId, uint8_t requestType, uint8_t, const uint8_t* data, int length)
{
    // Only a host-to-device class request addressed to the device is taken; the request number is
    // ignored.
    if (requestType != 0x20)
        return LIBUSB_ERROR_PIPE;
    // A control request gets no answer on the reply pipe.
    handle(bus, deviceId, data, length, false);
    // The transfer counts as complete even if the command was refused, since handle drops the
    // status here.
    return length;
}

// Runs one command and returns its status; out becomes the reply's payload and phase the data
// phase sent to the host. Commands that go both ways tell a write from a read by whether data is
// empty. What was put in out before an error is harmless, because reply drops it.
int16_t SimFx3Camera::answer(uint16_t code, const uint8_t* params, uint32_t paramLength, uint32_t dataLength,
                             const std::vector<uint8_t>& data, std::vector<uint8_t>& out,
                             std::vector<uint8_t>& phase, FakeLibUsb& bus, int deviceId)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Commands 1 and 2 work even if the list lacks them, so a host can always ask for the limits
    // and the list itself.
    if (code != 1 && code != 2 && std::find(commands.begin(), commands.end(), code) == commands.end())
        return kUnknownCommand;
    const uint32_t count = paramLength >= 4 ? get32(params) : 0;
    switch (code) {
    case 1:
        putU32(out, maxDataLength);
        return 0;
    case 2:
        // The list is cut to whole codes that fit maxDataLength: a limit of 5 bytes gives two
        // codes.
        for (size_t i = 0; i < commands.size() && 2 * (i + 1) <= maxDataLength; ++i) {
            out.push_back(uint8_t(commands[i]));
            out.push_back(uint8_t(commands[i] >> 8));
        }
        return 0;
    case 3:
        // Always 36 bytes, padded with zeros; a text of 36 or more characters leaves no
        // terminator.
        out.assign(36, 0);
        std::copy_n(text.begin(), std::min<size_t>(text.size(), 36), out.begin());
        return 0;
    case 4: // status word, the two 16-byte fields, then eight uint16
        putU32(out, count == 0xFFFFFFFFu ? 0x55u : 0x77u);
        for (int i = 0; i < 32; ++i)
            out.push_back(uint8_t('a' + i));
        for (uint16_t v : {firmwareMajor, firmwareMinor, uint16_t(2026), uint16_t(12), uint16_t(14), uint16_t(3),
                           uint16_t(59), uint16_t(0xFFFF)}) {
            out.push_back(uint8_t(v));
            out.push_back(uint8_t(v >> 8));
        }
        return 0;
    case 16:
        putU32(out, uint32_t(sensorModes.size()));
        for (const SensorMode& m : sensorModes) {
            const uint8_t entry[12] = {m.acquisitionMode, m.resolutionIndex, uint8_t(m.width), uint8_t(m.width >> 8),
                                       uint8_t(m.height), uint8_t(m.height >> 8), m.value, m.significantBits,
                                       m.transferBits, m.nibbles[0], m.nibbles[1], m.compressed};
            out.insert(out.end(), entry, entry + 12);
        }
        return 0;
    case 17:
        return paramLength == 4 ? answerItem(count, out) : kUnknownCommand;
    case 18:
        // An entry in properties wins over the built-in answers and may also define ids above 3.
        if (properties.count(count)) {
            out = properties[count];
            return 0;
        }
        if (count > 3)
            return kUnknownCommand;
        putU32(out, count == 0 ? imageLockProperty : 0x100 + count);
        return 0;
    case 32: {
        // acquisition joins the live thread, which may be waiting for m_mutex in sendFrame, and
        // then locks m_mutex itself. Keeping the lock here would deadlock.
        lock.unlock();
        acquisition(bus, deviceId, count);
        return 0;
    }
    case 257: {
        // Computed in 64 bits: with a count of 0x20000000 the product would wrap to 0 in 32 bits
        // and the check would pass.
        if (paramLength < 4 + 8ull * count)
            return kBadLength;
        std::vector<uint8_t> event;
        putU32(event, count);
        // Writes take effect one by one: if the third id is missing, the first two keep their new
        // values, but no event is sent.
        for (uint32_t i = 0; i < count; ++i) {
            auto it = registers.find(get32(params + 4 + 8 * i));
            if (it == registers.end())
                return kMissingRegister;
            if (it->second.readOnly)
                return kReadOnlyRegister;
            it->second.value = int32_t(get32(params + 8 + 8 * i));
            event.insert(event.end(), params + 4 + 8 * i, params + 12 + 8 * i);
        }
        // The event is queued before the reply to the write, as reply runs only after this
        // returns. The lock is dropped first so that the mangle hook runs without it.
        if (m_events) {
            lock.unlock();
            sendEvent(bus, deviceId, kParameterEvent, event);
        }
        return 0;
    }
    case 258: {
        if (paramLength < 4 + 4ull * count)
            return kBadLength;
        putU32(out, count);
        for (uint32_t n = 0; n < count; ++n) {
            // Each value travels with its id, so a host can match them in either order.
            const uint32_t i = reorderReadReplies ? count - 1 - n : n;
            const uint32_t id = get32(params + 4 + 4 * i);
            auto it = registers.find(id);
            if (it == registers.end())
                return kMissingRegister;
            putU32(out, id);
            putU32(out, uint32_t(it->second.value));
        }
        return 0;
    }
    case 264:
        if (!data.empty()) {
            if (data.size() > kMaxFrameSettings)
                return kBadLength;
            m_frameSettings = data;
        } else {
            // With no list written yet, a read gives four zero bytes instead of an empty data
            // phase.
            phase = m_frameSettings.empty() ? std::vector<uint8_t>(4, 0) : m_frameSettings;
        }
        return 0;
    case 272:
        m_events = count != 0;
        return 0;
    case 0x1000:
        if (!data.empty()) {
            m_firmware = data;
        } else {
            phase = m_firmware;
            if (firmwareReadLimit && phase.size() > firmwareReadLimit)
                phase.resize(firmwareReadLimit);
        }
        return 0;
    case 0x1005:
        return answerStore(params, paramLength, out);
    case 0x1100: // answers the parameters reversed as its data
        phase.assign(params, params + paramLength);
        std::reverse(phase.begin(), phase.end());
        return 0;
    case 0xF000:
        if (count == 1 && paramLength == 12) {
            m_f000[get32(params + 4)] = get32(params + 8);
            putU32(out, 0);
            return 0;
        }
        if (count == 2 && paramLength == 8) {
            putU32(out, 0);
            // An id never written reads as 0, and reading it creates the entry.
            putU32(out, m_f000[get32(params + 4)]);
            return 0;
        }
        return kBadLength;
    case 0x2000: // data block 0 of 768 bytes, 1 of 1024; stored blocks by id
        if (count == 768) {
            // Each flag refuses a single access to block 768 and clears itself, so a retry
            // succeeds.
            bool& refuse = data.empty() ? refuseNextDefectRead : refuseNextDefectWrite;
            if (refuse) {
                refuse = false;
                return int16_t(faultStatus);
            }
        }
        if (!data.empty()) {
            dataBlocks[count] = data;
            return 0;
        }
        if (dataBlocks.count(count)) {
            phase = dataBlocks[count];
            // A read of four bytes (behind the data-phase header) asks for the length of a longer
            // block.
            if (dataLength == 8 + 4 && phase.size() != 4) {
                const uint32_t size = uint32_t(phase.size());
                phase.clear();
                putU32(phase, size);
            }
            return 0;
        }
        // The defect table (block 768) is empty until one is written: its length reads 0.
        if (count == 768) {
            phase.assign(4, 0);
            return 0;
        }
        if (count > 1)
            return kBadLength;
        phase.resize(count == 0 ? 768 : 1024);
        // A fixed pattern to check against, kept to the low byte: byte 100 of block 1 is 301 - 256
        // = 45.
        for (size_t i = 0; i < phase.size(); ++i)
            phase[i] = uint8_t(i * 3 + count);
        return 0;
    default: // 48, 0x1010: nothing to answer
        return 0;
    }
}

// Writes or reads one tagged value; byte 0 of the block selects a write with 1. Called with
// m_mutex held.
int16_t SimFx3Camera::answerStore(const uint8_t* params, uint32_t paramLength, std::vector<uint8_t>& out)
{
    if (paramLength != kStoreBlockSize)
        return kBadLength;
    // One byte longer than the field, so a tag that fills all 32 bytes is still terminated.
    char tag[33] = {};
    std::memcpy(tag, params + 4, 32);
    // The reply starts as a copy of the request. A write returns it unchanged; a read replaces the
    // length and the value below.
    out.assign(params, params + kStoreBlockSize);
    if (params[0] == 1) {
        const uint32_t length = std::min<uint32_t>(get16(params + 2), kStoreValueSize);
        m_store[tag].assign(params + 36, params + 36 + length);
        return 0;
    }
    auto it = m_store.find(tag);
    if (it == m_store.end())
        return kMissingTag;
    out[2] = uint8_t(it->second.size());
    out[3] = uint8_t(it->second.size() >> 8);
    std::fill(out.begin() + 36, out.end(), 0);
    std::copy(it->second.begin(), it->second.end(), out.begin() + 36);
    return 0;
}

int16_t SimFx3Camera::answerItem(uint32_t item, std::vector<uint8_t>& out)
{
    switch (item) {
    case 0: // shift 16, identity matrix
        // With a shift of 16, 65536 stands for 1.0; the diagonal of the 3x3 matrix is at indices
        // 0, 4 and 8.
        putU32(out, 16);
        for (int i = 0; i < 9; ++i)
            putU32(out, i % 4 == 0 ? 65536u : 0u);
        return 0;
    case 1:
        putU32(out, 1);
        return 0;
    case 2:
        putU32(out, whiteBits);
        for (uint32_t v : whiteValues)
            putU32(out, v);
        return 0;
    case 3:
        putU32(out, 4000);
        return 0;
    case 4:
        for (uint32_t v : {1u, 64u, 8u})
            putU32(out, v);
        out.resize(36, 0);
        return 0;
    case 5: // variable-length items
    case 6:
        // Item 5 is 50 bytes counting up from 0x50, item 6 is 60 bytes from 0x60.
        for (uint32_t i = 0; i < 10 * item; ++i)
            out.push_back(uint8_t(item * 16 + i));
        return 0;
    case 7:
        if (item7Length == 0)
            return kUnknownCommand;
        // Whole words only: a length of 10 gives two words, 8 bytes.
        for (uint32_t i = 0; i < item7Length / 4; ++i)
            putU32(out, item7[i]);
        return 0;
    case 8:
        putU32(out, blackLineCapacity);
        return 0;
    default:
        return kUnknownCommand;
    }
}

void SimFx3Camera::send(FakeLibUsb& bus, int deviceId, uint8_t endpoint, std::vector<uint8_t> message)
{
    // The hook may change the message, and runs on the live thread for frames and on the caller's
    // for replies. m_mutex is not held here, so it may call the locking getters.
    if (mangle)
        mangle(endpoint, message);
    bus.queueIn(deviceId, endpoint, std::move(message));
}

void SimFx3Camera::sendEvent(FakeLibUsb& bus, int deviceId, uint16_t type, const std::vector<uint8_t>& data)
{
    std::vector<uint8_t> packet{uint8_t(type), uint8_t(type >> 8), uint8_t(data.size()), uint8_t(data.size() >> 8)};
    packet.insert(packet.end(), data.begin(), data.end());
    send(bus, deviceId, kEventEndpoint, std::move(packet));
}

// Counts distinct frames: flagged items for frames 0, 0 and 1 give 2. Reads m_frameSettings
// without locking, so the caller must hold m_mutex.
uint32_t SimFx3Camera::activeFrames() const
{
    // Frames named by items of the last list whose flag bit is set.
    std::set<uint32_t> frames;
    for (size_t at = 4; at + 16 <= m_frameSettings.size(); at += 16) {
        if (get32(m_frameSettings.data() + at + 12) & 1)
            frames.insert(get32(m_frameSettings.data() + at + 4));
    }
    return frames.empty() ? shotFrames : uint32_t(frames.size());
}

// Any call first ends the running acquisition; a mode other than 1 or 2 does no more than that.
// Mode 1 sends a fixed number of frames, mode 2 runs until stopped, marked by a frame count of 0.
void SimFx3Camera::acquisition(FakeLibUsb& bus, int deviceId, uint32_t mode)
{
    stopLive();
    uint32_t frames;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!sendFrames || (mode != 1 && mode != 2))
            return;
        frames = mode == 1 ? activeFrames() : 0;
    }
    std::lock_guard<std::mutex> lock(m_liveMutex);
    m_liveRunning = true;
    // Like a camera, the next frame starts once the last image has left: a status never
    // overtakes the image before it.
    m_live = std::thread([this, &bus, deviceId, frames] {
        std::unique_lock<std::mutex> lock(m_liveMutex);
        for (uint32_t sent = 0; m_liveRunning && (frames == 0 || sent < frames);) {
            // Both queues must be drained: an unread parameter event holds back the next frame
            // just as an unread image does.
            if (bus.pendingIn(deviceId, kImageEndpoint) == 0 && bus.pendingIn(deviceId, kEventEndpoint) == 0) {
                // Unlocked while sending, so stopLive can clear the flag meanwhile; the loop sees
                // it once the frame is out.
                lock.unlock();
                sendFrame(bus, deviceId);
                lock.lock();
                ++sent;
                if (frames == 0)
                    m_liveChanged.wait_for(lock, std::chrono::milliseconds(livePeriodMs), [this] { return !m_liveRunning; });
            } else {
                m_liveChanged.wait_for(lock, std::chrono::milliseconds(1), [this] { return !m_liveRunning; });
            }
        }
    });
}

// Returns once the thread has ended, and does nothing without one. The thread is moved out under
// the lock but joined outside it, because the thread needs m_liveMutex to see the flag and leave.
void SimFx3Camera::stopLive()
{
    std::thread live;
    {
        std::lock_guard<std::mutex> lock(m_liveMutex);
        m_liveRunning = false;
        live.swap(m_live);
    }
    m_liveChanged.notify_all();
    if (live.joinable())
        live.join();
}

// Builds one status packet and its image from the current registers and sends the status first.
// The state is read under a single lock, so both describe the same mode and frame id.
void SimFx3Camera::sendFrame(FakeLibUsb& bus, int deviceId)
{
    std::vector<uint8_t> status(kStatusPacketSize, 0);
    std::vector<uint8_t> image;
    FrameFault fault;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        fault = frameFault;
        const auto reg = [this](uint32_t id, int32_t fallback) {
            auto it = registers.find(id);
            return it == registers.end() ? fallback : it->second.value;
        };
        // Register 0x1001 selects the mode, clamped to the list. With an empty list size() - 1
        // wraps to the largest size_t, but the next line then uses a 16x8 default mode and never
        // the index.
        const size_t index = std::min<size_t>(size_t(std::max(0, reg(0x1001, 0))), sensorModes.size() - 1);
        const SensorMode mode = sensorModes.empty() ? SensorMode{0, 0, 16, 8, 0, 12, 16, {0, 0}, 0} : sensorModes[index];
        const uint32_t id = m_frameId.fetch_add(1);
        // Rounded up to whole bytes: 12 transfer bits take 2 bytes per pixel, 8 take 1.
        const uint32_t bytes = (mode.transferBits + 7u) / 8u;
        const uint32_t size = uint32_t(mode.width) * mode.height * bytes;
        uint8_t* p = status.data();
        UsbWire::put16(p, 1);
        // The length field leaves out the 4 bytes of type and length, as in sendEvent: 60 for a
        // packet of 64.
        UsbWire::put16(p + 2, kStatusPacketSize - 4);
        UsbWire::put32(p + 4, id);
        UsbWire::put16(p + 8, mode.width);
        UsbWire::put16(p + 10, mode.height);
        UsbWire::put32(p + 12, size);
        p[16] = mode.transferBits;
        p[17] = mode.significantBits;
        p[18] = mode.compressed;
        UsbWire::put32(p + 20, uint32_t(reg(0x1012, 10000)));
        UsbWire::put32(p + 24, uint32_t(reg(0x1013, 65536)));
        UsbWire::put16(p + 28, 4);
        UsbWire::put16(p + 30, 2);
        // Signed fixed point in 1/256 degree: -5 * 256 + 128 = -1152, and -1152 / 256 = -4.5.
        UsbWire::put16(p + 40, uint16_t(int16_t(-5 * 256 + 128))); // -4.5 degrees Celsius
        UsbWire::put16(p + 48, 168);
        p[50] = uint8_t(blackLines);
        image.resize(size);
        // Keeps two-byte pixels within the significant bits: 12 bits give 0xFFF.
        const uint32_t mask = mode.significantBits >= 16 ? 0xFFFF : (1u << mode.significantBits) - 1;
        std::set<std::pair<int, int>> hot;
        if (useScene)
            hot.insert(scene.hotPixels.begin(), scene.hotPixels.end());
        for (uint32_t y = 0; y < mode.height; ++y) {
            for (uint32_t x = 0; x < mode.width; ++x) {
                // The frame id shifts the ramp, so consecutive frames differ and a pixel tells
                // which frame it came from.
                uint32_t v = y < blackLines ? 0 : (id + x + y * 3);
                // A scene covers the black lines too. Hot pixels are given as row, then column.
                if (useScene)
                    v = hot.count({int(y), int(x)}) ? scene.hotValue : scene.level;
                const size_t at = (size_t(y) * mode.width + x) * bytes;
                if (bytes == 1) {
                    image[at] = uint8_t(v);
                } else {
                    image[at] = uint8_t(v & mask);
                    image[at + 1] = uint8_t((v & mask) >> 8);
                }
            }
        }
    }
    // Runs before the length fault, so the hook sees the full 64 bytes.
    if (editStatus)
        editStatus(status);
    if (fault == FrameFault::StatusLength)
        status.resize(40);
    // The status still states the full image size, which is how the host can notice the loss.
    if (fault == FrameFault::ShortImage)
        image.resize(image.size() > 100 ? image.size() - 100 : 0);
    if (fault != FrameFault::ImageWithoutStatus)
        send(bus, deviceId, kEventEndpoint, std::move(status));
    if (fault != FrameFault::StalledImage) {
        // A message of whole packets ends with a zero-length packet.
        const bool whole = !image.empty() && image.size() % size_t(bus.packetSize(deviceId)) == 0;
        send(bus, deviceId, kImageEndpoint, std::move(image));
        if (whole)
            bus.queueIn(deviceId, kImageEndpoint, {});
    }
}
