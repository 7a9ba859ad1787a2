// The editors of plug-in instances on one instrument: each instance's handle hears the questions the
// others put, however the instrument came to the ports its devices read.

#include "instruments/legacy/Legacy_Velto_Device_Factory.h"
#include "instruments/legacy/Velto_Device_Legacy.h"
#include "support/ManagerRig.h"
#include "support/models/SimulatedDumps.h"

using DeviceProbe::discoveryText;

struct InstancesOnOneInstrument : ManagerRig
{
    /** A plug-in instance's device manager, building the program's devices. */
    std::unique_ptr<QVT_Velto_Device_Manager> openInstance()
    {
        auto manager = makeManager();
        manager->setFactory (std::make_unique<Legacy_Velto_Device_Factory> (rig.context()));
        return manager;
    }

    /** The instrument sends a message no question answers, and both instances read it. */
    static void bothRead (SimulatedInstrument& instrument, QVT_Velto_Device_Manager& one,
                          QVT_Velto_Device_Manager& other)
    {
        const auto readBefore = ledgerOf (one).numberRead(), otherReadBefore = ledgerOf (other).numberRead();
        instrument.sendToHost (SimulatedDumps::zelkaDravikName (25, unknownType, 0, 0, "X"));
        ASSERT_TRUE (pumpMessagesUntil (
            [&]
            { return ledgerOf (one).numberRead() != readBefore && ledgerOf (other).numberRead() != otherReadBefore; }));
    }

    static constexpr int unknownType = 0x7D;

    static OwedAnswers& ledgerOf (QVT_Velto_Device_Manager& manager)
    {
        return *Velto_Device_Legacy::findMidiDevice (*manager.getDevices().front())->getState()->owedAnswers();
    }
};

TEST_F (InstancesOnOneInstrument, AnInstanceWhoseDeviceTookTheRebootedInstrumentBackHearsOneOpenedOnItsNewPorts)
{
    // The instrument an update rebooted comes back on new ports, and the device that held it through
    // the reboot continues there; another instance opens on them.
    auto adopting = openInstance();
    auto dravik = plugIn (25);
    ASSERT_TRUE (scanUntilRunning (*adopting, 1));
    auto discovery = devicesOf (*adopting).getChild (0).getChildWithName ("Discovery");
    discovery.setProperty ("ExpectingFirmwareType", "Application", nullptr);
    discovery.setProperty ("State", "Updating", nullptr);
    discovery.getParent().getChildWithName ("Updater").setProperty ("State", "Waiting", nullptr);
    dravik->withdraw();
    scan();

    const auto rebooted = plugIn (25);
    scan();
    ASSERT_TRUE (pumpMessagesUntil ([&] { return adopting->getDevices().size() == 1; }));
    ASSERT_EQ (discovery["InputUUID"].toString(), rebooted->getHostInput().identifier);

    auto opened = openInstance();
    ASSERT_TRUE (scanUntilRunning (*opened, 1));

    const OwedAnswers::Question patch { OwedAnswers::Kind::patch, 0, 5 };
    for (const auto adoptingAsks : { true, false })
    {
        SCOPED_TRACE (adoptingAsks ? "the adopting instance asks" : "the one opened after asks");
        OwedAnswers::Asker page (ledgerOf (adoptingAsks ? *adopting : *opened));
        page.ask (patch, 1000.0);
        // A question asked once a message came is none that message answers: the next one is read.
        ASSERT_NO_FATAL_FAILURE (bothRead (*rebooted, *adopting, *opened));
        EXPECT_TRUE (ledgerOf (adoptingAsks ? *opened : *adopting).isAskedElsewhere (patch));
    }
}
