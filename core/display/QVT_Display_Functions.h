#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <atomic>
#include <memory>
#include <vector>

/** The texts a plug-in host shows for parameter values ("Retrig" for 30, "f/4" for 90).

    Every instrument device owns one set. Display rules copy a member into a parameter node's
    `NamedValueFunction` property; the host parameter calls it with the value in the node's own
    range, on whatever thread asks for the text. Each function answers any number without failing:
    lookups past the end of a list give its last entry and negative indices the empty text. The two
    bank texts depend on the firmware version: they follow a version reported later, and keep the
    last known one when the device is gone.

    The members keep the names and order the device uses, so the device can simply derive from
    this class. */
class QVT_Display_Functions
{
    // The bank limit as the message thread last saw it: the host may ask for texts on another
    // thread, which must not read the tree while the message thread writes it. Declared first, as
    // the bank texts share it.
    std::shared_ptr<std::atomic<int>> bankLimit;

public:
    using Function = juce::var::NativeFunction;

    /** `discovery` is the device tree's Discovery child, whose `Version` sets the bank limit. */
    explicit QVT_Display_Functions (juce::ValueTree discovery);
    ~QVT_Display_Functions();

    Function displayBipolar63;
    Function displayOnOff;
    Function displayOffOn;
    Function displayOnIfNonZero;
    Function displayPercent;
    Function displayPlusMinus100Step2;
    Function displayPlusMinus100;
    Function displayMinus49To50;
    Function displayDetuneInterval;
    Function displaySemitones;
    Function displayOctaveBy18;
    Function displayOctaveBy16;
    Function displayLfoModeShort;
    Function displayLfoMode;
    Function displaySpreadChord;
    Function displayArpOctaveByQuarter;
    Function displayArpOctave;
    Function displayArpDivision;
    Function displayArpDirection;
    Function displayLfoRate;
    Function displayEnvelopeCurve;
    Function displayLfoShape;
    Function displayDelayMode;
    Function displayDelayType;
    Function displayVoiceMode;
    Function displayVoiceMode5S;
    Function displayTranspose;
    Function displayChordInvert;
    Function displayTPPatchMode;
    Function displayPatchGain;
    Function displayOscAlgorithm;
    Function displayDravikFilterType;
    Function displayZelkaFilterType;
    Function displayWaveMod;
    Function displayOsc1Bank;
    Function displayOsc2Bank;

    using Member = Function QVT_Display_Functions::*;

    struct NamedMember
    {
        const char* name;
        Member member;
    };

    /** Every member with its name, in declaration order. */
    static const std::vector<NamedMember>& members();

private:
    class BankLimitFollower;
    std::unique_ptr<BankLimitFollower> bankLimitFollower;

    JUCE_DECLARE_NON_COPYABLE (QVT_Display_Functions)
};

namespace QVT_Display
{
/** Highest oscillator bank the firmware offers: 23 before version 2.6 (or when unknown), then 35. */
int waveBankLimit (const juce::String& firmwareVersion);

/** The oscillator-2 bank text of the Tovin synthesizer 2.0: eight banks of 16 values, and 127 alone
    for the modulated sine and noise bank. */
juce::var displayTS2Osc2Bank (const juce::var::NativeFunctionArgs& args);

/** Stores a copy of the function in the node's `NamedValueFunction`. Every call notifies the
    node's listeners, since two function values never compare equal. */
void attachDisplayFunction (juce::ValueTree& node, const juce::var::NativeFunction& function);

/** Calls a display function with one value, as the host parameter does, and returns its text. */
juce::String textFor (const juce::var::NativeFunction& function, const juce::var& value);
} // namespace QVT_Display
