#pragma once

#include "library/device/KitTransferBuffer.h"
#include "library/device/LocalLibraryDiagnostics.h"
#include "library/device/LocalPatchManager.h"
#include "library/device/LocalRhythmFileManager.h"
#include "library/device/LocalTovinSynth2FileManager.h"
#include "library/device/LocalWendraFileManager.h"
#include "support/LogCapture.h"
#include "support/ManualClock.h"
#include "support/TemporaryRoot.h"

#include <gtest/gtest.h>

/** Counts the notices of a rebuilt patch file in place of the message box. */
struct CountingNotice final : LocalPatchFileNotice
{
    void show() override { ++shown; }
    int shown = 0;
};

/** Factory documents given as texts, for the first synthesizer's and the rhythm library. */
struct TextFactoryData final : LocalLibraryFactoryData
{
    explicit TextFactoryData (juce::String textToUse)
        : text (std::move (textToUse))
    {
    }

    juce::String getDocumentText (const char*) const override { return text; }
    juce::String text;
};

/** One test's data root, driven time and captured diagnostics, and the four managers opened on
    them. Managers a test opens must be let go before the rig ends (declare them after it). */
struct LibraryRig
{
    LibraryRig()
        : debugSink ([this] (const juce::String& line) { debugLines.add (line); })
    {
    }

    juce::File folder() const { return location->getUserDataRoot().getChildFile ("TovinApp"); }
    juce::File file (const juce::String& name) const { return folder().getChildFile (name); }

    /** Puts a plain file where the folder "TovinApp" belongs, so nothing can be written there. */
    void blockFolder() const
    {
        folder().deleteRecursively();
        EXPECT_TRUE (folder().getParentDirectory().createDirectory());
        EXPECT_TRUE (folder().replaceWithText ("not a folder"));
    }

    /** Writes a library file of our own, creating the folder. */
    void writeFile (const juce::String& name, const juce::String& text) const
    {
        EXPECT_TRUE (folder().createDirectory());
        EXPECT_TRUE (file (name).replaceWithText (text));
    }

    /** Changes a library file's document and writes it back. */
    void editFile (const juce::String& name, const std::function<void (juce::XmlElement& root)>& edit) const
    {
        auto document = juce::parseXML (file (name));
        ASSERT_NE (document, nullptr);
        edit (*document);
        ASSERT_TRUE (document->writeTo (file (name)));
    }

    juce::StringArray logLines() const { return log.linesStartingWith (""); }

    std::shared_ptr<LocalRhythmFileManager> rhythm() { return LocalRhythmFileManager::open (*location, clock); }
    std::shared_ptr<LocalPatchManager> patches()
    {
        return LocalPatchManager::open (*location, clock, LocalLibraryFactoryData::embedded(), notice);
    }
    std::shared_ptr<LocalTovinSynth2FileManager> synth2()
    {
        return LocalTovinSynth2FileManager::open (*location, clock);
    }
    std::shared_ptr<LocalWendraFileManager> wendra() { return LocalWendraFileManager::open (*location, clock); }

    TemporaryRoot root;
    /** The data root the managers open and the files are looked for in: `root` unless a test
        points it elsewhere. */
    const QVT_App_Data_Location* location = &root;
    ManualClock clock;
    CountingNotice notice;
    LogCapture log;
    juce::StringArray debugLines;
    LocalLibraryDiagnostics::ScopedDebugSink debugSink;
};

/** A data root so deep that a library file `fileName` in it has the longest path the system
    takes: the file is read and written there, but the system refuses the longer path of its
    backup, so the file cannot be moved aside (whoever runs the test, even with every permission). */
struct RootTooDeepForABackup final : QVT_App_Data_Location
{
    explicit RootTooDeepForABackup (const juce::String& fileName)
    {
        // The longest path Linux takes is 4095 bytes; the other files of a manager's folder, at
        // most four characters longer, still fit.
        constexpr int longestPath = 4095, margin = 4;
        const auto tail = juce::String ("/TovinApp/") + fileName;
        folder = top.created();
        for (auto left = longestPath - margin - (folder.getFullPathName().length() + tail.length()); left > 1;)
        {
            // Each folder costs its name and a slash; the last one takes exactly what is left.
            const auto name = left <= 201 ? left - 1 : juce::jmin (200, left - 3);
            folder = folder.getChildFile (juce::String::repeatedString ("d", name));
            left -= name + 1;
        }
        EXPECT_TRUE (folder.createDirectory());
    }

    juce::File getUserDataRoot() const override { return folder; }

    TemporaryRoot top;
    juce::File folder;
};

/** Whether `expected` appear in `lines` in this order, other lines between them allowed. */
inline testing::AssertionResult appearInOrder (const juce::StringArray& lines, const juce::StringArray& expected)
{
    int from = 0;

    for (const auto& line : expected)
    {
        const auto at = lines.indexOf (line, false, from);

        if (at < 0)
            return testing::AssertionFailure() << "missing in order: \"" << line << "\"\nlines:\n"
                                               << lines.joinIntoString ("\n");
        from = at + 1;
    }

    return testing::AssertionSuccess();
}

/** The text of a file with its line ends turned to "\n", after checking that every line ends in
    CR LF. */
inline juce::String textWithCrLfChecked (const juce::File& file)
{
    const auto bytes = file.loadFileAsString().toStdString();
    std::string text;
    int bareLineEnds = 0;

    for (size_t i = 0; i < bytes.size(); ++i)
    {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;

        bareLineEnds += bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r') ? 1 : 0;
        text += bytes[i];
    }

    EXPECT_EQ (bareLineEnds, 0);
    EXPECT_FALSE (text.empty());
    return juce::String (text);
}

/** The first lines of every library file. */
inline const juce::String xmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n";

/** A byte block as the framework writes it: the length, a full stop, then one character per six
    bits; "." stands for six zero bits. */
inline juce::String zeroBlock (int bytes)
{
    return juce::String (bytes) + "." + juce::String::repeatedString (".", (bytes * 8 + 5) / 6);
}

inline juce::Array<juce::uint8> bytesOf (std::initializer_list<int> values, int size)
{
    juce::Array<juce::uint8> bytes;
    for (auto v : values)
        bytes.add ((juce::uint8) v);
    while (bytes.size() < size)
        bytes.add (0);
    return bytes;
}
