/*
 * Builds the callbacks that copy what an instrument reports over SysEx into properties of its
 * trees. Each factory captures a juce::ValueTree by value; such a copy refers to the same shared
 * node, so a write reaches the device's own tree and its listeners. The channel and dump handlers
 * return true after writing, while the MPE and variant handlers return false even then.
 */
#include "core/devices/QVT_Device_Handlers.h"

#include "core/devices/QVT_Velto_Messages.h"
#include "core/trees/QVT_Tree_Ids.h"

namespace QVT_Device_Handlers
{
namespace
{
constexpr int settingsDumpType = 0x2E;
constexpr int valueIndex = 6;
constexpr int variantIndex = 8;
constexpr int settingsDumpMpeIndex = 24;

const char* flagText (int byte) { return byte != 0 ? "True" : "False"; }
} // namespace

Handler midiChannel (juce::ValueTree discovery, int offset)
{
    return [discovery, offset] (const juce::uint8* data, int size) mutable
    {
        const QVT_Sysex_Reader message (data, size);

        if (!message.isType (QVT_Velto_Messages::Type::midiChannel, valueIndex))
            return false;

        discovery.setProperty (QVT_Tree_Ids::midiChannel, message.dataByte (valueIndex) + offset, nullptr);
        return true;
    };
}

Handler mpeSetting (juce::ValueTree discovery, int messageType)
{
    return [discovery, messageType] (const juce::uint8* data, int size) mutable
    {
        const QVT_Sysex_Reader message (data, size);

        if (message.isType (messageType, valueIndex))
            discovery.setProperty (QVT_Tree_Ids::mpe, flagText (message.dataByte (valueIndex)), nullptr);

        return false;
    };
}

Handler settingsDump (juce::ValueTree discovery)
{
    return [discovery] (const juce::uint8* data, int size) mutable
    {
        const QVT_Sysex_Reader message (data, size);

        // The check reaches to byte 24, the highest one read, so a shorter dump changes neither
        // property.
        if (!message.isType (settingsDumpType, settingsDumpMpeIndex))
            return false;

        discovery.setProperty (QVT_Tree_Ids::midiChannel, message.dataByte (valueIndex) + 1, nullptr);
        discovery.setProperty (QVT_Tree_Ids::mpe, flagText (message.dataByte (settingsDumpMpeIndex)), nullptr);
        return true;
    };
}

Handler variant (juce::ValueTree deviceTree, VariantLetters variants)
{
    return [deviceTree, variants] (const juce::uint8* data, int size) mutable
    {
        const QVT_Sysex_Reader message (data, size);

        // In a 9-byte reply byte 8 is the closing F7, not a data byte, so Suffix keeps its value.
        if (!message.isIdentityReply() || !message.hasDataByte (variantIndex))
            return false;

        const auto variantByte = message.dataByte (variantIndex);
        const char* letter = variants.otherwise;

        // There is no break, so the last pair wins if a byte is listed twice.
        for (const auto& [byte, text] : variants.letters)
            if (byte == variantByte)
                letter = text;

        if (letter != nullptr)
            deviceTree.setProperty (QVT_Tree_Ids::suffix, letter, nullptr);

        return false;
    };
}
} // namespace QVT_Device_Handlers
