#pragma once

#include "app/popups/QVT_Popup.h"
#include "core/audio/QVT_Audio_Device_Manager.h"
#include "editor/controls/RadioChoiceButton.h"

#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_data_structures/juce_data_structures.h>

/** The audio and MIDI settings: whether other makers' MIDI is forwarded to the instruments, on what
    incoming MIDI the editor switches to the sending instrument's tab, and (in the standalone
    application) the output device, under its title. Every click takes effect at once by writing
    the manager tree, where the settings manager stores it; "OK", Return or a click on the veil
    closes it. It shows the values as they were when it opened.

    Creating it with new opens it on the overlay of the window `opener` is in. */
class QVT_Audio_Settings_Popup final : public QVT_Popup
{
public:
    /** `title` heads the popup (the menu passes its entry's name); the number and the second text
        are not shown. */
    QVT_Audio_Settings_Popup (juce::Component* opener, int unusedNumber, const juce::String& title,
                              const juce::String& text, QVT_Audio_Device_Manager& audio, juce::ValueTree managerTree);
    ~QVT_Audio_Settings_Popup() override;

    /** The output device selector; null inside a plug-in host, where the host owns the audio. */
    juce::AudioDeviceSelectorComponent* getDeviceSelector() const noexcept { return deviceSelector.get(); }

    juce::ToggleButton& getForwardingToggle() noexcept { return forwardingToggle; }
    /** 0 "Off", 1 "CCs", 2 "All". */
    juce::ToggleButton& getTabSwitchToggle (int index) noexcept;
    const juce::Label& getTitleLabel() const noexcept { return titleLabel; }
    juce::TextButton& getOkButton() noexcept { return okButton; }

private:
    void layoutContent (juce::Graphics& g, juce::Rectangle<int> area) override;
    void writeTabSwitch (const char* value);

    juce::Label titleLabel;
    juce::Label forwardingLabel;
    juce::ToggleButton forwardingToggle;
    std::unique_ptr<juce::AudioDeviceSelectorComponent> deviceSelector;
    juce::ValueTree managerTree;
    juce::Viewport viewport;
    juce::Label tabSwitchLabel;
    juce::Label offLabel, ccsLabel, allLabel;
    RadioChoiceButton offToggle, ccsToggle, allToggle;
    juce::TextButton okButton { "OK" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QVT_Audio_Settings_Popup)
};
