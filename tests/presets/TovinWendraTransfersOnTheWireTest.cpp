// A patch moved from the instrument into a local bank and back, through the real tabs on running
// devices of a device manager on the virtual MIDI ports, against simulated instruments taught the
// preset transfers.

#include "TovinWendraPresetPages.h"
#include "support/gui/TovinWendraFrameRig.h"

#include "editor/tabs/Velto_Device_Tabs.h"
#include "instruments/legacy/Legacy_Velto_Device_Factory.h"
#include "instruments/legacy/Velto_Device_Legacy.h"
#include "library/device/LocalTovinSynth2FileManager.h"
#include "library/device/LocalWendraFileManager.h"
#include "support/ManagerRig.h"
#include "support/models/SimulatedWendraTovinDumps.h"

using namespace TovinWendraFrameRig;
namespace Dumps = SimulatedWendraTovinDumps;

namespace
{
/** Drops the button named `source` on `target`, as a finished drag does. */
template <typename Tab, typename Page, typename Library, typename State>
void moveIntoALocalBankAndBack (QVT_Velto_Device_Manager& manager, SimulatedInstrument& instrument,
                                const TemporaryRoot& root, int modelId, int patchSize)
{
    // Names the model in each failure, since the same steps run for both instruments.
    SCOPED_TRACE (modelId);
    auto& device = *manager.getDevices().back();
    auto& handle = *Velto_Device_Legacy::findMidiDevice (device);
    auto& state = dynamic_cast<State&> (*handle.getState());
    // The current patch is set to bank 1, slot 1, a place neither move touches, so the check after
    // the fetch would show a transfer that took over the patch being edited.
    state.patchBank = 1;
    state.patchSlot = 1;
    auto tab = std::make_unique<Tab> (handle, device.getState());
    auto* frame = tab->getFrame();
    ASSERT_NE (frame, nullptr);
    auto& patches = frame->template get<Page> (TovinWendraFrame::Control::presetPage).area (0);
    pumpPendingMessages();

    // Instrument slot 3 of bank 0 into local slot 5.
    drop (*patches.local[5], *patches.device[3]);
    // Bank 0, slot 3 is taught as "P0-03". The name appearing on the local button marks the end of
    // the fetch, so the library is read after that.
    const auto name = juce::String (Dumps::taughtName ('P', 0, 3));
    ASSERT_TRUE (pumpMessagesUntil ([&] { return patches.local[5]->getPresetName() == name; }));
    juce::Array<juce::uint8> stored;
    Library::open (root)->getPatch (0, 5, stored);
    // The size is asserted before the loop, which indexes the array up to patchSize.
    ASSERT_EQ (stored.size(), patchSize);
    for (int i = 0; i < patchSize; ++i)
        EXPECT_EQ (stored[i], Dumps::taughtPatchValue (0, 3, i)) << i;
    EXPECT_EQ (std::make_pair (state.patchBank, state.patchSlot), std::make_pair (1, 1));

    // And back into instrument slot 6: its name, then the same bytes.
    instrument.clearReceived();
    drop (*patches.device[6], *patches.local[5]);
    // A patch write is two messages, the name and then the data, so both must be in before either
    // is indexed.
    ASSERT_TRUE (pumpMessagesUntil ([&] { return instrument.getReceived().size() >= 2; }));
    const auto received = instrument.getReceived();
    const auto nameWrite = DeviceProbe::bytesOf (received[0].message);
    const auto dataWrite = DeviceProbe::bytesOf (received[1].message);
    // The place is packed into one byte as bank * 16 + slot: bank 0, slot 6 gives 6.
    EXPECT_EQ (nameWrite,
               (std::vector<int> { 0xF0, 0, 0x51, 0x56, modelId, 0x08, 0x01, 6, 'P', '0', '-', '0', '3', 0xF7 }));
    // Nine bytes surround the patch: eight before it, up to the slot and the bank, and the closing
    // 0xF7. That makes 90 for the Wendra's 81 bytes and 80 for the synthesizer's 71.
    ASSERT_EQ ((int) dataWrite.size(), patchSize + 9);
    // Unlike the name write, the data write gives slot and bank a byte each, the slot first.
    EXPECT_EQ (std::vector<int> (dataWrite.begin() + 4, dataWrite.begin() + 8),
               (std::vector<int> { modelId, 0x02, 6, 0 }));
    for (int i = 0; i < patchSize; ++i)
        EXPECT_EQ (dataWrite[(size_t) (8 + i)], Dumps::taughtPatchValue (0, 3, i)) << i;
    EXPECT_EQ (patches.device[6]->getPresetName(), name);
    EXPECT_TRUE (frame->isEnabled());
    EXPECT_TRUE (instrument.takeUnexpected().empty());
}
} // namespace

// Members are built in this order and destroyed in reverse: the library folder exists before the
// scope that points the libraries at it, and the manager goes before both.
struct TovinWendraTransfersOnTheWire : ManagerRig
{
    TovinWendraTransfersOnTheWire()
    {
        manager->setFactory (std::make_unique<Legacy_Velto_Device_Factory> (rig.context()));
    }

    TemporaryRoot libraryRoot;
    PresetLibraryLocation::Scope libraries { libraryRoot };
    std::unique_ptr<QVT_Velto_Device_Manager> manager = makeManager();
};

TEST_F (TovinWendraTransfersOnTheWire, APatchMovesIntoALocalBankAndBackUnchanged)
{
    // Each instrument is taught its transfers before the scan that starts its device. The Wendra
    // stays plugged in, so the second scan waits for two running devices and the helper takes the
    // newest from the end of the list.
    auto wendra = plugIn (120);
    Dumps::teachPresetTransfers (*wendra, 120);
    ASSERT_TRUE (scanUntilRunning (*manager, 1));
    moveIntoALocalBankAndBack<Velto_Wendra_Tab_Legacy, WendraPresetSection, LocalWendraFileManager, Wendra> (
        *manager, *wendra, libraryRoot, 120, 81);

    auto synth2 = plugIn (104);
    Dumps::teachPresetTransfers (*synth2, 104);
    ASSERT_TRUE (scanUntilRunning (*manager, 2));
    moveIntoALocalBankAndBack<Velto_TS2_Tab_Legacy, TovinSynth2PresetSection, LocalTovinSynth2FileManager,
                              TovinSynth2> (*manager, *synth2, libraryRoot, 104, 71);
}
