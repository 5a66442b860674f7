/*
 * Drives the transport with random but seeded mixtures of simulator faults and calls, and
 * separately unplugs a camera while an acquisition runs. Each of the 40 steps sets one injection
 * and then makes one call, whose result must be a code the transport may give. Most injections
 * stay until a later step replaces or heals them, so faults pile up across steps. After the last
 * step the camera is healed, and the clean-up and a fresh connection must then succeed whatever
 * the seed did before.
 */
#include "framefixture.h"

#include <deque>
#include <random>

namespace {
// Results the transport may give: its codes below 50 and the camera's 0xE80..0xEFF.
bool isTransportCode(int r) { return (r >= 0 && r < 50) || (r >= 0xE80 && r <= 0xEFF); }

// Every injection the seeded run uses, back to the camera's normal answers.
void healCamera(SimFireWireCamera& camera)
{
    // Has to undo each lasting injection of the seeded run. One added there without a counterpart
    // here would outlive the healing and upset the closing checks, which expect plain success. An
    // absent camera is not brought back here; reconnect() does that.
    camera.setCommandAnswer(0x0B, {});
    camera.setCompletion({});
    // The same four request codes that the seeded run draws from.
    for (uint8_t code : {0, 1, 12, 13})
        camera.setFrameRequestAnswer(code, {});
    camera.setStreamFaults({});
    camera.setStatusPlan({});
    camera.setResponseTagOverride(std::nullopt);
    camera.setRemoval(SimFireWireCamera::Removal::None);
    camera.setCommandWriteFailure(0);
    camera.failOwnershipReads(0);
    camera.setAnswerDelay(0);
}

void ignoreAnswer(unsigned, void*, CommandRecord*) {}
} // namespace

// Every operation against the simulator's injections, surprise removal in any phase included,
// in a seeded order: every call returns a code, nothing is written past the caller's buffers,
// every range goes back, and the next connection works.
class SeededFaults : public FrameFixture, public ::testing::WithParamInterface<unsigned>
{
protected:
    // The camera back on the bus (after a removal) and connected anew.
    int reconnect()
    {
        // Both results are ignored, as there may be no acquisition or connection left. The drain
        // lets outstanding bus work finish before present() is asked, since a removal may still be
        // under way.
        admin->AbortAcquisition(id);
        admin->DisconnectCamera(id);
        bus->drain();
        if (!camera->present()) {
            camera->resetRegisters();
            bus->plug(camera);
        }
        return connect(id);
    }
    struct Listed
    {
        CommandRecord record{};
        uint8_t answer[128];
    };
    // A deque because emplace_back leaves existing elements where they are. The transport may
    // still hold pointers to earlier records and answers, which a growing vector would move.
    std::deque<Listed> listed;
};

TEST_P(SeededFaults, OperationsUnderInjectionsEndInCodesAndCleanUp)
{
    std::mt19937 rng(GetParam());
    // Gives 0 to n - 1. Each draw advances the shared generator, so adding or dropping one changes
    // the choices after it for that seed.
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    ASSERT_EQ(open({1, 2}), 0);
    for (int step = 0; step < 40; ++step) {
        // One injection.
        switch (pick(12)) {
        case 0: camera->setCommandAnswer(0x0B, {uint8_t(pick(20)), pick(4) != 0, pick(2) == 0, pick(3) == 0, {}}); break;
        case 1: {
            // Half the completions get a code from 0xE00 to 0xEFF. Only 0xE80 and above may come
            // back unchanged, so for a lower one such as 0xE12 the transport has to give a result
            // of its own below 50.
            SimFireWireCamera::Completion c;
            c.none = pick(6) == 0;
            if (pick(2))
                c.code = uint32_t(0xE00 + pick(256));
            c.wrongKind = pick(4) == 0;
            c.shortWord = pick(5) == 0;
            if (pick(4) == 0)
                c.length = uint32_t(pick(100));
            camera->setCompletion(c);
            break;
        }
        case 2: {
            const uint8_t codes[] = {0, 1, 12, 13};
            // Unanswered requests wait out their time-out: rare.
            camera->setFrameRequestAnswer(codes[pick(4)], {uint8_t(pick(30)), pick(8) != 0, pick(3) == 0,
                                                           size_t(pick(4) == 0 ? 4 * (1 + pick(8)) : 0), {}});
            break;
        }
        case 3: camera->setStreamFaults({pick(2) == 0, size_t(pick(2) * 100), pick(3) == 0, pick(3), pick(4) == 0}); break;
        case 4: camera->setStatusPlan({pick(30), uint8_t(pick(2) ? 5 : 254), uint8_t(pick(9)), pick(4) == 0, pick(3) == 0, pick(4) == 0}); break;
        case 5:
            camera->setResponseTagOverride(pick(2) ? std::optional<uint16_t>(uint16_t(pick(9000))) : std::nullopt);
            camera->setAnswerDelay(pick(3) == 0 ? 30 : 0);
            break;
        case 6:
            // The camera is back at once with its registers as they were, but the existing
            // connection has lived through an unplug.
            bus->unplug(camera);
            bus->plug(camera);
            break;
        // Casts 1 to 7 straight to a phase, so this depends on the enumeration's numbering; a
        // phase added there needs a wider draw here.
        case 7: camera->setRemoval(SimFireWireCamera::Removal(1 + pick(7))); break;
        case 8: camera->setCommandWriteFailure(pick(2) ? vhpd::StatusTimeout : vhpd::StatusInvalidParameter); break;
        case 9: camera->failOwnershipReads(pick(3)); break;
        // Draws 10 and 11 land here, so about one step in six returns the camera to normal.
        default:
            healCamera(*camera);
            break;
        }
        // One operation.
        int r = 0;
        // A camera that left comes back and is connected again more often than by chance.
        const int op = !camera->present() && pick(2) ? 11 : pick(12);
        // With the camera absent, half the steps go straight to 11 and the rest still draw it once
        // in twelve, so about 13 in 24 reconnect.
        switch (op) {
        case 0: {
            // 128 bytes for the answer and 8 guard bytes after them, which must keep their 0xA5.
            uint8_t answer[128 + 8];
            memset(answer, 0xA5, sizeof answer);
            r = command(id, 0x0B, answer, 40);
            for (int i = 128; i < 136; ++i)
                ASSERT_EQ(answer[i], 0xA5);
            break;
        }
        case 1: {
            // 13 is not a multiple of four: if the transfer is rounded up to 16 bytes, the three
            // extra ones must not reach the caller's memory.
            std::vector<uint8_t> buffer(13 + 8, 0xA5);
            r = admin->ReadDataFromCamera(id, 13, buffer.data(), 86, 0, nullptr, 100);
            for (size_t i = 13; i < buffer.size(); ++i)
                ASSERT_EQ(buffer[i], 0xA5);
            break;
        }
        case 2: {
            std::vector<uint8_t> data(40, 3);
            r = admin->WriteDataToCamera(id, 40, data.data(), uint32_t(pick(2) ? 2 : 85), 0, nullptr, 100);
            break;
        }
        case 3: {
            const int32_t fpb = pick(3) == 0 ? -1 : (pick(2) ? 1 : 2);
            admin->AbortAcquisition(id); // the frame memory of a running acquisition stays in use
            r = admin->StartAcquisition(id, acquisition(fpb == -1 ? 3 : 2, 4096, fpb, {1}));
            // A wait of 0 to 29 ms lets the next injection meet the stream at different points.
            Sleep(DWORD(pick(30)));
            break;
        }
        case 4: r = admin->AbortAcquisition(id); break;
        case 5: {
            // Two leading words and two entries of two words fill indexes 0 to 5, so the guard
            // begins at 2 + 2 * 2 = 6.
            int32_t record[2 + 2 * 2 + 2] = {2, pick(2) ? 0x11000000 : 0x0A000000};
            record[6] = record[7] = 0x5A5A5A5A;
            r = admin->QueryFrame(id, record);
            ASSERT_EQ(record[6], 0x5A5A5A5A);
            break;
        }
        case 6: r = open({1}); break;
        case 7: {
            // A listed record stays the transport's until answered, which may be never: it lives
            // as long as the test.
            listed.emplace_back();
            CommandRecord& c = listed.back().record;
            c.command[0] = 0x21;
            // Half the records have no answer buffer, which the transport has to cope with when an
            // answer arrives.
            c.answer = pick(2) ? listed.back().answer : nullptr;
            CommandRecord* list[] = {&c};
            r = admin->SendCommands(id, 1, list, reinterpret_cast<void*>(&ignoreAnswer), nullptr);
            break;
        }
        case 8: {
            int status = -1;
            r = admin->GetFPGAStatus(id, &status);
            break;
        }
        case 9: {
            FRAME_FEATURES* f = FireC_Alloc_FRAME_FEATURES(2);
            f->count = 2;
            f->entries[0] = {1, 0x1000000};
            f->entries[1] = {2, 0x2000000};
            r = admin->ConfigureFrameEx(id, f, pick(3));
            free(f);
            break;
        }
        case 10: r = admin->CloseFrameTransfer(id); break;
        default: r = reconnect(); break;
        }
        // A wrong code is recorded and the run goes on, whereas a damaged guard above ends the
        // test at once.
        EXPECT_TRUE(isTransportCode(r)) << "step " << step << " result " << r;
    }
    healCamera(*camera);
    admin->AbortAcquisition(id);
    admin->DisconnectCamera(id);
    bus->drain();
    EXPECT_TRUE(admin->ranges().entries().empty());
    EXPECT_EQ(reconnect(), 0);
    uint8_t answer[128];
    EXPECT_EQ(command(id, 0x0B, answer), 0);
    EXPECT_EQ(open({1}), 0);
}

// The end of the range is excluded: seeds 1 to 12.
INSTANTIATE_TEST_SUITE_P(, SeededFaults, ::testing::Range(1u, 13u),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

struct UnplugCase
{
    const char* name;
    int32_t framesPerBuffer;
};

class UnplugDuringAcquisition : public FrameFixture, public ::testing::WithParamInterface<UnplugCase>
{
};

TEST_P(UnplugDuringAcquisition, EndsInErrorsNeverAHang)
{
    ASSERT_EQ(open({1}), 0);
    camera->setFramePace(20);
    const int32_t fpb = GetParam().framesPerBuffer;
    ASSERT_EQ(admin->StartAcquisition(id, acquisition(fpb == -1 ? 4 : uint32_t(fpb), 4096, fpb, {1})), 0);
    // The result is not used: the wait only gives the stream the chance to deliver a first buffer
    // before the unplug, and the test goes on either way.
    waitCalls(1, 2000);
    bus->unplug(camera);
    // Returning at all is what matters here, so the abort's code is left open; the disconnect must
    // still give 0 and leave no range behind.
    admin->AbortAcquisition(id);
    EXPECT_EQ(admin->DisconnectCamera(id), 0);
    EXPECT_TRUE(admin->ranges().entries().empty());
}

INSTANTIATE_TEST_SUITE_P(, UnplugDuringAcquisition,
                         ::testing::Values(UnplugCase{"OneFrame", 1}, UnplugCase{"FourFrames", 4},
                                           UnplugCase{"Endless", -1}),
                         [](const auto& info) { return std::string(info.param.name); });
