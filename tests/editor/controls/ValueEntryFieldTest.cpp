// Typed entry into the box-slider family: what the user types, and what reaches the owning page.
// Off the screen nothing takes the keyboard focus, so the rig delivers the framework's focus-loss
// notices where the framework would: the gain when the field opens, the loss when the user clicks
// elsewhere and whenever the open field, which holds the focus, is closed.

#include "editor/controls/TovinBoxSlider.h"
#include "editor/controls/WendraBoxSlider.h"
#include "editor/controls/ZelkaRotarySlider.h"
#include "support/gui/ControlGestures.h"

#include <gtest/gtest.h>

namespace
{
using Control = EntrySlider<BoxSlider>;

struct ControlKind
{
    const char* name;
    std::function<std::unique_ptr<Control>()> make;
    juce::Point<float> inside; // where a double-click opens the field and a click does not step
};

const ControlKind rotaryKnob { "knob", [] { return std::make_unique<ZelkaRotarySlider>(); }, { 45.0f, 30.0f } };
const ControlKind tovinBox { "Tovin box", [] { return std::make_unique<TovinBoxSlider>(); }, { 45.0f, 60.0f } };
const ControlKind wendraBox { "Wendra box", [] { return std::make_unique<WendraBoxSlider>(); }, { 45.0f, 60.0f } };

/** A control at 64 on a range from `minimum` to 127, heard by its page, with the field open. */
struct EntryRig
{
    EntryRig (const ControlKind& kind, double minimum)
        : control (kind.make())
        , inside (kind.inside)
        , page (*control)
    {
        control->setRange (minimum, 127.0, 1.0);
        control->setValue (64.0, juce::dontSendNotification);
        control->setBounds (0, 0, 90, 90);
        ControlGestures::doubleClick (*control, inside);
        control->getEntryField().focusGained (juce::Component::focusChangedDirectly); // selects all
    }

    /** Digits, minus and point are typed; B is backspace, R Return, E Escape, F a click elsewhere,
        D a press and release on the control (a drag start), V a value of 30 arriving with a
        notification. Each step's messages are delivered before the next. */
    void run (const juce::String& script)
    {
        auto& field = control->getEntryField();

        for (auto c : script)
        {
            const auto wasOpen = field.isEditing();

            switch (c)
            {
                case 'B':
                    field.keyPressed (juce::KeyPress (juce::KeyPress::backspaceKey));
                    break;
                case 'R':
                    field.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
                    break;
                case 'E':
                    field.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
                    break;
                case 'F':
                    field.focusLost (juce::Component::focusChangedByMouseClick);
                    break;
                case 'D':
                    ControlGestures::click (*control, inside);
                    break;
                case 'V':
                    control->setValue (30.0, juce::sendNotification);
                    break;
                default:
                    field.keyPressed (juce::KeyPress (c, {}, c));
                    break;
            }

            pumpPendingMessages();

            if (wasOpen && !field.isEditing() && c != 'F')
            {
                field.focusLost (juce::Component::focusChangedDirectly);
                pumpPendingMessages();
            }
        }
    }

    std::unique_ptr<Control> control;
    juce::Point<float> inside;
    NoticeCounter page;
};

struct EntryCase
{
    const ControlKind& kind;
    double minimum;
    const char* script;
    const char* label;
    double value;
    int notices;
    bool stillEditing = false;
};
} // namespace

TEST (ValueEntryField, KeySequencesGiveLabelValueAndNotices)
{
    // Every control starts at 64 on a range from the minimum to 127.
    const EntryCase cases[] = {
        // Numbers with more digits than the minimum can be typed; the minimum applies at the commit.
        { rotaryKnob, 5, "1", "1", 64, 0, true },
        { rotaryKnob, 5, "12R", "12", 12, 1 },
        { tovinBox, 5, "12R", "12", 12, 1 },
        { wendraBox, 5, "12R", "12", 12, 1 },
        { rotaryKnob, 5, "1R", "5", 5, 1 },
        { tovinBox, 5, "1R", "5", 5, 1 },
        // Above the maximum the bound replaces the number at once.
        { rotaryKnob, 0, "200", "127", 64, 0, true },
        { wendraBox, 0, "200R", "127", 127, 1 },
        { rotaryKnob, -63, "-12R", "-12", -12, 1 },
        { rotaryKnob, 5, "-R", "5", 5, 1 },
        { rotaryKnob, 0, "2.5R", "3", 3, 1 }, // the interval rounds, the label follows the change
        // An empty field keeps the value, except on the Tovin box, where it reads as 0.
        { rotaryKnob, 0, "BR", "64", 64, 0 },
        { wendraBox, 0, "BR", "64", 64, 0 },
        { tovinBox, 5, "BR", "5", 5, 1 },
        // A real loss of focus commits.
        { rotaryKnob, 0, "12F", "12", 12, 1 },
        { tovinBox, 0, "12F", "12", 12, 1 },
        { wendraBox, 0, "BF", "64", 64, 0 },
        // Escape, a drag start and a value arriving discard what was typed, although closing the
        // field takes its focus.
        { rotaryKnob, 0, "12E", "64", 64, 0 },
        { tovinBox, 0, "12E", "64", 64, 0 },
        { wendraBox, 0, "12E", "64", 64, 0 },
        { rotaryKnob, 0, "12D", "64", 64, 0 },
        { tovinBox, 0, "12D", "64", 64, 0 },
        { wendraBox, 0, "12D", "64", 64, 0 },
        { rotaryKnob, 0, "12V", "30", 30, 1 },
        { tovinBox, 0, "12V", "30", 30, 1 },
        { wendraBox, 0, "12V", "30", 30, 1 },
        // After Return the field is closed: a click elsewhere sends nothing more.
        { tovinBox, 0, "12RF", "12", 12, 1 },
    };

    for (const auto& c : cases)
    {
        EntryRig rig (c.kind, c.minimum);
        const auto where = juce::String (c.kind.name) + " from " + juce::String (c.minimum) + ": " + c.script;
        ASSERT_TRUE (rig.control->getEntryField().isEditing()) << where;

        rig.run (c.script);

        EXPECT_EQ (rig.control->getValueLabel().getText(), juce::String (c.label)) << where;
        EXPECT_EQ (rig.control->getValue(), c.value) << where;
        EXPECT_EQ (rig.page.count(), c.notices) << where;
        EXPECT_EQ (rig.control->getEntryField().isEditing(), c.stillEditing) << where;
    }
}
