#include "app/plugin/QVT_Plugin_Param.h"
#include "core/shared/QVT_Text_Helpers.h"

#include "core/display/QVT_Display_Functions.h"
#include "core/trees/QVT_Tree_Ids.h"

#include <cmath>

namespace
{
/** The most values whose display texts a typed text is compared with (a 14-bit range). */
constexpr int maxDisplayedValues = 16384;

juce::String placeholderName (int index) { return juce::String::formatted ("#%03d", index); }

/** A finite number, or 0 for anything else (a missing `Value`, text, NaN). */
float finiteOrZero (const juce::var& value)
{
    const auto number = (double) value;
    return std::isfinite (number) ? (float) number : 0.0f;
}

/** The newest version entry, whose `Min` and `Max` the host sees; invalid without entries. */
juce::ValueTree lastVersionEntry (const juce::ValueTree& node)
{
    const auto versions = node.getChildWithName (QVT_Tree_Ids::versions);
    return versions.getChild (versions.getNumChildren() - 1);
}

/** The range the host sees: whole steps from `Min` to `Max`. A node whose `Max` is not above its
    `Min` still gets one step, so normalising never divides by zero; `snap` keeps such a node's
    values at its `Min`. */
juce::NormalisableRange<float> hostRange (float min, float max) { return { min, juce::jmax (max, min + 1.0f), 1.0f }; }
} // namespace

//==============================================================================
QVT_Plugin_Param::QVT_Param_Function_Group::QVT_Param_Function_Group (const juce::ValueTree& nodeToUse)
    : node (nodeToUse)
    , versionEntry (lastVersionEntry (nodeToUse))
    , nodeMin (finiteOrZero (versionEntry[QVT_Tree_Ids::min]))
    , nodeMax (juce::jmax (nodeMin, finiteOrZero (versionEntry[QVT_Tree_Ids::max])))
    , range (hostRange (nodeMin, nodeMax))
{
}

juce::String QVT_Plugin_Param::QVT_Param_Function_Group::nameFunction() const
{
    return node[QVT_Tree_Ids::name].toString();
}

float QVT_Plugin_Param::QVT_Param_Function_Group::snap (float realValue) const
{
    if (!std::isfinite (realValue))
        return nodeMin;

    return juce::jlimit (nodeMin, nodeMax, nodeMin + std::round (realValue - nodeMin));
}

float QVT_Plugin_Param::QVT_Param_Function_Group::normalise (float realValue) const
{
    return range.convertTo0to1 (snap (realValue));
}

juce::String QVT_Plugin_Param::QVT_Param_Function_Group::textFunction (float normalisedValue) const
{
    return textForRealValue (snap (range.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, normalisedValue))));
}

juce::String QVT_Plugin_Param::QVT_Param_Function_Group::textForRealValue (float realValue) const
{
    const auto display = node[QVT_Tree_Ids::namedValueFunction];

    if (display.isMethod())
        return QVT_Display::textFor (display.getNativeFunction(), (double) realValue);

    // Whole numbers without a point ("64"), others in the shortest form ("12.5").
    if (realValue == std::floor (realValue))
        return juce::String ((juce::int64) realValue);

    return juce::String (realValue);
}

std::optional<float> QVT_Plugin_Param::QVT_Param_Function_Group::valueForText (const juce::String& text) const
{
    const auto typed = text.trim();

    if (typed.isEmpty())
        return std::nullopt;

    // What the host displays comes first: on a node that shows 63 as "64", "64" means 63. The
    // search is bounded, so a node with an absurd range cannot stall the host.
    if (nodeMax - nodeMin <= (float) maxDisplayedValues)
        for (auto candidate = nodeMin; candidate <= nodeMax; candidate += 1.0f)
            if (textForRealValue (candidate).trim().equalsIgnoreCase (typed))
                return normalise (candidate);

    if (QVT_Shared::isNumberText (typed))
        return normalise ((float) typed.getDoubleValue());

    return std::nullopt;
}

//==============================================================================
juce::ValueTree QVT_Plugin_Param::makeStubParameterNode (int index)
{
    juce::ValueTree entry ("M1m0");
    entry.setProperty (QVT_Tree_Ids::tag, "-", nullptr);
    entry.setProperty (QVT_Tree_Ids::min, 0, nullptr);
    entry.setProperty (QVT_Tree_Ids::max, 127, nullptr);

    juce::ValueTree versions (QVT_Tree_Ids::versions);
    versions.appendChild (entry, nullptr);

    juce::ValueTree node (placeholderName (index));
    node.setProperty (QVT_Tree_Ids::name, placeholderName (index), nullptr);
    node.setProperty (QVT_Tree_Ids::hostIndex, index, nullptr);
    node.appendChild (versions, nullptr);
    return node;
}

QVT_Plugin_Param::QVT_Plugin_Param (int indexToUse, const juce::ValueTree& nodeToUse, QVT_Timer_Source& timers)
    : juce::RangedAudioParameter (juce::ParameterID (nodeToUse.getType().toString(), 0),
                                  nodeToUse[QVT_Tree_Ids::name].toString(),
                                  juce::AudioProcessorParameterWithIDAttributes()
                                      .withLabel ({})
                                      .withCategory (juce::AudioProcessorParameter::genericParameter)
                                      .withAutomatable (true)
                                      .withMeta (false)
                                      .withInverted (false))
    , index (indexToUse)
    , functions (std::make_unique<QVT_Param_Function_Group> (nodeToUse))
    , gestureTimer (timers.createTimer ([this] { closeGesture(); }))
    , attachment (std::make_unique<juce::ParameterAttachment> (*this, [this] (float y) { writeValueToNode (y); }))
{
}

QVT_Plugin_Param::~QVT_Plugin_Param()
{
    attachment.reset();
    gestureTimer.reset();
    node.removeListener (this);
}

void QVT_Plugin_Param::bindToNode (const juce::ValueTree& newNode)
{
    node.removeListener (this);
    node = newNode;
    node.addListener (this);
    functions = std::make_unique<QVT_Param_Function_Group> (node);
    followNodeValue (finiteOrZero (node[QVT_Tree_Ids::value]));
}

//==============================================================================
float QVT_Plugin_Param::getValue() const { return value.load(); }
void QVT_Plugin_Param::setValue (float newValue) { value.store (newValue); }
float QVT_Plugin_Param::getDefaultValue() const { return 0.0f; }
juce::String QVT_Plugin_Param::getName (int) const { return functions->nameFunction(); }

juce::String QVT_Plugin_Param::getText (float normalisedValue, int) const
{
    return functions->textFunction (normalisedValue);
}

float QVT_Plugin_Param::getValueForText (const juce::String& text) const
{
    // Text that is neither a displayed text nor a number sets the start of the range.
    return functions->valueForText (text).value_or (getDefaultValue());
}

const juce::NormalisableRange<float>& QVT_Plugin_Param::getNormalisableRange() const
{
    return functions->rangeFunction();
}

//==============================================================================
void QVT_Plugin_Param::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree == node && property == QVT_Tree_Ids::value)
        followNodeValue (finiteOrZero (tree[QVT_Tree_Ids::value]));
}

void QVT_Plugin_Param::followNodeValue (float nodeValue)
{
    gestureTimer->start (gestureCloseMs);

    if (!gestureOpen)
    {
        gestureOpen = true;
        attachment->beginGesture();
    }

    lastNodeValue = (int) nodeValue;
    attachment->setValueAsPartOfGesture (functions->snap (nodeValue));
}

void QVT_Plugin_Param::writeValueToNode (float realValue)
{
    const auto snapped = functions->snap (realValue);

    // The echo of a node change that is still being shown to the host.
    if (gestureOpen && (int) snapped == lastNodeValue)
        return;

    node.setPropertyExcludingListener (this, QVT_Tree_Ids::value, (double) snapped, nullptr);
}

void QVT_Plugin_Param::closeGesture()
{
    gestureTimer->stop();

    if (!gestureOpen)
        return;

    gestureOpen = false;
    attachment->endGesture();
}
