#include "core/kehrwerttabelle.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(KehrwertTabelle, WerteUndAdresse)
{
    const float* t = KehrwertTabelle();
    EXPECT_EQ(t[0], 1.0f);
    EXPECT_EQ(t[1], 1.0f);
    EXPECT_EQ(t[2], 0.5f);
    EXPECT_EQ(t[3], 0.3333333433f);
    EXPECT_EQ(t[262143], 3.814711818e-06f);
    for (int i = 1; i < kKehrwertAnzahl; i += 997)
        EXPECT_EQ(t[i], 1.0f / static_cast<float>(i));
    EXPECT_EQ(KehrwertTabelle(), t);
    EXPECT_EQ(Kehrwert(t, 0x40000), 1.0f / 262144.0f);
}

// The vector lanes divide instead of reading the table: every entry must be the single-precision
// quotient, bit for bit.
TEST(KehrwertTabelle, JederEintragIstDerEinfacheQuotient)
{
    const float* t = KehrwertTabelle();
    int abweichend = 0;
    for (int i = 1; i < kKehrwertAnzahl; ++i) {
        volatile float n = static_cast<float>(i);
        if (t[i] != 1.0f / n)
            ++abweichend;
    }
    EXPECT_EQ(abweichend, 0);
}

// The fill runs once under concurrent first calls; every caller sees the complete table.
TEST(KehrwertTabelle, GleichzeitigeErsteAufrufe)
{
    std::vector<std::thread> threads;
    std::vector<int> fehler(8, 0);
    for (int k = 0; k < 8; ++k)
        threads.emplace_back([k, &fehler] {
            const float* t = KehrwertTabelle();
            for (int i = 1; i < kKehrwertAnzahl; ++i)
                if (t[i] != static_cast<float>(1.0 / i))
                    ++fehler[k];
        });
    for (auto& t : threads)
        t.join();
    for (int f : fehler)
        EXPECT_EQ(f, 0);
}
