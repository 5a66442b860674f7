#include "fakelibusb.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <thread>

namespace {

constexpr uint8_t kProductIndex = 2;
constexpr uint8_t kSerialIndex = 3;

// A configuration descriptor with everything it points to, freed as one.
struct OwnedConfig
{
    libusb_config_descriptor config{};
    libusb_interface interface{};
    libusb_interface_descriptor setting{};
    std::vector<libusb_endpoint_descriptor> endpoints;
};

libusb_endpoint_descriptor endpoint(uint8_t address, uint8_t type, uint16_t packet)
{
    libusb_endpoint_descriptor ep{};
    ep.bLength = LIBUSB_DT_ENDPOINT_SIZE;
    ep.bDescriptorType = LIBUSB_DT_ENDPOINT;
    ep.bEndpointAddress = address;
    ep.bmAttributes = type;
    ep.wMaxPacketSize = packet;
    return ep;
}

} // namespace

struct FakeLibUsb::Bus
{
    struct SimDevice
    {
        DeviceConfig config;
        std::shared_ptr<Device> device;
        bool plugged = true;
        std::map<uint8_t, std::deque<std::vector<uint8_t>>> in;
        int packetSize() const { return config.speed == LIBUSB_SPEED_SUPER ? 1024 : 512; }
    };
    struct Handle
    {
        int deviceId;
    };

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::unique_ptr<SimDevice>> devices;
    std::vector<Record> records;
    // Asynchronous IN transfers as submitted: endpoint and requested length.
    std::vector<Record> inRecords;
    int openHandles = 0;
    int closes = 0;
    int droppedOnClose = 0;
    struct Pending
    {
        libusb_transfer* transfer;
        std::chrono::steady_clock::time_point deadline;
        bool cancelled;
    };
    std::deque<Pending> pending;
    size_t outstandingLimit = 0;
    size_t outstandingBytes = 0;
    size_t maxOutstandingBytes = 0;

    int idOf(libusb_device* dev)
    {
        for (size_t i = 0; i < devices.size(); ++i) {
            if (reinterpret_cast<libusb_device*>(devices[i].get()) == dev)
                return int(i);
        }
        return -1;
    }
    SimDevice& of(libusb_device* dev) { return *reinterpret_cast<SimDevice*>(dev); }
    static Handle& of(libusb_device_handle* handle) { return *reinterpret_cast<Handle*>(handle); }
};

struct FakeLibUsbCalls
{
    using Bus = FakeLibUsb::Bus;
    static Bus& bus() { return *FakeLibUsb::instance().m_bus; }

    static int init(libusb_context** ctx)
    {
        *ctx = reinterpret_cast<libusb_context*>(new int(0));
        return 0;
    }
    static void exit(libusb_context* ctx) { delete reinterpret_cast<int*>(ctx); }

    static ssize_t getDeviceList(libusb_context*, libusb_device*** list)
    {
        Bus& b = bus();
        std::lock_guard<std::mutex> lock(b.mutex);
        std::vector<libusb_device*> plugged;
        for (auto& d : b.devices) {
            if (d->plugged)
                plugged.push_back(reinterpret_cast<libusb_device*>(d.get()));
        }
        *list = new libusb_device*[plugged.size() + 1];
        std::copy(plugged.begin(), plugged.end(), *list);
        (*list)[plugged.size()] = nullptr;
        return ssize_t(plugged.size());
    }
    static void freeDeviceList(libusb_device** list, int) { delete[] list; }

    static int getDeviceDescriptor(libusb_device* dev, libusb_device_descriptor* desc)
    {
        const FakeLibUsb::DeviceConfig& c = bus().of(dev).config;
        *desc = libusb_device_descriptor{};
        desc->bLength = LIBUSB_DT_DEVICE_SIZE;
        desc->bDescriptorType = LIBUSB_DT_DEVICE;
        desc->bcdUSB = c.speed == LIBUSB_SPEED_SUPER ? 0x0300 : 0x0200;
        desc->idVendor = c.vendorId;
        desc->idProduct = c.productId;
        desc->iProduct = c.product.empty() ? 0 : kProductIndex;
        desc->iSerialNumber = c.serialNumber.empty() ? 0 : kSerialIndex;
        desc->bNumConfigurations = 1;
        return 0;
    }

    static int open(libusb_device* dev, libusb_device_handle** handle)
    {
        Bus& b = bus();
        std::lock_guard<std::mutex> lock(b.mutex);
        const Bus::SimDevice& d = b.of(dev);
        if (!d.plugged)
            return LIBUSB_ERROR_NO_DEVICE;
        if (d.config.refuseOpen)
            return LIBUSB_ERROR_ACCESS;
        *handle = reinterpret_cast<libusb_device_handle*>(new Bus::Handle{b.idOf(dev)});
        ++b.openHandles;
        return 0;
    }
    static void close(libusb_device_handle* handle)
    {
        Bus& b = bus();
        {
            std::lock_guard<std::mutex> lock(b.mutex);
            // Transfers still queued on a closed handle are a fault of the caller: drop and count them.
            const auto stale = std::remove_if(b.pending.begin(), b.pending.end(), [&](const Bus::Pending& p) {
                return p.transfer->dev_handle == handle;
            });
            for (auto it = stale; it != b.pending.end(); ++it)
                b.outstandingBytes -= size_t(it->transfer->length);
            b.droppedOnClose += int(b.pending.end() - stale);
            b.pending.erase(stale, b.pending.end());
            delete &Bus::of(handle);
            --b.openHandles;
            ++b.closes;
        }
        b.changed.notify_all();
    }
    static libusb_device* getDevice(libusb_device_handle* handle)
    {
        Bus& b = bus();
        std::lock_guard<std::mutex> lock(b.mutex);
        return reinterpret_cast<libusb_device*>(b.devices[size_t(Bus::of(handle).deviceId)].get());
    }
    static uint8_t busNumber(libusb_device* dev) { return bus().of(dev).config.bus; }
    static uint8_t deviceAddress(libusb_device* dev) { return bus().of(dev).config.address; }

    // The device of a handle when it is still plugged, else null.
    static Bus::SimDevice* plugged(libusb_device_handle* handle)
    {
        Bus& b = bus();
        Bus::SimDevice* d = b.devices[size_t(Bus::of(handle).deviceId)].get();
        return d->plugged ? d : nullptr;
    }
    static int simpleCall(libusb_device_handle* handle)
    {
        std::lock_guard<std::mutex> lock(bus().mutex);
        return plugged(handle) ? 0 : LIBUSB_ERROR_NO_DEVICE;
    }
    static int getConfiguration(libusb_device_handle* handle, int* config)
    {
        *config = 1;
        return simpleCall(handle);
    }
    static int setConfiguration(libusb_device_handle* handle, int) { return simpleCall(handle); }
    static int claimInterface(libusb_device_handle* handle, int) { return simpleCall(handle); }
    static int releaseInterface(libusb_device_handle* handle, int) { return simpleCall(handle); }

    static int getConfigDescriptor(libusb_device* dev, uint8_t value, libusb_config_descriptor** config)
    {
        if (value != 1)
            return LIBUSB_ERROR_NOT_FOUND;
        const FakeLibUsb::DeviceConfig& c = bus().of(dev).config;
        const uint16_t packet = c.speed == LIBUSB_SPEED_SUPER ? 1024 : 512;
        auto* owned = new OwnedConfig;
        auto& eps = owned->endpoints;
        const auto command = endpoint(0x01, LIBUSB_TRANSFER_TYPE_BULK, packet);
        const auto reply = endpoint(0x81, LIBUSB_TRANSFER_TYPE_BULK, packet);
        const auto image = endpoint(0x82, LIBUSB_TRANSFER_TYPE_BULK, packet);
        const auto event = endpoint(0x83, LIBUSB_TRANSFER_TYPE_INTERRUPT, 64);
        switch (c.layout) {
        case FakeLibUsb::EndpointLayout::Standard: eps = {command, reply, image, event}; break;
        case FakeLibUsb::EndpointLayout::Reversed: eps = {event, image, reply, command}; break;
        case FakeLibUsb::EndpointLayout::Three: eps = {command, reply, image}; break;
        case FakeLibUsb::EndpointLayout::TwoOut:
            eps = {command, reply, endpoint(0x02, LIBUSB_TRANSFER_TYPE_BULK, packet), event};
            break;
        case FakeLibUsb::EndpointLayout::Isochronous:
            eps = {command, reply, endpoint(0x82, LIBUSB_TRANSFER_TYPE_ISOCHRONOUS, packet), event};
            break;
        }
        owned->setting.bNumEndpoints = uint8_t(eps.size());
        owned->setting.endpoint = eps.data();
        owned->interface.altsetting = &owned->setting;
        owned->interface.num_altsetting = 1;
        owned->config.bNumInterfaces = 1;
        owned->config.bConfigurationValue = 1;
        owned->config.interface = &owned->interface;
        *config = &owned->config;
        return 0;
    }
    static void freeConfigDescriptor(libusb_config_descriptor* config)
    {
        // The descriptor is the first member of its owner.
        delete reinterpret_cast<OwnedConfig*>(config);
    }

    static int getString(libusb_device_handle* handle, uint8_t index, unsigned char* data, int length)
    {
        std::lock_guard<std::mutex> lock(bus().mutex);
        const Bus::SimDevice* d = plugged(handle);
        if (!d)
            return LIBUSB_ERROR_NO_DEVICE;
        const std::string* text = index == kProductIndex ? &d->config.product
                                  : index == kSerialIndex ? &d->config.serialNumber : nullptr;
        if (!text || length <= 0)
            return LIBUSB_ERROR_INVALID_PARAM;
        const int n = std::min(int(text->size()), length - 1);
        std::memcpy(data, text->data(), size_t(n));
        data[n] = 0;
        return n;
    }
    static int speed(libusb_device* dev) { return bus().of(dev).config.speed; }
    static int resetDevice(libusb_device_handle* handle)
    {
        return simpleCall(handle) == 0 ? 0 : LIBUSB_ERROR_NOT_FOUND;
    }

    static int bulkTransfer(libusb_device_handle* handle, unsigned char endpoint, unsigned char* data,
                            int length, int* transferred, unsigned int timeout)
    {
        Bus& b = bus();
        *transferred = 0;
        std::unique_lock<std::mutex> lock(b.mutex);
        Bus::SimDevice* d = plugged(handle);
        if (!d)
            return LIBUSB_ERROR_NO_DEVICE;
        if (!(endpoint & LIBUSB_ENDPOINT_IN)) {
            b.records.push_back({endpoint, std::vector<uint8_t>(data, data + length), length});
            std::shared_ptr<FakeLibUsb::Device> device = d->device;
            const int id = Bus::of(handle).deviceId;
            lock.unlock();
            if (device)
                device->onBulkOut(FakeLibUsb::instance(), id, data, length);
            *transferred = length;
            return 0;
        }
        auto& queue = d->in[endpoint];
        auto ready = [&] { return !d->plugged || !queue.empty(); };
        if (timeout == 0)
            b.changed.wait(lock, ready);
        else if (!b.changed.wait_for(lock, std::chrono::milliseconds(timeout), ready))
            return LIBUSB_ERROR_TIMEOUT;
        if (!d->plugged)
            return LIBUSB_ERROR_NO_DEVICE;
        return takeIn(*d, endpoint, data, length, *transferred);
    }

    // Takes the next message of an IN endpoint that has one.
    static int takeIn(Bus::SimDevice& d, uint8_t endpoint, unsigned char* data, int length, int& transferred)
    {
        auto& queue = d.in[endpoint];
        std::vector<uint8_t>& message = queue.front();
        if (int(message.size()) <= length) {
            if (!message.empty()) // a zero-length packet copies nothing
                std::memcpy(data, message.data(), message.size());
            transferred = int(message.size());
            const bool wholePackets = !message.empty() && message.size() % size_t(d.packetSize()) == 0;
            queue.pop_front();
            // Whole packets do not end a transfer that has room: the zero-length packet behind them does.
            if (wholePackets && transferred < length && !queue.empty() && queue.front().empty())
                queue.pop_front();
            return 0;
        }
        // A longer message fills a whole-packet request and stays for the next read; any other
        // request length sees the device send more than asked.
        if (length % d.packetSize() != 0) {
            queue.pop_front();
            return LIBUSB_ERROR_OVERFLOW;
        }
        std::memcpy(data, message.data(), size_t(length));
        message.erase(message.begin(), message.begin() + length);
        transferred = length;
        return 0;
    }

    static int controlTransfer(libusb_device_handle* handle, uint8_t requestType, uint8_t request,
                               uint16_t value, uint16_t index, unsigned char* data, uint16_t length, unsigned int)
    {
        Bus& b = bus();
        std::unique_lock<std::mutex> lock(b.mutex);
        Bus::SimDevice* d = plugged(handle);
        if (!d)
            return LIBUSB_ERROR_NO_DEVICE;
        b.records.push_back({0, std::vector<uint8_t>(data, data + length), length, requestType, request, value, index});
        std::shared_ptr<FakeLibUsb::Device> device = d->device;
        const int id = Bus::of(handle).deviceId;
        lock.unlock();
        return device ? device->onControl(FakeLibUsb::instance(), id, requestType, request, data, length)
                      : LIBUSB_ERROR_PIPE;
    }

    static libusb_transfer* allocTransfer(int isoPackets)
    {
        const size_t size = sizeof(libusb_transfer) + sizeof(libusb_iso_packet_descriptor) * size_t(isoPackets);
        return static_cast<libusb_transfer*>(std::calloc(1, size));
    }
    static void freeTransfer(libusb_transfer* transfer) { std::free(transfer); }
    static int submitTransfer(libusb_transfer* transfer)
    {
        Bus& b = bus();
        {
            std::lock_guard<std::mutex> lock(b.mutex);
            if (!plugged(transfer->dev_handle))
                return LIBUSB_ERROR_NO_DEVICE;
            if (b.outstandingLimit && b.outstandingBytes + size_t(transfer->length) > b.outstandingLimit)
                return LIBUSB_ERROR_NO_MEM;
            Bus::Pending pending{transfer, std::chrono::steady_clock::time_point::max(), false};
            if (transfer->timeout)
                pending.deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(transfer->timeout);
            b.pending.push_back(pending);
            b.outstandingBytes += size_t(transfer->length);
            b.maxOutstandingBytes = std::max(b.maxOutstandingBytes, b.outstandingBytes);
            if (transfer->endpoint & LIBUSB_ENDPOINT_IN)
                b.inRecords.push_back({transfer->endpoint, {}, transfer->length});
        }
        b.changed.notify_all();
        return 0;
    }
    static int cancelTransfer(libusb_transfer* transfer)
    {
        Bus& b = bus();
        {
            std::lock_guard<std::mutex> lock(b.mutex);
            auto it = std::find_if(b.pending.begin(), b.pending.end(),
                                   [transfer](const Bus::Pending& p) { return p.transfer == transfer; });
            if (it == b.pending.end() || it->cancelled)
                return LIBUSB_ERROR_NOT_FOUND;
            it->cancelled = true;
        }
        b.changed.notify_all();
        return 0;
    }

    // Completes the first due transfer, if any; the lock is held.
    static libusb_transfer* completeDue(Bus& b)
    {
        const auto now = std::chrono::steady_clock::now();
        std::vector<uint8_t> endpointsSeen;
        for (auto it = b.pending.begin(); it != b.pending.end(); ++it) {
            libusb_transfer* t = it->transfer;
            Bus::SimDevice* d = plugged(t->dev_handle);
            const bool firstOnEndpoint =
                std::find(endpointsSeen.begin(), endpointsSeen.end(), t->endpoint) == endpointsSeen.end();
            endpointsSeen.push_back(t->endpoint);
            t->actual_length = 0;
            if (it->cancelled)
                t->status = LIBUSB_TRANSFER_CANCELLED;
            else if (!d)
                t->status = LIBUSB_TRANSFER_NO_DEVICE;
            else if (firstOnEndpoint && (t->endpoint & LIBUSB_ENDPOINT_IN) && !d->in[t->endpoint].empty())
                t->status = takeIn(*d, t->endpoint, t->buffer, t->length, t->actual_length) == 0
                                ? LIBUSB_TRANSFER_COMPLETED : LIBUSB_TRANSFER_OVERFLOW;
            else if (now >= it->deadline)
                t->status = LIBUSB_TRANSFER_TIMED_OUT;
            else
                continue;
            b.outstandingBytes -= size_t(t->length);
            b.pending.erase(it);
            return t;
        }
        return nullptr;
    }

    static int handleEvents(libusb_context*, timeval* tv, int*)
    {
        Bus& b = bus();
        libusb_transfer* done = nullptr;
        {
            std::unique_lock<std::mutex> lock(b.mutex);
            const int closes = b.closes;
            // Like libusb, a close ends only a call already waiting, and the call returns after
            // the caller's time-out (libusb's default of 60 s without one) with nothing done.
            const auto wait = tv ? std::chrono::seconds(tv->tv_sec) + std::chrono::microseconds(tv->tv_usec)
                                 : std::chrono::microseconds(std::chrono::seconds(60));
            const auto timeout = std::chrono::steady_clock::now() + wait;
            while (!(done = completeDue(b)) && b.closes == closes) {
                const auto now = std::chrono::steady_clock::now();
                if (now >= timeout)
                    break;
                auto deadline = timeout;
                for (const auto& p : b.pending)
                    deadline = std::min(deadline, p.deadline);
                b.changed.wait_until(lock, deadline);
            }
        }
        // Callbacks run on the calling thread, outside the bus lock.
        if (done && done->callback)
            done->callback(done);
        return 0;
    }
};

namespace {

const LibUsbApi kFakeApi = {
    FakeLibUsbCalls::init,
    FakeLibUsbCalls::exit,
    FakeLibUsbCalls::getDeviceList,
    FakeLibUsbCalls::freeDeviceList,
    FakeLibUsbCalls::getDeviceDescriptor,
    FakeLibUsbCalls::open,
    FakeLibUsbCalls::close,
    FakeLibUsbCalls::getDevice,
    FakeLibUsbCalls::busNumber,
    FakeLibUsbCalls::deviceAddress,
    FakeLibUsbCalls::getConfiguration,
    FakeLibUsbCalls::setConfiguration,
    FakeLibUsbCalls::getConfigDescriptor,
    FakeLibUsbCalls::freeConfigDescriptor,
    FakeLibUsbCalls::claimInterface,
    FakeLibUsbCalls::releaseInterface,
    FakeLibUsbCalls::getString,
    FakeLibUsbCalls::speed,
    FakeLibUsbCalls::resetDevice,
    FakeLibUsbCalls::bulkTransfer,
    FakeLibUsbCalls::controlTransfer,
    FakeLibUsbCalls::allocTransfer,
    FakeLibUsbCalls::freeTransfer,
    FakeLibUsbCalls::submitTransfer,
    FakeLibUsbCalls::cancelTransfer,
    FakeLibUsbCalls::handleEvents,
};

} // namespace

FakeLibUsb::FakeLibUsb()
    : m_bus(new Bus)
{
}

FakeLibUsb::~FakeLibUsb() = default;

FakeLibUsb& FakeLibUsb::instance()
{
    static FakeLibUsb bus;
    return bus;
}

const LibUsbApi& FakeLibUsb::api()
{
    return kFakeApi;
}

void FakeLibUsb::install()
{
    setLibUsbApiForTesting(&kFakeApi);
}

void FakeLibUsb::uninstall()
{
    setLibUsbApiForTesting(nullptr);
}

void FakeLibUsb::reset()
{
    // Devices go outside the lock: a simulated camera may stop a thread of its own that queues.
    std::vector<std::unique_ptr<Bus::SimDevice>> gone;
    std::lock_guard<std::mutex> lock(m_bus->mutex);
    gone.swap(m_bus->devices);
    m_bus->records.clear();
    m_bus->inRecords.clear();
    m_bus->outstandingLimit = 0;
    m_bus->maxOutstandingBytes = 0;
    m_bus->droppedOnClose = 0;
}

int FakeLibUsb::droppedOnClose()
{
    std::lock_guard<std::mutex> lock(m_bus->mutex);
    return m_bus->droppedOnClose;
}

void FakeLibUsb::setOutstandingLimit(size_t bytes)
{
    std::lock_guard<std::mutex> lock(m_bus->mutex);
    m_bus->outstandingLimit = bytes;
}

std::vector<FakeLibUsb::Record> FakeLibUsb::submittedIn()
{
    std::lock_guard<std::mutex> lock(m_bus->mutex);
    return m_bus->inRecords;
}

size_t FakeLibUsb::maxOutstandingBytes()
{
    std::lock_guard<std::mutex> lock(m_bus->mutex);
    return m_bus->maxOutstandingBytes;
}

int FakeLibUsb::addDevice(const DeviceConfig& config, std::shared_ptr<Device> device)
{
    std::lock_guard<std::mutex> lock(m_bus->mutex);
    auto sim = std::make_unique<Bus::SimDevice>();
    sim->config = config;
    sim->device = std::move(device);
    m_bus->devices.push_back(std::move(sim));
    return int(m_bus->devices.size() - 1);
}

void FakeLibUsb::unplug(int deviceId)
{
    {
        std::lock_guard<std::mutex> lock(m_bus->mutex);
        m_bus->devices.at(size_t(deviceId))->plugged = false;
    }
    m_bus->changed.notify_all();
}

void FakeLibUsb::queueIn(int deviceId, uint8_t endpoint, std::vector<uint8_t> message)
{
    {
        std::lock_guard<std::mutex> lock(m_bus->mutex);
        if (size_t(deviceId) >= m_bus->devices.size())
            return;
        m_bus->devices[size_t(deviceId)]->in[endpoint].push_back(std::move(message));
    }
    m_bus->changed.notify_all();
}

size_t FakeLibUsb::pendingIn(int deviceId, uint8_t endpoint)
{
    std::lock_guard<std::mutex> lock(m_bus->mutex);
    if (size_t(deviceId) >= m_bus->devices.size())
        return 0;
    return m_bus->devices[size_t(deviceId)]->in[endpoint].size();
}

int FakeLibUsb::packetSize(int deviceId)
{
    std::lock_guard<std::mutex> lock(m_bus->mutex);
    return size_t(deviceId) < m_bus->devices.size() ? m_bus->devices[size_t(deviceId)]->packetSize() : 1024;
}

std::vector<FakeLibUsb::Record> FakeLibUsb::records()
{
    std::lock_guard<std::mutex> lock(m_bus->mutex);
    return m_bus->records;
}

int FakeLibUsb::openHandles()
{
    std::lock_guard<std::mutex> lock(m_bus->mutex);
    return m_bus->openHandles;
}
