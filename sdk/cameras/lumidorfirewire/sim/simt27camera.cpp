#include "simt27camera.h"

#include "interfaceclasses.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint8_t kFpgaBlock = 0x02;
constexpr uint8_t kBlemishBlock = 0x56;
constexpr uint8_t kCalibrationBlock = 0x60;
constexpr uint8_t kIdentificationBlock = 0x55;
constexpr size_t kFpgaStatusByte = 24;
constexpr uint8_t kFrameQuery = 13;
constexpr uint8_t kFrameConfigure = 12;
constexpr uint8_t kFrameOpen = 0;
constexpr int kHeaderWords = 20;
constexpr uint8_t kMissing = 17;
constexpr int kNumbersPerPage = 44;

void putVersion(uint8_t* record, const SimT27Camera::Version& v)
{
    record[4] = v.high;
    record[5] = v.low;
    record[8] = v.day;
    record[9] = v.month;
    record[10] = uint8_t(v.year);
    record[11] = uint8_t(v.year >> 8);
}

} // namespace

uint64_t SimT27Camera::nodeIdOf(Model model, uint16_t serial, uint64_t company)
{
    return (company << 40) | (model == Model::T27 ? 0x188000u : 0x178000u) | (serial & 0x7FFFu);
}

SimT27Camera::SimT27Camera(const std::shared_ptr<SimBus>& bus, Model model, uint16_t serial, uint64_t company)
    : m_camera(bus->addCamera(nodeIdOf(model, serial, company), kInterfaceClasses[0], "Lumidor",
                              model == Model::T27 ? "T27" : "R27")),
      m_state(std::make_shared<State>())
{
    m_state->bus = bus;
    m_state->resetRows(4);
    const uint8_t directions[5] = {1, 0, 1, 0, 1};
    setScanCalibration(scanCalibration(directions));
    setIdentification(model == Model::T27 ? identification(0x43, 0x14, 12, 7, 345)
                                          : identification(0x6D, 0x19, 12, 7, 345));
    std::weak_ptr<State> weak = m_state;
    SimFireWireCamera* camera = m_camera.get();
    m_camera->personality = [weak, camera](const uint8_t* command, uint8_t* payload) {
        const std::shared_ptr<State> state = weak.lock();
        if (!state)
            return false;
        const bool handled = answer(*state, *camera, command, payload);
        bool leave = false, toLoader = false;
        {
            std::lock_guard<std::mutex> lock(state->mutex);
            leave = handled && ((command[0] == 0xFB && !state->loader) || (command[0] == 0xFA && state->loader));
            toLoader = !state->loader;
        }
        if (leave)
            restart(state, *camera, toLoader);
        return handled;
    };
    m_camera->framePersonality = [weak, camera](const uint8_t* request, uint8_t& result, std::vector<uint8_t>& data) {
        const std::shared_ptr<State> state = weak.lock();
        if (!state)
            return false;
        if (request[0] != kFrameOpen)
            return answerFrameRequest(*state, request, result, data);
        // The base camera answers request 0 from the sequence set here.
        uint16_t packetSize = 0;
        const std::vector<SimFireWireCamera::SequenceEntry> entries = openFrames(*state, request, &packetSize);
        camera->setSequence(entries, packetSize);
        return false;
    };
    m_camera->frameContent = [weak](int frame, uint8_t id, int, std::vector<uint8_t>& data) {
        if (const std::shared_ptr<State> state = weak.lock())
            frameContent(*state, frame, id, data);
    };
}

std::vector<SimT27Camera::Property> SimT27Camera::defaultProperties()
{
    return {{0, 0, 0xFFFF, 0xFFFF},   {1, 0, 0xFFFF, 0xFF00},   {2, 0, 0xFFFF, 0x8000},  {18, 0, 1, 1},
            {24, 0, 0xFFFF, 0x0020},  {27, 0, 0xFFFF, 0x0010},  {28, 0, 0xFFFF, 0x123C}, {29, 0, 0xFFFF, 0x000C},
            {48, 0, 0xFFFF, 0xFFFF},  {49, 0, 0xFFFF, 0xFFFF},  {50, 0, 0xFFFF, 0xFFFF}, {51, 0, 0xFFFF, 0xFFFF},
            {52, 1, 255, 0xFF},       {53, 0, 1790, 0xFFFF},    {60, 0, 10000, 0xFFFF},  {64, 0, 1392, 0xFFFF},
            {65, 0, 1392, 0xFFFF},    {66, 0, 1040, 0xFFFF},    {67, 0, 1040, 0xFFFF},   {68, 16, 1376, 0xFFFF},
            {69, 16, 1376, 0xFFFF},   {70, 8, 1032, 0xFFFF},    {71, 8, 1032, 0xFFFF},   {82, 0, 0x7F, 0x7F},
            {89, 0, 0x3F, 0x3F},      {92, 0, 0x3F, 0x3F},      {99, 0, 0x3F, 0x3F}};
}

void SimT27Camera::setProperties(std::vector<Property> properties)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->properties = std::move(properties);
    m_state->resetRows(int(m_state->rows.size()));
}

std::vector<SimT27Camera::Property> SimT27Camera::properties() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->properties;
}

void SimT27Camera::setRowCount(int rows)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->resetRows(rows);
}

uint32_t SimT27Camera::rowWord(int row, uint8_t number) const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    const int p = m_state->position(number);
    return p < 0 || row < 0 || row >= int(m_state->rows.size()) ? 0 : m_state->rows[size_t(row)][size_t(p)];
}

void SimT27Camera::setRowWord(int row, uint8_t number, uint32_t value)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    const int p = m_state->position(number);
    if (p >= 0 && row >= 0 && row < int(m_state->rows.size()))
        m_state->rows[size_t(row)][size_t(p)] = value;
}

void SimT27Camera::setFeatureClasses(std::vector<uint8_t> classes)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->classes = std::move(classes);
}

void SimT27Camera::setWriteOptions(std::vector<uint8_t> options)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->options = std::move(options);
}

int SimT27Camera::State::position(uint8_t number) const
{
    const auto p = std::find_if(properties.begin(), properties.end(), [&](const Property& q) { return q.number == number; });
    return p == properties.end() ? -1 : int(p - properties.begin());
}

void SimT27Camera::State::resetRows(int count)
{
    rows.assign(size_t(std::max(count, 0)), {});
    for (std::vector<uint32_t>& row : rows)
        for (const Property& p : properties)
            row.push_back(p.minimum);
}

bool SimT27Camera::answerFrameRequest(State& s, const uint8_t* request, uint8_t& result, std::vector<uint8_t>& data)
{
    auto put16 = [&](uint32_t a, uint32_t b) {
        data.insert(data.end(), {uint8_t(a), uint8_t(a >> 8), uint8_t(b), uint8_t(b >> 8)});
    };
    const uint8_t selector = request[3];
    std::lock_guard<std::mutex> lock(s.mutex);
    result = 0;
    if (request[0] == kFrameConfigure) {
        // Quadlets: number in the top byte, the value below it.
        const size_t row = request[2];
        if (row >= s.rows.size()) {
            result = kMissing;
            return true;
        }
        for (int i = 0; i < std::min(request[1] / 4, 11); ++i) {
            uint32_t q;
            std::memcpy(&q, request + 4 + 4 * i, 4);
            const int p = s.position(uint8_t(q >> 24));
            if (p < 0) {
                result = kMissing;
                return true;
            }
            s.rows[row][size_t(p)] = q & 0xFFFFFF;
        }
        return true;
    }
    if (request[0] != kFrameQuery)
        return false;
    switch (selector) {
    case 0x11:
        data = s.classes;
        return true;
    case 0x0A: {
        const uint32_t count = uint32_t(s.properties.size());
        put16(count, std::max<uint32_t>(1, (count + kNumbersPerPage - 1) / kNumbersPerPage));
        return true;
    }
    case 0x0B:
        for (size_t i = size_t(request[2]) * kNumbersPerPage;
             i < s.properties.size() && i < size_t(request[2] + 1) * kNumbersPerPage; ++i)
            data.insert(data.end(), {0, 0, 0, s.properties[i].number});
        return true;
    case 0x10:
        data = s.options;
        return true;
    case 0x00:
    case 0x01:
    case 0x02:
    case 0x03:
        break;
    default:
        return false;
    }
    if (selector == 0 && request[2] >= s.rows.size()) {
        result = kMissing;
        return true;
    }
    // One quadlet per asked number: the value's low 24 bits, the number in the top byte.
    for (int i = 0; i < std::min<int>(request[1], 44); ++i) {
        const uint8_t number = request[4 + i];
        const int p = s.position(number);
        if (p < 0) {
            result = kMissing;
            data.clear();
            return true;
        }
        const Property& q = s.properties[size_t(p)];
        const uint32_t value = selector == 0   ? s.rows[request[2]][size_t(p)]
                               : selector == 1 ? q.minimum
                               : selector == 2 ? q.maximum
                                               : q.writable;
        data.insert(data.end(), {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), number});
    }
    return true;
}

std::vector<SimFireWireCamera::SequenceEntry> SimT27Camera::openFrames(State& s, const uint8_t* request,
                                                                       uint16_t* packetSize)
{
    std::lock_guard<std::mutex> lock(s.mutex);
    *packetSize = s.packetSize;
    std::vector<SimFireWireCamera::SequenceEntry> entries;
    s.segments.clear();
    for (int i = 0; i < std::min<int>(request[1], 44); ++i) {
        const uint8_t id = request[4 + i];
        if (id >= s.rows.size())
            continue;
        auto word = [&](uint8_t number) {
            const int p = s.position(number);
            return p < 0 ? 0u : s.rows[id][size_t(p)];
        };
        const bool sensorArea = word(18) & 1;
        const uint8_t base = sensorArea ? 68 : 64;
        const uint32_t x0 = word(base), y0 = word(uint8_t(base + 2));
        const uint32_t x1 = std::max(word(uint8_t(base + 1)), x0 + 2), y1 = std::max(word(uint8_t(base + 3)), y0 + 1);
        const uint32_t vertical = std::max<uint32_t>((word(1) >> 8) & 0xF, 1);
        const uint32_t horizontal = std::max<uint32_t>((word(1) >> 12) & 0xF, 1);
        const bool compressed = !(word(0) & 0x100);
        const bool fast = ((word(0) >> 5) & 7) == 2;
        // Type 11 never bins horizontally: the camera sends the x range already binned.
        const bool type16 = s.headerType == 16;
        const uint32_t b = type16 ? std::max(vertical, horizontal) : vertical;
        const uint32_t sentX0 = type16 ? x0 : x0 / horizontal, sentX1 = type16 ? x1 : x1 / horizontal;
        const uint32_t m = b - 1;
        uint16_t flags = uint16_t((compressed ? 2 : 0) | (fast ? 8 : 0) | ((m & 7) << 5));
        if (type16)
            flags = uint16_t(flags | (horizontal >= 2 ? 0x10 : 0) | ((m >> 3) & 1) << 8 | (s.longFormat ? 0x200 : 0));
        const uint32_t exposure = word(48) | word(49) << 16;
        const uint32_t correction = word(53);
        std::vector<uint16_t> header = {0xFFFF,
                                        s.headerType,
                                        kHeaderWords,
                                        0,
                                        flags,
                                        0,
                                        0,
                                        uint16_t(y0 & 0xFF),
                                        uint16_t(y0 >> 8),
                                        uint16_t((y1 - 1) & 0xFF),
                                        uint16_t((y1 - 1) >> 8),
                                        uint16_t(sentX0 & 0xFF),
                                        uint16_t(sentX0 >> 8),
                                        uint16_t(sentX1 & 0xFF),
                                        uint16_t(sentX1 >> 8),
                                        uint16_t(exposure & 0xFF),
                                        uint16_t((exposure >> 8) & 0xFF),
                                        uint16_t((exposure >> 16) & 0xFF),
                                        uint16_t(s.longFormat ? 0 : correction & 0xFF),
                                        uint16_t(s.longFormat ? 0 : correction >> 8)};
        const uint32_t width = type16 && horizontal >= 2 ? (x1 - x0 + b - 1) / b : sentX1 - sentX0;
        const uint32_t height = (y1 - y0 + b - 1) / b;
        const uint32_t bytes = 2 * kHeaderWords + width * height * (compressed ? 1 : 2);
        const uint32_t repetitions = std::max<uint32_t>(word(52), 1);
        s.segments.push_back({id, bytes, std::move(header)});
        entries.push_back({id, uint8_t(std::min<uint32_t>(repetitions, 255)),
                           (bytes + s.packetSize - 1) / s.packetSize, false});
    }
    return entries;
}

void SimT27Camera::frameContent(State& s, int frame, uint8_t id, std::vector<uint8_t>& data)
{
    std::lock_guard<std::mutex> lock(s.mutex);
    const auto segment = std::find_if(s.segments.begin(), s.segments.end(), [&](const State::Segment& g) { return g.id == id; });
    if (segment == s.segments.end() || data.size() < segment->bytes)
        return;
    std::vector<uint16_t> header = segment->header;
    // Spoiled words count from the next frame on.
    for (const auto& w : s.headerWords)
        if (w.first >= 0 && w.first < kHeaderWords)
            header[size_t(w.first)] = w.second;
    if (std::none_of(s.headerWords.begin(), s.headerWords.end(), [](const auto& w) { return w.first == 5 || w.first == 6; })) {
        header[5] = uint16_t(frame & 0xFF);
        header[6] = uint16_t((frame >> 8) & 0xFF);
    }
    for (size_t k = 0; k < header.size(); ++k) {
        data[2 * k] = uint8_t(header[k]);
        data[2 * k + 1] = uint8_t(header[k] >> 8);
    }
    const bool compressed = segment->header[4] & 2;
    uint8_t* pixels = data.data() + 2 * kHeaderWords;
    const size_t pixelBytes = segment->bytes - 2 * kHeaderWords;
    if (compressed) {
        std::fill_n(pixels, pixelBytes, kCompressedPixel);
    } else {
        for (size_t i = 0; i + 1 < pixelBytes; i += 2) {
            pixels[i] = uint8_t(kPixelValue);
            pixels[i + 1] = uint8_t(kPixelValue >> 8);
        }
    }
}

void SimT27Camera::setHeaderType(uint8_t type, bool longFormat)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->headerType = type;
    m_state->longFormat = longFormat;
}

void SimT27Camera::setHeaderWord(int k, uint16_t value)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->headerWords.emplace_back(k, value);
}

void SimT27Camera::clearHeaderWords()
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->headerWords.clear();
}

bool SimT27Camera::answer(State& s, SimFireWireCamera& camera, const uint8_t* command, uint8_t* payload)
{
    const uint8_t code = command[0];
    // Read outside the state lock: the camera's own lock guards its blocks.
    const bool bitstreamLoaded =
        code == 0x11 || code == 0x0B ? !camera.block(kFpgaBlock).empty() || !camera.downloaded().empty() : false;
    const std::array<uint8_t, 128> status = code == 0x11 ? camera.statusArea() : std::array<uint8_t, 128>{};
    std::lock_guard<std::mutex> lock(s.mutex);
    s.commands.push_back({command[0], command[1], command[2], command[3]});
    std::copy_n(command, 8, s.last[code].begin());
    if (std::find(s.failing.begin(), s.failing.end(), code) != s.failing.end())
        return false;
    payload[0] = code;
    payload[1] = 0;
    if (s.loader) {
        switch (code) {
        case 0xE1:
            if (s.identifies)
                std::memcpy(payload + 12, "1394", 4);
            return true;
        case 0xF1:
            s.flash.push_back({uint32_t(command[2] | command[3] << 8 | command[4] << 16 | uint32_t(command[5]) << 24),
                               std::vector<uint8_t>(command + 6, command + 6 + std::min<uint8_t>(command[1], 26))});
            return true;
        case 0xF0:
        case 0xF2:
        case 0xF3:
        case 0xFA:
            return true;
        default:
            // Only the loader's own commands: anything else gets status 1.
            payload[1] = 1;
            return true;
        }
    }
    switch (code) {
    case 0xFB:
        return true;
    case 0xE1:
        payload[1] = 1;
        return true;
    case 0x11:
        std::copy(status.begin() + 2, status.begin() + 32, payload + 2);
        payload[kFpgaStatusByte] = bitstreamLoaded ? 2 : s.fpgaStatus;
        return true;
    case 0x0B: {
        const int component = command[3] == 1 ? 1 : 0;
        putVersion(payload, component == 1 && bitstreamLoaded ? s.loadedFpga : s.versions[component]);
        return true;
    }
    case 0x25:
        payload[12] = uint8_t(s.blemishArea);
        payload[13] = uint8_t(s.blemishArea >> 8);
        payload[14] = uint8_t(s.blemishArea >> 16);
        payload[15] = uint8_t(s.blemishArea >> 24);
        return true;
    case 0x4F:
        if (command[1] == 0x05 && command[3] == 0x01) {
            // Level 0 leaves a pin as it is.
            for (int pin = 0; pin < 4; ++pin) {
                const uint8_t level = (command[4] >> (2 * pin)) & 3;
                if (level != 0)
                    s.outputs = uint8_t((s.outputs & ~(3 << (2 * pin))) | level << (2 * pin));
            }
        }
        else if (command[1] == 0x0C)
            payload[4] = command[3] == 0x01 ? s.outputs : s.input;
        return true;
    case 'R': {
        // Channel 2: reference and high bits, second value; channel 1: the current gain.
        const bool reference = command[1] == 2;
        const uint16_t value1 = uint16_t((reference ? s.gainReference : s.gainRaw) | s.gainHighBits << 10);
        const uint16_t value2 = reference ? s.gainSecond : s.currentSecond;
        payload[4] = uint8_t(value1);
        payload[5] = uint8_t(value1 >> 8);
        payload[6] = uint8_t(value2);
        payload[7] = uint8_t(value2 >> 8);
        return true;
    }
    case 'Q':
        s.gainRaw = uint16_t((command[4] | command[5] << 8) & 0x3FF);
        s.currentSecond = uint16_t(command[6] | command[7] << 8);
        s.gainWrites.push_back({uint16_t(command[4] | command[5] << 8), s.currentSecond});
        return true;
    default:
        return false;
    }
}

void SimT27Camera::setGain(uint16_t reference, uint8_t highBits, uint16_t second)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->gainReference = reference;
    m_state->gainRaw = reference;
    m_state->gainHighBits = highBits;
    m_state->gainSecond = second;
    m_state->currentSecond = second;
}

std::vector<std::pair<uint16_t, uint16_t>> SimT27Camera::gainWrites() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->gainWrites;
}

void SimT27Camera::restart(const std::shared_ptr<State>& state, SimFireWireCamera& camera, bool asLoader)
{
    std::weak_ptr<SimFireWireCamera> weakCamera = camera.weak_from_this();
    std::weak_ptr<State> weakState = state;
    std::shared_ptr<SimBus> bus;
    int delay = 0;
    bool never = false;
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        bus = state->bus.lock();
        delay = state->restartMs;
        never = !asLoader && state->neverReturns;
    }
    if (!bus)
        return;
    // The answer goes out first; then the node leaves.
    std::weak_ptr<SimBus> weakBus = bus;
    bus->schedule(2, [weakBus, weakCamera, weakState, delay, never, asLoader] {
        const std::shared_ptr<SimBus> bus = weakBus.lock();
        const std::shared_ptr<SimFireWireCamera> node = weakCamera.lock();
        if (!bus || !node)
            return;
        if (never) {
            bus->unplug(node);
            return;
        }
        bus->leaveAndReturn(node, delay, [weakState, asLoader](SimFireWireCamera&) {
            if (const std::shared_ptr<State> s = weakState.lock()) {
                std::lock_guard<std::mutex> lock(s->mutex);
                s->loader = asLoader;
            }
        });
    });
}

void SimT27Camera::setLoaderMode(bool loader)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->loader = loader;
}

bool SimT27Camera::loaderMode() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->loader;
}

void SimT27Camera::setLoaderIdentifies(bool with1394)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->identifies = with1394;
}

void SimT27Camera::setRestartDelay(int restartMs)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->restartMs = restartMs;
}

void SimT27Camera::setNeverReturns(bool never)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->neverReturns = never;
}

std::vector<SimT27Camera::FlashWrite> SimT27Camera::flashed() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->flash;
}

std::vector<std::array<uint8_t, 4>> SimT27Camera::commands() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->commands;
}

std::array<uint8_t, 8> SimT27Camera::lastCommand(uint8_t code) const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->last[code];
}

void SimT27Camera::setVersion(int component, const Version& version)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->versions[component == 1 ? 1 : 0] = version;
}

void SimT27Camera::setFpgaStatus(uint8_t status)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->fpgaStatus = status;
}

void SimT27Camera::setLoadedFpgaVersion(const Version& version)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->loadedFpga = version;
}

std::vector<uint8_t> SimT27Camera::bitstream() const
{
    std::vector<uint8_t> downloaded = m_camera->downloaded();
    return downloaded.empty() ? m_camera->block(kFpgaBlock) : downloaded;
}

void SimT27Camera::setBlemishAreaSize(uint32_t bytes)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->blemishArea = bytes;
}

std::vector<uint8_t> SimT27Camera::scanCalibration(const uint8_t directions[5])
{
    std::vector<uint8_t> block(256, 0);
    const size_t offsets[5] = {4, 13, 32, 65, 116};
    for (int grid = 2; grid <= 6; ++grid) {
        uint8_t* descriptor = block.data() + offsets[grid - 2];
        descriptor[0] = directions[grid - 2];
        for (int i = 0; i < grid * grid; ++i) {
            descriptor[1 + 2 * i] = uint8_t(i);
            descriptor[2 + 2 * i] = uint8_t(2 * i);
        }
    }
    return block;
}

std::vector<uint8_t> SimT27Camera::identification(uint8_t codeA, uint8_t codeB, uint8_t part1, uint8_t part2,
                                                  uint16_t number, uint32_t codeC)
{
    std::vector<uint8_t> record(28, 0);
    for (int i = 0; i < 4; ++i)
        record[size_t(16 + i)] = uint8_t(codeC >> (8 * i));
    record[21] = part1;
    record[22] = part2;
    record[23] = codeB;
    record[24] = uint8_t(number >> 8);
    record[25] = uint8_t(number);
    record[26] = codeA;
    return record;
}

void SimT27Camera::setIdentification(std::vector<uint8_t> record)
{
    m_camera->setBlock(kIdentificationBlock, std::move(record));
}

void SimT27Camera::setScanCalibration(std::vector<uint8_t> block) { m_camera->setBlock(kCalibrationBlock, std::move(block)); }

std::vector<uint8_t> SimT27Camera::blemishArea() const { return m_camera->block(kBlemishBlock); }
void SimT27Camera::setBlemishArea(std::vector<uint8_t> bytes) { m_camera->setBlock(kBlemishBlock, std::move(bytes)); }

void SimT27Camera::setOutputLevels(uint8_t levels)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->outputs = levels;
}

uint8_t SimT27Camera::outputLevels() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->outputs;
}

void SimT27Camera::setInputLevel(uint8_t level)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->input = level;
}

void SimT27Camera::failCommand(uint8_t code, const SimFireWireCamera::CommandAnswer& answer)
{
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->failing.push_back(code);
    }
    m_camera->setCommandAnswer(code, answer);
}
