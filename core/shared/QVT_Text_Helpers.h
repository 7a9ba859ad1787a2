#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <functional>

/** Where the program keeps its data: the user's roaming application-data folder. Injected so that
    tests can point the program at a temporary folder. */
class QVT_App_Data_Location
{
public:
    virtual ~QVT_App_Data_Location() = default;

    /** The folder under which the program's own data folder lives. */
    virtual juce::File getUserDataRoot() const = 0;

    /** The platform's user application-data folder. */
    static const QVT_App_Data_Location& system();
};

/** Small stateless text helpers shared by the device core, the editors and the updater. */
namespace QVT_Shared
{
/** Whether an XML text holds a processing instruction beyond the XML declaration at its start. The
    framework's parser never returns from one followed by text inside an element, and no file the
    program writes holds one, so every reader of an XML file refuses such a text unparsed. */
bool hasProcessingInstructionInside (const juce::String& text);

/** Whether a text's bytes are well-formed UTF-8. The framework keeps the bytes of a text read from
    a file as they are, and its pool of names takes a name with a broken last character for the
    same name without it: a library file with such a name would give it to the names of files read
    later, which their saves then write. */
bool isWellFormedUtf8 (const juce::String& text);

/** Reads a decimal integer the way the C library does: leading blanks, an optional sign, then
    digits up to the first other character; no digits read as 0. Saturates instead of overflowing. */
int readLeadingInt (const juce::String& text);

/** The same from a place inside a text, which reads without copying the rest of it. */
int readLeadingInt (juce::String::CharPointerType text);

/** Whether the text is a plain decimal number: an optional sign, digits, optionally a point and
    more digits, nothing else. */
bool isNumberText (const juce::String& text);

/** Compares dotted version texts part by part: 1 when the first is newer, -1 when older, 0 when
    equal. Missing parts and parts that are not numbers count as 0 (so 2.6 equals 2.6.0). */
int compareVersionStrings (const juce::String& first, const juce::String& second);

/** Whether a firmware version text names a version: the device tree holds "-" or nothing while it
    is unknown. */
bool isKnownVersion (const juce::String& version);

/** The same comparison, handing the result to a callback (called once when it holds a target). */
void compareVersionStrings (const juce::String& first, const juce::String& second, std::function<void (int)> callback);

/** Local date as year-MM-DD, e.g. 2026-12-12. */
juce::String makeDateStamp (juce::Time now = juce::Time::getCurrentTime());

/** Local time as HH:MM:SS:mmm with seconds, or HH:MM DD-MM-year without. */
juce::String makeTimeStamp (bool withSeconds, juce::Time now = juce::Time::getCurrentTime());

/** The program's data folder "TovinApp" under the user data root, as a path; creates nothing. */
juce::String getAppDataFolder (const QVT_App_Data_Location& location = QVT_App_Data_Location::system());

/** The tree itself or its nearest ancestor of the given type; an invalid tree when none matches. */
juce::ValueTree findAncestorWithType (juce::ValueTree tree, const juce::Identifier& type);
} // namespace QVT_Shared
