#include "app/tabs/Velto_Tab.h"
#include "rhythm/TovinRhythmParamSection.h"
#include "support/gui/CaptionsFit.h"
#include "support/gui/LayoutCheck.h"
#include "support/gui/Pictures.h"
#include "support/gui/SmallScreen.h"
#include "support/gui/TovinRhythmRig.h"

#include <gtest/gtest.h>

namespace
{
using Section = TovinRhythmSection::Section;
using Tab = TovinRhythmPresetPageSection::Tab;

juce::Image sectionPicture (TovinRhythmRig& rig, Section section)
{
    rig.frame.showSection (section);
    rig.frame.resized();
    return snapshotOf (rig.frame);
}

juce::Image managerPicture (TovinRhythmRig& rig, Tab tab)
{
    rig.frame.showSection (Section::manager);
    clickOn (rig.pages().manager.getTab (tab));
    rig.frame.resized();
    return snapshotOf (rig.frame);
}

/** The live, setup and librarian pages on the frame at the given size, as a contact sheet. */
void showRhythmPages (bool small, int width, int height, const juce::String& sheetName)
{
    ContactSheet sheet;
    TovinRhythmRig rig;
    rig.frame.setSize (width, height);
    const juce::String layout = small ? "small " : "";

    rig.fromInstrument (TovinRhythmMessages::command (0x17, { 3, 0, 6 }));
    rig.fromInstrument (rhythmCc (125, 1));
    sheet.push_back ({ layout + "live", sectionPicture (rig, Section::live) });
    clickOn (rig.pages().live.getModeButton (TovinRhythmLiveSection::Mode::fills));
    sheet.push_back ({ layout + "live, fills", sectionPicture (rig, Section::live) });
    clickOn (rig.pages().live.getModeButton (TovinRhythmLiveSection::Mode::sampleGrid));

    rig.fromInstrument (rhythmCc (126, 127));
    rig.fromInstrument (TovinRhythmMessages::command (0x0A, { 3 }));
    sheet.push_back ({ layout + "setup", sectionPicture (rig, Section::setup) });

    for (int slot = 0; slot < 16; ++slot)
        rig.fromInstrument (SimulatedDumps::rhythmName (0x0C, slot, "Groove " + juce::String (slot + 1)));
    for (const auto& [tab, name] : { std::pair { Tab::patterns, "patterns" }, { Tab::kits, "kits" } })
    {
        sheet.push_back ({ layout + name, managerPicture (rig, tab) });
        // On a small screen the pixels are real: every caption a readable line high.
        if (small)
            expectCaptionsAtLeast (rig.pages().manager, 8.0f, layout + name);
    }

    EXPECT_FALSE (rig.pages().live.getModeButton (TovinRhythmLiveSection::Mode::chain).getBounds().isEmpty());
    writeContactSheet (sheetName, sheet, 2);
}
} // namespace

TEST (TovinRhythmPictures, FrameWithTheLiveSetupAndLibrarianPagesInBothLayouts)
{
    inEachLayout (
        [&] (bool small)
        {
            if (small)
                return showRhythmPages (true, 480, 320, "tovin_rhythm_pages_small");
            // The size the pages were drawn at, the default window's and half of it.
            showRhythmPages (false, 1200, 700, "tovin_rhythm_pages");
            showRhythmPages (false, 1440, 810, "tovin_rhythm_pages_1440");
            showRhythmPages (false, 720, 405, "tovin_rhythm_pages_720");
        });
}

namespace
{
/** The rhythm frame over an instrument that answers kit and name requests; kit 3 is chosen on the
    kit page and has arrived. Sound s plays sample s in tune layout s % 4. */
struct InstrumentKitRig : TovinRhythmRig
{
    InstrumentKitRig()
        : TovinRhythmRig (
              [] (SimulatedInstrument& instrument)
              {
                  SimulatedDumps::teachRhythmTransfer (
                      instrument,
                      [] (int kit, int index)
                      {
                          const int sound = index / 19, slot = index % 19;
                          return slot == 5 ? sound : slot == 17 ? sound % 4 : (kit * 13 + index * 11) % 128;
                      },
                      [] (int pattern)
                      {
                          SimulatedDumps::RhythmSteps steps {};
                          for (int step = 0; step < 16; step += 1 + pattern % 4)
                              steps[(size_t) (step % 8)][(size_t) step] = true;
                          return steps;
                      });
              })
    {
        frame.showSection (Section::kit);
        kit().getKitButton (3).triggerClick();
        const auto level = (3 * 13 + 7 * 19 * 11) % 128;
        EXPECT_TRUE (pumpMessagesUntil (
            [&] { return kit().getMixer().getChannelPage (7).getBox (TovinRhythmKit::level).getValue() == level; }));
    }

    TovinRhythmParamSection& kit() { return pages().kit; }

    /** The frame showing `section`, its layout checked as `where`. */
    juce::Image checkedPicture (Section section, const juce::String& where)
    {
        frame.showSection (section);
        pumpPendingMessages();
        frame.resized();
        return LayoutCheck::checkedSnapshotOf (frame, where);
    }
};
} // namespace

TEST (TovinRhythmPictures, AKitAndTheNamesOfTheInstrumentAtTheSizesAMusicianUses)
{
    InstrumentKitRig rig;
    auto& manager = rig.pages().manager;
    rig.frame.showSection (Section::manager);
    // Clicks without a pointer, so that no button shows one over it in the pictures.
    manager.getTab (Tab::kits).triggerClick();
    ASSERT_TRUE (
        pumpMessagesUntil ([&] { return manager.getKitSection().getInstrumentList().getEntryName (7) == "Kit 7"; }));
    // And the instrument's pattern 5 (a step on every second beat), chosen in its list.
    manager.getTab (Tab::patterns).triggerClick();
    manager.getPatternSection().getInstrumentList().getEntryButton (5)->triggerClick();
    ASSERT_TRUE (
        pumpMessagesUntil ([&] { return rig.pages().pattern.getRow (6).getStepButton (14).getToggleState(); }));
    // A click flashes its button down until the button next paints; the pictures show the tabs at rest.
    for (const auto tab : { Tab::kits, Tab::patterns })
        manager.getTab (tab).setState (juce::Button::buttonNormal);

    // The default window, the smallest (which holds the frame at its readable floor) and the full one.
    ContactSheet sheet;
    const auto floor = Velto_Tab::readableFloorOf (SimulatedDumps::rhythmModel);
    for (const auto& [name, width, height] : { std::tuple { "1200x700", 1200, 700 },
                                               { "720x405", floor.getWidth(), floor.getHeight() },
                                               { "1440x810", 1440, 810 } })
    {
        rig.frame.setSize (width, height);
        for (const auto& [section, page] :
             { std::pair { Section::kit, "kit" }, { Section::pattern, "pattern" }, { Section::manager, "manager" } })
        {
            const auto where = juce::String (name) + " " + page;
            sheet.push_back ({ where, rig.checkedPicture (section, "Tovin rhythm " + where) });
            Pictures::writeForReview (sheet.back().second, "tovin_rhythm_instrument", where);
        }
    }
    writeContactSheet ("tovin_rhythm_instrument", sheet, 3);
}

TEST (TovinRhythmPictures, TheKitPagesEnvelopeHandlesShowWhole)
{
    // Each envelope's peak handle sits on its graph's top edge, under the caption bar: the caption
    // must not cut it in half. Checked a few pixels above the edge, in the handle's colour.
    InstrumentKitRig rig;
    auto& sound = rig.kit().getMixer().getChannelPage (rig.kit().getMixer().getSelectedTrack());
    for (const auto& [name, width, height] : { std::tuple { "1227x690", 1227, 690 }, { "1920x1080", 1920, 1080 } })
    {
        rig.frame.setSize (width, height);
        rig.frame.showSection (Section::kit);
        rig.frame.resized();
        const auto picture = snapshotOf (sound);
        const auto& overlay = sound.getOffOverlay();
        int graphs = 0;
        for (auto* child : sound.getChildren())
            if (auto* graph = dynamic_cast<TovinAHDEnvelopeGraph*> (child); graph != nullptr && graph->isVisible())
            {
                // The graph draws 20 pixels inside its bounds.
                const auto peak =
                    sound.getLocalPoint (graph, juce::Point<float> (graph->getAttackEndX(), 20.0f)).roundToInt();
                if (overlay.isVisible() && overlay.getBounds().contains (peak))
                    continue; // the pitch envelope, dimmed while its mode is off
                ++graphs;
                EXPECT_TRUE (coloursClose (picture.getPixelAt (peak.x, peak.y - 3), juce::Colour (0xfff47b20), 40))
                    << name << ", the graph at " << graph->getBounds().toString();
            }
        EXPECT_EQ (graphs, 2) << name << ": the amplitude and filter envelopes";
    }
}

TEST (TovinRhythmPictures, TheKitViewsOfASmallScreenAreReadable)
{
    const SmallScreen small;
    InstrumentKitRig rig;
    auto& sound = rig.kit().getMixer().getChannelPage (rig.kit().getMixer().getSelectedTrack());
    for (const auto& [name, width, height] : { std::tuple { "landscape", 720, 405 }, { "portrait", 405, 720 } })
    {
        rig.frame.setSize (width, height);
        ContactSheet sheet;
        const auto take = [&, name = name] (const juce::String& view)
        {
            const auto where = juce::String ("Tovin rhythm small ") + name + " kit, " + view;
            sheet.push_back ({ view, rig.checkedPicture (Section::kit, where) });
            // Real pixels: every caption a readable line high.
            expectCaptionsAtLeast (rig.frame, 8.0f, where);
        };
        take ("kit page");
        // The polyphony caption shares its row with COPY, PASTE and INIT: it reads in their size,
        // not one that fills its cell to the edges.
        auto& mixer = rig.kit().getMixer();
        auto& copy = mixer.getCopyButton();
        EXPECT_NEAR (mixer.getPolyphonyLabel().getFont().getHeight(),
                     copy.getLookAndFeel().getTextButtonFont (copy, copy.getHeight()).getHeight(), 0.01f)
            << name;
        for (int group = 0; group < TovinRhythmChannelSection::groupCount; ++group)
        {
            clickOn (sound.getTabButton (group));
            take (sound.getTabButton (group).getButtonText());
        }
        writeContactSheet (juce::String ("tovin_rhythm_instrument_small_") + name, sheet, 4);
    }
}

TEST (TovinRhythmPictures, ThePitchEnvelopeReadsWhileItsModeIsOff)
{
    // The overlay of the mode OFF says the envelope is out of use; what it shows still informs: the
    // tune layout kept and the values that come back with it. Each reads at the contrast of text.
    const auto expectPitchTextsRead = [] (InstrumentKitRig& rig, const juce::String& where)
    {
        auto& sound = rig.kit().getMixer().getChannelPage (rig.kit().getMixer().getSelectedTrack());
        ASSERT_TRUE (sound.getOffOverlay().isVisible()) << where;
        auto& heading = const_cast<juce::Label&> (sound.getModeCaption());
        std::vector<std::pair<juce::String, juce::Component*>> texts { { "heading " + heading.getText(), &heading } };
        for (const auto slot : { TovinRhythmKit::tune, TovinRhythmKit::pitchAmount, TovinRhythmKit::pitchAttack,
                                 TovinRhythmKit::pitchHold, TovinRhythmKit::pitchDecay })
        {
            auto& box = sound.getBox (slot);
            texts.push_back ({ box.nameLabel.getText(), &box.nameLabel });
            texts.push_back ({ box.nameLabel.getText() + " value", &const_cast<juce::Label&> (box.getValueLabel()) });
        }
        const auto shown = [&rig] (juce::Component& c)
        {
            for (auto* shownOne = &c; shownOne != &rig.frame; shownOne = shownOne->getParentComponent())
                if (!shownOne->isVisible())
                    return false;
            return true;
        };
        for (const auto& [name, text] : texts)
            if (shown (*text))
            {
                const auto contrast = LayoutCheck::textContrastOf (rig.frame, *text);
                ASSERT_TRUE (contrast.has_value()) << where << ", " << name << " is not seen";
                EXPECT_GE (*contrast, 4.5) << where << ", " << name;
            }
    };

    {
        InstrumentKitRig rig;
        const auto floor = Velto_Tab::readableFloorOf (SimulatedDumps::rhythmModel);
        for (const auto& [name, width, height] :
             { std::tuple { "1227x690", 1227, 690 }, { "720x405", floor.getWidth(), floor.getHeight() } })
        {
            rig.frame.setSize (width, height);
            rig.checkedPicture (Section::kit, juce::String ("Tovin rhythm ") + name + " kit, pitch off");
            expectPitchTextsRead (rig, name);
        }
    }
    const SmallScreen small;
    InstrumentKitRig rig;
    rig.frame.setSize (720, 405);
    auto& sound = rig.kit().getMixer().getChannelPage (rig.kit().getMixer().getSelectedTrack());
    clickOn (sound.getTabButton (TovinRhythmChannelSection::pitchGroup));
    const auto where = juce::String ("Tovin rhythm small 720x405 kit, pitch off");
    Pictures::writeForReview (rig.checkedPicture (Section::kit, where), "tovin_rhythm_instrument", "small pitch off");
    expectPitchTextsRead (rig, where);
}
