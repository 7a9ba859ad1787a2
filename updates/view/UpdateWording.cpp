#include "updates/view/UpdateWording.h"

namespace
{
/** An engine word, and the sentence that says what it means; "%" stands for the instrument and
    "#" for the number that follows the word. */
struct EngineWord
{
    const char* word;
    const char* sentence;
};

constexpr EngineWord engineWords[] = {
    { "Waiting", "Waiting for your % to be ready for an update." },
    { "Holding", "Waiting for your % to start in update mode. Follow the instructions below." },
    { "Primed", "Getting ready to update your %..." },
    { "Starting", "Looking for the newest firmware for your %..." },
    { "Identifying", "Checking which firmware your % runs..." },
    { "Confirm", "Ready to update your %." },
    { "Confirming", "Checking that your % is ready for the update..." },
    { "Confirmed", "Starting the update of your %..." },
    { "Awaiting request", "Waiting for your % to ask for firmware part #..." },
    { "Rebooting", "Your % is restarting..." },
    { "Processing", "Your % is finishing the update. Do not turn it off." },
};
} // namespace

juce::String UpdateWording::sentenceFor (const juce::String& state, const juce::String& instrument)
{
    for (const auto& row : engineWords)
    {
        const juce::String word (row.word);
        if (state == word || state.startsWith (word + " "))
            // The number first: an instrument's name may hold a "#" of its own ("Zelka 8 #2").
            return juce::String (row.sentence)
                .replace ("#", state.fromFirstOccurrenceOf (word, false, false).trim())
                .replace ("%", instrument);
    }
    return state;
}

juce::String UpdateWording::titleFor (const juce::String& instrument) { return "Firmware update: " + instrument; }
