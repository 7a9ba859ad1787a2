#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** A `juce::Value` source that calls its listeners at once, on the thread that changed it. The
    framework's own source posts a message for every change, so a slider and its label that follow
    an instrument's stream cost the message thread a post and a delivery per incoming value; the
    slider and the label listen only to keep their own copies in step, which they already are when
    they set the value themselves. Message thread. */
class ImmediateValueSource final : public juce::Value::ValueSource
{
public:
    explicit ImmediateValueSource (const juce::var& initial)
        : value (initial)
    {
    }

    /** Lets `target` (a slider's value object, a label's text value) change through a new
        immediate source that starts at its current value. */
    static void attachTo (juce::Value& target)
    {
        target.referTo (juce::Value (new ImmediateValueSource (target.getValue())));
    }

    juce::var getValue() const override { return value; }

    void setValue (const juce::var& newValue) override
    {
        if (newValue.equalsWithSameType (value))
            return;

        value = newValue;
        sendChangeMessage (true);
    }

private:
    juce::var value;
};
