#pragma once

#include "core/time/QVT_Timer_Source.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>
#include <optional>

/** One of the plug-in's generic host parameters. A host can only automate parameters declared when
    the plug-in is created, so each of these is declared once on a placeholder node and then bound,
    at run time, to whichever parameter node of the chosen instrument names its index.

    A bound parameter mirrors its node both ways: a host change writes the node's `Value` (the
    device sends it on), and a change of the node's `Value` reaches the host inside a change
    gesture that closes `gestureCloseMs` after the last change of a burst.

    `getValue` and `setValue` may run on the host's audio thread (the value is atomic); everything
    else runs on the message thread. */
class QVT_Plugin_Param final : public juce::RangedAudioParameter, private juce::ValueTree::Listener
{
public:
    static constexpr int gestureCloseMs = 500;

    /** What the parameter reads from its current node: the range, the name and the display texts. */
    class QVT_Param_Function_Group
    {
    public:
        explicit QVT_Param_Function_Group (const juce::ValueTree& node);

        /** The node's `Name`, whatever length is asked for. */
        juce::String nameFunction() const;

        /** The display text of a normalised value: the node's `NamedValueFunction` of the real
            value, or the real value as a plain number. */
        juce::String textFunction (float normalisedValue) const;

        /** The range the host normalises with; never empty, so nothing divides by zero. */
        const juce::NormalisableRange<float>& rangeFunction() const { return range; }

        /** A value in the node's units as the nearest whole number inside `Min` .. `Max`. */
        float snap (float realValue) const;

        /** The normalised position of a value in the node's units, snapped first. */
        float normalise (float realValue) const;

        /** Text typed into the host: the value in `Min` .. `Max` that displays as this text, else
            the text read as a number in the node's units; nothing for text that is neither. */
        std::optional<float> valueForText (const juce::String& text) const;

    private:
        juce::String textForRealValue (float realValue) const;

        const juce::ValueTree node;
        const juce::ValueTree versionEntry;
        float nodeMin = 0.0f;
        float nodeMax = 0.0f;
        juce::NormalisableRange<float> range;
    };

    /** A placeholder for bank index `index`: named "#000" .. "#299", range 0 .. 127, no value. */
    static juce::ValueTree makeStubParameterNode (int index);

    /** Declared on `node` (whose type becomes the identifier); does not listen to it yet. */
    QVT_Plugin_Param (int index, const juce::ValueTree& node, QVT_Timer_Source& timers = QVT_Timer_Source::system());
    ~QVT_Plugin_Param() override;

    /** Ends the change gesture that node changes opened, if one is open. */
    void closeGesture();

    /** Follows `newNode` from now on and shows the host its current value inside a gesture. */
    void bindToNode (const juce::ValueTree& newNode);

    juce::ValueTree getNode() const { return node; }
    int getIndex() const noexcept { return index; }
    bool isGestureOpen() const noexcept { return gestureOpen; }

    float getValue() const override;
    void setValue (float newValue) override;
    float getDefaultValue() const override;
    juce::String getName (int maximumStringLength) const override;
    bool isDiscrete() const override { return false; }
    bool isBoolean() const override { return false; }
    juce::String getText (float normalisedValue, int maximumStringLength) const override;
    /** `valueForText` of the current node; text that is neither a display text nor a number gives
        0, wherever the parameter was. */
    float getValueForText (const juce::String& text) const override;
    const juce::NormalisableRange<float>& getNormalisableRange() const override;

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void followNodeValue (float nodeValue);
    void writeValueToNode (float realValue);

    int lastNodeValue = 0;
    std::atomic<float> value { 0.0f };
    const int index;
    juce::ValueTree node;
    bool gestureOpen = false;
    std::unique_ptr<QVT_Param_Function_Group> functions;
    std::unique_ptr<QVT_Timer_Source::Timer> gestureTimer;

    // Last: it calls back into the members above.
    std::unique_ptr<juce::ParameterAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE (QVT_Plugin_Param)
};
