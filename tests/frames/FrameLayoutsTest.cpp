// Every frame of every family, every page it shows, at the window sizes a musician uses (the full
// 1440 x 810, a laptop's 1253 x 705 and 1227 x 690, the smallest window 720 x 405, where the frame
// keeps its family's readable floor and the page scrolls, and the small-screen layout in portrait
// and landscape): the layout checker finds no control outside its parent, no overlapping controls
// the page does not mean, no text cut or shortened and no text too small to read, and every window
// shows all that the page shows at 1440 x 810.

#include "app/tabs/Velto_Tab.h"
#include "editor/controls/InsideTextSpace.h"
#include "presets/tovin_synth/TovinSynthPresetSection.h"
#include "support/gui/LayoutCheck.h"
#include "support/gui/NamedChildren.h"
#include "support/gui/Pictures.h"
#include "support/gui/ShownParts.h"
#include "support/gui/SmallScreen.h"
#include "support/gui/TovinRhythmRig.h"
#include "support/gui/TovinSynthRig.h"
#include "support/gui/TovinWendraFrameRig.h"
#include "support/gui/ZelkaDravikFrameRig.h"
#include "support/models/InstrumentControllers.h"
#include "support/models/SimulatedDumps.h"
#include "support/models/SimulatedWendraTovinDumps.h"

#include <functional>
#include <map>
#include <optional>

namespace
{
/** A window size of one of the layouts. */
struct FrameLayoutSize
{
    const char* name;
    bool small;
    int width, height;
    /** A window smaller than every family's readable floor: the frame keeps its family's floor. */
    bool atFloor = false;
};

// The full size first: the others are held to what each page shows there.
const FrameLayoutSize frameLayoutSizes[] = { { "1440x810", false, 1440, 810 },
                                             { "1253x705", false, 1253, 705 },
                                             { "1227x690", false, 1227, 690 },
                                             { "720x405", false, 720, 405, true },
                                             { "small portrait 405x720", true, 405, 720 },
                                             { "small landscape 720x405", true, 720, 405 } };

/** A page a frame shows, and how the user gets there. */
struct ShownPage
{
    juce::String name;
    std::function<void()> show;
};

/** The frame's place at `size`: the window's, or in the smallest window its family's floor. */
juce::Rectangle<int> frameAreaAt (const FrameLayoutSize& size, const juce::String& family)
{
    if (!size.atFloor)
        return { size.width, size.height };
    const std::pair<const char*, int> models[] = { { "Zelka 8", 24 },          { "Dravik 8", 25 },
                                                   { "Dravik 5S", 26 },        { "Zelka 5S", 27 },
                                                   { "Tovin synth", 100 },     { "Tovin rhythm", 102 },
                                                   { "Tovin synth 2.0", 104 }, { "Wendra", 120 } };
    for (const auto& [name, modelId] : models)
        if (family == name)
            return Velto_Tab::readableFloorOf (modelId);
    ADD_FAILURE() << "no model for " << family;
    return {};
}

/** What each page of each family shows at 1440 x 810, by family and page. */
using ShownAtFullSize = std::map<juce::String, ShownParts>;

/** At 1440 x 810 notes what the page shows; at another size of the full layout, fails for each
    part the page showed there and leaves out here. */
void expectAllShownAtFullSize (juce::Component& frame, const juce::String& family, const FrameLayoutSize& size,
                               const juce::String& page, ShownAtFullSize& shownAtFullSize)
{
    if (size.small)
        return;
    const auto key = family + " " + page;
    const ShownParts shown (frame);
    if (size.width == 1440)
        shownAtFullSize.insert_or_assign (key, shown);
    else if (const auto full = shownAtFullSize.find (key); full != shownAtFullSize.end())
        shown.expectAllOf (full->second, family + " " + size.name + " " + page, "1440x810");
}

/** Shows each page of `frame` at `size` and checks its layout, and with `shownAtFullSize` that it
    shows all it shows at 1440 x 810; with a `sheet`, adds each page's picture to it for review. */
void checkEachPageLayout (juce::Component& frame, const juce::String& family, const FrameLayoutSize& size,
                          const std::vector<ShownPage>& pages, ShownAtFullSize* shownAtFullSize = nullptr,
                          ContactSheet* sheet = nullptr)
{
    frame.setBounds (frameAreaAt (size, family));
    for (const auto& page : pages)
    {
        page.show();
        pumpPendingMessages();
        frame.resized();
        const auto where = family + " " + size.name + " " + page.name;
        LayoutCheck::expectSoundLayout (frame, where);
        if (shownAtFullSize != nullptr)
            expectAllShownAtFullSize (frame, family, size, page.name, *shownAtFullSize);
        if (sheet != nullptr && Pictures::forReview())
            sheet->push_back ({ where, snapshotOf (frame) });
    }
}

/** Runs `check (size)` for each size, with the small-screen layout in force for the small ones;
    what `check` builds goes before the layout goes back. */
void atEachFrameLayoutSize (const std::function<void (const FrameLayoutSize&)>& check)
{
    for (const auto& size : frameLayoutSizes)
    {
        std::optional<SmallScreen> smallScreen;
        if (size.small)
            smallScreen.emplace();
        check (size);
    }
}

/** Runs `check (rig, family, size)` on a new Wendra frame and a new 2.0 frame at each size. */
template <typename Check>
void onWendraAndSynth2AtEachSize (const Check& check)
{
    atEachFrameLayoutSize (
        [&] (const FrameLayoutSize& size)
        {
            TovinWendraFrameRig::WendraRig wendra;
            check (wendra, "Wendra", size);
            TovinWendraFrameRig::TovinSynth2Rig synth2;
            check (synth2, "Tovin synth 2.0", size);
        });
}

/** Clicks the frame's button when the layout shows it (itself and what holds it visible). */
void clickIfShown (juce::Component& frame, juce::Component* control)
{
    for (auto* c = control; c != nullptr && c != &frame; c = c->getParentComponent())
        if (!c->isVisible())
            return;
    if (auto* button = dynamic_cast<juce::Button*> (control))
        button->triggerClick();
}
} // namespace

TEST (FrameLayouts, ZelkaAndDravikFramesOnEveryPage)
{
    ShownAtFullSize shownAtFullSize;
    for (const auto& [modelId, family] :
         { std::pair { 24, "Zelka 8" }, { 25, "Dravik 8" }, { 26, "Dravik 5S" }, { 27, "Zelka 5S" } })
        atEachFrameLayoutSize (
            [&, modelId = modelId, family = family] (const FrameLayoutSize& size)
            {
                ZelkaDravikFrameRig rig (modelId);
                rig.fromInstrument ({ cc (7, 100), cc (76, 40), cc (77, 64) });
                rig.frame->setPatchDisplay ("Glass Bells", 1, 5);
                auto& controls = rig.frame->getControls();
                std::vector<ShownPage> pages;
                if (isSmallLayout())
                {
                    pages.push_back ({ "tab strip", [&] { controls.tabMenuButton->triggerClick(); } });
                    for (int i = 0; i < controls.tabButtons.size(); ++i)
                        pages.push_back ({ controls.tabNames[i], [&, i] { controls.tabButtons[i]->triggerClick(); } });
                }
                else
                    for (auto& button : controls.mainPageButtons)
                        pages.push_back ({ button->getButtonText(), [&button] { button->triggerClick(); } });
                checkEachPageLayout (*rig.frame, family, size, pages, &shownAtFullSize);
            });
}

TEST (FrameLayouts, WendraAndTovinSynth2FramesOnEveryPage)
{
    using TovinWendraFrameRig::Control;
    ShownAtFullSize shownAtFullSize;
    const auto check = [&shownAtFullSize] (auto& rig, const juce::String& family, const FrameLayoutSize& size)
    {
        auto& frame = *rig.frame;
        std::vector<ShownPage> pages;
        for (const auto& [view, name] : { std::pair { Control::editorView, "editor" },
                                          { Control::liveView, "live" },
                                          { Control::sequencerView, "sequencer" },
                                          { Control::settingsView, "settings" } })
            pages.push_back ({ name, [&frame, view = view] { clickIfShown (frame, frame.getControl (view)); } });
        for (int i = 0; i < 9; ++i)
            pages.push_back ({ "editor page " + juce::String (i + 1), [&frame, i]
                               {
                                   clickIfShown (frame, frame.getControl (Control::editorView));
                                   clickIfShown (frame,
                                                 frame.getControl (TovinWendraFrame::offset (Control::selector0, i)));
                               } });
        pages.push_back (
            { "sequence mode", [&frame] { clickIfShown (frame, frame.getControl (Control::sequenceMode)); } });
        checkEachPageLayout (frame, family, size, pages, &shownAtFullSize);
    };

    onWendraAndSynth2AtEachSize (check);
}

TEST (FrameLayouts, WendraAndTovinSynth2SettingsInAPhonesLandscapeWindow)
{
    // A phone's landscape window, shorter than the smallest window the other tests render: the
    // settings list keeps its rows readable there too.
    using TovinWendraFrameRig::Control;
    const FrameLayoutSize phone { "small landscape 667x375", true, 667, 375 };
    SmallScreen smallScreen;
    ContactSheet sheet;
    const auto check = [&] (auto& rig, const juce::String& family)
    {
        auto& frame = *rig.frame;
        checkEachPageLayout (
            frame, family, phone,
            { { "settings", [&frame] { clickIfShown (frame, frame.getControl (Control::settingsView)); } } }, nullptr,
            &sheet);
    };
    TovinWendraFrameRig::WendraRig wendra;
    check (wendra, "Wendra");
    TovinWendraFrameRig::TovinSynth2Rig synth2;
    check (synth2, "Tovin synth 2.0");
    if (Pictures::forReview())
        writeContactSheet ("settings_phone_landscape", sheet);
}

TEST (FrameLayouts, TheNameOfAnOpenPresetViewReadsOnItsLitButton)
{
    using TovinWendraFrameRig::Control;
    onWendraAndSynth2AtEachSize (
        [] (auto& rig, const juce::String& family, const FrameLayoutSize& size)
        {
            auto& frame = *rig.frame;
            frame.setBounds (frameAreaAt (size, family));
            auto& nameButton = dynamic_cast<juce::Button&> (*frame.getControl (Control::patchNameButton));
            nameButton.triggerClick();
            ASSERT_TRUE (pumpMessagesUntil ([&] { return nameButton.getToggleState(); }));
            LayoutCheck::expectSoundLayout (nameButton, family + " " + size.name + " presets, the name");
        });
}

TEST (FrameLayouts, EveryFamilysPresetViewWithTheInstrumentsNames)
{
    using TovinWendraFrameRig::Control;
    /** Builds the family's frame, lets its instrument name the presets, and checks each view of
        its preset page at the size. */
    struct PresetViews
    {
        const char* family;
        std::function<void (const juce::String& family, const FrameLayoutSize&, ContactSheet&)> check;
    };

    const auto wendraAndSynth2 =
        [] (auto& rig, const juce::String& family, const FrameLayoutSize& size, ContactSheet& sheet)
    {
        auto& frame = *rig.frame;
        std::vector<ShownPage> pages { { "presets", [&frame]
                                         {
                                             clickIfShown (frame, frame.getControl (Control::patchNameButton));
                                             pumpMessagesUntil (
                                                 [&frame]
                                                 { return frame.getControl (Control::presetPage)->isVisible(); });
                                         } } };
        pages.push_back ({ "presets, a slot chosen", [&frame]
                           {
                               auto* slot = findChildNamed (frame, "WENDRA PATCH 3");
                               if (slot == nullptr)
                                   slot = findChildNamed (frame, "TSTWO PATCH 3");
                               ASSERT_NE (slot, nullptr);
                               clickOn (childNamed<juce::Button> (*slot, "PRESET SLOT"));
                           } });
        if (frame.getControl (Control::sequenceNameButton) != nullptr)
            pages.push_back ({ "sequence presets", [&frame]
                               {
                                   clickIfShown (frame, frame.getControl (Control::patchNameButton));
                                   clickIfShown (frame, frame.getControl (Control::sequenceMode));
                                   clickIfShown (frame, frame.getControl (Control::sequenceNameButton));
                                   pumpMessagesUntil ([&frame]
                                                      { return frame.getControl (Control::presetPage)->isVisible(); });
                               } });
        checkEachPageLayout (frame, family, size, pages, nullptr, &sheet);
    };
    const auto taught = [] (int modelId)
    {
        return [modelId] (SimulatedInstrument& instrument)
        { SimulatedWendraTovinDumps::teachNameRequests (instrument, modelId); };
    };

    const PresetViews families[] = {
        { "Zelka 8",
          [] (const juce::String& family, const FrameLayoutSize& size, ContactSheet& sheet)
          {
              ZelkaDravikFrameRig rig (24);
              rig.state().awaitNames (OwedAnswers::Kind::patchNames, 0);
              std::vector<juce::String> names;
              for (int slot = 0; slot < 100; ++slot)
                  names.push_back ("Glass Bells " + juce::String (slot));
              for (const auto& message : SimulatedDumps::zelkaDravikNameList (24, 0x03, 0, names))
                  rig.fromInstrument (message);
              auto& controls = rig.frame->getControls();
              juce::Button* const opener =
                  isSmallLayout() ? (juce::Button*) controls.tabButtons[controls.tabNames.indexOf ("Manager")]
                                  : controls.mainPageButtons[0].get();
              checkEachPageLayout (*rig.frame, family, size, { { "presets", [opener] { opener->triggerClick(); } } },
                                   nullptr, &sheet);
          } },
        { "Wendra",
          [&] (const juce::String& family, const FrameLayoutSize& size, ContactSheet& sheet)
          {
              TovinWendraFrameRig::WendraRig rig (taught (120));
              wendraAndSynth2 (rig, family, size, sheet);
          } },
        { "Tovin synth 2.0",
          [&] (const juce::String& family, const FrameLayoutSize& size, ContactSheet& sheet)
          {
              TovinWendraFrameRig::TovinSynth2Rig rig (taught (104));
              wendraAndSynth2 (rig, family, size, sheet);
          } },
        { "Tovin synth",
          [] (const juce::String& family, const FrameLayoutSize& size, ContactSheet& sheet)
          {
              TovinSynthRig rig (true);
              auto& page = rig.frame.getPresetPage();
              rig.state.instrument.sendToHost (SimulatedWendraTovinDumps::tovinName (4, "PRESET 04"));
              EXPECT_TRUE (pumpMessagesUntil ([&page] { return page.areNamesComplete(); }));
              checkEachPageLayout (
                  rig.frame, family, size,
                  { { "presets", [&rig] { rig.frame.getPageButton (7).triggerClick(); } },
                    { "presets, the list", [&page] { page.getPresetButton().triggerClick(); } },
                    { "presets, the user list", [&page] { page.getUserListButton().triggerClick(); } } },
                  nullptr, &sheet);
          } },
    };

    for (const auto& views : families)
    {
        ContactSheet sheet;
        atEachFrameLayoutSize ([&] (const FrameLayoutSize& size) { views.check (views.family, size, sheet); });
        Pictures::expectWritten (writeContactSheet (
            "preset_view_" + juce::String (views.family).toLowerCase().replaceCharacter (' ', '_'), sheet, 3));
    }
}

namespace
{
/** The shown controls under `parent` that draw a text inside a shape of their own. */
void collectTextInsideShapes (juce::Component& parent, std::vector<juce::Slider*>& found)
{
    for (auto* child : parent.getChildren())
    {
        if (!child->isVisible())
            continue;
        if (auto* slider = dynamic_cast<juce::Slider*> (child);
            slider != nullptr && dynamic_cast<InsideTextSpace*> (child))
            found.push_back (slider);
        collectTextInsideShapes (*child, found);
    }
}
/** For each text the dial keeps a space for (its value, the line under it), sets the dial to the
    value whose text is widest at that label's font, checks that the text stays inside the dial's
    space, and sets the dial back. */
void checkWidestValueText (juce::Slider& dial, const juce::String& where)
{
    auto& space = dynamic_cast<InsideTextSpace&> (dial);
    const auto start = dial.getValue();
    for (auto* child : dial.getChildren())
    {
        auto* shown = dynamic_cast<juce::Label*> (child);
        if (shown == nullptr || !space.textSpaceFor (*shown))
            continue; // no space kept for it now (a name hidden, the value across the whole box)

        auto widest = start;
        auto widestWidth = 0.0f;
        for (auto value = dial.getMinimum(); value <= dial.getMaximum(); value += 1.0)
        {
            dial.setValue (value, juce::sendNotificationSync);
            if (const auto width = shown->getFont().getStringWidthFloat (shown->getText()); width > widestWidth)
            {
                widest = value;
                widestWidth = width;
            }
        }
        dial.setValue (widest, juce::sendNotificationSync);
        LayoutCheck::Rules rules;
        rules.where = where;
        for (const auto& fault : LayoutCheck::faultsOf (dial, rules))
            if (fault.contains ("text wider than its space"))
                ADD_FAILURE() << fault;
        dial.setValue (start, juce::sendNotificationSync);
    }
}
} // namespace

TEST (FrameLayouts, EveryValueTextOfTheWendraAndTovinSynth2StaysInsideItsDial)
{
    using TovinWendraFrameRig::Control;
    const auto check = [] (auto& rig, const juce::String& family, const FrameLayoutSize& size)
    {
        auto& frame = *rig.frame;
        frame.setBounds (frameAreaAt (size, family));
        clickIfShown (frame, frame.getControl (Control::editorView));
        for (int page = 0; page < 9; ++page)
        {
            clickIfShown (frame, frame.getControl (TovinWendraFrame::offset (Control::selector0, page)));
            pumpPendingMessages();
            frame.resized();
            std::vector<juce::Slider*> dials;
            collectTextInsideShapes (frame, dials);
            for (auto* dial : dials)
                checkWidestValueText (*dial, family + " " + size.name + " editor page " + juce::String (page + 1));
        }
    };

    onWendraAndSynth2AtEachSize (check);
}

TEST (FrameLayouts, TovinSynthFrameOnEveryPage)
{
    ShownAtFullSize shownAtFullSize;
    atEachFrameLayoutSize (
        [&shownAtFullSize] (const FrameLayoutSize& size)
        {
            TovinSynthRig rig;
            auto& frame = rig.frame;
            std::vector<ShownPage> pages;
            for (int i = 0; i < 7; ++i)
                pages.push_back ({ frame.getPageButton (i).getButtonText(),
                                   [&frame, i] { frame.getPageButton (i).triggerClick(); } });
            pages.push_back ({ "LIVE", [&frame] { frame.getLiveButton().triggerClick(); } });
            pages.push_back ({ "SETUP", [&frame]
                               {
                                   frame.closeLivePage();
                                   frame.getSetupButton().triggerClick();
                               } });
            checkEachPageLayout (frame, "Tovin synth", size, pages, &shownAtFullSize);
        });
}

TEST (FrameLayouts, TovinRhythmFrameOnEveryPage)
{
    using Section = TovinRhythmSection::Section;
    ShownAtFullSize shownAtFullSize;
    atEachFrameLayoutSize (
        [&shownAtFullSize] (const FrameLayoutSize& size)
        {
            TovinRhythmRig rig;
            for (int slot = 0; slot < 16; ++slot)
                rig.fromInstrument (SimulatedDumps::rhythmName (0x0C, slot, "Groove " + juce::String (slot + 1)));
            std::vector<ShownPage> pages;
            for (const auto& [section, name] : { std::pair { Section::global, "global" },
                                                 { Section::manager, "manager" },
                                                 { Section::kit, "kit" },
                                                 { Section::pattern, "pattern" },
                                                 { Section::anim, "animation" },
                                                 { Section::live, "live" },
                                                 { Section::setup, "setup" } })
                pages.push_back ({ name, [&rig, section = section] { rig.frame.showSection (section); } });
            checkEachPageLayout (rig.frame, "Tovin rhythm", size, pages, &shownAtFullSize);
        });
}
