#include "comapartment.h"

#include <gtest/gtest.h>

#include <thread>

TEST(ComApartment, NestedCallsCountPerThreadAndPairUp)
{
    ASSERT_EQ(comApartmentDepth(), 0);
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_FALSE);
    int otherThread = -1;
    std::thread([&] {
        ComApartmentGuard guard;
        otherThread = comApartmentDepth();
    }).join();
    EXPECT_EQ(otherThread, 1);
    EXPECT_EQ(comApartmentDepth(), 2);
    CoUninitialize();
    CoUninitialize();
    CoUninitialize(); // one too many is ignored
    EXPECT_EQ(comApartmentDepth(), 0);
    {
        ComApartmentGuard guard;
        EXPECT_EQ(comApartmentDepth(), 1);
    }
    EXPECT_EQ(comApartmentDepth(), 0);
}
