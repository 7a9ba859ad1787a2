// What each model's update engine decides differently: its reboot message, how it reads a file
// request, its install time-outs and when it shows its bootloader instruction.

#include "core/shared/QVT_Sysex_Constants.h"
#include "core/trees/QVT_Tree_Templates.h"
#include "support/LoopbackHttpServer.h"
#include "support/ManualClock.h"
#include "support/ScopedServerAddresses.h"
#include "support/models/DeviceProbe.h"
#include "updates/engine/QVT_Model_Updaters.h"

#include <gtest/gtest.h>

namespace
{
// Each instantiation has the same plain function type, so one table can hold a factory per engine
// class. The single ManualClock is passed twice, once as the time source and once as the timers.
template <typename Updater>
std::unique_ptr<QVT_Updater> make (juce::ValueTree tree, ManualClock& clock)
{
    return std::make_unique<Updater> (tree, clock, clock);
}

struct Row
{
    int modelId;
    std::unique_ptr<QVT_Updater> (*create) (juce::ValueTree, ManualClock&);
    // When false, getRebootMessage() must return false and the bytes are not looked at.
    bool rebootsByMessage;
    bool readsRequests;
    int installTimeout0; // also the one of file index 3
    // True when the instruction is the same text whatever argument is passed; false when passing
    // false gives "-" instead.
    bool instructionAlways;
};

// clang-format off
const Row updaterRows[] {
    { 100, make<QVT_TS1_Updater>,      false, false, -1,    true  },
    {  25, make<QVT_Dravik_8_Updater>, true,  true,  12000, false },
    {  26, make<QVT_Dravik_Updater>,   true,  true,  15000, false },
    {  27, make<QVT_Zelka_5S_Updater>, true,  true,  15000, false },
    { 104, make<QVT_TS2_Updater>,      true,  false, -1,    false },
    { 102, make<QVT_TR1_Updater>,      false, false, -1,    true  },
    { 120, make<QVT_Wendra_Updater>,   false, false, -1,    true  },
    {  24, make<QVT_Zelka_Updater>,    true,  true,  12000, false },
};
// clang-format on
} // namespace

TEST (ModelUpdateSettings, EachModelRebootsReadsRequestsAndInstructsAsItsRowSays)
{
    // Both addresses refuse connections, so nothing an engine might fetch while it is built or
    // queried can come from a real server.
    const ScopedServerAddresses addresses (LoopbackHttpServer::refusingUrl(), { LoopbackHttpServer::refusingUrl() });
    const auto& id = QVT_Sysex::manufacturerId;

    for (const auto& row : updaterRows)
    {
        SCOPED_TRACE (row.modelId);
        ManualClock clock;
        auto tree = QVT_Tree_Templates::createDeviceTemplate();
        tree.getChildWithName ("Discovery").setProperty ("ModelId", row.modelId, nullptr);
        auto engine = row.create (tree, clock);

        juce::MidiMessage reboot;
        // Asserted, because the byte comparison below makes sense only for a message that was
        // filled in.
        ASSERT_EQ (engine->getRebootMessage (reboot), row.rebootsByMessage);
        if (row.rebootsByMessage)
        {
            EXPECT_EQ (DeviceProbe::bytesOf (reboot),
                       (std::vector<int> { 0xF0, id[0], id[1], id[2], row.modelId, 0x7F, 0xF7 }));
        }

        // The two frames differ only in the byte after the model, 0x7C against 0x7D, so a
        // different answer can come from that byte alone.
        const juce::uint8 request[] { 0xF0, id[0], id[1], id[2], (juce::uint8) row.modelId, 0x7C, 9, 0xF7 };
        const juce::uint8 notARequest[] { 0xF0, id[0], id[1], id[2], (juce::uint8) row.modelId, 0x7D, 9, 0xF7 };
        // The 9 lies far beyond the three files of an update, and a model that reads requests
        // still hands it back as it stands. Checking the range is left to the caller.
        EXPECT_EQ (engine->getRequestedFileIndex (request, 8), row.readsRequests ? 9 : -1) << "no range check";
        EXPECT_EQ (engine->getRequestedFileIndex (notARequest, 8), -1);
        // With a length of 7 the closing F7 is not counted, which leaves the 9 as the last byte,
        // where an index may not stand.
        EXPECT_EQ (engine->getRequestedFileIndex (request, 7), -1) << "the index must come before the F7";

        EXPECT_EQ (engine->getInstallTimeout (0), row.installTimeout0);
        EXPECT_EQ (engine->getInstallTimeout (3), row.installTimeout0);

        const auto instruction = engine->getBootloaderInstruction (true);
        EXPECT_TRUE (instruction.startsWith ("Please ")) << instruction;
        // The text obtained with true serves as the expected value, so the table needs no copy of
        // each model's wording.
        EXPECT_EQ (engine->getBootloaderInstruction (false), row.instructionAlways ? instruction : "-");
        EXPECT_EQ (engine->bootloaderRequestsFiles(), row.readsRequests);
    }
}
