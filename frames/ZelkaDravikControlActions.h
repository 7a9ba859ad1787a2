#pragma once

#include "frames/device/ZelkaDravikPatchBar.h"
#include "frames/device/ZelkaDravikTempo.h"

#include <juce_gui_basics/juce_gui_basics.h>

class ZelkaDravikFrame;
class ZelkaDravikControls;

/** What the Zelka and Dravik frames' own controls do when the user works them: the patch bar
    ("-" and "+" stepping through the instrument's patches, "Init", "Rand", and save mode with its
    name editor), the tempo (slider, typed tempo, tap tempo), "Play" and "Record", volume, patch
    gain and the linked sequence. Each action becomes the instrument's messages, sent through the
    frame; what the instrument reports back is shown by the frame's dispatcher, without notification,
    so nothing here echoes.

    Listens to the controls from construction to destruction; message thread only. */
class ZelkaDravikControlActions : private juce::Button::Listener,
                                  private juce::Slider::Listener,
                                  private juce::Label::Listener,
                                  private juce::MouseListener
{
public:
    using PatchNumber = ZelkaDravikPatchBar::PatchNumber;

    explicit ZelkaDravikControlActions (ZelkaDravikFrame& frame);
    ~ZelkaDravikControlActions() override;

    bool isInSaveMode() const { return saveMode; }
    PatchNumber getEditNumber() const { return editNumber; }
    const juce::String& getEditName() const { return editName; }

    /** The tempo editor takes three digits; other labels' editors are free. */
    static constexpr int tempoDigits = 3;
    /** In save mode a held "-" or "+" speeds up towards one step every 20 ms. */
    static constexpr int saveModeFastestRepeatMs = 20;
    static constexpr int repeatDelayMs = 500, repeatIntervalMs = 200;

private:
    void buttonClicked (juce::Button* button) override;
    void sliderValueChanged (juce::Slider* slider) override;
    void labelTextChanged (juce::Label* label) override;
    void editorShown (juce::Label* label, juce::TextEditor& editor) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;

    std::vector<juce::Button*> buttons() const;
    std::vector<juce::Slider*> sliders() const;
    std::vector<juce::Label*> labels() const;

    void step (int direction);
    void enterSaveMode();
    void leaveSaveMode (bool save);
    void tap();
    void tempoChanged();
    void linkedSequenceChanged();
    /** The patch page may not change the patches while a name is being chosen. */
    void enablePresetPage (bool enabled);

    ZelkaDravikFrame& frame;
    ZelkaDravikControls& controls;
    const int modelId;
    const int lastBank;

    bool saveMode = false;
    PatchNumber editNumber;
    juce::String editName;
    ZelkaDravikTempo::TapMeter tapMeter;

    JUCE_DECLARE_NON_COPYABLE (ZelkaDravikControlActions)
};
