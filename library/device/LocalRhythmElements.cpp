/*
 * Converts patterns, kits and fills between their in-memory arrays and XML elements. The make
 * functions return an element owned by the caller, and the read functions fill a caller's array,
 * treating a null element as zeros. Both directions take attribute names from the same two cached
 * tables, so what is written under a name is found again under it. Animation data and kit
 * instruments are instead found by position, which makes their order of creation part of the
 * format.
 */
#include "library/device/LocalRhythmElements.h"

#include "core/shared/QVT_Sysex_Helpers.h"
#include "core/shared/QVT_Text_Helpers.h"
#include "library/device/LocalLibraryBytes.h"

#include <array>

namespace
{
// `readSteps` passes a pointer to the first track and lets the unpacking run on through the
// others, which needs tracks without padding between them.
static_assert (sizeof (TovinRhythm::StepFlags) == 8 * LocalRhythmElements::packedStepBytes,
               "the step flags are one contiguous block of 128 bytes");

// The names of a pattern's step bytes and a kit's controllers are made once: a library read looks
// up every one of them for every item it reads.

juce::String indexedName (int index)
{
    static const auto stepNames = []
    {
        std::array<juce::String, LocalRhythmElements::packedStepBytes> names;
        for (int i = 0; i < LocalRhythmElements::packedStepBytes; ++i)
            names[(size_t) i] = ":" + juce::String (i);
        return names;
    }();

    // An index past the table still gets a name, such as ":20", because `addIndexedBytes` accepts
    // arrays of any length.
    return juce::isPositiveAndBelow (index, (int) stepNames.size()) ? stepNames[(size_t) index]
                                                                    : ":" + juce::String (index);
}

// The table is flat, sound by sound: with 19 slots per sound, entry 40 is sound 2, slot 2. The
// indices are not checked, so callers must keep both within range. The reference stays valid
// because the table is static.
const juce::String& controllerName (int sound, int slot)
{
    static const auto kitNames = []
    {
        std::array<juce::String, TovinRhythmKit::kitSize> names;
        for (int i = 0; i < TovinRhythmKit::kitSize; ++i)
            names[(size_t) i] = "cc:" + juce::String (TovinRhythmKit::controllerOf (i / TovinRhythmKit::slotsPerSound,
                                                                                    i % TovinRhythmKit::slotsPerSound));
        return names;
    }();

    return kitNames[(size_t) (sound * TovinRhythmKit::slotsPerSound + slot)];
}

juce::uint8 readByte (const juce::XmlElement& element, const juce::String& attribute)
{
    // The cast keeps the low eight bits, so a number of 300 would come back as 44.
    return (juce::uint8) QVT_Shared::readLeadingInt (element.getStringAttribute (attribute));
}

void addIndexedBytes (juce::XmlElement& item, const juce::Array<juce::uint8>& bytes)
{
    // A short array leaves the remaining attributes out, and `readSteps` takes those as 0.
    for (int i = 0; i < bytes.size(); ++i)
        item.setAttribute (indexedName (i), (int) bytes[i]);
}
} // namespace

namespace LocalRhythmElements
{
std::unique_ptr<juce::XmlElement> makePattern (const juce::String& tag, const juce::String& name,
                                               const juce::Array<juce::uint8>& packedSteps,
                                               const TovinRhythm::AnimationBlock& animation)
{
    auto pattern = std::make_unique<juce::XmlElement> (tag);
    pattern->setAttribute ("name", name);
    addIndexedBytes (*pattern, packedSteps);
    // `addChildElement` takes ownership of the raw pointer, hence the release.
    pattern->addChildElement (makeAnimation (animation).release());
    return pattern;
}

std::unique_ptr<juce::XmlElement> makeAnimation (const TovinRhythm::AnimationBlock& animation)
{
    auto element = std::make_unique<juce::XmlElement> ("anim");
    // "data" must stay the first attribute, since `readAnimation` takes the value at index 0
    // without looking at the name.
    element->setAttribute ("data", juce::MemoryBlock (animation.data(), animation.size()).toBase64Encoding());
    return element;
}

std::unique_ptr<juce::XmlElement> makeKit (const juce::String& tag, const juce::String& name,
                                           const TovinRhythm::Kit& kit)
{
    auto element = std::make_unique<juce::XmlElement> (tag);
    element->setAttribute ("name", name);

    for (int sound = 0; sound < TovinRhythmKit::soundCount; ++sound)
    {
        // Instruments are created in sound order because `readKit` looks them up by position and
        // ignores the number in the tag.
        auto* instrument = element->createNewChildElement ("inst_" + juce::String (sound));

        for (int slot = 0; slot < TovinRhythmKit::slotsPerSound; ++slot)
            instrument->setAttribute (controllerName (sound, slot),
                                      (int) kit[(size_t) (sound * TovinRhythmKit::slotsPerSound + slot)]);
    }

    return element;
}

std::unique_ptr<juce::XmlElement> makeFill (const juce::String& tag, const juce::Array<juce::uint8>& packedSteps)
{
    // Unlike patterns and kits, a fill gets no "name" attribute.
    auto fill = std::make_unique<juce::XmlElement> (tag);
    addIndexedBytes (*fill, packedSteps);
    return fill;
}

void readSteps (const juce::XmlElement* item, TovinRhythm::StepFlags& steps)
{
    juce::Array<juce::uint8> packed;

    // All 16 bytes are added even when attributes are missing, so the unpacking has its full 128
    // bits to read.
    for (int i = 0; i < packedStepBytes; ++i)
        packed.add (item != nullptr ? readByte (*item, indexedName (i)) : 0);

    QVT_Shared::unpackBitsMsbFirst (packed, steps[0].data());
}

void readAnimation (const juce::XmlElement* pattern, TovinRhythm::AnimationBlock& animation)
{
    // Zeros come first, so a missing child, a child without attributes or a short block leaves the
    // rest at 0.
    animation.fill (0);

    const juce::XmlElement* anim = nullptr;

    if (pattern != nullptr)
        for (auto* child : pattern->getChildIterator())
            if (child->getTagName().equalsIgnoreCase ("anim"))
            {
                // The first match wins; later "anim" children are ignored.
                anim = child;
                break;
            }

    if (anim == nullptr || anim->getNumAttributes() == 0)
        return;

    const auto block = LocalLibraryBytes::read (anim->getAttributeValue (0), (int) animation.size());

    // Both sizes limit the copy, and the mask clears the top bit: a stored 200 reads as 72.
    for (size_t i = 0; i < juce::jmin (block.getSize(), animation.size()); ++i)
        animation[i] = (juce::uint8) (block[i] & 0x7F);
}

void readKit (const juce::XmlElement* kit, TovinRhythm::Kit& values)
{
    values.fill (0);

    // A missing instrument leaves its own 19 values at 0 without shifting the others. Values are
    // not masked to seven bits here, unlike the animation bytes.
    for (int sound = 0; sound < TovinRhythmKit::soundCount; ++sound)
        if (auto* instrument = kit != nullptr ? kit->getChildElement (sound) : nullptr)
            for (int slot = 0; slot < TovinRhythmKit::slotsPerSound; ++slot)
                values[(size_t) (sound * TovinRhythmKit::slotsPerSound + slot)] =
                    readByte (*instrument, controllerName (sound, slot));
}
} // namespace LocalRhythmElements
