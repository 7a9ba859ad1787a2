#include "core/settings/QVT_Settings_Manager.h"

#include "core/trees/QVT_Tree_Ids.h"

#include <utility>

namespace
{
constexpr const char* fileName = "VAZIRura.settings";
constexpr const char* forwardKey = "thirdPartyMidiForward";
constexpr const char* tabSwitchKey = "midiTabSwitch";
constexpr const char* audioKey = "audioSettings";
} // namespace

juce::File QVT_Settings_Manager::getDefaultFolder()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getChildFile ("VAZIRura");
}

QVT_Settings_Manager::QVT_Settings_Manager (juce::ValueTree managerTreeToUse, QVT_Audio_Device_Manager& audioToUse,
                                            const juce::File& folder, QVT_Timer_Source& timers)
    : managerTree (std::move (managerTreeToUse))
    , audio (audioToUse)
    , settings (folder.getChildFile (fileName))
    , saveTimer (timers.createTimer (
          [this]
          {
              saveTimer->stop();
              save();
          }))
{
    managerTree.addListener (this);
    audio.addChangeListener (this);
    loadSettings(); // desktop platforms need no runtime permission for the application-data folder
}

QVT_Settings_Manager::~QVT_Settings_Manager()
{
    audio.removeChangeListener (this);
    managerTree.removeListener (this);
    saveTimer.reset();

    if (!keepUnreadableFile && settings.hasUnsavedChanges())
        save();
}

void QVT_Settings_Manager::loadSettings()
{
    const juce::ScopedValueSetter<bool> duringLoad (loading, true);

    if (settings.load() == QVT_Settings_File::LoadResult::unreadable)
    {
        keepUnreadableFile = true;
        juce::Logger::writeToLog ("[QVT_Settings_Manager] " + settings.getFile().getFullPathName() +
                                  " could not be read; the defaults apply and the file is kept.");
    }

    managerTree.setProperty (QVT_Tree_Ids::midiForwarding,
                             settings.getIntValue (forwardKey, -1) == 1 ? "True" : "False", nullptr);
    managerTree.setProperty (QVT_Tree_Ids::midiTabSwitch, settings.getValue (tabSwitchKey, "Off"), nullptr);

    // The tree may have held these values already (no notification); the settings hold them either
    // way, so the first save after an unreadable file writes every setting.
    storePreferences();
}

std::unique_ptr<juce::XmlElement> QVT_Settings_Manager::getAudioSettings() const
{
    return settings.getXmlValue (audioKey);
}

void QVT_Settings_Manager::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree == managerTree && (property == QVT_Tree_Ids::midiForwarding || property == QVT_Tree_Ids::midiTabSwitch))
        storePreferences();
}

void QVT_Settings_Manager::storePreferences()
{
    bool changed = false;

    if (managerTree.hasProperty (QVT_Tree_Ids::midiForwarding))
        changed |=
            settings.update (forwardKey, managerTree[QVT_Tree_Ids::midiForwarding].toString() == "True" ? "1" : "0");

    if (managerTree.hasProperty (QVT_Tree_Ids::midiTabSwitch))
        changed |= settings.update (tabSwitchKey, managerTree[QVT_Tree_Ids::midiTabSwitch].toString());

    stored (changed);
}

// Without a device ever chosen the framework has no state: nothing worth remembering, and no reason
// to replace a saved set-up.
void QVT_Settings_Manager::changeListenerCallback (juce::ChangeBroadcaster*)
{
    if (const auto state = audio.createStateXml())
        stored (settings.update (audioKey, *state));
}

void QVT_Settings_Manager::stored (bool changed)
{
    if (!changed)
        return;

    if (!loading)
        keepUnreadableFile = false;

    if (!keepUnreadableFile)
        saveTimer->start (saveDelayMs); // restarting: one write, saveDelayMs after the last change
}

void QVT_Settings_Manager::save()
{
    const auto replacingUnreadableFile = settings.holdsUnreadableFile();

    if (settings.save())
    {
        if (replacingUnreadableFile)
            juce::Logger::writeToLog ("[QVT_Settings_Manager] The unreadable settings file is kept as " +
                                      settings.getUnreadableCopy().getFullPathName());
        return;
    }

    // A folder that cannot be written fails every save alike; once is enough to say so.
    if (std::exchange (writeFailureReported, true))
        return;

    juce::Logger::writeToLog ("[QVT_Settings_Manager] Could not write " + settings.getFile().getFullPathName() +
                              "; changes are not kept while it cannot be written.");
}
