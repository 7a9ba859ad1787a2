// The four filter pages in their frames over simulated instruments: what each control and each
// press in the picture sends, that the instrument's values show without going back, the types'
// pictures, and the firmware gates with the layouts they choose.

#include "pages/filter/GraphTreeFilterPages.h"
#include "pages/filter/ZelkaFilterSection.h"
#include "pages/sound/SoundPageRig.h"
#include "support/gui/MouseEvents.h"
#include "support/gui/SmallScreen.h"

using namespace SoundPageTest;
using Role = ZelkaDravikFrameTables::Role;

namespace
{
// Turns a control as the user would and lets the pending messages run, so a caller can read
// rig.sent() right after it on either kind of page.
void turnAndPump (juce::Slider& slider, double value)
{
    slider.setValue (value, juce::sendNotificationSync);
    pumpPendingMessages(); // the bound controls write their tree on the next pass
}

// Presses and releases at one point, without a drag. It does not run the message loop: tests on
// the pages with a tree must pump after it before they read what was sent.
void press (juce::Component& picture, juce::Point<float> at)
{
    picture.mouseDown (mouseEventAt (picture, at));
    picture.mouseUp (mouseEventAt (picture, at));
}

/** Runs the check on the three pages that keep a "GraphTree". */
template <typename Check>
void onGraphTreePages (Check check)
{
    for (const auto modelId : { 25, 26, 27 })
    {
        SCOPED_TRACE (modelId);
        // Each model gets a new rig, so a check starts with an untouched page and an empty record
        // and cannot see what the check before it did.
        SoundPageRig rig (modelId);
        check (rig, rig.page<GraphTreeFilterPage> (Role::filter));
    }
}
} // namespace

//==============================================================================
TEST (ZelkaFilterPage, EachControlSendsAndTheGraphDrawsTheTypesFamily)
{
    SoundPageRig rig (24);
    // The control needs this version: types above 3 are offered from 3.0 and the scaling from 3.1,
    // as the gate test below shows. On the simulated instrument's own 2.7 the loop from type 7
    // could not run.
    rig.setVersion ("3.1");
    auto& c = rig.page<ZelkaFilterSection> (Role::filter).getControls();

    turnAndPump (c.cutoff, 100);
    turnAndPump (c.morph, 100);
    turnAndPump (c.resonance, 7);
    EXPECT_EQ (rig.sent(), (std::vector<Bytes> { ccBytes (34, 100), ccBytes (33, 100), ccBytes (35, 7) }));
    EXPECT_EQ (c.graph.getCutoff(), 100);

    // Type, controller value and graph mode.
    const int modes[] { 0, 1, 0, 1, 2, 4, 3, 5 };
    // Counting down makes each step a change, type 0 included, which comes after 1. A slider set
    // to the value it already has would send nothing.
    for (int type = 7; type >= 0; --type)
    {
        turnAndPump (c.type, type);
        EXPECT_EQ (rig.sent(), (std::vector<Bytes> { ccBytes (42, type) })) << type;
        // Modes do not follow the type's number: types 0 and 2 share mode 0, 1 and 3 share mode 1,
        // while type 5 draws in mode 4 and type 6 in mode 3.
        EXPECT_EQ (c.graph.getMode(), modes[type]) << type;
    }

    turnAndPump (c.scaling, 2);
    EXPECT_EQ (rig.sent(), nrpnBytes (36, 11, 2));

    // A press in the graph sends cutoff and resonance through the frame and moves the knobs.
    c.graph.setBounds (0, 0, 200, 100);
    press (c.graph, { 100.0f, 10.0f });
    // Reading the record empties it, so the messages are kept for the checks that follow.
    const auto sent = rig.sent();
    // An assertion that ends the test, because the next lines index both messages and would read
    // past the end of a shorter list.
    ASSERT_EQ (sent.size(), 2u);
    EXPECT_EQ (sent[0][1], 34);
    EXPECT_EQ (sent[1][1], 35);
    // Byte 1 of a message is the controller and byte 2 its value. The knobs are compared with what
    // was sent, so the test does not depend on how the graph turns a position into a value.
    EXPECT_EQ (c.cutoff.getValue(), sent[0][2]);
    EXPECT_EQ (c.resonance.getValue(), sent[1][2]);
}

TEST (ZelkaFilterPage, TheInstrumentsValuesShowAndRedrawTheGraphWithoutGoingBack)
{
    SoundPageRig rig (24);
    rig.setVersion ("3.1");
    auto& page = rig.page<ZelkaFilterSection> (Role::filter);
    auto& c = page.getControls();
    c.graph.setBounds (0, 0, 200, 100);

    // The page takes CC 74 as the cutoff too (the frame hands it only 33, 34, 35 and 42); a
    // second equal value leaves the curve as it was.
    page.setUiVal (rig.controller (74, 64), UiSection::valueSource);
    EXPECT_EQ (c.cutoff.getValue(), 64.0);
    EXPECT_EQ (c.graph.getCutoff(), 64);
    // A copy of the curve as drawn for 64, to be compared after an equal value and again after a
    // new one.
    const auto curve = c.graph.getCurve();
    rig.receive (rig.controller (34, 64));
    EXPECT_EQ (c.graph.getCurve(), curve);
    rig.receive (rig.controller (34, 70));
    EXPECT_EQ (c.graph.getCutoff(), 70);
    EXPECT_NE (c.graph.getCurve(), curve);

    // The scaling's NRPN and the three controllers arrive as one batch, so the page has to sort
    // them out in the order of the list.
    auto messages = rig.instrumentNrpn (36, 11, 1);
    for (const auto& [number, value] : { std::pair { 33, 90 }, { 35, 100 }, { 42, 6 } })
        messages.push_back (rig.controller (number, value));
    rig.receive (messages);
    EXPECT_EQ (c.scaling.getValueLabel().getText(), "Relative");
    EXPECT_EQ (c.morph.getValue(), 90.0);
    EXPECT_EQ (c.graph.getResonance(), 100);
    EXPECT_EQ (c.type.getValueLabel().getText(), "Ladder Phaser");
    // Type 6 draws in mode 3 here too, as it did when the user chose it in the test above.
    EXPECT_EQ (c.graph.getMode(), 3);
    EXPECT_TRUE (rig.sent().empty());

    // Beyond the range: the last type, on old firmware the last of four.
    rig.receive (rig.controller (42, 9));
    EXPECT_EQ (c.type.getValueLabel().getText(), "Sallen Key");
    // The older version lowers the last type from 7 to 3, so the same 9 is now held at type 3,
    // whose graph mode is 1. Neither the version change nor the hold may send anything.
    rig.setVersion ("2.9");
    rig.receive (rig.controller (42, 9));
    EXPECT_EQ (c.type.getValueLabel().getText(), "Classic Notch");
    EXPECT_EQ (c.graph.getMode(), 1);
    EXPECT_TRUE (rig.sent().empty());
}

TEST (ZelkaFilterPage, FirmwareGatesChooseTheTypesAndTheScalingWithItsLayout)
{
    SoundPageRig rig (24);
    auto& page = rig.page<ZelkaFilterSection> (Role::filter);
    auto& c = page.getControls();
    // The positions compared below exist only once the page has been laid out.
    page.setBounds (0, 0, 400, 720);

    struct Case
    {
        // Null keeps the version the simulated instrument gave in the handshake, so that row has
        // to come first.
        const char* version;
        int lastType;
        bool scaling;
    };
    // The simulated Zelka 8 runs 2.7.
    const Case cases[] { { nullptr, 3, false }, { "3.0", 7, false },  { "3.1", 7, true },
                         { "2.9", 3, false },   { "2.10", 3, false }, { "3.10", 7, true } };
    // The cases run on one page and go down as well as up, so the gates must also close again: 3.1
    // to 2.9 takes the upper types and the scaling away. Version 3.0 opens the types alone, which
    // keeps the two gates apart.
    for (const auto& v : cases)
    {
        SCOPED_TRACE (v.version != nullptr ? v.version : "handshake");
        if (v.version != nullptr)
            rig.setVersion (v.version);
        // The maximum is an index, so 3 means four types and 7 means eight.
        EXPECT_EQ (c.type.getMaximum(), v.lastType);
        // isVisible() reads the control's own flag, so this works without a window on the screen.
        EXPECT_EQ (c.scaling.isVisible(), v.scaling);
        // With the scaling the cutoff knob moves to the left half, below the type.
        EXPECT_EQ (c.cutoff.getX() == 0, v.scaling);
        EXPECT_EQ (c.type.getY() < c.cutoff.getY(), v.scaling);
    }
    EXPECT_TRUE (rig.sent().empty());
}

//==============================================================================
TEST (GraphTreeFilterPage, AFreshPageSendsNothingAndEachValueChangeSendsOneController)
{
    onGraphTreePages (
        [] (SoundPageRig& rig, GraphTreeFilterPage& page)
        {
            auto& c = page.getControls();
            EXPECT_TRUE (rig.sent().empty());
            // Binding a control must not write its starting value: a child gets its "Value" only
            // from an edit or a report.
            for (const auto& child : page.getGraphTree())
                EXPECT_FALSE (child.hasProperty ("Value")) << child.getType().toString();

            turnAndPump (*c.cutoff, 64);
            EXPECT_EQ (rig.sent(), (std::vector<Bytes> { ccBytes (34, 64) }));
            // Going to 65 and back to 64 is two changes and sends two messages; returning to an
            // earlier value is not dropped.
            turnAndPump (*c.cutoff, 65);
            turnAndPump (*c.cutoff, 64);
            turnAndPump (*c.morph, 3);
            turnAndPump (*c.resonance, 127);
            EXPECT_EQ (rig.sent(),
                       (std::vector<Bytes> { ccBytes (34, 65), ccBytes (34, 64), ccBytes (33, 3), ccBytes (35, 127) }));
            // The edit has reached the tree as well as the bus, so the picture and the knobs can
            // read the same value from it.
            EXPECT_EQ ((int) page.getGraphTree().getChildWithName ("Resonance")["Value"], 127);

            turnAndPump (*c.type, 2);
            EXPECT_EQ (rig.sent(), (std::vector<Bytes> { ccBytes (42, 2) }));

            // Where the picture is of another class the cast gives null and the pattern check is
            // left out for that model.
            if (auto* drawer = dynamic_cast<QVT_Filter_Drawer*> (c.picture.get()))
            {
                // "Balanced HP" and "Classic": the outline pattern of each 5S model.
                EXPECT_EQ (drawer->patternIndexForType (2), rig.modelId == 26 ? 3 : 0);
                EXPECT_EQ (c.type->getValueLabel().getText(), rig.modelId == 26 ? "Balanced HP" : "Classic");
            }

            // A press at half the width and a quarter of the height: 63 and 63.
            c.picture->setBounds (0, 0, 200, 100);
            // Moves the cutoff away first so that the 63 from the press is a change. The pump and
            // the bare rig.sent() after it then drop this edit from the record.
            c.cutoff->setValue (0, juce::sendNotificationSync);
            pumpPendingMessages();
            rig.sent();
            press (*c.picture, { 100.0f, 25.0f });
            pumpPendingMessages();
            EXPECT_EQ (rig.sent(), (std::vector<Bytes> { ccBytes (34, 63), ccBytes (35, 63) }));
            EXPECT_EQ (c.cutoff->getValue(), 63.0);
            EXPECT_EQ (c.resonance->getValue(), 63.0);
            // The x is the same, so the cutoff stays at 63 and is not sent again; lower in the
            // picture the resonance falls to 0, and that one change leaves alone.
            press (*c.picture, { 100.0f, 80.0f });
            pumpPendingMessages();
            EXPECT_EQ (rig.sent(), (std::vector<Bytes> { ccBytes (35, 0) }));
        });
}

TEST (GraphTreeFilterPage, TheInstrumentsValuesGoIntoTheTreeAndNothingGoesBack)
{
    onGraphTreePages (
        [] (SoundPageRig& rig, GraphTreeFilterPage& page)
        {
            auto& c = page.getControls();
            rig.receive ({ rig.controller (35, 100), rig.controller (34, 20), rig.controller (33, 5) });
            EXPECT_EQ ((int) page.getGraphTree().getChildWithName ("Resonance")["Value"], 100);
            EXPECT_EQ (c.resonance->getValue(), 100.0);
            EXPECT_EQ (c.cutoff->getValue(), 20.0);
            EXPECT_EQ (c.morph->getValue(), 5.0);
            // The picture reads the same tree as the knob, so a report must reach both without a
            // separate update.
            EXPECT_EQ (c.picture->readValue (QVT_Filter_Drawer_Base::resonanceChild), 100);
            // User edits travel through this tree as well, so an empty record shows that values
            // written by a report are not mistaken for edits.
            EXPECT_TRUE (rig.sent().empty());

            // A type past the selector's end shows the last type, and the selector's hold is not
            // sent back.
            rig.receive (rig.controller (42, 40));
            // 40 lies beyond the last type of each model. That type's number differs between them,
            // hence the comparison with the selector's own maximum.
            EXPECT_EQ (c.type->getValue(), c.type->getMaximum());
            // The tree must hold the type that is shown and not the 40 that arrived, or the tree
            // and the selector would disagree.
            EXPECT_EQ ((int) page.getGraphTree().getChildWithName ("FilterType")["Value"], (int) c.type->getMaximum());
            EXPECT_TRUE (rig.sent().empty());
        });
}

TEST (GraphTreeFilterPage, TheDravik8ShowsLadderTypesWithDriveAndSendsItsScalingAsNrpn)
{
    SoundPageRig rig (25);
    // From 2.0 the selector runs to type 30 and the scaling is there; with the simulated 1.12 it
    // stops at 3, and types 5 and 7 could not be shown.
    rig.setVersion ("2.0");
    auto& c = rig.page<DravikFilterSection> (Role::filter).getControls();

    rig.receive (rig.controller (42, 7));
    EXPECT_EQ (c.type->getValueLabel().getText(), "Ladder 18dB LP");
    EXPECT_EQ (c.morph->nameLabel.getText(), "Drive");
    // Type 5 follows 7 on purpose: the label has to go back from "Drive" to "Morph", not just
    // change once.
    rig.receive (rig.controller (42, 5));
    EXPECT_EQ (c.type->getValueLabel().getText(), "SVF LP/Notch/HP");
    EXPECT_EQ (c.morph->nameLabel.getText(), "Morph");

    rig.receive (rig.instrumentNrpn (36, 11, 1));
    EXPECT_EQ (c.scaling->getValueLabel().getText(), "Relative");
    EXPECT_TRUE (rig.sent().empty());

    turnAndPump (*c.scaling, 2);
    EXPECT_EQ (c.scaling->getValueLabel().getText(), "Bipolar");
    EXPECT_EQ (rig.sent(), nrpnBytes (36, 11, 2));

    // The last type, chosen by the user this time. It renames the label as a report does, and the
    // renaming adds no message of its own.
    turnAndPump (*c.type, 30);
    EXPECT_EQ (rig.sent(), (std::vector<Bytes> { ccBytes (42, 30) }));
    EXPECT_EQ (c.morph->nameLabel.getText(), "Drive");
}

TEST (GraphTreeFilterPage, TheDravik8FirmwareGateChoosesTheTypesAndTheScalingWithItsLayout)
{
    SoundPageRig rig (25);
    auto& page = rig.page<DravikFilterSection> (Role::filter);
    auto& c = page.getControls();
    page.setBounds (0, 0, 400, 720);

    struct Case
    {
        const char* version;
        int lastType;
        bool scaling;
    };
    // The simulated Dravik 8 runs 1.12.
    const Case cases[] { { nullptr, 3, false }, { "2.0", 30, true }, { "1.9", 3, false }, { "2.10", 30, true } };
    // Here one gate opens both, so a row has either 3 and no scaling or 30 with it. The step from
    // 2.0 to 1.9 checks that the page also goes back.
    for (const auto& v : cases)
    {
        SCOPED_TRACE (v.version != nullptr ? v.version : "handshake");
        if (v.version != nullptr)
            rig.setVersion (v.version);
        EXPECT_EQ (c.type->getMaximum(), v.lastType);
        EXPECT_EQ (c.scaling->isVisible(), v.scaling);
        EXPECT_EQ (c.type->getY() < c.cutoff->getY(), v.scaling);
    }
    EXPECT_TRUE (rig.sent().empty());

    // Before the instrument reports, a page offers every type and no scaling.
    DravikFilterSection fresh (*rig.frame, 0, juce::ValueTree ("Device"));
    // This page has an empty "Device" tree of its own, so the 2.10 last set on the rig does not
    // reach it. It shows a mix that none of the rows above has: all types, yet no scaling.
    EXPECT_EQ (fresh.getControls().type->getMaximum(), 30.0);
    EXPECT_FALSE (fresh.getControls().scaling->isVisible());
}

TEST (GraphTreeFilterPage, TheSmallLayoutTitlesEveryFilterPageFilter)
{
    for (const auto modelId : { 24, 25, 26, 27 })
    {
        SoundPageRig rig (modelId);
        // Taken as a plain page, since the Zelka 8's filter page is not a GraphTreeFilterPage.
        auto& page = *rig.frame->getPage (Role::filter);
        // Finds the title by its class among the page's children. A page without one gives an
        // empty string, which fails the comparisons below.
        const auto title = [&page]
        {
            for (auto* child : page.getChildren())
                if (auto* label = dynamic_cast<SoundPageTitle*> (child))
                    return label->getText();
            return juce::String();
        };

        page.setBounds (0, 0, 300, 600);
        EXPECT_EQ (title(), "Filt") << modelId;
        {
            SmallScreen small;
            // One pixel taller than before, because a component lays itself out again only when
            // its size changes; with the same 600 the small layout would not be applied.
            page.setBounds (0, 0, 300, 601);
            EXPECT_EQ (title(), "Filter") << modelId;
        }
        // Back to 600 for the same reason. The normal layout leaves the title's text alone, so
        // "Filter" stays in place of the first "Filt".
        page.setBounds (0, 0, 300, 600);
        EXPECT_EQ (title(), "Filter") << modelId;
    }
}
