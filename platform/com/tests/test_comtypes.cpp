#include "comtypes.h"

#include <gtest/gtest.h>

namespace {

constexpr IID IID_Probe = {0x12345678, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};

class Probe : public IUnknown
{
public:
    explicit Probe(int* deleted) : m_deleted(deleted) {}
    HRESULT QueryInterface(const IID& iid, void** object) override
    {
        return iid == IID_Probe ? answer(this, object) : IUnknown::QueryInterface(iid, object);
    }

private:
    ~Probe() override { ++*m_deleted; }
    int* m_deleted;
};

} // namespace

TEST(ComTypes, CodesKeepTheirValues)
{
    EXPECT_EQ(uint32_t(E_UNEXPECTED), 0x8000FFFFu);
    EXPECT_EQ(uint32_t(E_OUTOFMEMORY), 0x8007000Eu);
    EXPECT_TRUE(FAILED(E_FAIL));
    EXPECT_TRUE(FAILED(E_NOINTERFACE));
    EXPECT_TRUE(SUCCEEDED(S_OK));
    EXPECT_TRUE(SUCCEEDED(S_FALSE));
    EXPECT_EQ(GUID_NULL, GUID{});
    EXPECT_NE(IID_IUnknown, GUID_NULL);
}

// Each interface handed out holds a reference; the last release deletes the object once.
TEST(ComTypes, ReferenceCountAndQueryInterface)
{
    int deleted = 0;
    auto* probe = new Probe(&deleted);
    void* asProbe = nullptr;
    void* asUnknown = nullptr;
    void* other = &deleted;
    EXPECT_EQ(probe->QueryInterface(IID_Probe, &asProbe), S_OK);
    EXPECT_EQ(probe->QueryInterface(IID_IUnknown, &asUnknown), S_OK);
    EXPECT_EQ(probe->QueryInterface(GUID_NULL, &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(asProbe, probe);
    EXPECT_EQ(probe->Release(), 2u);
    EXPECT_EQ(static_cast<IUnknown*>(asUnknown)->Release(), 1u);
    EXPECT_EQ(deleted, 0);
    IUnknown* held = probe;
    safeRelease(held);
    EXPECT_EQ(held, nullptr);
    EXPECT_EQ(deleted, 1);
}
