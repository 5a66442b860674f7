#pragma once

#include <cstdint>

// Step monitor: counts sub-steps of a long run, reports whole steps to the user's callback
// every `interval` steps, and aborts the run by throwing `id` (an int32) when the callback
// answers nonzero. Callbacks run on the thread that calls Weiter or Fertig.
class AblaufUeberwachung
{
public:
    using Rueckruf1 = std::int32_t (*)(std::int32_t done, std::int32_t total);
    using Rueckruf2 = std::int32_t (*)(std::int32_t done, std::int32_t total, std::int32_t argument);
    using Rueckruf3 = std::int32_t (*)(std::int32_t done, std::int32_t total, void* argument);

    AblaufUeberwachung() = default;
    virtual ~AblaufUeberwachung() = default;

    // Pending and done 0; 1.
    virtual int Reset();
    // Adds n sub-steps; 1 or throws id.
    virtual int Weiter(std::int32_t n);
    // Rescales the pending sub-steps to a new divisor; 1.
    virtual int SetzeTeiler(std::int32_t divisor);
    // Completes the run; 1 or throws id.
    virtual int Fertig();
    // Store a callback and select its mode (0 for null); 0.
    virtual int SetzeRueckruf1(Rueckruf1 callback);
    virtual int SetzeRueckruf2(Rueckruf2 callback);
    virtual int SetzeRueckruf3(Rueckruf3 callback);

    std::int32_t id = 0;
    std::int32_t pending = 0;
    std::int32_t divisor = 1000;
    std::int32_t done = 0;
    std::int32_t total = 1000;
    std::int32_t interval = 100;
    std::int32_t intArgument = 0;
    void* pointerArgument = nullptr;
    std::int32_t mode = 0;
    Rueckruf1 callback1 = nullptr;
    Rueckruf2 callback2 = nullptr;
    Rueckruf3 callback3 = nullptr;

private:
    // Reports (done, total) when done is a multiple of the interval; throws id on abort.
    void Melde();
};
