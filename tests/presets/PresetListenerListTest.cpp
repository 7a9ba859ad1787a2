// The listener list of the preset pages and their buttons: last registered first, a listener may
// remove itself or others during its call, nulls and repeats are not registered. The first Tovin
// synthesizer's preset page tells its listeners (the live page among them) through it.

#include "presets/device/PresetListenerList.h"
#include "frames/TovinSynthFrame.h"
#include "pages/live/TovinSynthLiveSection.h"
#include "presets/PresetButtonListeners.h"
#include "presets/tovin_synth/TovinSynthPresetSection.h"
#include "support/gui/TovinSynthRig.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
/** A listener that logs its calls and may act on the list while called. */
struct Named : TovinSynthPresetSection::Listener
{
    Named (char nameToUse, std::vector<char>& logToUse)
        : name (nameToUse)
        , log (logToUse)
    {
    }

    void presetChanged (int) override
    {
        // Logged before the action runs, so a listener that removes itself still shows up in the
        // log.
        log.push_back (name);
        // Most listeners have no action, and calling an empty std::function throws.
        if (duringCall)
            duringCall();
    }

    char name;
    // A reference, so that all listeners of a case write to one log and their order can be
    // compared.
    std::vector<char>& log;
    std::function<void()> duringCall;
};

struct ListCase
{
    const char* what;
    // Runs after the four listeners are registered and before the call. The actions it stores
    // capture the list and the vector by reference; both belong to the loop body and still exist
    // when the call runs them.
    std::function<void (PresetListenerList<TovinSynthPresetSection::Listener>&, std::vector<Named>&)> arrange;
    std::vector<char> calls;
};
} // namespace

TEST (PresetListenerList, NotifiesLastRegisteredFirstAndSurvivesRemovalsDuringACall)
{
    using List = PresetListenerList<TovinSynthPresetSection::Listener>;
    // clang-format off
    const ListCase cases[] = {
        { "plain", [] (List&, std::vector<Named>&) {}, { 'd', 'c', 'b', 'a' } },
        { "one removes itself", [] (List& list, std::vector<Named>& n) { n[2].duringCall = [&] { list.remove (&n[2]); }; },
          { 'd', 'c', 'b', 'a' } },
        { "one removes one already called", [] (List& list, std::vector<Named>& n) { n[2].duringCall = [&] { list.remove (&n[3]); }; },
          { 'd', 'c', 'b', 'a' } },
        { "one removes one still to come", [] (List& list, std::vector<Named>& n) { n[2].duringCall = [&] { list.remove (&n[0]); }; },
          { 'd', 'c', 'b' } },
        { "one removes the next", [] (List& list, std::vector<Named>& n) { n[2].duringCall = [&] { list.remove (&n[1]); }; },
          { 'd', 'c', 'a' } },
        { "the first called removes all others", [] (List& list, std::vector<Named>& n)
          { n[3].duringCall = [&] { for (int i = 0; i < 3; ++i) list.remove (&n[(size_t) i]); }; },
          { 'd' } },
        { "null and repeats are not registered", [] (List& list, std::vector<Named>& n)
          { list.add (nullptr); list.add (&n[1]); list.add (&n[3]); }, { 'd', 'c', 'b', 'a' } },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        std::vector<char> log;
        // The list stores the addresses of these elements, so the vector must not grow after
        // registration.
        std::vector<Named> listeners { { 'a', log }, { 'b', log }, { 'c', log }, { 'd', log } };
        // Declared after the listeners and therefore destroyed before them, so it never outlives
        // what it points to.
        List list;
        for (auto& listener : listeners)
            list.add (&listener);

        c.arrange (list, listeners);
        // Goes from 'd' back to 'a'. When 'c' removes 'b' during its call, the log must read d, c,
        // a: 'b' is dropped, and 'a' is neither skipped nor called twice.
        list.call ([] (TovinSynthPresetSection::Listener& l) { l.presetChanged (1); });
        EXPECT_EQ (log, c.calls) << c.what;
    }
}

TEST (PresetListenerList, TheButtonInterfacesNeedOnlyTheDropAndDieWholeThroughTheirBase)
{
    // Overriding the drop alone is part of the test: another pure virtual function in the
    // interface would stop this struct from compiling.
    struct Bank final : WendraDragDropBankButtonListener
    {
        void itemDropped (WendraDragDropBankButton&, const juce::String&) override {}
    };
    struct Preset final : TovinSynth2DragDropPresetButtonListener
    {
        void itemDropped (TovinSynth2DragDropPresetButton&, const juce::String&) override {}
    };

    // Deleting through the interface deletes the whole object.
    std::unique_ptr<WendraDragDropBankButtonListener> bank = std::make_unique<Bank>();
    std::unique_ptr<TovinSynth2DragDropPresetButtonListener> preset = std::make_unique<Preset>();
    juce::TextButton inner;
    // Not overridden in Preset, so this reaches the default body that the interface provides.
    preset->doubleClicked (inner);

    PresetListenerList<WendraDragDropBankButtonListener> list;
    list.add (bank.get());
    list.add (bank.get());
    // The same pointer was added twice and counts once; a second entry would deliver each drop
    // twice.
    EXPECT_EQ (list.size(), 1);
}

TEST (TovinSynthPresetPage, TellsTheLivePageAndItsOtherListenersTheSamePreset)
{
    TovinSynthRig rig;
    auto& presets = rig.frame.getPresetPage();

    std::vector<char> log;
    Named other ('x', log);
    presets.addListener (&other);
    presets.notifyPresetChanged (11);

    // One notification must reach the added listener exactly once.
    EXPECT_EQ (log, std::vector<char> { 'x' });
    // The live page was not registered by this test, so it must already listen to the preset page;
    // its LEDs take the number 11 as their bits.
    EXPECT_EQ (rig.frame.getLivePage().getPresetLeds().getLedBits(), 11);
    // The listener is a local declared after the rig and is destroyed first, so it has to leave
    // the list before the page could be left with a dangling pointer.
    presets.removeListener (&other);
}
