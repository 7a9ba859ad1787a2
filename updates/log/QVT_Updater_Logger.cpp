/*
 * Collects an update's property changes as text in memory and appends them to a dated file at the
 * end. `startLog` opens the collection, the tree callback adds a line per change that passes the
 * filter, and `writeLog` closes it, resolves the folder from `LogPath` and clears the text.
 * `logUpdateEnd` and `setMidiOnly` belong between those two calls. The flags `logging` and
 * `midiOnly` alone decide what the callback keeps, so changes outside a running log leave no
 * trace.
 */
#include "updates/log/QVT_Updater_Logger.h"

#include "core/trees/QVT_Tree_Ids.h"

namespace
{
// Continuously changing while firmware is sent: never worth a line.
bool isTransferProgress (const juce::Identifier& property)
{
    return property == QVT_Tree_Ids::sendProgress || property == QVT_Tree_Ids::duration ||
           property == QVT_Tree_Ids::installDuration;
}

// Every line feed as CR LF; a CR LF pair already there stays one pair.
juce::String withWindowsLineEnds (const juce::String& text)
{
    // The first replacement keeps the second from turning an existing CR LF into CR CR LF.
    return text.replace ("\r\n", "\n").replace ("\n", "\r\n");
}
} // namespace

QVT_Updater_Logger::QVT_Updater_Logger (juce::ValueTree updaterNode, const QVT_App_Data_Location& dataLocation,
                                        Now clock)
    : updater (std::move (updaterNode))
    , location (dataLocation)
    , now (std::move (clock))
{
}

juce::String QVT_Updater_Logger::timeStamp() const { return QVT_Shared::makeTimeStamp (false, now()); }

void QVT_Updater_Logger::startLog (const juce::String& deviceName)
{
    // Must be set before `State` is written below: the tree calls its listeners synchronously, and
    // the first property line would otherwise be dropped.
    logging = true;
    midiOnly = false;
    logText = "\n\nUPDATE START - " + deviceName + " - " + timeStamp();

    // Announced once even when unchanged, so it is always the log's first property line.
    const juce::var started ("Logging started...");
    // `setProperty` stays silent when the value is unchanged, so an equal value needs an explicit
    // change message to reach the listeners.
    if (updater[QVT_Tree_Ids::state] == started)
        updater.sendPropertyChangeMessage (QVT_Tree_Ids::state);
    else
        updater.setProperty (QVT_Tree_Ids::state, started, nullptr);
}

void QVT_Updater_Logger::logUpdateEnd()
{
    // Only the exact text "True" counts as success. A missing property gives "Failure", and so
    // would a boolean `var`, whose text is "1".
    const auto outcome = updater[QVT_Tree_Ids::success].toString() == "True" ? "Success" : "Failure";
    logText << "\nUPDATE END - " << outcome << " - " << timeStamp();
}

void QVT_Updater_Logger::setMidiOnly() { midiOnly = true; }

void QVT_Updater_Logger::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (!logging)
        return;

    const auto value = tree[property].toString();

    // Outside MIDI-only mode `ReceivedMidi` is logged like other properties. The line does not
    // name its node, so a `Version` change reads the same from either one.
    if (midiOnly ? property != QVT_Tree_Ids::receivedMidi
                 : isTransferProgress (property) || (property == QVT_Tree_Ids::timeoutDuration && value == "-"))
        return;

    logText << "\n" << property.toString() << " : " << value;
}

juce::String QVT_Updater_Logger::resolveLogFolder()
{
    const auto path = updater[QVT_Tree_Ids::logPath].toString();

    if (path == "-")
        return {};

    if (path == "$Default")
    {
        const auto folder = QVT_Shared::getAppDataFolder (location);
        // This listener is left out because `logFileFor` may be called while logging, and the
        // resolved path would then appear as a log line. Later calls find the real folder in
        // `LogPath`.
        updater.setPropertyExcludingListener (this, QVT_Tree_Ids::logPath, folder, nullptr);
        return folder;
    }

    // `$Bundle` becomes the path of the executable file itself, not of its folder. Unlike
    // `$Default`, the token stays in `LogPath` and is resolved again on each call.
    if (path.contains ("$Bundle"))
        return path.replace ("$Bundle",
                             juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName());

    if (path.contains ("$UserDir"))
        return path.replace ("$UserDir", location.getUserDataRoot().getFullPathName());

    return path;
}

juce::File QVT_Updater_Logger::logFileFor (juce::Time day)
{
    const auto folder = resolveLogFolder();

    if (folder.isEmpty() || !juce::File::isAbsolutePath (folder))
        return {};

    return juce::File (folder + "/VAZIRura_Update_Logs/Update_Log_" + QVT_Shared::makeDateStamp (day) + ".txt");
}

void QVT_Updater_Logger::writeLog()
{
    logging = false;
    // The date is taken at the end, so an update running past midnight is filed under the later
    // day.
    const auto file = logFileFor (now());

    if (file != juce::File())
    {
        logText << "\nLOGGING END - " << timeStamp();

        if (!appendToFile (file, logText))
            juce::Logger::writeToLog ("[QVT_Updater_Logger] Could not write the update log to " +
                                      file.getFullPathName());
    }
    else if (updater[QVT_Tree_Ids::logPath].toString() != "-")
    {
        juce::Logger::writeToLog ("[QVT_Updater_Logger] No usable log folder in LogPath \"" +
                                  updater[QVT_Tree_Ids::logPath].toString() + "\"; the update log is lost");
    }

    logText.clear();
}

bool QVT_Updater_Logger::appendToFile (const juce::File& file, const juce::String& text) const
{
    if (file.existsAsFile())
        return file.hasWriteAccess() && file.appendText (withWindowsLineEnds (text), false, false, nullptr);

    // A new file starts with its first line: no empty lines before "UPDATE START - ".
    return file.create().wasOk() && file.appendText (withWindowsLineEnds (text.trim()), false, false, nullptr);
}
