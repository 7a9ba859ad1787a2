// How each model reads the replies of the handshake: sequences of replies and the verdict after
// each, as every model's `identify` gives them.

#include "ModelDevices.h"
#include "support/VirtualMidiRig.h"
#include "support/models/SimulatedModels.h"

#include <gtest/gtest.h>

using SimulatedModels::sizedFrame;

namespace
{
// One reply given to `identify` and the verdict expected for it at that point of the sequence.
struct Step
{
    // Length of the whole message, framing bytes included. A single byte can change the verdict:
    // for model 100 a version reply counts with 9 bytes, but not with 8 or 10.
    int size;
    int type;
    int byte6;
    int verdict; // 0 undecided, 1 application, 2 bootloader
};

// Replies fed in order to one device. Position matters for some models: for 104 the same 8-byte
// channel reply gives 2 as the second reply but 0 as the third.
struct Sequence
{
    std::vector<int> models;
    const char* what;
    std::vector<Step> steps;
};

// The first three are message types; the last two are values of byte 6 in an identity reply and
// tell which firmware sent it.
constexpr int identity = 0x01, version = 0x09, channel = 0x0A, fromApp = 0x02, fromBoot = 0x7D;

const std::vector<int> zelkaDravik { 24, 25, 26, 27 };

// clang-format off
const Sequence sequences[] = {
    // The Zelka and Dravik models judge each message alone.
    { zelkaDravik, "17-byte 0x10 only", { { 17, 0x10, 0, 1 }, { 16, 0x10, 0, 0 }, { 18, 0x10, 0, 0 } } },
    { zelkaDravik, "bootloader reply of 10 bytes or more", { { 10, identity, fromBoot, 2 }, { 9, identity, fromBoot, 0 },
                                                              { 17, identity, fromBoot, 2 }, { 8, identity, fromBoot, 0 } } },
    { zelkaDravik, "application reply never decides", { { 10, identity, fromApp, 0 }, { 8, 0x10, 0, 0 } } },

    { { 100 }, "identity of 8 bytes, then the version", { { 8, identity, fromApp, 0 }, { 8, version, 1, 0 },
                                                          { 10, version, 1, 0 }, { 9, channel, 1, 0 }, { 9, version, 1, 1 } } },
    { { 100 }, "version first", { { 9, version, 1, 0 }, { 9, version, 1, 0 } } },
    { { 100 }, "identity of 9 bytes", { { 9, identity, fromApp, 0 }, { 9, version, 1, 0 } } },

    { { 102 }, "identity of 9 bytes, then the version", { { 9, identity, fromApp, 0 }, { 8, channel, 0, 0 }, { 9, version, 1, 1 } } },
    { { 102 }, "identity of 10 bytes", { { 10, identity, fromApp, 0 }, { 9, version, 1, 0 } } },
    { { 102 }, "bootloader reply first", { { 9, identity, fromBoot, 0 }, { 9, version, 1, 0 } } },

    { { 104 }, "channel reply second", { { 9, identity, fromApp, 0 }, { 8, channel, 0, 2 } } },
    { { 104 }, "channel reply third, then the settings", { { 9, identity, fromApp, 0 }, { 9, version, 1, 0 },
                                                           { 8, channel, 0, 0 }, { 16, 0x25, 0, 1 } } },
    { { 104 }, "identity of 10 bytes", { { 10, identity, fromApp, 0 }, { 16, 0x25, 0, 0 }, { 8, channel, 0, 0 } } },
    { { 104 }, "bootloader reply first", { { 9, identity, fromBoot, 0 }, { 16, 0x25, 0, 0 } } },

    { { 120 }, "identity of 10 bytes, then the 121-byte message", { { 10, identity, fromApp, 0 }, { 121, 0x10, 0, 1 } } },
    { { 120 }, "channel reply second", { { 9, identity, fromApp, 0 }, { 8, channel, 0, 2 } } },
    { { 120 }, "channel reply third", { { 9, identity, fromApp, 0 }, { 9, version, 1, 0 }, { 8, channel, 0, 0 } } },
    { { 120 }, "bootloader reply first", { { 10, identity, fromBoot, 0 }, { 121, 0x10, 0, 0 } } },
    { { 120 }, "identity of 11 bytes", { { 11, identity, fromApp, 0 }, { 121, 0x10, 0, 0 } } },
};
// clang-format on
} // namespace

TEST (ModelIdentify, EachModelReadsItsReplySequences)
{
    VirtualMidiRig rig;

    for (const auto& sequence : sequences)
    {
        for (const auto modelId : sequence.models)
        {
            SCOPED_TRACE (juce::String (ModelDevices::forModel (modelId).name) + ": " + sequence.what);
            const auto& models = ModelDevices::forModel (modelId);
            // A new device and an empty collection for every sequence, so that nothing learnt from
            // one sequence can affect the verdicts of the next.
            auto device = models.createDevice (models.treeFor ("-", "-"), rig.context());
            juce::Array<juce::MidiMessage> collected;

            // The loop does not stop at a verdict. In the first sequence the 17-byte message gives
            // 1, and the 16-byte one after it must give 0 again.
            for (size_t i = 0; i < sequence.steps.size(); ++i)
            {
                const auto& step = sequence.steps[i];
                const auto reply = sizedFrame (modelId, step.type, { step.byte6 }, step.size);
                // Checks the test's own input first, since the verdicts below mean nothing if the
                // frame does not have exactly the length the step asks for.
                ASSERT_EQ (reply.getRawDataSize(), step.size);

                EXPECT_EQ (device->identify (reply, collected), step.verdict) << "step " << i;
                // `identify` itself adds the reply to `collected`; the test never does. After step
                // 0 the size is therefore 1, whatever the verdict was.
                EXPECT_EQ (collected.size(), (int) i + 1); // every reply is kept, the deciding one too
            }
        }
    }
}
