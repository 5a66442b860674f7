#pragma once

// A simulated FireWire camera on the simulated bus: its register map (host identifier, ownership
// word, notification addresses, command, frame-request and data-request blocks, status area),
// answers written into the host ranges it was told of, block transfers, and an isochronous frame
// stream with frame-status writes. Tests set answers and inject faults; a personality hook lets
// a camera line add its own commands, data blocks and frame content.
#include "simbus.h"

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class SimFireWireCamera : public std::enable_shared_from_this<SimFireWireCamera>
{
public:
    SimFireWireCamera(std::weak_ptr<SimBus> bus, uint64_t nodeId, const GUID& interfaceClass, std::string vendor,
                      std::string model, uint8_t phyId);
    ~SimFireWireCamera();

    uint64_t nodeId() const { return m_nodeId; }
    const GUID& interfaceClass() const { return m_class; }
    const std::string& vendor() const { return m_vendor; }
    const std::string& model() const { return m_model; }
    uint8_t phyId() const { return m_phyId; }
    bool present() const { return m_present; }
    void setPresent(bool present) { m_present = present; }
    // A malformed or foreign interface path instead of the built one.
    const std::string& pathOverride() const { return m_pathOverride; }
    void setPathOverride(std::string path) { m_pathOverride = std::move(path); }

    // --- asynchronous access from the host (offsets include the register base) ---
    DWORD asyncWrite(uint64_t offset, const uint8_t* data, uint32_t bytes);
    DWORD asyncRead(uint64_t offset, uint8_t* data, uint32_t bytes);
    // Neither answers nor completes: requests wait until cancelled.
    bool silent() const { return m_silent; }
    void setSilent(bool silent) { m_silent = silent; }

    // --- registers ---
    uint64_t hostId() const;
    void setHostId(uint64_t id);
    uint32_t ownership() const;
    void setOwnership(uint32_t word);
    // Host address announced for a kind (1 commands, 2 listed responses, 3 messages, 4 frame
    // status, 5 frame requests); nullopt when none or withdrawn.
    std::optional<uint64_t> notificationAddress(int kind) const;
    std::array<uint8_t, 128> statusArea() const;
    // The next n reads of the ownership word fail.
    void failOwnershipReads(int n) { m_failOwnershipReads = n; }
    // Registers as after power-up: no host, ownership free, no notification address.
    void resetRegisters();

    // --- surprise removal ---
    // Where a request meets the camera leaving the bus: its register write, the camera's work on
    // it before the answer, a data block before it moves or before its completion word, the
    // stream in the middle of a frame or after a frame's last buffer before its status.
    enum class Removal
    {
        None,
        RegisterWrite,
        RegisterRead,
        BeforeAnswer,
        BeforeData,
        BeforeCompletion,
        MidFrame,
        BeforeFrameStatus,
    };
    // The camera leaves once a request reaches phase (commands, frame requests and data kinds
    // are matched by code unless code is -1); the request gets no answer, the bus removes the
    // node at once.
    void setRemoval(Removal phase, int code = -1);

    // --- commands (payload: 128 bytes; byte 0 command echo, byte 1 status) ---
    struct CommandAnswer
    {
        uint8_t status = 0;
        bool answer = true;
        bool wrongEcho = false;        // payload byte 0 differs from the command code
        bool wrongBlockEcho = false;   // answer bytes 0..1 differ from the block's
        std::vector<uint8_t> data;     // payload from byte 2
    };
    void setCommandAnswer(uint8_t code, const CommandAnswer& answer);
    // Listed-command responses: a tag to put instead of the block's (tests of unmatched tags).
    void setResponseTagOverride(std::optional<uint16_t> tag);
    // Writes of register 0x30 failing with this status (0: none).
    void setCommandWriteFailure(DWORD status) { m_commandWriteFailure = status; }
    // Command and frame-request answers arrive this many ms late (real time).
    void setAnswerDelay(int ms) { m_answerDelayMs = ms; }
    // Camera-specific commands: returns true when it filled the payload.
    std::function<bool(const uint8_t* command, uint8_t* payload)> personality;
    // Every command code received, in order (including download commands).
    std::vector<uint8_t> commandLog() const;
    std::vector<uint8_t> downloaded() const;

    // --- block transfers ---
    void setBlock(uint8_t kind, std::vector<uint8_t> data);
    std::vector<uint8_t> block(uint8_t kind) const;
    struct Completion
    {
        bool none = false;                  // never writes the completion word
        std::optional<uint32_t> code;       // instead of 0x300
        bool wrongKind = false;             // kind echo differs
        std::optional<uint32_t> length;     // quadlet 1 instead of the rounded length
        bool shortWord = false;             // writes 4 bytes instead of 8
    };
    void setCompletion(const Completion& completion);
    // The last data request as received (host layout, 8 quadlets).
    std::array<uint32_t, 8> lastDataRequest() const;

    // --- frames ---
    struct SequenceEntry
    {
        uint8_t id;
        uint8_t segments;
        uint32_t packets;   // per segment
        bool header;        // the segment begins with a 16-bit header
    };
    void setSequence(std::vector<SequenceEntry> entries, uint16_t packetSize, uint8_t channel = 1, uint8_t speed = 2);
    struct FrameRequestAnswer
    {
        uint8_t result = 0;
        bool answer = true;
        bool wrongEcho = false;
        size_t oversize = 0;                // bytes written beyond 192 when non-zero
        std::vector<uint8_t> data;          // answer data from byte 4 (queries)
    };
    void setFrameRequestAnswer(uint8_t code, const FrameRequestAnswer& answer);
    // Answers of request 13 by sub-code (byte 3) and byte 2.
    void setQueryAnswer(uint8_t subCode, uint8_t parameter, std::vector<uint8_t> data);
    // Camera-specific frame requests (those without an answer set above): returns true when it
    // filled the answer data (from byte 4) and the result byte.
    std::function<bool(const uint8_t* request, uint8_t& result, std::vector<uint8_t>& data)> framePersonality;
    std::vector<std::array<uint8_t, 48>> frameRequests() const;
    struct StatusPlan
    {
        int delayMs = 20;
        uint8_t frameStatus = 5;
        uint8_t userStatus = 0;
        bool never = false;
        bool twice = false;
        bool early = false;                 // before the frame's last buffer completes
    };
    void setStatusPlan(const StatusPlan& plan);
    struct StreamFaults
    {
        bool discontinuity = false;         // first buffer of each frame completes with 0xE0000500
        size_t shortBy = 0;                 // the frame's last piece comes short
        bool dropFrame = false;             // every second frame sends no data
        int failSubmits = 0;                // iso submits refused this many times
        bool refuseResources = false;
        int failAfter = 0;                  // submits accepted before the refusals begin
    };
    void setStreamFaults(const StreamFaults& faults);
    // Counts one iso submit against the faults; true when it is to be refused.
    bool refuseIsoSubmit();
    bool refuseIsoResources() const { return m_faults.refuseResources; }
    // Frames sent since the last start.
    int framesSent() const { return m_framesSent; }
    // A frame pace in ms between frames (default 2).
    void setFramePace(int ms) { m_paceMs = ms; }
    std::function<void(int frame, uint8_t id, int segment, std::vector<uint8_t>& data)> frameContent;
    void stopStream();

private:
    void command(const uint8_t* block, size_t bytes, bool large);
    void frameRequest(const uint8_t* block);
    void dataRequest(const uint8_t* block);
    void answerTo(int kind, std::vector<uint8_t> hostBlock, size_t wireBytes);
    void stream(std::vector<uint8_t> ids, int framesPerBuffer);
    std::shared_ptr<SimBus> bus() const { return m_bus.lock(); }
    // True (once) when the removal is set for this phase and code: the camera has left.
    bool leaveAt(Removal phase, int code);
    void sendFrameStatus(const std::shared_ptr<SimBus>& bus, const StatusPlan& plan, int delayMs);

    std::weak_ptr<SimBus> m_bus;
    const uint64_t m_nodeId;
    const GUID m_class;
    const std::string m_vendor;
    const std::string m_model;
    const uint8_t m_phyId;
    std::atomic<bool> m_present{true};
    std::atomic<bool> m_silent{false};
    std::string m_pathOverride;

    mutable std::mutex m_mutex;
    uint8_t m_hostId[8] = {};
    uint32_t m_ownership = 0x44444444;
    std::map<int, uint64_t> m_notify;
    std::array<uint8_t, 128> m_status{};
    std::map<uint8_t, CommandAnswer> m_commandAnswers;
    std::optional<uint16_t> m_tagOverride;
    DWORD m_commandWriteFailure = 0;
    std::vector<uint8_t> m_commandLog;
    std::vector<uint8_t> m_download;
    std::map<uint8_t, std::vector<uint8_t>> m_blocks;
    Completion m_completion;
    std::array<uint32_t, 8> m_lastDataRequest{};
    std::vector<SequenceEntry> m_sequence;
    uint16_t m_packetSize = 4096;
    uint8_t m_channel = 1;
    uint8_t m_speed = 2;
    std::map<uint8_t, FrameRequestAnswer> m_frameAnswers;
    std::map<std::pair<uint8_t, uint8_t>, std::vector<uint8_t>> m_queries;
    std::vector<std::array<uint8_t, 48>> m_frameRequests;
    StatusPlan m_statusPlan;
    StreamFaults m_faults;
    int m_paceMs = 2;
    std::atomic<int> m_answerDelayMs{0};
    Removal m_removal = Removal::None;
    int m_removalCode = -1;

    std::atomic<int> m_failOwnershipReads{0};
    std::atomic<bool> m_streamStop{false};
    std::atomic<int> m_framesSent{0};
    std::thread m_stream;
};
