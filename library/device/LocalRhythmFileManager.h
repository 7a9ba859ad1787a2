#pragma once

#include "instruments/tovin/state/TovinRhythm.h"
#include "library/device/LocalLibraryFactoryData.h"
#include "library/device/LocalLibraryManager.h"

/** The local library of the `Tovin` rhythm machine: 8 banks of 16 patterns, 8 banks
    of 8 kits and 8 fills in "localRhythmPatterns.xml", "localRhythmKits.xml" and
    "localRhythmFills.xml", built from the embedded factory document where missing. It never sends
    MIDI: loading a kit fills `kitTransferBuffer`, and the callers send what they read.

    One manager per set of files in the process: every rhythm frame shares it through `open`.
    Message thread only. */
class LocalRhythmFileManager final : public LocalLibraryManager
{
public:
    static constexpr int bankCount = 8;
    static constexpr int patternsPerBank = 16;
    static constexpr int kitsPerBank = 8;
    static constexpr int fillCount = 8;

    /** The manager of the library under `location`, started (its files found and checked, or
        created) when no owner holds it yet. */
    static std::shared_ptr<LocalRhythmFileManager>
    open (const QVT_App_Data_Location& location = QVT_App_Data_Location::system(),
          QVT_Timer_Source& timers = QVT_Timer_Source::system(),
          const LocalLibraryFactoryData& factoryData = LocalLibraryFactoryData::embedded());

    const juce::String& getPatternFilePath() const { return patterns.getPath(); }
    const juce::String& getKitFilePath() const { return kits.getPath(); }
    const juce::String& getFillFilePath() const { return fills.getPath(); }

    void loadPatternFile() { patterns.load(); }
    void loadKitFile() { kits.load(); }
    void loadFillFile() { fills.load(); }
    bool savePatternFile() { return patterns.save(); }
    bool saveKitFile() { return kits.save(); }
    bool saveFillFile() { return fills.save(); }

    juce::StringArray getPatternNames (int bank) const { return patterns.getItemNames (bank, patternsPerBank); }
    juce::StringArray getKitNames (int bank) const { return kits.getItemNames (bank, kitsPerBank); }
    juce::String getPatternBankName (int bank) const { return patterns.getBankName (bank); }
    juce::String getKitBankName (int bank) const { return kits.getBankName (bank); }
    juce::String getPatternName (int bank, int pattern) const { return patterns.getItemName (bank, pattern); }
    juce::String getKitName (int bank, int kit) const { return kits.getItemName (bank, kit); }

    /** The pattern's 128 step flags (track-major) and its animation block, each byte 0 to 127. */
    void getPattern (int bank, int pattern, TovinRhythm::StepFlags& steps,
                     TovinRhythm::AnimationBlock& animation) const;

    /** Puts the kit's 152 bytes into `kitTransferBuffer`. */
    void loadKit (int bank, int kit) const;

    /** The fill's 128 step flags, from the fills file's first bank. */
    void getFill (int fill, TovinRhythm::StepFlags& steps) const;

    /** Stores a pattern: one indexed attribute per packed step byte given, then the animation block. */
    void setPattern (int bank, int pattern, juce::Array<juce::uint8> packedSteps, juce::String name,
                     const TovinRhythm::AnimationBlock& animation);
    void setKit (int bank, int kit, const TovinRhythm::Kit& values, juce::String name);

    /** Stores a fill in the fills file's first bank. */
    void setFill (int fill, juce::Array<juce::uint8> packedSteps);

    void setPatternBankName (int bank, juce::String name) { patterns.setBankName (bank, name); }
    void setKitBankName (int bank, juce::String name) { kits.setBankName (bank, name); }

private:
    LocalRhythmFileManager (const QVT_App_Data_Location& location, QVT_Timer_Source& timers,
                            const LocalLibraryFactoryData& factoryData);

    void checkOrCreateFiles (const LocalLibraryFactoryData& factoryData);
    void completeWithAnimation (juce::XmlElement& pattern);

    LocalLibraryFile patterns;
    LocalLibraryFile kits;
    LocalLibraryFile fills;
};
