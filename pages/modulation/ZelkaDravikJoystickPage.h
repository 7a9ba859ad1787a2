#pragma once

#include "editor/controls/ZelkaButton.h"
#include "editor/controls/ZelkaTextSlider.h"
#include "editor/graphs/ZelkaJoystickGraph.h"
#include "pages/ZelkaDravikPage.h"
#include "pages/modulation/PageFrameLink.h"
#include "pages/modulation/device/JoystickAxis.h"
#include "pages/modulation/device/JoystickSettingsMessages.h"

class TovinAppLayoutHelper;
class ZelkaFamilyLookAndFeel;

/** What the joystick pages of the Zelka and Dravik models share: an X/Y pad whose axes send the
    hardware joystick's controllers on the instrument's channel (its MPE master channel with MPE
    on), a lock that keeps the pad where it was released (NRPN 36/1, selector 1), the joystick
    range (SysEx 0x22), and the pad following what the instrument reports (axis controllers, pitch
    bend on X) without sending it back.

    Each family adds its own controls: the 8 models a pitch-bend switch, the 5S models the Z fader
    and the joystick mode. */
class ZelkaDravikJoystickPage : public ZelkaDravikPage, public juce::Slider::Listener, public juce::Button::Listener
{
public:
    struct Model
    {
        int modelId;
        /** The range selector's value of range 1 (the Zelka 8 counts 1..12, the others 0..11). */
        int firstRangeValue;
        int initialRangeValue;
        /** The smallest state of a received NRPN 36/1 that locks. */
        int lockThreshold;
        const char* lockCaption;
        const char* title;
        int outlineColourId;
    };

    /** The page of the frame's model. */
    static std::unique_ptr<ZelkaDravikJoystickPage> create (ZelkaDravikFrame& frame, int deviceIndex);

    ~ZelkaDravikJoystickPage() override;

    void setUiVal (const juce::MidiMessage& message, int source) override;
    void sliderValueChanged (juce::Slider*) override;
    void sliderDragEnded (juce::Slider*) override {}
    void buttonClicked (juce::Button*) override;

    /** Switches the lock off, on the button and on the pad, and sends nothing: the instrument has
        dropped it with a new patch. The pad stays where it is until it is next released. */
    void clearLock();

    /** The settings the frame shows beside its pages, on the models that have them (the Dravik
        8); null on the others. */
    virtual juce::Component* getSettingsPanel() { return nullptr; }

    void paint (juce::Graphics&) override;

    juce::Slider& getXSlider() { return xSlider; }
    juce::Slider& getYSlider() { return ySlider; }
    ZelkaButton& getLockButton() { return lockButton; }
    ZelkaTextSlider& getRangeSelector() { return rangeSelector; }
    ZelkaJoystickGraph& getGraph() { return *graph; }
    const juce::Label& getTitle() const { return titleLabel; }

protected:
    ZelkaDravikJoystickPage (ZelkaDravikFrame& frame, int deviceIndex, const Model& modelToUse,
                             ZelkaFamilyLookAndFeel& look);

    /** The joystick setting of NRPN 36/1 with this selector goes out with `state`. */
    void sendSetting (int selector, int state) const;
    void sendRangeOf (const juce::Slider& selector) const;
    /** A received range byte (1..12) as a selector's value. */
    void showRange (ZelkaTextSlider& selector, int rangeByte) const;
    void setUpRangeSelector (ZelkaTextSlider& selector);
    void sendController (int controller, int value) const;

    void decorateSmallTitle();
    /** The title, graph, lock and range in the 36 x 16 small layout; `third` takes the third cell
        of the bottom row. */
    void layOutSmallCells (juce::Component& third);

    /** Selector 0 of NRPN 36/1, as the instrument reported it. */
    virtual void settingReceived (int state) = 0;
    virtual void rangeReceived (int rangeByte) { showRange (rangeSelector, rangeByte); }
    virtual void controllerReceived (int /*controller*/, int /*value*/) {}
    virtual void zLockingReceived (bool /*enabled*/, bool /*fromSettingsDump*/) {}
    /** The family's own controls; false for a control that is not its own. */
    virtual bool familySliderChanged (juce::Slider&) { return false; }
    virtual void familyButtonClicked (juce::Button&) {}
    virtual void lockSwitched (bool /*on*/) {}

    ZelkaFamilyLookAndFeel& look;
    TovinAppLayoutHelper& layoutHelper;

    juce::Slider xSlider, ySlider;
    ZelkaButton lockButton;
    ZelkaTextSlider rangeSelector;
    std::unique_ptr<ZelkaJoystickGraph> graph = createZelkaJoystickGraph();
    juce::Label titleLabel;

private:
    void axisMoved (JoystickAxis& axis, const juce::Slider& slider);
    void axisReceived (JoystickAxis& axis, juce::Slider& slider, int value);
    void nrpnReceived (const juce::MidiRPNMessage& message);

    PageFrameLink link;
    const Model& model;
    JoystickAxis xAxis { JoystickAxis::x }, yAxis { JoystickAxis::y };
    juce::MidiRPNDetector nrpnDetector;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZelkaDravikJoystickPage)
};

/** The joystick page of the 8 models: the pad, "XYLock", "PitchB" (NRPN 36/1, selector 0) and
    "Range". */
class XYJoystickPage : public ZelkaDravikJoystickPage
{
public:
    ZelkaButton& getPitchBendButton() { return pitchBendButton; }

protected:
    XYJoystickPage (ZelkaDravikFrame& frame, int deviceIndex, const Model& modelToUse, ZelkaFamilyLookAndFeel& look);

    void settingReceived (int state) override;
    void familyButtonClicked (juce::Button&) override;

    ZelkaButton pitchBendButton { "PitchB" };
};

class ZelkaJoystickSection final : public XYJoystickPage
{
public:
    ZelkaJoystickSection (ZelkaDravikFrame& frame, int deviceIndex);

    void resized() override;
};

/** The Dravik 8's joystick settings beside its pages: a second "PitchB" and a second "Range",
    which mirror the page's. The frame places it. */
class DravikJoystickSettingsSection final : public juce::Component
{
public:
    DravikJoystickSettingsSection();

    ZelkaButton& getPitchBendButton() { return pitchBendButton; }
    ZelkaTextSlider& getRangeSelector() { return rangeSelector; }

    void resized() override;
    void paint (juce::Graphics&) override;

private:
    ZelkaButton pitchBendButton { "PitchB" };
    ZelkaTextSlider rangeSelector;
};

class DravikJoystickSection final : public XYJoystickPage
{
public:
    DravikJoystickSection (ZelkaDravikFrame& frame, int deviceIndex);
    ~DravikJoystickSection() override;

    DravikJoystickSettingsSection settingsPanel;

    juce::Component* getSettingsPanel() override { return &settingsPanel; }
    void resized() override;

private:
    void settingReceived (int state) override;
    void rangeReceived (int rangeByte) override;
    bool familySliderChanged (juce::Slider&) override;
    void familyButtonClicked (juce::Button&) override;
};
