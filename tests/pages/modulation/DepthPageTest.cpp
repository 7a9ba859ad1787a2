// The depth pages of the four models on their real frames: NRPN 32/12 out with each model's
// source numbers, and in only with a 14-bit value that names a knob.

#include "ModulationPageRig.h"

using namespace ModulationTest;

namespace
{
struct DepthCase
{
    int modelId;
    const char* fourthName;
    /** The numbers of Velo, AftT, Note, the fourth source, X-, X+, Y-, Y+. */
    std::array<int, 8> numbers;
};

const DepthCase depthCases[] = {
    { zelka8, "Expr", { 4, 6, 3, 5, 8, 7, 10, 9 } },
    { dravik8, "Expr", { 5, 7, 4, 6, 9, 8, 11, 10 } },
    { dravik5S, "Z", { 4, 6, 3, 5, 8, 7, 10, 9 } },
    { zelka5S, "Z", { 4, 6, 3, 5, 8, 7, 10, 9 } },
};

class EveryDepthPage : public testing::TestWithParam<DepthCase>
{
};
} // namespace

TEST_P (EveryDepthPage, EachKnobSendsItsSourceNumberAndTheDepthPlus63)
{
    const auto& c = GetParam();
    ModulationPageRig rig (c.modelId);
    auto& page = rig.depths();
    EXPECT_EQ (page.getKnob (3).nameLabel.getText(), c.fourthName);

    Messages expected;
    for (int knob = 0; knob < 8; ++knob)
    {
        page.getKnob (knob).setValue (knob % 2 == 0 ? -63.0 : 64.0);
        const auto part = nrpnBytes (32, 12, knob % 2 == 0 ? 0 : 127, c.numbers[(size_t) knob]);
        expected.insert (expected.end(), part.begin(), part.end());
    }
    const auto sent = rig.takeSent();
    EXPECT_EQ (sent, expected) << describe (sent);
}

TEST_P (EveryDepthPage, AReceivedDepthSetsItsKnobSilentlyOnlyWhenItCameWithAllFourteenBits)
{
    const auto& c = GetParam();
    ModulationPageRig rig (c.modelId);
    auto& page = rig.depths();
    const auto receive = [&] (const juce::MidiMessage& message) { page.setUiVal (message, 3); };

    // "X+" from its number, its controllers one call at a time: nothing until CC 6.
    receive (cc (99, 32));
    receive (cc (98, 12));
    receive (cc (38, 100));
    EXPECT_EQ (page.getKnob (5).getValue(), 0.0);
    receive (cc (6, c.numbers[5]));
    EXPECT_EQ (page.getKnob (5).getValue(), 37.0);

    // Without its data LSB the value names no source.
    receive (cc (99, 32));
    receive (cc (98, 12));
    receive (cc (6, c.numbers[0]));
    EXPECT_EQ (page.getKnob (0).getValue(), 0.0);

    // Numbers outside the model's range change nothing.
    for (const auto number : { c.numbers[2] - 1, c.numbers[6] + 1 })
        for (const auto& message : nrpn (32, 12, 0, number))
            receive (message);
    for (int knob = 0; knob < 8; ++knob)
        EXPECT_EQ (page.getKnob (knob).getValue(), knob == 5 ? 37.0 : 0.0) << knob;

    // Through the frame, which hands the page NRPN 32/12 only.
    for (const auto& message : nrpn (32, 12, 63 + 20, c.numbers[7]))
        rig.fromInstrument (message);
    EXPECT_EQ (page.getKnob (7).getValue(), 20.0);
    EXPECT_TRUE (rig.takeSent().empty());
}

INSTANTIATE_TEST_SUITE_P (DepthPage, EveryDepthPage, testing::ValuesIn (depthCases),
                          [] (const auto& depthCase) { return std::string (nameOf (depthCase.param.modelId)); });
