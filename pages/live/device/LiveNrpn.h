#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>

/** The live pages' NRPN assembler: fed every incoming control change, it returns each completed
    NRPN. A completed RPN is not one of the instrument's and is only logged, under `logTag`. */
class LiveNrpn
{
public:
    explicit LiveNrpn (juce::String tag)
        : logTag (std::move (tag))
    {
    }

    std::optional<juce::MidiRPNMessage> feed (const juce::MidiMessage& controlChange)
    {
        juce::MidiRPNMessage parameter;
        if (!detector.parseControllerMessage (controlChange.getChannel(), controlChange.getControllerNumber(),
                                              controlChange.getControllerValue(), parameter))
            return std::nullopt;
        if (!parameter.isNRPN)
        {
            juce::Logger::writeToLog (logTag + " NOT VALID NRPN");
            return std::nullopt;
        }
        return parameter;
    }

private:
    const juce::String logTag;
    juce::MidiRPNDetector detector;
};
