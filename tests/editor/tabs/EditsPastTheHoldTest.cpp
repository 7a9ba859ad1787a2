// What the editor sets itself (the user's turn of a control, a patch loaded from a local file)
// reaches the frame past the display hold; a value of the same controller that the instrument sent
// a moment before and that still waits in the hold must not land on top of it. Two instruments of
// the model stream the same values: one tab holds them for its display frame, the other hears
// each at once; both take the same edit, and after the display frame both show the same.

#include "editor/tabs/HiddenFrameHold.h"
#include "frames/TovinWendraFrames.h"
#include "frames/ZelkaDravikControls.h"
#include "frames/ZelkaDravikFrames.h"
#include "support/gui/HeldEditorPair.h"

namespace
{
enum class Edit
{
    userTurnsVolume,
    localPatchLoaded
};

struct EditCase
{
    const char* name;
    int modelId;
    Edit edit;
};

void PrintTo (const EditCase& c, std::ostream* os) { *os << c.name; }

const EditCase editCases[] {
    { "Zelka8UserTurn", 24, Edit::userTurnsVolume },     { "Dravik5SUserTurn", 26, Edit::userTurnsVolume },
    { "WendraUserTurn", 120, Edit::userTurnsVolume },    { "Synth2UserTurn", 104, Edit::userTurnsVolume },
    { "WendraLocalPatch", 120, Edit::localPatchLoaded }, { "Synth2LocalPatch", 104, Edit::localPatchLoaded },
};

/** The controllers the editors of these families may hold, each sent twice by the instrument: the
    first value of the display frame goes on at once, everything after it waits. */
std::vector<juce::MidiMessage> streamedValues()
{
    std::vector<juce::MidiMessage> stream;
    for (const auto value : { 10, 20 })
        for (const auto controller : { 7, 22, 23, 24, 25, 26, 27, 28, 29, 32, 33, 34, 35, 51 })
            stream.push_back (juce::MidiMessage::controllerEvent (1, controller, value));
    return stream;
}

juce::Slider& volumeOf (juce::Component& frame)
{
    if (auto* zelkaDravik = dynamic_cast<ZelkaDravikFrame*> (&frame))
        return *zelkaDravik->getControls().volumeSlider;
    return dynamic_cast<TovinWendraFrame&> (frame).get<juce::Slider> (TovinWendraFrame::Control::volume);
}

struct EditsPastTheHold : HeldEditorPair, testing::WithParamInterface<EditCase>
{
    /** Two instruments of the model, running, each with its shown tab; the first one's holds. */
    void open (int model)
    {
        ASSERT_NO_FATAL_FAILURE (connect (model));
        ASSERT_NO_FATAL_FAILURE (openTabs (Velto_Tab::EditorBuild::atOnce));
        showHeld (true);
        ASSERT_TRUE (heldShown());
    }

    void editBoth (Edit edit)
    {
        juce::Array<juce::uint8> patch;
        for (int i = 0; i < 256; ++i)
            patch.add ((juce::uint8) (90 + i % 30));

        for (auto& tab : tabs)
        {
            auto& frame = *tab->getContent();
            if (edit == Edit::userTurnsVolume)
                volumeOf (frame).setValue (90.0, juce::sendNotificationSync);
            else
                dynamic_cast<TovinWendraFrame&> (frame).loadPatchIntoPages (patch);
        }
    }
};
} // namespace

TEST_P (EditsPastTheHold, AreNotOverwrittenByOlderInstrumentValuesWaitingInIt)
{
    ASSERT_NO_FATAL_FAILURE (open (GetParam().modelId));
    auto& held = *this->held().getContent();

    ASSERT_NO_FATAL_FAILURE (fromInstruments (streamedValues()));
    ASSERT_EQ (volumeOf (held).getValue(), 10.0) << "the later values wait for the display frame";

    editBoth (GetParam().edit);
    displayFramePasses();

    if (GetParam().edit == Edit::userTurnsVolume)
        EXPECT_EQ (volumeOf (held).getValue(), 90.0);
    EXPECT_EQ (heldShowsOtherwise(), "");

    // What the instrument sends after the edit still shows.
    ASSERT_NO_FATAL_FAILURE (fromInstruments ({ juce::MidiMessage::controllerEvent (1, 7, 33) }));
    rig.clock.advance (HiddenFrameHold::displayFrameMs * 2);
    pumpPendingMessages();
    EXPECT_EQ (volumeOf (held).getValue(), 33.0);
}

INSTANTIATE_TEST_SUITE_P (Families, EditsPastTheHold, testing::ValuesIn (editCases),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });
