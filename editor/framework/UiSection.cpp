#include "editor/framework/UiSection.h"

void UiSection::processMidiBuffer (UiSection& page, const juce::MidiRPNMessage& parameter)
{
    // Whatever the frame assembled, no data byte of the regenerated messages may exceed 7 bits and
    // the channel must make a control-change status byte.
    const auto channel = juce::jlimit (1, 16, parameter.channel);
    const auto number = parameter.parameterNumber & 0x3fff;
    const auto value = parameter.value & (parameter.is14BitValue ? 0x3fff : 0x7f);

    const auto buffer =
        juce::MidiRPNGenerator::generate (channel, number, value, parameter.isNRPN, parameter.is14BitValue);

    for (const auto metadata : buffer)
        page.setUiVal (metadata.getMessage(), valueSource);
}
