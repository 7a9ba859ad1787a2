#pragma once

#include "core/time/QVT_Timer_Source.h"
#include "editor/controls/OptionRecords.h"
#include "editor/controls/ZelkaRotarySlider.h"
#include "editor/controls/ZelkaRotaryTextSlider.h"
#include "editor/controls/ZelkaTextSlider.h"
#include "editor/preset/PresetEditor.h"
#include "pages/effects/ZelkaDravikFxPage.h"
#include "pages/effects/device/FxAssignmentRules.h"
#include "pages/effects/device/FxTypeTable.h"

#include <array>
#include <vector>

class TovinAppLayoutHelper;

/** What the Zelka 8 and Dravik 8 effects pages do differently. */
struct ThreeSlotFxModel
{
    /** From this firmware version on, a slot offers this list; the first row is the list before any. */
    struct ListStep
    {
        const char* fromVersion;
        FxListKind list;
    };

    std::vector<ListStep> listSteps;
    bool hasDistortion;
    int presetModelByte;

    /** Places of the global knobs, in units: (x, y) in the normal layout's 6 x 10 column, x in the
        small layout's row at y 29. */
    struct KnobPlace
    {
        double normalX, normalY, smallX;
    };

    KnobPlace distortion, fxLevel, audioIn;
};

/** The effects page of the Zelka 8 and Dravik 8 editors: three effect slots, each with a type
    selector fed from the effect-type table as the firmware allows, six knobs captioned for the type
    and a Time knob that stands in for a delay's second parameter; the global effect controls; the
    strip of the instrument's effect presets; and the slot transaction that refuses impossible type
    combinations with a banner.

    Outgoing: control changes through the frame's send route, NRPN 34/slot for the slots. Incoming:
    the frame hands the page the effect controllers and every NRPN 34 as its controller messages;
    nothing the instrument sends is sent back. Message thread only. */
class ThreeSlotFxPage : public ZelkaDravikFxPage,
                        private juce::Slider::Listener,
                        private juce::ValueTree::Listener,
                        private PresetEditor::Listener
{
public:
    static constexpr int slotCount = 3;
    static constexpr int knobsPerSlot = FxTypeInfo::numParameters;
    static constexpr int bannerMs = 2000;
    static constexpr juce::uint32 refusedTextColour = 0xff808080;

    ~ThreeSlotFxPage() override;

    void setUiVal (const juce::MidiMessage& message, int source) override;

    /** Shows a view of the small layout, as the frame's tab strip does: 0 the global controls,
        1..3 a slot. The normal layout shows them all (the view reads -1 there). */
    void setSubPage (int view);
    int getSubPage() const { return subPage; }

    /** The instrument reports its current effect preset. */
    void setFxPresetName (const juce::String& name, int bank, int number) override;

    /** Whether the shown effect preset was changed since it was loaded; the frame clears it when the
        instrument reports a preset. The preset list marks the current preset only while clear. */
    void setFxPresetEdited (bool edited) override;
    bool isFxPresetEdited() const { return presetEdited; }

    /** The first edit after a reported preset: "No Fx Preset Loaded", no number, no list marker.
        Not while the instrument is transferring a preset. */
    void markFxPresetEdited();

    void buildFxList (FxListKind kind);
    void refreshTypeSelector (int slot);

    /** Shows a type the instrument reports, without rules and without sending. */
    void selectFxType (int typeIdentifier, int slot);

    /** Whether the parameter of a type is a delay time, shown on the slot's Time knob. A delay is a
        type of the delay family, so in the 13-entry list it is the types 9 to 11. */
    bool isDelayTimeParam (int typeIdentifier, int parameterIndex) const;

    // The slot transaction: snapshot at the drag start, preview while dragging, commit or revert.
    void snapshotFxSlot (int slot);
    void showFxType (int slot);
    void commitFxType (int slot);
    bool canAssignFxType (int slot, int listPosition);
    void revertFxSlot (int slot, bool showError);
    void showFxError (int slot);
    /** Ends the banner; the banner timer calls it. */
    void hideFxError();

    // What the tests and the frame look at.
    const juce::OwnedArray<FxTypeInfo>& getFxTypes() const { return fxTypes; }
    ZelkaTextSlider& getTypeSelector (int slot) { return *typeSelectors[(size_t) slot]; }
    ZelkaRotarySlider& getParamKnob (int slot, int parameter)
    {
        return *paramKnobs[(size_t) (slot * knobsPerSlot + parameter)];
    }
    ZelkaRotaryTextSlider& getTimeKnob (int slot) { return *timeKnobs[(size_t) slot]; }
    ZelkaTextSlider& getDelayModeSlider() { return delayModeSlider; }
    ZelkaRotarySlider* getDistortionKnob() { return distortionKnob.get(); }
    ZelkaRotarySlider& getFxLevelKnob() { return fxLevelKnob; }
    ZelkaRotarySlider& getAudioInKnob() { return audioInKnob; }
    PresetEditor& getPresetEditor() { return presetEditor; }
    juce::Label& getSlotHeader (int slot) { return *slotHeaders[(size_t) slot]; }
    const juce::Label& getErrorBanner() const { return errorLabel; }
    bool isDelaySynced() const { return delaySynced; }

    void resized() override;
    void paint (juce::Graphics&) override;

protected:
    ThreeSlotFxPage (ZelkaDravikFrame& frame, int deviceIndex, juce::ValueTree deviceTree,
                     const ThreeSlotFxModel& model);

private:
    void sliderValueChanged (juce::Slider*) override;
    void sliderDragStarted (juce::Slider*) override;
    void sliderDragEnded (juce::Slider*) override;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override;
    void sendPresetEditorMessage (const juce::MidiMessage&) override;

    void setUpControls();
    /** Sends NRPN 34/slot (1..3) with a data MSB and LSB through the frame's NRPN route. */
    void sendFxNrpn (int slotNumber, int dataMsb, int dataLsb);
    /** Turns the preset list's marker of the current effect preset off (edited) or on. */
    void showPresetListMarker (bool edited);
    void sendControlChange (int controller, int value);
    void sendTime (int slot, int position);
    void handleNrpn (const juce::MidiRPNMessage&) override;
    void handleControlChange (int controller, int value);
    void followSyncSwitch (bool synced);
    void updateListForVersion (const juce::String& version);

    // The slot's controls.
    int slotOfSelector (const juce::Slider*) const;
    const FxTypeInfo& typeAt (int slot) const;
    int positionOf (int slot) const;
    bool holdsDelay (int slot) const;
    FxSlotType slotTypeOf (const FxTypeInfo&) const;
    void setCaptions (int slot, const FxTypeInfo&);
    void applyStartingValues (int slot, const FxTypeInfo&);
    void setSelectorTextColour (int slot, bool refused);

    // Layout.
    bool isSlotShown (int slot) const;
    void updateVisibility();
    void layOutNormal();
    void layOutSmall();

    const ThreeSlotFxModel& model;
    int subPage = -1;

    PresetEditor presetEditor;
    ZelkaTextSlider delayModeSlider;
    std::unique_ptr<ZelkaRotarySlider> distortionKnob;
    ZelkaRotarySlider fxLevelKnob, audioInKnob;
    std::array<std::unique_ptr<juce::Label>, slotCount> slotHeaders;
    std::array<std::unique_ptr<ZelkaTextSlider>, slotCount> typeSelectors;
    std::array<std::unique_ptr<ZelkaRotarySlider>, slotCount * knobsPerSlot> paramKnobs;
    std::array<std::unique_ptr<ZelkaRotaryTextSlider>, slotCount> timeKnobs;
    TovinAppLayoutHelper& layout;
    juce::String errorText;
    juce::Label errorLabel { "FX ERROR", "FX ERROR" };
    int errorSlot = 0;
    std::unique_ptr<QVT_Timer_Source::Timer> bannerTimer;
    std::array<int, slotCount> prevTypes {};
    std::array<std::array<int, knobsPerSlot>, slotCount> prevParams {};
    bool presetEdited = false;
    bool delaySynced = false;
    FxListKind listMode = FxListKind::full;
    juce::OwnedArray<FxTypeInfo> fxTypes;
    juce::ValueTree discoveryTree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ThreeSlotFxPage)
};
