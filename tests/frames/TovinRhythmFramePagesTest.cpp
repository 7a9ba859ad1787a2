/*
 * Checks how the rhythm frame passes events on to its pages, with the manager page as the
 * observer. A program change sent by one page, the transport state and the showing of a page each
 * have to change something in the manager's lists or its test pad. The tests act through the frame
 * or the instrument and read the result from the page.
 */
#include "library/device/LocalRhythmFileManager.h"
#include "support/gui/TovinRhythmRig.h"

#include <gtest/gtest.h>

namespace
{
namespace Code = TovinRhythmRouting::Source;
} // namespace

TEST (TovinRhythmFramePages, ASentProgramChangeReachesTheOtherPagesOnly)
{
    struct Case
    {
        const char* what;
        int sender;
        // Whether the manager's kit list moves to entry 3; when the manager is itself the sender,
        // its list must stay at -1, nothing selected.
        bool kitLibrarianFollows;
    };

    for (const auto& c :
         { Case { "from the kit page", Code::kit, true }, Case { "from the pattern page", Code::pattern, true },
           Case { "from the manager", Code::manager, false } })
    {
        TovinRhythmRig rig;
        auto& kits = rig.pages().manager.getKitSection();
        rig.frame.sendMidi (c.sender, juce::MidiMessage::programChange (1, 3));
        EXPECT_EQ (kits.getInstrumentList().getSelectedEntry(), c.kitLibrarianFollows ? 3 : -1) << c.what;
        // The instrument gets the change once whoever sent it: 0xC0 is a program change on channel
        // 1.
        EXPECT_EQ (rig.takeReceived(), (std::vector<std::vector<int>> { { 0xC0, 3 } })) << c.what;
    }
}

TEST (TovinRhythmFramePages, TransportReachesThePagesFromThePlayButtonAndTheInstrument)
{
    TovinRhythmRig rig;
    auto& pad = rig.pages().manager.getPatternSection().getTestPad();

    rig.frame.setPlaying (true);
    EXPECT_FALSE (pad.isEnabled());
    rig.frame.setPlaying (false);
    EXPECT_TRUE (pad.isEnabled());

    // The pad is enabled again at this point, so the instrument's start has to disable it anew by
    // the second route.
    rig.fromInstrument (juce::MidiMessage::midiStart());
    EXPECT_FALSE (pad.isEnabled());
    EXPECT_TRUE (rig.frame.isPlaying());
    rig.fromInstrument (juce::MidiMessage::midiStop());
    EXPECT_TRUE (pad.isEnabled());
}

TEST (TovinRhythmFramePages, TheManagerRefreshesItsUserBanksWhenShown)
{
    TovinRhythmRig rig;
    auto& patterns = rig.pages().manager.getPatternSection();
    // The placeholder name shows that the list has not been filled from the library before the
    // page is opened.
    EXPECT_EQ (patterns.getUserList().getEntryName (0), "USER 0");
    rig.frame.getSectionButton (TovinRhythmSection::Section::manager).triggerClick();
    pumpMessagesUntil ([&] { return rig.frame.getShownSection() == TovinRhythmSection::Section::manager; }, 1000);
    EXPECT_EQ (patterns.getUserList().getEntryName (0), rig.frame.getLibrary().getPatternNames (0)[0]);
    EXPECT_TRUE (rig.pages().manager.isVisible());
}
