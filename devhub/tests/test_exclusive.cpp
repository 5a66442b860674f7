// Exclusive control of the camera.
#include "devhubtestenv.h"

#include "irkexclusivedevicecontroler.h"
#include "rkphotodevice.h"

#include <QSignalSpy>
#include <QTemporaryDir>

namespace devhubtest {
namespace {

class Controller : public iRkExclusiveDeviceControler
{
public:
    void exclusiveControlLost() override { ++lost; }
    void exclusiveControlRestored() override { ++restored; }

    int lost = 0;
    int restored = 0;
};

class ExclusiveTest : public DevHubTest
{
protected:
    void SetUp() override
    {
        DevHubTest::SetUp();
        createDevices();
        ASSERT_TRUE(m_manager->setActiveCamera(simCamera()).isOk());
    }
};

TEST_F(ExclusiveTest, PreemptionStackAndFullControl)
{
    QSignalSpy full(m_manager, &MvDeviceSetManager::signalFullCameraControlGranted);
    Controller a;
    Controller b;
    Controller c;

    ASSERT_TRUE(m_manager->requestExclusiveControl(&a, false));
    EXPECT_EQ(a.theDevice, simCamera());
    EXPECT_FALSE(a.theFullControl);

    ASSERT_TRUE(m_manager->requestExclusiveControl(&b, false));
    EXPECT_EQ(a.lost, 1);
    EXPECT_EQ(m_manager->getExclusiveControler(), &b);

    ASSERT_TRUE(m_manager->requestExclusiveControl(&c, true));
    EXPECT_EQ(b.lost, 1);
    EXPECT_TRUE(c.theFullControl);
    ASSERT_EQ(full.size(), 1);
    EXPECT_EQ(full.first().at(0).value<iRkExclusiveDeviceControler*>(), &c);
    EXPECT_TRUE(full.first().at(1).toBool());

    EXPECT_FALSE(m_manager->requestExclusiveControl(&a, false));
    EXPECT_EQ(m_manager->getExclusiveControler(), &c);

    EXPECT_TRUE(m_manager->requestExclusiveControl(&c, true));
    EXPECT_EQ(full.size(), 1);

    m_manager->releaseExclusiveControl(&c);
    ASSERT_EQ(full.size(), 2);
    EXPECT_EQ(full.last().at(0).value<iRkExclusiveDeviceControler*>(), &c);
    EXPECT_FALSE(full.last().at(1).toBool());
    EXPECT_EQ(b.restored, 1);
    EXPECT_EQ(m_manager->getExclusiveControler(), &b);
    EXPECT_EQ(c.theDevice, nullptr);
    EXPECT_FALSE(c.theFullControl);

    // A waiting controller leaves quietly.
    m_manager->releaseExclusiveControl(&a);
    EXPECT_EQ(a.restored, 0);
    EXPECT_EQ(a.lost, 1);

    m_manager->releaseExclusiveControl(&b);
    EXPECT_EQ(m_manager->getExclusiveControler(), nullptr);
    EXPECT_EQ(a.restored, 0);
    // Released twice: nothing happens.
    m_manager->releaseExclusiveControl(&b);
    m_manager->releaseExclusiveControl(nullptr);
    EXPECT_FALSE(m_manager->requestExclusiveControl(nullptr, true));
    EXPECT_EQ(full.size(), 2);
}

TEST_F(ExclusiveTest, HolderChangingItsFlagSignalsTheChange)
{
    QSignalSpy full(m_manager, &MvDeviceSetManager::signalFullCameraControlGranted);
    Controller a;
    ASSERT_TRUE(m_manager->requestExclusiveControl(&a, false));
    EXPECT_TRUE(full.isEmpty());
    ASSERT_TRUE(m_manager->requestExclusiveControl(&a, true));
    ASSERT_TRUE(m_manager->requestExclusiveControl(&a, false));
    ASSERT_EQ(full.size(), 2);
    EXPECT_TRUE(full.at(0).at(1).toBool());
    EXPECT_FALSE(full.at(1).at(1).toBool());
}

TEST_F(ExclusiveTest, WaitingControllerIsRefusedUntilItsTurn)
{
    Controller a;
    Controller b;
    Controller c;
    ASSERT_TRUE(m_manager->requestExclusiveControl(&a, false));
    ASSERT_TRUE(m_manager->requestExclusiveControl(&b, false));
    // a waits: asking again, with either flag, does not take the camera back from b.
    EXPECT_FALSE(m_manager->requestExclusiveControl(&a, false));
    EXPECT_FALSE(m_manager->requestExclusiveControl(&a, true));
    EXPECT_EQ(m_manager->getExclusiveControler(), &b);
    EXPECT_EQ(b.lost, 0);
    EXPECT_EQ(a.lost, 1);
    ASSERT_TRUE(m_manager->requestExclusiveControl(&c, false));
    EXPECT_FALSE(m_manager->requestExclusiveControl(&b, false));
    m_manager->releaseExclusiveControl(&c);
    EXPECT_EQ(m_manager->getExclusiveControler(), &b);
    m_manager->releaseExclusiveControl(&b);
    EXPECT_EQ(m_manager->getExclusiveControler(), &a);
    EXPECT_EQ(a.restored, 1);
    EXPECT_FALSE(a.theFullControl);
    m_manager->releaseExclusiveControl(&a);
    EXPECT_EQ(m_manager->getExclusiveControler(), nullptr);
}

TEST_F(ExclusiveTest, DestroyedControllersGiveBackTheirPlace)
{
    Controller a;
    {
        Controller waiting;
        ASSERT_TRUE(m_manager->requestExclusiveControl(&waiting, false));
        ASSERT_TRUE(m_manager->requestExclusiveControl(&a, false));
    }
    {
        Controller holder;
        ASSERT_TRUE(m_manager->requestExclusiveControl(&holder, true));
        EXPECT_EQ(a.lost, 1);
    }
    // The holder's release handed control back to a; the destroyed waiter is gone.
    EXPECT_EQ(m_manager->getExclusiveControler(), &a);
    EXPECT_EQ(a.restored, 1);
    m_manager->releaseExclusiveControl(&a);
    EXPECT_EQ(m_manager->getExclusiveControler(), nullptr);
}

TEST_F(ExclusiveTest, ControllersOutliveTheManager)
{
    Controller a;
    Controller b;
    ASSERT_TRUE(m_manager->requestExclusiveControl(&a, false));
    ASSERT_TRUE(m_manager->requestExclusiveControl(&b, true));
    MvDeviceSetManager::release();
    EXPECT_EQ(b.theDevice, nullptr);
    EXPECT_EQ(a.theDevice, nullptr);
    m_manager = MvDeviceSetManager::getInstance();
    EXPECT_EQ(m_manager->getExclusiveControler(), nullptr);
}

class NoDeviceExclusiveTest : public DevHubTest
{
};

TEST_F(NoDeviceExclusiveTest, ControllerWithoutCameraReleasesOnDestruction)
{
    QTemporaryDir empty;
    createDevices(empty.path());
    {
        Controller c;
        ASSERT_TRUE(m_manager->requestExclusiveControl(&c, true));
        EXPECT_EQ(c.theDevice, nullptr);
        EXPECT_EQ(m_manager->getExclusiveControler(), &c);
    }
    EXPECT_EQ(m_manager->getExclusiveControler(), nullptr);
}

} // namespace
} // namespace devhubtest
