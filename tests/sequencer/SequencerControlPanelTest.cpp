// The sequencer's settings panel: the words of its six settings at their boundaries, the Length to
// steps mapping, which of its setters tell the page what and in which order, and the preset
// strip's messages passed on as they are.

#include "sequencer/SequencerControlPanel.h"
#include "sequencer/device/SequenceSettingTexts.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using Index = SequencerControlPanel::SliderIndex;

/** Stands for the sequencer page: writes down every call, with whether it is to be sent. */
struct PanelLog final : SequencerControlPanel::Listener
{
    // Preset messages go to a list of their own, so they never mix with the setting calls that
    // take() hands out.
    void sendMessage (const juce::MidiMessage& message) override { messages.push_back (message); }
    void modeChanged (int mode, bool send) override { add ("mode", mode, send); }
    void stepLengthChanged (int value, bool send) override { add ("step length", value, send); }
    // This call and the overdub one carry no send flag. They are logged as sent, so a silent
    // setter that made them would still show up in the log.
    void playbackModeChanged (int value) override { add ("playback", value, true); }
    void overdubModeChanged (int value) override { add ("overdub", value, true); }
    void lengthChanged (int value, bool send) override { add ("length", value, send); }
    void quantiseChanged (int value, bool send) override { add ("quantise", value, send); }
    void stepsChanged (int steps, bool send) override { add ("steps", steps, send); }

    void add (const std::string& what, int value, bool send)
    {
        calls.push_back (what + " " + std::to_string (value) + (send ? " send" : ""));
    }

    // Hands over the calls and leaves the list empty, so that each check sees just what happened
    // since the last one. The messages stay.
    std::vector<std::string> take() { return std::exchange (calls, {}); }

    std::vector<std::string> calls;
    std::vector<juce::MidiMessage> messages;
};

struct Panel
{
    // Runs after the panel has been built, so whatever the panel reports while it sets itself up
    // is not in the log.
    Panel() { panel.setListener (&log); }

    juce::String text (Index index) { return panel.getSlider (index).getValueLabel().getText(); }
    // Moves a slider as a user would. The synchronous notification reaches the listener before
    // setValue returns, so the log can be read at once. A value the slider already has would
    // notify nobody.
    void move (Index index, double value) { panel.getSlider (index).setValue (value, juce::sendNotificationSync); }
    // Asks for the component's own visible flag, which works without a window on the screen.
    bool shown (Index index) { return panel.getSlider (index).isVisible(); }

    SequencerControlPanel panel { 24 };
    PanelLog log;
};

std::vector<std::vector<int>> bytesOfEach (const std::vector<juce::MidiMessage>& messages)
{
    std::vector<std::vector<int>> bytes;
    for (const auto& m : messages)
        bytes.emplace_back (m.getRawData(), m.getRawData() + m.getRawDataSize());
    return bytes;
}

/** Stands for whoever hears a preset strip. */
struct StripLog final : PresetEditor::Listener
{
    void sendPresetEditorMessage (const juce::MidiMessage& message) override { messages.push_back (message); }
    std::vector<juce::MidiMessage> messages;
};
} // namespace

TEST (SequencerControlPanel, WordsEachSettingAtItsBoundaries)
{
    // The texts are plain functions of a slider value, so they can be checked without building a
    // panel.
    struct Case
    {
        juce::String (*text) (double);
        double value;
        const char* expected;
    };

    using namespace SequenceSettingTexts;
    // Fractions are cut off, so 0.6 still has no steps, and values beyond the last choice keep its
    // words: 101 reads as 64 steps, 70 as 1/1. Length and quantise have four choices of 32 values
    // each, hence the pairs at 31 and 32 and at 95 and 96.
    for (const auto& c : { Case { steps, 0, "No Steps" },
                           Case { steps, 0.6, "No Steps" },
                           Case { steps, 1, "1 Step" },
                           Case { steps, 1.5, "1 Steps" },
                           Case { steps, 2, "2 Steps" },
                           Case { steps, 63, "63 Steps" },
                           Case { steps, 64, "64 Steps" },
                           Case { steps, 101, "64 Steps" },
                           Case { stepLength, 0, "1/32" },
                           Case { stepLength, 4, "3/32" },
                           Case { stepLength, 14, "3/4" },
                           Case { stepLength, 15, "1/1" },
                           Case { stepLength, 70, "1/1" },
                           Case { playbackMode, 0, "Clock" },
                           Case { playbackMode, 3, "Gate Transp" },
                           Case { playbackMode, 4, "Sync Gate" },
                           Case { playbackMode, 9, "Sync Gate" },
                           Case { overdubMode, 0, "Replace" },
                           Case { overdubMode, 1, "Add" },
                           Case { length, 0, "1 Bar" },
                           Case { length, 31, "1 Bar" },
                           Case { length, 32, "2 Bar" },
                           Case { length, 95, "4 Bar" },
                           Case { length, 96, "8 Bar" },
                           Case { length, 127, "8 Bar" },
                           Case { quantise, 31, "Off" },
                           Case { quantise, 32, "1/32" },
                           Case { quantise, 64, "1/16" },
                           Case { quantise, 96, "1/8" } })
        EXPECT_EQ (c.text (c.value), c.expected) << c.value;

    // The steps double with each quarter of the range, 16 << (value / 32): 63 / 32 = 1 gives 32,
    // and 96 / 32 = 3 gives 128.
    for (const auto& [value, steps] :
         { std::pair { 0, 16 }, { 31, 16 }, { 32, 32 }, { 63, 32 }, { 64, 64 }, { 95, 64 }, { 96, 128 }, { 127, 128 } })
        EXPECT_EQ (stepsOfLength (value), steps) << value;
}

TEST (SequencerControlPanel, StartsInRealtimeWithEverySliderAtOneInItsRange)
{
    Panel p;
    // In the order of the slider indices: the words each slider shows at value 1, and its range.
    // Quantise at 1 is still in the first quarter and so reads "Off".
    const std::pair<const char*, juce::Range<double>> expected[] { { "1 Step", { 1, 64 } }, { "1/24", { 0, 15 } },
                                                                   { "Gate", { 0, 4 } },    { "Add", { 0, 1 } },
                                                                   { "1 Bar", { 0, 127 } }, { "Off", { 0, 127 } } };
    for (int i = 0; i < SequencerControlPanel::numSliders; ++i)
    {
        EXPECT_EQ (p.text ((Index) i), expected[i].first) << i;
        EXPECT_EQ (p.panel.getSlider ((Index) i).getRange(), expected[i].second) << i;
        // The indices are grouped by mode: the sliders before lengthSlider belong to Step Seq, the
        // rest to Realtime.
        EXPECT_EQ (p.shown ((Index) i), i >= Index::lengthSlider) << i;
    }
    EXPECT_EQ (p.panel.getShownMode(), 0);
    EXPECT_DOUBLE_EQ (p.panel.getSlider (Index::stepsSlider).getMouseDragSensitivity(), 500.0);
    EXPECT_TRUE (p.log.take().empty()) << "the first mode selection came before the page listened";

    // Zero lies below the slider's range of 1 to 64. The label still gets the words for 0, while
    // the number of steps read back stays 1.
    p.panel.show (Index::stepsSlider, 0);
    EXPECT_EQ (p.text (Index::stepsSlider), "No Steps");
    EXPECT_EQ (p.panel.getSteps(), 1);
}

TEST (SequencerControlPanel, UserMovesReportWhatToSendAndLengthFirstReportsItsSteps)
{
    Panel p;
    struct Case
    {
        Index slider;
        double value;
        std::vector<std::string> calls;
    };
    // 95 and 96 differ by one but report 64 and 128 steps. The steps come without "send", because
    // only the length itself goes out. The Step Seq sliders are hidden in this mode and yet report
    // when moved.
    for (const auto& c : { Case { Index::lengthSlider, 40, { "steps 32", "length 40 send" } },
                           Case { Index::lengthSlider, 95, { "steps 64", "length 95 send" } },
                           Case { Index::lengthSlider, 96, { "steps 128", "length 96 send" } },
                           Case { Index::quantiseSlider, 70, { "quantise 70 send" } },
                           Case { Index::stepsSlider, 12, { "steps 12 send" } },
                           Case { Index::stepLengthSlider, 3, { "step length 3 send" } },
                           Case { Index::playbackModeSlider, 2, { "playback 2 send" } },
                           Case { Index::overdubModeSlider, 0, { "overdub 0 send" } } })
    {
        p.move (c.slider, c.value);
        EXPECT_EQ (p.log.take(), c.calls) << c.value;
    }
}

TEST (SequencerControlPanel, SettersTellThePageOnlyWhatTheirModeShowsAndNeverToSend)
{
    Panel p;
    struct Case
    {
        const char* what;
        std::function<void (SequencerControlPanel&)> set;
        std::vector<std::string> calls;
    };

    // All cases run on one panel, so each starts from what the ones before it left, and their
    // order matters. Going back to Realtime reports 16 steps because the length of 20, set
    // silently in Step Seq, was kept: 20 / 32 = 0. A length of 70 is reported as 64, the start of
    // its quarter, and mode 7 ends at the last button, 1.
    const Case cases[] {
        { "steps in Realtime", [] (SequencerControlPanel& c) { c.setSteps (12); }, {} },
        { "length in Realtime", [] (SequencerControlPanel& c) { c.setLength (70); }, { "steps 64", "length 64" } },
        { "mode Step Seq", [] (SequencerControlPanel& c) { c.setMode (1); }, { "steps 0", "mode 1" } },
        { "length in Step Seq", [] (SequencerControlPanel& c) { c.setLength (20); }, {} },
        { "steps in Step Seq", [] (SequencerControlPanel& c) { c.setSteps (12); }, { "steps 12" } },
        { "the other settings",
          [] (SequencerControlPanel& c)
          {
              // None of these four makes a call, in whatever mode; the checks after the loop show
              // that the sliders took the values all the same.
              c.setStepLength (15);
              c.setPlaybackMode (1);
              c.setOverdubMode (0);
              c.setQuantise (100);
          },
          {} },
        { "mode Realtime", [] (SequencerControlPanel& c) { c.setMode (0); }, { "steps 16", "mode 0" } },
        { "a mode past the buttons", [] (SequencerControlPanel& c) { c.setMode (7); }, { "steps 0", "mode 1" } },
    };

    for (const auto& c : cases)
    {
        c.set (p.panel);
        EXPECT_EQ (p.log.take(), c.calls) << c.what;
    }

    // Set without a report, yet shown: 15 is the last step length, and 100 lies in the last
    // quarter of quantise.
    EXPECT_EQ (p.text (Index::stepLengthSlider), "1/1");
    EXPECT_EQ (p.text (Index::quantiseSlider), "1/8");
    // The last case left the panel in Step Seq, so this is the reverse of what a new panel shows.
    for (int i = 0; i < SequencerControlPanel::numSliders; ++i)
        EXPECT_EQ (p.shown ((Index) i), i < Index::lengthSlider) << "Step Seq shows the first four: " << i;
}

TEST (SequencerControlPanel, TheModeRadioReportsTheStepsOfTheModeThenTheModeToSend)
{
    Panel p;
    p.move (Index::lengthSlider, 70);
    // Throws away the calls the length move has just made, so the next check sees only the mode
    // change.
    p.log.take();

    // triggerClick posts the click to the message queue, so nothing has happened until the
    // messages are pumped.
    p.panel.getModeButton (1).triggerClick();
    pumpPendingMessages();
    EXPECT_EQ (p.log.take(), (std::vector<std::string> { "steps 0", "mode 1 send" }));
    EXPECT_TRUE (p.shown (Index::overdubModeSlider));
    EXPECT_FALSE (p.shown (Index::quantiseSlider));

    p.panel.getModeButton (0).triggerClick();
    pumpPendingMessages();
    // The steps come from the length that was kept while Step Seq was shown: 70 / 32 = 2, and 16
    // << 2 = 64.
    EXPECT_EQ (p.log.take(), (std::vector<std::string> { "steps 64", "mode 0 send" }));
}

TEST (SequencerControlPanel, PassesThePresetStripsMessagesOnUnchanged)
{
    Panel p;
    // A second strip, set up by hand with the same kind and number, gets the same clicks. Its
    // messages are the expected ones, so the test need not spell out each byte.
    PresetEditor reference;
    StripLog referenceLog;
    reference.setListener (&referenceLog);
    reference.configure (PresetEditor::sequences, 24);

    for (auto* strip : { &p.panel.getPresetEditor(), &reference })
    {
        // Two steps up and one down are the three loads. The two clicks on Save together account
        // for one message.
        for (auto* button : { &strip->getPlusButton(), &strip->getPlusButton(), &strip->getMinusButton(),
                              &strip->getInitButton(), &strip->getSaveButton(), &strip->getSaveButton() })
        {
            // Pumped after each click, so that one is dealt with before the next is posted and
            // both strips go through the same states.
            button->triggerClick();
            pumpPendingMessages();
        }
    }

    // Fatal, because the first message is read by index below.
    ASSERT_EQ (p.log.messages.size(), 3u * 4u + 2u) << "three loads of four control changes, Init and a save";
    EXPECT_EQ (bytesOfEach (p.log.messages), bytesOfEach (referenceLog.messages));
    EXPECT_EQ (bytesOfEach ({ p.log.messages[0] }), (std::vector<std::vector<int>> { { 0xB0, 99, 0x23 } }))
        << "a load starts with the sequence NRPN";
    // The strip's work must not look like a change of any setting to the page.
    EXPECT_TRUE (p.log.take().empty());
}
