#pragma once

#include "editor/controls/ZelkaLedButton.h"
#include "editor/controls/ZelkaRotarySlider.h"
#include "pages/ZelkaDravikPage.h"
#include "pages/modulation/PageFrameLink.h"
#include "pages/modulation/device/ModRoutingTable.h"

#include <array>
#include <memory>

class TovinAppLayoutHelper;
class ZelkaFamilyLookAndFeel;

/** The modulation matrix page of the Zelka and Dravik models: eight slots, each a source and a
    destination menu, a depth knob and an on/off switch, beside four preset assignments whose depth
    alone can be edited.

    Every edit goes out at once (slot control changes, NRPN 32/0 and 32/13); what the instrument
    reports sets the controls without notification. The destination menu of a slot offers what the
    model's routing table allows its source; a route another slot already has is refused with a
    message over the page for 2000 ms, as are the errors the instrument reports (NRPN 32/1).

    The model twins below supply their routing table and colours. */
class ZelkaDravikModPage : public ZelkaDravikPage,
                           public juce::Slider::Listener,
                           public juce::Button::Listener,
                           public juce::ComboBox::Listener
{
public:
    static constexpr int numSlots = 8;
    static constexpr int numPresetAssignments = 4;
    static constexpr int errorMilliseconds = 2000;

    enum class Choice
    {
        source,
        destination
    };

    /** The colours in which the twins differ. An empty colour is the look-and-feel's own. */
    struct Colours
    {
        /** Menu fill and outline, and the slot knobs' name colour (0xff272727 on the Zelka 8). */
        std::optional<juce::Colour> menus;
        std::optional<juce::Colour> knobOutline, ledOutline, presetKnobNames, presetLabelText;
        /** The column lines of the normal layout. */
        std::optional<juce::Colour> gridLines;
    };

    /** The page of the frame's model. */
    static std::unique_ptr<ZelkaDravikModPage> create (ZelkaDravikFrame& frame, int deviceIndex);

    ~ZelkaDravikModPage() override;

    void setUiVal (const juce::MidiMessage& message, int source) override;

    /** Switches every slot on without notification and sends nothing. */
    void enableAllSlots();

    /** Rebuilds a slot's destination menu for the source its menu shows (enabled) or resets the
        slot to no source (its destination menu shows the slot number, greyed). */
    void updateDestinationList (bool enabled, int slot);
    /** When another slot has the same source and destination, undoes the slot's last choice on
        screen, shows the error and returns true. */
    bool revertIfDuplicate (int slot, Choice which);
    void showError (const juce::String& text);

    void comboBoxChanged (juce::ComboBox*) override;
    void sliderValueChanged (juce::Slider*) override;
    void sliderDragEnded (juce::Slider*) override {}
    void buttonClicked (juce::Button*) override;
    void mouseDown (const juce::MouseEvent&) override {}
    void mouseUp (const juce::MouseEvent&) override {}

    void resized() override;
    void paint (juce::Graphics&) override;

    juce::ComboBox& getSourceMenu (int slot) { return *sourceMenus[(size_t) slot]; }
    juce::ComboBox& getDestinationMenu (int slot) { return *destinationMenus[(size_t) slot]; }
    ZelkaRotarySlider& getDepthKnob (int slot) { return *knobs[(size_t) slot]; }
    ZelkaRotarySlider& getPresetKnob (int assignment) { return *knobs[(size_t) (numSlots + assignment)]; }
    ZelkaLedButton& getSlotButton (int slot) { return *slotSwitches[(size_t) slot]; }
    const juce::Label& getErrorLabel() const { return errorLabel; }
    const juce::Label& getTitle() const { return titleLabel; }
    const juce::Label& getPresetLabel (int assignment) const { return presetLabels[(size_t) assignment]; }
    const ModRoutingTable& getRoutingTable() const { return table; }

protected:
    ZelkaDravikModPage (ZelkaDravikFrame& frame, int deviceIndex, const ModRoutingTable& table,
                        ZelkaFamilyLookAndFeel& look, const Colours& colours, bool destinationsListedAtStart);

private:
    void buildSlot (int slot, const Colours& colours, juce::Colour programColour3);
    void buildPresetAssignments (const Colours& colours);

    void sourceChosen (int slot);
    void destinationChosen (int slot);
    void sendSlotController (int controller, int value) const;

    void sourceReceived (int slot, int value);
    void destinationReceived (int slot, int value);
    void depthReceived (int slot, int value);
    void nrpnReceived (const juce::MidiRPNMessage& message);
    void revealError();
    void errorTimeUp();

    void layOutSmall();
    void layOutNormal();
    int columnX (int column) const;

    PageFrameLink link;
    const ModRoutingTable& table;
    ZelkaFamilyLookAndFeel& look;
    juce::Colour gridColour;

    std::array<std::unique_ptr<ZelkaRotarySlider>, numSlots + numPresetAssignments> knobs;
    std::array<std::unique_ptr<juce::ComboBox>, numSlots> sourceMenus, destinationMenus;
    std::array<std::unique_ptr<ZelkaLedButton>, numSlots> slotSwitches;
    /** The item ids last sent or received: sources, then destinations; 0 for none. */
    std::array<int, 2 * numSlots> remembered {};

    juce::Label errorLabel { "MOD ERROR", "MOD ERROR" };
    std::array<juce::Label, numPresetAssignments> presetLabels;
    juce::Label titleLabel;

    TovinAppLayoutHelper& layoutHelper;
    juce::MidiRPNDetector nrpnDetector;

    bool errorShown = false;
    QVT_Timer_Source* timerSource = nullptr;
    std::unique_ptr<QVT_Timer_Source::Timer> errorTimer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelkaDravikModPage)
};

class ZelkaModSection final : public ZelkaDravikModPage
{
public:
    ZelkaModSection (ZelkaDravikFrame& frame, int deviceIndex);
};

class DravikModSection final : public ZelkaDravikModPage
{
public:
    DravikModSection (ZelkaDravikFrame& frame, int deviceIndex);
};

class Zelka5SModSection final : public ZelkaDravikModPage
{
public:
    Zelka5SModSection (ZelkaDravikFrame& frame, int deviceIndex);
};

class Dravik5SModSection final : public ZelkaDravikModPage
{
public:
    Dravik5SModSection (ZelkaDravikFrame& frame, int deviceIndex);
};
