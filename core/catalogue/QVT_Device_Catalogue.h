#pragma once

#include "core/catalogue/QVT_Device_Catalogue_Entry.h"

#include <functional>
#include <map>

struct QVT_Midi_Device_Entry;

/** The compiled-in table of the instrument models that are recognised by MIDI port name, keyed by
    a text that the instrument's port name contains. Keys are ordered by ascending code point,
    case-sensitive.

    The table comes in two parts. The process-wide catalogue (shared()) starts as the first part;
    the application merges the second part into it once at start (mergeSecondPartAtStart()),
    before the first port is detected, and never changes it afterwards. */
class QVT_Device_Catalogue
{
public:
    using Rows = std::map<juce::String, QVT_Device_Catalogue_Entry>;

    /** The columns that findEntry() can test. */
    enum class Column
    {
        portName,
        shortName
    };

    /** The first part: the rows every lookup sees from the start. */
    static QVT_Device_Catalogue firstPart();

    /** The second part: rows that join the first part at start. */
    static QVT_Device_Catalogue secondPart();

    /** The catalogue every lookup of the program reads. Message thread only. */
    static QVT_Device_Catalogue& shared();

    /** Adds the second part's rows that the shared catalogue lacks. Run once by the application at
        start; running it again changes nothing. */
    static void mergeSecondPartAtStart();

    /** Adds every row of the other catalogue whose key this one lacks; rows already here stay. */
    void addMissingRows (const QVT_Device_Catalogue& other);

    /** The key that names the port: of all keys the name contains, the greatest in key order
        (later matches overwrite earlier ones); the name itself when it contains none. */
    juce::String matchKey (const juce::String& portName) const;

    /** A copy of the port pair whose name is the recognised key, or the unchanged copy. */
    QVT_Midi_Device_Entry matchCatalogueName (const QVT_Midi_Device_Entry& portPair) const;

    /** Exact, case-sensitive lookup by key; nullptr when there is no such row. */
    const QVT_Device_Catalogue_Entry* find (const juce::String& key) const;

    /** The first row in key order whose text in the column passes the test; nullptr when none does. */
    const QVT_Device_Catalogue_Entry* findEntry (Column column,
                                                 const std::function<bool (const juce::String&)>& test) const;

    /** The first row in key order whose text in the column equals the given text. */
    const QVT_Device_Catalogue_Entry* findEntry (Column column, const juce::String& text) const;

    /** Every row in key order. */
    const Rows& getRows() const noexcept { return rows; }

    int size() const noexcept { return (int) rows.size(); }

private:
    explicit QVT_Device_Catalogue (Rows);

    Rows rows;
};
