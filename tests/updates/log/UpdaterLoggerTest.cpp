// The update log: what it collects, the file it writes and the file's exact text.

#include "../UpdateTestSupport.h"
#include "core/trees/QVT_Tree_Templates.h"
#include "support/TemporaryRoot.h"
#include "updates/log/QVT_Updater_Logger.h"

#include <gtest/gtest.h>

namespace
{
// The logger is registered on two separate trees, because a ValueTree listener hears only the tree
// it was added to and that tree's children. Its initialiser uses `updater`, `root` and `now`, so
// `logger` has to stay declared after them.
class UpdaterLogger : public testing::Test
{
protected:
    UpdaterLogger()
    {
        // Both values go in before the listeners are added, so the logger hears neither write.
        // "False" also makes "Failure" the outcome until a test writes "True".
        updater.setProperty ("LogPath", "$Default", nullptr);
        updater.setProperty ("Success", "False", nullptr);
        updater.addListener (&logger);
        discovery.addListener (&logger);
    }

    // Year and month are fixed in the name and only the day varies; the padding turns day 1 into
    // "01".
    juce::File dayFile (int day) const
    {
        return root.folder.getChildFile ("TovinApp/VAZIRura_Update_Logs/Update_Log_2026-12-" +
                                         juce::String (day).paddedLeft ('0', 2) + ".txt");
    }

    TemporaryRoot root;
    // juce::Time counts months from 0, so the first 11 is December and the second is the day.
    juce::Time now { 2026, 11, 11, 14, 5 }; // 11 December 2026, 14:05 local time
    juce::ValueTree updater { "Updater" };
    juce::ValueTree discovery { "Discovery" };
    // The clock lambda reads `now` on each call, so a test moves time by assigning to the member.
    QVT_Updater_Logger logger { updater, root, [this] { return now; } };
};
} // namespace

TEST_F (UpdaterLogger, WritesOneUpdateAsItsOwnLinesWithWindowsLineEnds)
{
    logger.startLog ("Zelka 8");
    updater.setProperty ("State", "Primed", nullptr);
    updater.setProperty ("SendProgress", "0.5", nullptr); // transfer progress: never logged
    // Duration has no line in the expected text either, so a logged "Duration : 12" would fail the
    // comparison.
    updater.setProperty ("Duration", "12", nullptr);
    updater.setProperty ("TimeoutDuration", "-", nullptr); // a cleared time-out: not logged
    updater.setProperty ("TimeoutDuration", "3000", nullptr);
    discovery.setProperty ("State", "Bootloader", nullptr); // both nodes feed the one log
    updater.setProperty ("Success", "True", nullptr);
    logger.logUpdateEnd();
    // The clock moves between the two calls so that their stamps differ: the update's end keeps
    // 14:05, taken in logUpdateEnd, while the closing line gets 14:07 from writeLog.
    now = now + juce::RelativeTime::minutes (2);
    logger.writeLog();

    EXPECT_EQ (dayFile (11).loadFileAsString(), "UPDATE START - Zelka 8 - 14:05 11-12-2026\r\n"
                                                "State : Logging started...\r\n"
                                                "State : Primed\r\n"
                                                "TimeoutDuration : 3000\r\n"
                                                "State : Bootloader\r\n"
                                                "Success : True\r\n"
                                                "UPDATE END - Success - 14:05 11-12-2026\r\n"
                                                "LOGGING END - 14:07 11-12-2026");

    // The default folder is written back, so later writes use it directly.
    EXPECT_EQ (updater["LogPath"].toString(), root.folder.getChildFile ("TovinApp").getFullPathName());
}

TEST_F (UpdaterLogger, AfterTheEndCollectsOnlyTheInstrumentsMidiUntilWritten)
{
    logger.startLog ("Wendra");
    logger.logUpdateEnd();
    // From here only ReceivedMidi is collected, so the "Waiting" written next must leave no line.
    logger.setMidiOnly();
    updater.setProperty ("State", "Waiting", nullptr);
    updater.setProperty ("ReceivedMidi", "F0 00 51 56 78 09 01 02 F7", nullptr);
    logger.writeLog();
    updater.setProperty ("ReceivedMidi", "B0 07 64", nullptr); // logging is over

    const auto text = dayFile (11).loadFileAsString();
    // The three lines are matched as one piece, so nothing may stand between the update's end, the
    // MIDI line and the closing line.
    EXPECT_TRUE (text.contains ("UPDATE END - Failure - 14:05 11-12-2026\r\n"
                                "ReceivedMidi : F0 00 51 56 78 09 01 02 F7\r\n"
                                "LOGGING END - "));
    EXPECT_FALSE (text.contains ("Waiting"));
    EXPECT_FALSE (text.contains ("B0 07 64"));
}

TEST_F (UpdaterLogger, SecondUpdateAppendsAfterAnEmptyLineAndMidnightStartsANewFile)
{
    logger.startLog ("first");
    logger.writeLog();
    logger.startLog ("second");
    logger.writeLog();

    const auto lines = juce::StringArray::fromLines (dayFile (11).loadFileAsString());
    // A log without changes has three lines: start, "Logging started..." and end. Two of them plus
    // the empty line between make 7, which puts the second start at index 4.
    ASSERT_EQ (lines.size(), 7);
    EXPECT_TRUE (lines[2].startsWith ("LOGGING END - "));
    EXPECT_EQ (lines[3], "");
    EXPECT_EQ (lines[4], "UPDATE START - second - 14:05 11-12-2026");

    logger.startLog ("across midnight");
    // The file is chosen by the time of writing, the header by the time of starting: a log begun
    // at 14:05 on the 11th and written at 00:01 on the 12th lands in the 12th's file.
    now = juce::Time (2026, 11, 12, 0, 1);
    logger.writeLog();
    EXPECT_TRUE (dayFile (12).loadFileAsString().startsWith ("UPDATE START - across midnight - 14:05 11-12-2026"));
    EXPECT_FALSE (dayFile (11).loadFileAsString().contains ("across midnight"));
}

TEST_F (UpdaterLogger, LogPathChoosesTheFolderOrNone)
{
    const auto userRoot = root.folder.getFullPathName();
    const struct
    {
        juce::String logPath;
        juce::String expectedFolder; // empty: no file
    } cases[] = {
        { "-", {} },
        { "$UserDir/logs", userRoot + "/logs" },
        { userRoot + "/plain", userRoot + "/plain" },
        { "relative/folder", {} }, // never resolved against whatever the current folder is
    };

    for (const auto& c : cases)
    {
        updater.setProperty ("LogPath", c.logPath, nullptr);
        // An empty juce::File means that no log is written. Otherwise two steps up strip the file
        // name and the log folder, leaving the folder that LogPath chose.
        const auto file = logger.logFileFor (now);
        if (c.expectedFolder.isEmpty())
            EXPECT_EQ (file, juce::File()) << c.logPath;
        else
            EXPECT_EQ (file.getParentDirectory().getParentDirectory().getFullPathName(), c.expectedFolder) << c.logPath;
    }

    updater.setProperty ("LogPath", "$Bundle", nullptr);
    EXPECT_TRUE (logger.logFileFor (now).getFullPathName().startsWith (
        juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName()));
}

TEST_F (UpdaterLogger, ALogThatCannotBeWrittenIsReported)
{
    // Created before writeLog so that it is already capturing when the failure is reported.
    LogCapture diagnostics;
    // A plain file where the log folder would have to be created.
    ASSERT_TRUE (root.folder.getChildFile ("blocked").create().wasOk());
    updater.setProperty ("LogPath", root.folder.getChildFile ("blocked").getFullPathName(), nullptr);

    logger.startLog ("Dravik 8");
    logger.writeLog();

    EXPECT_EQ (diagnostics.linesStartingWith ("[QVT_Updater_Logger] Could not write").size(), 1);

    // A later log still writes once the folder is usable: nothing was left behind.
    updater.setProperty ("LogPath", "$Default", nullptr);
    logger.startLog ("Dravik 8");
    logger.writeLog();
    // An empty line before UPDATE START marks a second log in one file, which is how lines kept
    // from the failed attempt would show.
    EXPECT_FALSE (dayFile (11).loadFileAsString().contains ("\r\n\r\nUPDATE START"));
}
