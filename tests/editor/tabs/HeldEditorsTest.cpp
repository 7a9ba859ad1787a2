// Editors that hold what their instrument streams (hidden, or shown within a display frame) end
// as editors that heard every message in order: for every model with a tab, seeded random runs of
// what an instrument sends while it plays go to two instruments of the model, one tab holding,
// built when first shown and now and then hidden, the other hearing every message at once; the
// user edits both alike. After each of the user's edits and at each run's end both show the same.

#include "frames/TovinSynthFrame.h"
#include "frames/TovinWendraFrame.h"
#include "frames/ZelkaDravikFrames.h"
#include "pages/live/TovinSynthKeybSection.h"
#include "rhythm/TovinRhythmChannelSection.h"
#include "support/ModelRuns.h"
#include "support/gui/HeldEditorPair.h"
#include "support/gui/LivePageChecks.h"
#include "support/gui/ShownValues.h"
#include "support/models/SimulatedDumps.h"
#include "support/models/SimulatedWendraTovinDumps.h"

namespace
{
namespace Dumps = SimulatedDumps;
namespace WendraTovin = SimulatedWendraTovinDumps;

/** The controllers the model's editor lets wait for the display frame. */
const PlainValueControllers& plainValuesOf (int modelId)
{
    static const PlainValueControllers none;
    switch (modelId)
    {
        case 24:
        case 25:
        case 26:
        case 27:
            return ZelkaDravikFrame::plainValueControllers();
        case 104:
        case 120:
            return TovinWendraFrame::plainValueControllers();
        case 102:
            // The mixer keeps the latest of these for the next repaint.
            return TovinRhythmChannelSection::plainValueControllers();
        default:
            return none;
    }
}

/** A message as a run's report shows it. */
juce::String describe (const juce::MidiMessage& m)
{
    const auto channel = m.getChannel() > 0 ? "ch" + juce::String (m.getChannel()) + " " : juce::String();
    if (m.isController())
        return channel + "cc" + juce::String (m.getControllerNumber()) + "=" + juce::String (m.getControllerValue());
    if (m.isNoteOn())
        return channel + "on " + juce::String (m.getNoteNumber());
    if (m.isNoteOff())
        return channel + "off " + juce::String (m.getNoteNumber());
    if (m.isPitchWheel())
        return channel + "bend " + juce::String (m.getPitchWheelValue());
    if (m.isSysEx())
        return "SysEx " + juce::String::toHexString (m.getSysExData(), juce::jmin (3, m.getSysExDataSize())) + " (" +
               juce::String (m.getRawDataSize()) + " bytes)";
    return m.getDescription();
}

juce::String describe (const std::vector<juce::MidiMessage>& messages)
{
    juce::StringArray parts;
    for (const auto& m : messages)
        parts.add (describe (m));
    return parts.joinIntoString (", ");
}

/** The controls of an editor, in the order of its component tree. */
void collectControls (juce::Component& root, std::vector<juce::Component*>& controls)
{
    for (auto* child : root.getChildren())
    {
        if (dynamic_cast<juce::Slider*> (child) != nullptr || dynamic_cast<juce::ComboBox*> (child) != nullptr)
            controls.push_back (child);
        else
            collectControls (*child, controls);
    }
}

/** Whether the user can reach `control` in `editor`: it and every component up to the editor are
    visible and laid out with a size. A control its page never laid out is no place to press. */
bool isLaidOut (const juce::Component& control, const juce::Component& editor)
{
    for (auto* c = &control; c != nullptr && c != &editor; c = c->getParentComponent())
        if (!c->isVisible() || c->getWidth() <= 0 || c->getHeight() <= 0)
            return false;
    return true;
}

/** Where `control` stands: a slider's value, or the index of a box's item. */
double placeOf (const juce::Component& control)
{
    if (const auto* slider = dynamic_cast<const juce::Slider*> (&control))
        return slider->getValue();
    return dynamic_cast<const juce::ComboBox&> (control).getSelectedItemIndex();
}

/** The user sets `control` to the place `proportion` of its range names: drags a slider there, or
    picks an item of a box. */
void setByUser (juce::Component& control, double proportion)
{
    if (auto* slider = dynamic_cast<juce::Slider*> (&control))
        return LivePageChecks::dragTo (*slider, slider->proportionOfLengthToValue (proportion));
    auto& box = dynamic_cast<juce::ComboBox&> (control);
    if (box.getNumItems() > 0)
        box.setSelectedItemIndex (juce::jmin (box.getNumItems() - 1, (int) (proportion * box.getNumItems())),
                                  juce::sendNotificationSync);
}

juce::String pathOf (const juce::Component& control)
{
    juce::StringArray names;
    for (auto* c = &control; c != nullptr; c = c->getParentComponent())
        if (c->getName().isNotEmpty())
            names.insert (0, c->getName());
    return names.joinIntoString ("/");
}

struct HeldEditors : HeldEditorPair, testing::WithParamInterface<int>
{
    // A run.
    void begin (ModelRun& run)
    {
        sounding.clear();
        ASSERT_NO_FATAL_FAILURE (startAfresh());
        openTabs (Velto_Tab::EditorBuild::whenFirstShown);
        channelNow = channel();
        const auto shownFirst = run.oneIn (2);
        run.step (shownFirst ? "the held tab opens shown" : "the held tab opens hidden");
        if (shownFirst)
            showHeld (true);
    }

    void end (ModelRun& run)
    {
        run.step ("end: the held tab shown, a display frame");
        showHeld (true);
        displayFramePasses();
        run.check (heldShown(), "the held tab shows its editor");
        if (heldShown())
            run.check (heldShowsOtherwise().isEmpty(),
                       "the held editor shows what the hearing one shows:\n" + heldShowsOtherwise());
        shownAtEnd = shownValuesOf (*hearing().getContent());
    }

    bool restart() { return !HasFatalFailure(); }

    // What the instruments send.
    void send (ModelRun& run, const std::vector<juce::MidiMessage>& messages)
    {
        run.note (describe (messages));
        fromInstruments (messages);
    }

    /** Any controller 0-127; every other time one the frame may hold, whose values wait. */
    int anyController (ModelRun& run) const
    {
        std::vector<int> plain;
        for (int controller = 0; controller < 128; ++controller)
            if (plainValuesOf (GetParam())[(size_t) controller])
                plain.push_back (controller);
        return plain.empty() || run.oneIn (2) ? run.below (128) : run.pick (plain);
    }

    juce::MidiMessage cc (int controller, int value, int onChannel = 0) const
    {
        return juce::MidiMessage::controllerEvent (onChannel > 0 ? onChannel : channelNow, controller, value);
    }

    /** Any controller, 0-127, once or several times in a row. */
    void controllerValues (ModelRun& run)
    {
        const auto controller = anyController (run);
        std::vector<juce::MidiMessage> messages;
        for (int repeat = run.below (5); repeat >= 0; --repeat)
            messages.push_back (cc (controller, run.below (128)));
        send (run, messages);
    }

    /** The values the frames read by the ones before: the tempo's halves, Record on and off. */
    void valuesReadInPairs (ModelRun& run)
    {
        std::vector<juce::MidiMessage> messages;
        if (run.oneIn (2))
        {
            for (int step = 0; step < 3; ++step)
            {
                messages.push_back (cc (76, run.below (128)));
                messages.push_back (cc (77, run.below (128)));
            }
        }
        else
        {
            messages = { cc (72, 127), cc (72, 0) };
        }
        send (run, messages);
    }

    /** An NRPN (or RPN) group with plain values around it and inside it, of a controller whose
        number the group's parameter shares; on this channel or another. */
    void parameterGroup (ModelRun& run)
    {
        const auto onChannel = run.oneIn (4) ? channelNow % 16 + 1 : channelNow;
        const auto plain = anyController (run);
        const auto registered = run.oneIn (4);
        std::vector<juce::MidiMessage> group { cc (registered ? 101 : 99, run.below (2), onChannel),
                                               cc (registered ? 100 : 98, plain, onChannel),
                                               cc (6, run.below (128), onChannel) };
        if (run.oneIn (2))
            group.push_back (cc (38, run.below (128), onChannel));

        std::vector<juce::MidiMessage> messages;
        if (run.oneIn (2))
            messages.push_back (cc (plain, run.below (128), onChannel));
        const auto inside = run.oneIn (3) ? 2 : 0;
        for (size_t i = 0; i < group.size(); ++i)
        {
            if (inside > 0 && i == (size_t) inside)
                messages.push_back (cc (plain, run.below (128), onChannel));
            messages.push_back (group[i]);
        }
        if (run.oneIn (2))
            messages.push_back (cc (plain, run.below (128), onChannel));
        send (run, messages);
    }

    /** A key pressed, or one held released. */
    void note (ModelRun& run)
    {
        if (!sounding.empty() && run.oneIn (2))
        {
            const auto index = (size_t) run.below ((int) sounding.size());
            const auto key = sounding[index];
            sounding.erase (sounding.begin() + (std::ptrdiff_t) index);
            return send (run, { juce::MidiMessage::noteOff (channelNow, key, (juce::uint8) 0) });
        }
        const auto key = 24 + run.below (72);
        sounding.push_back (key);
        send (run, { juce::MidiMessage::noteOn (channelNow, key, (juce::uint8) (1 + run.below (127))) });
    }

    void pitchBend (ModelRun& run) { send (run, { juce::MidiMessage::pitchWheel (channelNow, run.below (16384)) }); }

    void startOrStop (ModelRun& run)
    {
        send (run, { run.oneIn (2) ? juce::MidiMessage::midiStart() : juce::MidiMessage::midiStop() });
    }

    /** A controller, a note or a pitch bend on a channel the instruments do not play on. */
    void otherChannel (ModelRun& run)
    {
        const auto other = channelNow % 16 + 1 + run.below (14);
        const auto onChannel = (other - 1) % 16 + 1;
        switch (run.below (3))
        {
            case 0:
                return send (run, { juce::MidiMessage::noteOn (onChannel, 60, (juce::uint8) 100),
                                    juce::MidiMessage::noteOff (onChannel, 60, (juce::uint8) 0) });
            case 1:
                return send (run, { juce::MidiMessage::pitchWheel (onChannel, run.below (16384)) });
            default:
                return send (run, { cc (run.below (128), run.below (128), onChannel) });
        }
    }

    /** What the instrument sends of its own accord as its sound, names or sequence change. */
    void dump (ModelRun& run)
    {
        const auto shift = run.below (128);
        const auto valueAt = [shift] (int position) { return (position * 7 + shift) % 128; };
        const auto name = "RUN " + juce::String (shift);
        switch (GetParam())
        {
            case 24:
            case 25:
            case 26:
            case 27:
            {
                const auto kind = run.below (6);
                if (kind == 5)
                    return send (run, zelkaDravikSequence (run));
                if (kind == 0)
                    return send (run, { Dumps::zelkaDravikFxDump (GetParam(), run.below (8), valueAt) });
                if (kind == 1)
                    return send (run, { Dumps::zelkaDravikName (GetParam(), 0x03, 0, run.below (8), name) });
                return send (run, { Dumps::zelkaDravikPatchDump (GetParam(), valueAt) });
            }
            case 100:
            {
                const auto patch = run.below (16);
                if (run.oneIn (3))
                    return send (run, { WendraTovin::tovinName (patch, name.toStdString()) });
                return send (run, { WendraTovin::tovinPatchDump (patch, std::vector<int> (32, shift)) });
            }
            case 102:
                switch (run.below (4))
                {
                    case 0:
                        return send (run, { Dumps::rhythmKit (run.below (8), valueAt) });
                    case 1:
                    {
                        Dumps::RhythmSteps steps {};
                        for (auto& track : steps)
                            for (auto& step : track)
                                step = run.oneIn (3);
                        return send (run, { Dumps::rhythmPattern (run.below (16), steps) });
                    }
                    case 2:
                        return send (run, { Dumps::rhythmAllLanes (valueAt) });
                    default:
                        return send (run, { Dumps::rhythmLane (run.below (4), valueAt) });
                }
            case 104:
                if (run.oneIn (3))
                    return send (run, { Dumps::tovinSynth2PatchName (run.below (8), run.below (8), name) });
                return send (run, { Dumps::tovinSynth2PatchDump (run.below (8), run.below (8), valueAt) });
            case 120:
            {
                if (run.oneIn (3))
                    return send (run,
                                 { WendraTovin::wendraName (0x03, run.below (8), run.below (16), name.toStdString()) });
                if (run.oneIn (4))
                    return send (run, WendraTovin::wendraSequenceDump (
                                          WendraTovin::patternBytes (WendraTovin::wendraNotesSize, shift),
                                          WendraTovin::patternBytes (WendraTovin::wendraSettingsSize, shift + 1), 200));
                std::vector<int> values (81);
                for (int i = 0; i < 81; ++i)
                    values[(size_t) i] = valueAt (i);
                return send (run, { WendraTovin::wendraPatchDump (run.below (8), run.below (16), values) });
            }
            default:
                return run.note ("the model sends no dumps");
        }
    }

    /** A sequence with a few notes on a few steps, as the instrument sends it. */
    std::vector<juce::MidiMessage> zelkaDravikSequence (ModelRun& run) const
    {
        constexpr int slotsPerStep = 8, recordSize = 6;
        std::vector<juce::uint8> notes (3073, 255), settings (532, 0);
        for (int count = run.below (12); count > 0; --count)
        {
            const auto record = (size_t) ((run.below (64) * slotsPerStep + run.below (slotsPerStep)) * recordSize);
            notes[record] = (juce::uint8) (24 + run.below (72));
            notes[record + 1] = (juce::uint8) run.below (128);
        }
        settings[526] = settings[527] = 1;
        return Dumps::zelkaDravikSequence (GetParam(), run.below (8), notes, settings, 2);
    }

    // What the tab strip and the screen do.
    void switchHeld (ModelRun& run)
    {
        run.note (held().isVisible() ? "hidden" : "shown");
        showHeld (!held().isVisible());
    }

    void displayFrame (ModelRun&) { displayFramePasses(); }

    // What the user does.
    /** The user sets the same control of both editors to the same place, or loads the same local
        patch into both: the holding editor at once, within the display frame, the other once the
        frame has passed, so that it shows the user's value last whatever the instrument sent
        before. Then, while the holding editor is shown, both show the same. */
    void userEdits (ModelRun& run, bool loadsLocalPatch)
    {
        auto* heldEditor = held().getContent();
        auto* hearingEditor = hearing().getContent();
        if (heldEditor == nullptr)
            return run.note ("the held tab has built no editor yet");

        std::function<void()> inHearing;
        if (loadsLocalPatch)
        {
            auto* heldFrame = dynamic_cast<TovinWendraFrame*> (heldEditor);
            if (heldFrame == nullptr)
                return run.note ("the model has no local patches");
            juce::Array<juce::uint8> patch;
            for (int i = 0; i < 128; ++i)
                patch.add ((juce::uint8) run.below (128));
            run.note ("a patch of " + juce::String (patch[0]) + ", " + juce::String (patch[1]) + ", ...");
            heldFrame->loadPatchIntoPages (patch);
            inHearing = [hearingEditor, patch]
            { dynamic_cast<TovinWendraFrame&> (*hearingEditor).loadPatchIntoPages (patch); };
        }
        else
        {
            std::vector<juce::Component*> heldControls, hearingControls;
            collectControls (*heldEditor, heldControls);
            collectControls (*hearingEditor, hearingControls);
            if (heldControls.size() != hearingControls.size())
                return run.note ("the editors have no controls alike");
            // Only what both editors lay out, as the user sees it.
            std::vector<size_t> reachable;
            for (size_t i = 0; i < heldControls.size(); ++i)
                if (isLaidOut (*heldControls[i], *heldEditor) && isLaidOut (*hearingControls[i], *hearingEditor))
                    reachable.push_back (i);
            if (reachable.empty())
                return run.note ("the editors lay out no control alike");
            const auto index = reachable[(size_t) run.below ((int) reachable.size())];
            const auto proportion = run.below (1001) / 1000.0;
            run.note (pathOf (*heldControls[index]) + " #" + juce::String ((int) index) + " to " +
                      juce::String (proportion));
            const auto heldBefore = placeOf (*heldControls[index]);
            setByUser (*heldControls[index], proportion);
            const auto heldAfter = placeOf (*heldControls[index]);
            inHearing = [control = hearingControls[index], proportion] { setByUser (*control, proportion); };
            // Set where it already stands, the held control sends nothing, and the instrument's value
            // still waiting there lands after it; the other editor, which shows that value, would send
            // the user's and its instrument would part from the held one's. The user sets neither.
            if (heldAfter == heldBefore && placeOf (*hearingControls[index]) != heldAfter)
            {
                run.note ("it stands there already in the held editor, which waits for the instrument's value");
                inHearing = [] {};
            }
        }

        displayFramePasses();
        inHearing();
        // What the edit asked of the instruments (a preset picked) is answered before both are compared.
        letExchangesRest();
        if (heldShown())
            run.check (heldShowsOtherwise().isEmpty(),
                       "after the user's edit both show what the user set:\n" + heldShowsOtherwise());
    }

    int channelNow = 1;
    std::vector<int> sounding;
    /** What the editor that heard everything showed when the last run ended. */
    juce::StringArray shownAtEnd;
};

/** The model runs of one model, for seeds that found faults. */
struct HeldEditorsOfAModel : HeldEditors
{
};

/** What an instrument plays before its tab is first shown that the editor then built must show:
    messages made for the editor that hears them (its keys) on the instrument's channel. */
struct SoundingCase
{
    using Played = std::function<std::vector<juce::MidiMessage> (juce::Component& editor, int channel)>;

    const char* name;
    int modelId;
    Played played;
    /** A text the editor built later shows, beside showing what the other one shows. */
    const char* shows = "";
};

void PrintTo (const SoundingCase& c, std::ostream* os) { *os << c.name; }

const std::vector<SoundingCase>& soundingCases()
{
    using M = juce::MidiMessage;
    static const std::vector<SoundingCase> cases {
        { "ZelkaJoystickBent", 24,
          [] (juce::Component&, int channel) {
              return std::vector<M> { M::pitchWheel (channel, 12000), M::pitchWheel (channel, 3000) };
          } },
        { "TovinSynthWheelBent", 100,
          [] (juce::Component&, int channel) { return std::vector<M> { M::pitchWheel (channel, 15000) }; } },
        { "TovinSynthKeysHeldAndOneLetGo", 100,
          [] (juce::Component& editor, int channel)
          {
              // The pads light by note number, whatever the channel: the first pad's key goes dark
              // when one of its two notes ends.
              auto& keys = dynamic_cast<TovinSynthSection&> (editor).getKeyboardPage();
              const auto pad = [&keys] (int index) { return keys.getPadNote (index); };
              return std::vector<M> { M::noteOn (channel, pad (0), (juce::uint8) 100),
                                      M::noteOn (channel, pad (1), (juce::uint8) 100),
                                      M::noteOn (channel % 16 + 1, pad (0), (juce::uint8) 90),
                                      M::noteOff (channel, pad (0), (juce::uint8) 0),
                                      M::noteOn (channel, pad (2), (juce::uint8) 80) };
          } },
        { "TovinSynthScaleChangedWhileAPadsNoteSounded", 100,
          [] (juce::Component& editor, int channel)
          {
              // The third pad plays E, lit, until the minor scale moves it to Eb; E then ends on no
              // pad, and the pad playing Eb is dark.
              auto& keys = dynamic_cast<TovinSynthSection&> (editor).getKeyboardPage();
              const auto e = keys.getPadNote (2);
              return std::vector<M> { M::noteOn (channel, e, (juce::uint8) 100), M::controllerEvent (channel, 41, 35),
                                      M::noteOff (channel, e, (juce::uint8) 0) };
          } },
        { "RhythmKitAfterTheInstrumentChoseATrack", 102,
          [] (juce::Component&, int channel)
          {
              // The kit selects each of its sounds in turn, then puts back the track chosen before it.
              return std::vector<M> { M::controllerEvent (channel, 95, 5),
                                      Dumps::rhythmKit (2, [] (int i) { return (i * 5) % 128; }) };
          },
          "/6: on" },
        { "WendraPatchDumpAfterAnotherPatchsName", 120,
          [] (juce::Component&, int)
          {
              // The dump moves the current patch away from the one the name reply named.
              return std::vector<M> { WendraTovin::wendraName (0x03, 0, 5, "NAMED"),
                                      WendraTovin::wendraPatchDump (0, 9, std::vector<int> (81, 40)) };
          },
          "PATCH 9/PRESET SLOT: on" },
        { "WendraSequenceThatLeavesTheBarLengthAsTheOneBeforeSetIt", 120,
          [] (juce::Component&, int)
          {
              // The first sequence sets 4 bars (length byte 0x40); the second's byte of 128 or more
              // leaves the length as it was.
              auto sequence = [] (std::uint8_t lengthByte)
              {
                  auto settings = WendraTovin::patternBytes (WendraTovin::wendraSettingsSize, 3);
                  settings[268] = lengthByte;
                  return WendraTovin::wendraSequenceDump (WendraTovin::patternBytes (WendraTovin::wendraNotesSize, 2),
                                                          settings, 200);
              };
              auto played = sequence (0x40);
              const auto unchanged = sequence (0x80);
              played.insert (played.end(), unchanged.begin(), unchanged.end());
              return played;
          },
          "/4 BAR: on" },
    };
    return cases;
}

struct EditorBuiltWhenFirstShown : HeldEditorPair, testing::WithParamInterface<SoundingCase>
{
};

/** Instruments whose messages take a cable's time, as real ones do. */
struct HeldEditorsOnACable : HeldEditorPair
{
};

/** Two instruments of one model, each with its own editor. */
struct TwoInstrumentsOfAModel : HeldEditorPair
{
};

using Action = ModelAction<HeldEditors>;

const std::vector<Action>& actions()
{
    static const std::vector<Action> table {
        { "controller values", 8, [] (HeldEditors& e, ModelRun& run) { e.controllerValues (run); } },
        { "values read in pairs", 2, [] (HeldEditors& e, ModelRun& run) { e.valuesReadInPairs (run); } },
        { "a parameter group among plain values", 3, [] (HeldEditors& e, ModelRun& run) { e.parameterGroup (run); } },
        { "a note", 2, [] (HeldEditors& e, ModelRun& run) { e.note (run); } },
        { "a pitch bend", 1, [] (HeldEditors& e, ModelRun& run) { e.pitchBend (run); } },
        { "Start or Stop", 1, [] (HeldEditors& e, ModelRun& run) { e.startOrStop (run); } },
        { "on another channel", 2, [] (HeldEditors& e, ModelRun& run) { e.otherChannel (run); } },
        { "a dump", 2, [] (HeldEditors& e, ModelRun& run) { e.dump (run); } },
        { "the held tab switches", 3, [] (HeldEditors& e, ModelRun& run) { e.switchHeld (run); } },
        { "a display frame passes", 8, [] (HeldEditors& e, ModelRun& run) { e.displayFrame (run); } },
        { "the user sets a control", 4, [] (HeldEditors& e, ModelRun& run) { e.userEdits (run, false); } },
        { "the user loads a local patch", 1, [] (HeldEditors& e, ModelRun& run) { e.userEdits (run, true); } },
    };
    return table;
}
} // namespace

TEST_P (HeldEditors, EndAsEditorsThatHeardEveryMessage)
{
    ASSERT_NO_FATAL_FAILURE (connect (GetParam()));
    const auto figures = ModelRuns::campaign<HeldEditors> (*this, actions(), 3, 80);
    std::cout << figures.summary ("held editors of model " + juce::String (GetParam())) << std::endl;
    EXPECT_EQ (figures.failed, 0) << figures.firstFailure;
}

TEST_P (HeldEditorsOfAModel, SeedsThatFoundFaultsPass)
{
    ASSERT_NO_FATAL_FAILURE (connect (GetParam()));
    // 700123: the held editor is built when first shown, and nothing the instrument sends reaches it
    // after: its preset page lights the current patch all the same.
    const auto figures = ModelRuns::playSeeds<HeldEditors> (*this, actions(), { 700123 }, 80);
    EXPECT_EQ (figures.failed, 0) << figures.firstFailure;
}

TEST_P (HeldEditorsOfAModel, ARunEndsAsItEndsAlone)
{
    // Whatever the run before it left behind (the patch it made current, the local library it
    // wrote), a seed's run takes the same steps to the same end as it does alone.
    ASSERT_NO_FATAL_FAILURE (connect (GetParam()));
    const auto alone = ModelRuns::playSeeds<HeldEditors> (*this, actions(), { 700123 }, 80, true);
    const auto shownAlone = shownAtEnd;
    const auto afterAnother = ModelRuns::playSeeds<HeldEditors> (*this, actions(), { 700122, 700123 }, 80, true);
    ASSERT_EQ (afterAnother.reports.size(), 2);
    EXPECT_EQ (afterAnother.reports[1], alone.reports[0]);
    EXPECT_EQ (shownValuesDiffer (shownAlone, shownAtEnd), "");
}

TEST_P (EditorBuiltWhenFirstShown, ShowsWhatTheInstrumentPlayedBeforeIt)
{
    ASSERT_NO_FATAL_FAILURE (connect (GetParam().modelId));
    ASSERT_NO_FATAL_FAILURE (openTabs (Velto_Tab::EditorBuild::whenFirstShown));
    ASSERT_EQ (held().getContent(), nullptr);

    const auto beforePlaying = shownValuesOf (*hearing().getContent());
    ASSERT_NO_FATAL_FAILURE (fromInstruments (GetParam().played (*hearing().getContent(), channel())));
    // What the instrument played shows in the editor that heard it.
    ASSERT_NE (shownValuesOf (*hearing().getContent()), beforePlaying);

    showHeld (true);
    displayFramePasses();
    ASSERT_TRUE (heldShown());
    EXPECT_EQ (heldShowsOtherwise(), "");
    EXPECT_TRUE (shownValuesOf (*held().getContent()).joinIntoString ("\n").contains (GetParam().shows));
}

TEST_F (HeldEditorsOnACable, EndAlikeWhileAnInstrumentStillAnswersItsEditor)
{
    // A preset page asks for the instrument's sixteen names when the preset is first reported, the
    // held one when it is built: that answer is still on the cable as the instrument plays on.
    ASSERT_NO_FATAL_FAILURE (connect (100));
    for (auto& instrument : instruments)
        instrument->sendAtCableSpeed();
    ASSERT_NO_FATAL_FAILURE (openTabs (Velto_Tab::EditorBuild::whenFirstShown));
    ASSERT_NO_FATAL_FAILURE (fromInstruments ({ WendraTovin::tovinName (4, "RUN 4") }));
    for (auto& instrument : instruments)
        ASSERT_TRUE (instrument->waitUntilExchangesRest());

    // The answer sets out once the editor is built, whatever building it takes.
    const auto askedBefore = instruments[0]->getReceived().size();
    instruments[0]->holdReplies (true);
    held().setVisible (true);
    held().updateVisibility();
    ASSERT_TRUE (instruments[0]->waitForReceived (askedBefore + 1));
    instruments[0]->holdReplies (false);

    const auto value = [this] (int controller, int v)
    { return juce::MidiMessage::controllerEvent (channel(), controller, v); };
    ASSERT_NO_FATAL_FAILURE (fromInstruments ({ value (20, 31), value (28, 15) }));
    displayFramePasses();
    ASSERT_TRUE (heldShown());
    EXPECT_EQ (heldShowsOtherwise(), "");
}

TEST_F (TwoInstrumentsOfAModel, EachEditorTakesItsInstrumentsPickWhicheverReadsItFirst)
{
    // Each editor asks its own instrument for the names once a preset is first reported: that list
    // is none of the other instrument's, whose editor takes the same report as the musician's pick,
    // however late it reads it.
    for (const auto first : { 0, 1 })
    {
        SCOPED_TRACE ("the instrument sending first: " + std::to_string (first));
        if (first == 0)
            ASSERT_NO_FATAL_FAILURE (connect (100));
        else
            ASSERT_NO_FATAL_FAILURE (startAfresh());
        ASSERT_NO_FATAL_FAILURE (openTabs (Velto_Tab::EditorBuild::whenFirstShown));
        showHeld (true);

        // The same report from both, one read before the other sends: the first one's editor may
        // have asked for the names meanwhile.
        const auto heard = [this]
        {
            size_t count = 0;
            for (auto& tap : taps)
                count += (size_t) tap->heard.size();
            return count;
        };
        for (const auto index : { first, 1 - first })
        {
            const auto expected = heard() + 1;
            instruments[(size_t) index]->sendToHost (WendraTovin::tovinName (0, "RUN 35"));
            ASSERT_TRUE (pumpMessagesUntil ([&] { return heard() >= expected; }));
        }
        letExchangesRest();
        displayFramePasses();
        ASSERT_TRUE (heldShown());
        EXPECT_EQ (heldShowsOtherwise(), "");
        EXPECT_TRUE (shownValuesOf (*held().getContent()).joinIntoString ("\n").contains ("RUN 35"));
    }
}

INSTANTIATE_TEST_SUITE_P (Sounding, EditorBuiltWhenFirstShown, testing::ValuesIn (soundingCases()),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });

INSTANTIATE_TEST_SUITE_P (Models, HeldEditors, testing::Values (24, 25, 26, 27, 100, 102, 104, 120));
INSTANTIATE_TEST_SUITE_P (Wendra, HeldEditorsOfAModel, testing::Values (120));
