#pragma once

// Two threads hand a token back and forth through two toolkit flag words: the peer of the
// benchmarks of cross-thread round trips.
#include "tkflag.h"

#include <thread>

class FlagPingPong
{
public:
    FlagPingPong()
        : m_partner([this] {
              uint32_t out = 0;
              for (;;) {
                  m_ping.wait(1 | 2, TKFlag::Any | TKFlag::ClearOnMatch, &out);
                  if (out & 2)
                      return;
                  m_pong.set(1);
              }
          })
    {
    }
    ~FlagPingPong()
    {
        m_ping.set(2);
        m_partner.join();
    }
    // One round trip.
    void round()
    {
        uint32_t out = 0;
        m_ping.set(1);
        m_pong.wait(1, TKFlag::ClearOnMatch, &out);
    }

private:
    TKFlag m_ping;
    TKFlag m_pong;
    std::thread m_partner;
};
