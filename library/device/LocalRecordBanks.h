#pragma once

#include "library/device/LocalLibraryFile.h"
#include "library/device/LocalLibraryManager.h"

#include <cstdint>
#include <vector>

/** A named byte record of the synthesizer 2.0 or `Wendra` libraries. */
struct LocalRecord
{
    juce::String name;
    juce::Array<juce::uint8> bytes;
};

/** The layout of a library of named byte records in banks of equal size, and what a new file of it
    holds. */
struct LocalRecordFormat
{
    const LocalLibraryFormat& file;
    const char* createdRootName; // the root of a file built from the factory data
    int itemsPerBank;
    const char* recordAttribute; // the item's second attribute, after "name"
    int recordSize;
    juce::uint8 readMask;               // applied to every byte read
    const char* initNamePrefix;         // a new bank's items are named this and their slot ...
    int initNameDigits;                 // ... with this many digits
    int factoryBanks;                   // the banks of a file built from the factory data, ...
    LocalRecord (*factoryRecord) (int); // ... their records by index, bank-major (nullptr: defaults)
};

/** One library file of named byte records, the shared implementation of the synthesizer 2.0 and
    `Wendra` libraries: items are read by position, a record from the item's second attribute in the
    framework's memory-block text form; every change writes the whole file. Indices that name no
    element read as "NAME ERROR" and zero bytes. Message thread only. */
class LocalRecordBanks
{
public:
    LocalRecordBanks (const LocalRecordFormat& format, const QVT_App_Data_Location& location,
                      juce::Array<juce::uint8> initRecord);

    LocalLibraryFile& getFile() { return file; }
    const LocalLibraryFile& getFile() const { return file; }

    int getNumBanks() const { return file.getNumBanks(); }
    juce::StringArray getNames (int bank) const { return file.getItemNames (bank, format.itemsPerBank); }
    juce::String getName (int bank, int slot) const { return file.getItemName (bank, slot); }
    void setName (int bank, int slot, const juce::String& name) { file.setItemName (bank, slot, name); }

    /** Empties `output` and fills it with the record's bytes, masked as the format says. */
    void getRecord (int bank, int slot, juce::Array<juce::uint8>& output) const;

    /** The same for one item element: `recordSize` bytes, each masked with `readMask`; zeros where
        there is no element or its record ends short. */
    static void readRecord (const juce::XmlElement* item, int recordSize, juce::uint8 readMask,
                            juce::Array<juce::uint8>& output);

    /** Replaces the item with the first bytes of `data` (a shorter record is completed with zeros). */
    void setRecord (int bank, int slot, const juce::Array<juce::uint8>& data, const juce::String& name);

    /** Hears banks leave the file, whoever deletes them: every owner of the shared library (two
        plug-in instances, say) follows the renumbering. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** Bank `bank` is gone and every later bank has moved up one place. */
        virtual void bankDeleted (int bank) = 0;
    };

    void addListener (Listener& listener) { listeners.add (&listener); }
    void removeListener (Listener& listener) { listeners.remove (&listener); }

    /** Removes the bank, renumbers and renames the later ones, saves and tells the listeners. */
    void deleteBank (int bank);

    /** A bank's identity in this library: it names the same bank while banks before it are deleted
        or added after it, and no bank at all once that bank is gone. 0 names none. What holds it
        for a later answer (a window, a file chooser) shares the library with every page that may
        delete banks meanwhile. */
    using BankId = std::uint64_t;

    /** The identity of the bank now at `bank`; 0 when there is no such bank. */
    BankId idOf (int bank);
    /** Where the bank of `id` lies now; -1 once it is gone. */
    int indexOf (BankId id);

    /** Appends a bank of default records and saves. */
    void addBank();

    /** How the file is made when it is missing: from the format's factory records, written after
        every item as it grows. */
    LocalLibraryRecipe recipe() const;

private:
    std::unique_ptr<juce::XmlElement> buildFactoryDocument (const LocalLibraryRecipe::ItemDone& itemDone) const;
    LocalRecord initRecordFor (int slot) const;
    /** Gives every bank of the document an identity: banks appended since (or read from a file)
        get fresh ones, banks no longer there lose theirs. */
    void matchIdsToBanks();
    std::unique_ptr<juce::XmlElement> makeItem (int slot, const LocalRecord& record) const;

    const LocalRecordFormat& format;
    const juce::Array<juce::uint8> initRecord;
    LocalLibraryFile file;
    juce::ListenerList<Listener> listeners;
    std::vector<BankId> bankIds; // by position
    BankId lastId = 0;
};
