#pragma once

#include "core/audio/QVT_Audio_Device_Manager.h"
#include "core/settings/QVT_Settings_File.h"
#include "core/time/QVT_Timer_Source.h"

#include <juce_data_structures/juce_data_structures.h>

/** The application's persistent preferences: the settings file "VAZIRura.settings", mirrored into
    the manager tree so the rest of the program reads and writes preferences as tree properties.

    | key                     | tree property    | file value                          |
    |-------------------------|------------------|-------------------------------------|
    | "thirdPartyMidiForward" | `MidiForwarding` | "1" or "0"; only exactly 1 forwards  |
    | "midiTabSwitch"         | `MidiTabSwitch`  | the tree's text, "Off" when absent   |
    | "audioSettings"         | none             | the audio device manager's state XML |

    The file is written 3000 ms after the last change and when the manager goes with changes
    pending. A file that exists but cannot be read gives the defaults and is kept untouched until a
    setting really changes; the save that then replaces it keeps it as "VAZIRura.settings.unreadable"
    and says so in the diagnostic output. A folder that cannot be written leaves the program on its
    defaults; the diagnostic output says so at the first failed save, not at every change.
    Message thread only. */
class QVT_Settings_Manager final : public juce::ValueTree::Listener, public juce::ChangeListener
{
public:
    static constexpr int saveDelayMs = 3000;

    /** The folder "VAZIRura" in the user's application-data folder, on every platform. */
    static juce::File getDefaultFolder();

    /** Listens to the manager tree and to the audio device manager (which must outlive this object),
        then loads the file "VAZIRura.settings" from `folder` into the tree. */
    QVT_Settings_Manager (juce::ValueTree managerTree, QVT_Audio_Device_Manager& audio,
                          const juce::File& folder = getDefaultFolder(),
                          QVT_Timer_Source& timers = QVT_Timer_Source::system());
    ~QVT_Settings_Manager() override;

    /** The saved audio set-up; null when there is none or it is not XML. */
    std::unique_ptr<juce::XmlElement> getAudioSettings() const;

    juce::File getSettingsFile() const { return settings.getFile(); }

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

private:
    void loadSettings();
    void storePreferences();
    void stored (bool changed);
    void save();

    juce::ValueTree managerTree;
    QVT_Audio_Device_Manager& audio;
    QVT_Settings_File settings;
    std::unique_ptr<QVT_Timer_Source::Timer> saveTimer;

    bool loading = false;

    /** True from loading an unreadable file until the first real change. */
    bool keepUnreadableFile = false;

    bool writeFailureReported = false;

    JUCE_DECLARE_NON_COPYABLE (QVT_Settings_Manager)
};
