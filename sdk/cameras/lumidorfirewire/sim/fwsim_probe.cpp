// Developer tool: a simulated 1394 bus with generic cameras, driven through the FireWire
// transport's functions; one line per result, per frame-handler call and per callback.
#include "firec.h"
#include "firecamvmanager.h"
#include "firewirecompanyids.h"
#include "interfaceclasses.h"
#include "simbus.h"
#include "simfirewirecamera.h"
#include "win32.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace {

std::mutex g_print;

void callback(unsigned status, void*, unsigned, unsigned, uint64_t id)
{
    std::lock_guard<std::mutex> lock(g_print);
    printf("callback: status=%u id=%016" PRIX64 "\n", status, id);
    fflush(stdout);
}

struct Acquisition
{
    std::vector<std::vector<uint8_t>> memory;
    std::vector<FRAME_BUFFER> buffers;
    std::vector<FRAME_BUFFER*> list;
    HANDLE frame = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    int calls = 0;
};

void handler(int status, void* context, void* buffer)
{
    auto* a = static_cast<Acquisition*>(context);
    int index = -1;
    uint32_t size = 0;
    if (buffer) {
        auto* b = static_cast<FRAME_BUFFER*>(buffer);
        size = b->size;
        for (size_t i = 0; i < a->memory.size(); ++i)
            if (a->memory[i].data() == b->data)
                index = int(i);
    }
    {
        std::lock_guard<std::mutex> lock(g_print);
        printf("frame: status=%d buffer=%d size=%u\n", status, index, size);
        fflush(stdout);
    }
    ++a->calls;
    SetEvent(a->frame);
}

std::string hex(const uint8_t* p, size_t n)
{
    std::string s;
    char t[4];
    for (size_t i = 0; i < n; ++i) {
        snprintf(t, sizeof t, i ? " %02X" : "%02X", p[i]);
        s += t;
    }
    return s;
}

void result(const std::string& what, int r)
{
    std::lock_guard<std::mutex> lock(g_print);
    printf("%s: %d\n", what.c_str(), r);
    fflush(stdout);
}

int acquire(uint64_t id, int frames, int endlessMs)
{
    FRAME_SEQUENCE* seq = FireC_Alloc_FRAME_SEQUENCE(1);
    seq->count = 1;
    seq->entries[0].id = 1;
    int r = FireC_OpenFrameTransfer(id, seq);
    const uint32_t size = r == 0 ? seq->entries[0].segmentSize * seq->entries[0].segmentCount : 0;
    free(seq);
    if (r != 0)
        return r;
    Acquisition a;
    const int n = endlessMs >= 0 ? 4 : frames;
    a.memory.assign(size_t(n), std::vector<uint8_t>(size));
    for (auto& m : a.memory)
        a.buffers.push_back({m.data(), size});
    for (auto& b : a.buffers)
        a.list.push_back(&b);
    ACQPARA* acq = FireC_Alloc_ACQPARA(1);
    acq->nBuffers = uint32_t(n);
    acq->buffers = a.list.data();
    acq->framesPerBuffer = endlessMs >= 0 ? -1 : frames;
    acq->nValues = 1;
    acq->values[0] = 1;
    acq->handler = handler;
    acq->context = &a;
    r = FireC_StartAcquisition(id, acq);
    if (r == 0) {
        if (endlessMs >= 0) {
            Sleep(DWORD(endlessMs));
        } else {
            while (a.calls < frames && WaitForSingleObject(a.frame, 5000) == WAIT_OBJECT_0) {
            }
        }
        FireC_AbortAcquisition(id);
    }
    free(acq);
    CloseHandle(a.frame);
    return r;
}

int usage()
{
    fprintf(stderr, "usage: fwsim_probe [--cameras N] [--reports HEX] [--debug] find | connect I | loader I |\n"
                    "  cmd I <hex bytes> | read I <kind> <length> | write I <kind> <file> | acquire I <frames> |\n"
                    "  acquire I endless <ms> | unplug I | plug I | reset I | disconnect I | exit ...\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    int cameras = 1;
    int at = 1;
    std::string reports;
    for (; at < argc && strncmp(argv[at], "--", 2) == 0; ++at) {
        if (!strcmp(argv[at], "--cameras") && at + 1 < argc)
            cameras = atoi(argv[++at]);
        else if (!strcmp(argv[at], "--reports") && at + 1 < argc)
            reports = argv[++at];
        else if (!strcmp(argv[at], "--debug"))
            win32SetDebugSink([](const char* t) { fputs(t, stderr); });
        else
            return usage();
    }
    // The registry values live in a folder of the run's own.
    char folder[] = "/tmp/fwsim_probe-XXXXXX";
    if (!mkdtemp(folder))
        return 1;
    setenv("XDG_CONFIG_HOME", folder, 1);
    const std::string kestrix = std::string(folder) + "/kestrix";
    mkdir(kestrix.c_str(), 0700);
    if (!reports.empty())
        std::ofstream(kestrix + "/registry.ini") << "[Software\\VeltronaLab\\FireCamV]\nREPORTS=0x" << reports << "\n";

    auto bus = SimBus::install();
    std::vector<std::shared_ptr<SimFireWireCamera>> sims;
    for (int i = 0; i < cameras; ++i) {
        auto c = bus->addCamera((kFireWireCompanyA << 40) | uint64_t(i + 1), kInterfaceClasses[0], "VLT", "SIM");
        c->setSequence({{1, 1, 4, false}}, 1024);
        sims.push_back(c);
    }
    FireC_Init(callback, nullptr);
    auto camera = [&](const char* text) -> int {
        const int i = atoi(text);
        return i >= 0 && i < cameras ? i : -1;
    };
    bool exited = false;
    while (at < argc) {
        const std::string op = argv[at++];
        auto need = [&](int n) { return at + n <= argc; };
        if (op == "find") {
            std::vector<uint64_t> list(64, 0);
            int count = 64;
            const int r = FireC_FindCameras(0, &count, list.data());
            result("find", r);
            for (int i = 0; i < count; ++i)
                printf("camera: %016" PRIX64 "\n", list[size_t(i)]);
        } else if ((op == "connect" || op == "loader" || op == "disconnect" || op == "unplug" || op == "plug"
                    || op == "reset") && need(1)) {
            const int i = camera(argv[at++]);
            if (i < 0)
                return usage();
            const uint64_t id = sims[size_t(i)]->nodeId();
            if (op == "connect")
                result("connect " + std::to_string(i), FireC_ConnectCamera(id, nullptr, nullptr));
            else if (op == "loader")
                result("loader " + std::to_string(i), FireC_ConnectLoader(id));
            else if (op == "disconnect")
                result("disconnect " + std::to_string(i), FireC_DisconnectCamera(id));
            else if (op == "reset")
                result("reset " + std::to_string(i), FireC_InternConfig(id, nullptr, 0x42525354));
            else if (op == "unplug")
                bus->unplug(sims[size_t(i)]);
            else
                bus->plug(sims[size_t(i)]);
        } else if (op == "cmd" && need(1)) {
            const int i = camera(argv[at++]);
            if (i < 0)
                return usage();
            CommandRecord record{};
            uint8_t answer[128] = {};
            int n = 0;
            while (at < argc && n < 32 && strlen(argv[at]) <= 2 && isxdigit(static_cast<unsigned char>(argv[at][0])))
                record.command[n++] = uint8_t(strtoul(argv[at++], nullptr, 16));
            record.answer = answer;
            record.timeoutMs = 1000;
            result("cmd " + std::to_string(i), FireC_OperateCommand(sims[size_t(i)]->nodeId(), &record));
            printf("answer: %s\n", hex(answer, 128).c_str());
        } else if (op == "read" && need(3)) {
            const int i = camera(argv[at]);
            const uint32_t kind = uint32_t(strtoul(argv[at + 1], nullptr, 16));
            const uint32_t length = uint32_t(strtoul(argv[at + 2], nullptr, 10));
            at += 3;
            if (i < 0 || length > (1u << 24))
                return usage();
            std::vector<uint8_t> data(length);
            result("read " + std::to_string(i),
                   FireC_ReadDataFromCamera(sims[size_t(i)]->nodeId(), length, data.data(), kind, 0, nullptr, 5000));
            printf("data: %s\n", hex(data.data(), data.size()).c_str());
        } else if (op == "write" && need(3)) {
            const int i = camera(argv[at]);
            const uint32_t kind = uint32_t(strtoul(argv[at + 1], nullptr, 16));
            std::ifstream in(argv[at + 2], std::ios::binary);
            at += 3;
            if (i < 0 || !in)
                return usage();
            std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            result("write " + std::to_string(i),
                   FireC_WriteDataToCamera(sims[size_t(i)]->nodeId(), uint32_t(data.size()), data.data(), kind, 0,
                                           nullptr, 60000));
        } else if (op == "acquire" && need(2)) {
            const int i = camera(argv[at++]);
            if (i < 0)
                return usage();
            int frames = 0, endless = -1;
            if (!strcmp(argv[at], "endless") && need(2)) {
                endless = atoi(argv[at + 1]);
                at += 2;
            } else {
                frames = atoi(argv[at++]);
            }
            if (endless < 0 && (frames < 1 || frames > 44))
                return usage();
            result("acquire " + std::to_string(i), acquire(sims[size_t(i)]->nodeId(), frames, endless));
        } else if (op == "exit") {
            result("exit", FireC_Exit());
            exited = true;
        } else {
            return usage();
        }
        fflush(stdout);
    }
    if (!exited)
        FireC_Exit();
    SimBus::uninstall();
    const std::string file = kestrix + "/registry.ini";
    unlink(file.c_str());
    rmdir(kestrix.c_str());
    rmdir(folder);
    return 0;
}
