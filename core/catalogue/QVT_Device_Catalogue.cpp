#include "core/catalogue/QVT_Device_Catalogue.h"

#include "core/midi/QVT_Midi_Device_Entry.h"

namespace
{
// Manual languages are bit sets over the shared language list: 1 English, 2 French, 4 German, 8 Spanish.

// clang-format off
const QVT_Device_Catalogue_Entry firstPartRows[] = {
    // portName           shortName      fullName          manualName       modelId  suffixLetters  manualLanguages
    { "Wendra Synth",     "WENDRAsynth", "WENDRAsynth",    "wendra",        120,     "_",           11 /* en fr sp */ },
    { "Tovin Synth 2.0",  "TS2",         "TOVINsynth 2.0", "tovin-synth-2", 104,     "_",           11 /* en fr sp */ },
    { "ZELKA8",           "Z8",          "ZELKA8",         "zelka8",        24,      "_MX",         7  /* en fr de */ },
    { "DRAVIK8",          "D8",          "DRAVIK8",        "dravik8",       25,      "_MX",         7  /* en fr de */ },
    { "DRAVIK5",          "D5",          "DRAVIK5",        "dravik5",       26,      "S",           7  /* en fr de */ },
};

const QVT_Device_Catalogue_Entry secondPartRows[] = {
    // portName           shortName      fullName          manualName       modelId  suffixLetters  manualLanguages
    { "Tovin Synth",      "TS1",         "TOVINsynth",     "tovin-synth",   100,     "_",           1  /* en */ },
    { "Tovin Rhythm",     "TR1",         "TOVINrhythm",    "tovin-rhythm",  102,     "_",           1  /* en */ },
};
// clang-format on

template <size_t N>
QVT_Device_Catalogue::Rows keyedByPortName (const QVT_Device_Catalogue_Entry (&entries)[N])
{
    QVT_Device_Catalogue::Rows rows;

    for (const auto& entry : entries)
        rows.emplace (entry.portName, entry);

    return rows;
}

const juce::String& columnText (const QVT_Device_Catalogue_Entry& entry, QVT_Device_Catalogue::Column column)
{
    return column == QVT_Device_Catalogue::Column::shortName ? entry.shortName : entry.portName;
}
} // namespace

QVT_Device_Catalogue::QVT_Device_Catalogue (Rows rowsToUse)
    : rows (std::move (rowsToUse))
{
}

QVT_Device_Catalogue QVT_Device_Catalogue::firstPart()
{
    return QVT_Device_Catalogue (keyedByPortName (firstPartRows));
}

QVT_Device_Catalogue QVT_Device_Catalogue::secondPart()
{
    return QVT_Device_Catalogue (keyedByPortName (secondPartRows));
}

QVT_Device_Catalogue& QVT_Device_Catalogue::shared()
{
    static QVT_Device_Catalogue catalogue = firstPart();
    return catalogue;
}

void QVT_Device_Catalogue::mergeSecondPartAtStart() { shared().addMissingRows (secondPart()); }

void QVT_Device_Catalogue::addMissingRows (const QVT_Device_Catalogue& other)
{
    for (const auto& [key, entry] : other.rows)
        rows.emplace (key, entry); // keeps an existing row of the same key
}

juce::String QVT_Device_Catalogue::matchKey (const juce::String& portName) const
{
    auto match = portName;

    // Ascending order with overwriting: of "Tovin Synth" and "Tovin Synth 2.0" the longer one wins.
    for (const auto& [key, entry] : rows)
        if (key.isEmpty() || portName.contains (key))
            match = key;

    return match;
}

QVT_Midi_Device_Entry QVT_Device_Catalogue::matchCatalogueName (const QVT_Midi_Device_Entry& portPair) const
{
    auto recognised = portPair;
    recognised.name = matchKey (portPair.name);
    return recognised;
}

const QVT_Device_Catalogue_Entry* QVT_Device_Catalogue::find (const juce::String& key) const
{
    const auto found = rows.find (key);
    return found != rows.end() ? &found->second : nullptr;
}

const QVT_Device_Catalogue_Entry*
QVT_Device_Catalogue::findEntry (Column column, const std::function<bool (const juce::String&)>& test) const
{
    for (const auto& [key, entry] : rows)
        if (test (columnText (entry, column)))
            return &entry;

    return nullptr;
}

const QVT_Device_Catalogue_Entry* QVT_Device_Catalogue::findEntry (Column column, const juce::String& text) const
{
    return findEntry (column, [&text] (const juce::String& value) { return value == text; });
}
