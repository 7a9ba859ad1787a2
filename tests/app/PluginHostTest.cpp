// Loads this build tree's own VST3 and LV2 plug-ins through JUCE's plug-in hosting, as a host
// would, and checks what every host relies on: the name, MIDI in and no MIDI out, and audio that
// passes through with only the surplus output channels cleared.

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

namespace
{
constexpr auto lv2Uri = "https://www.velto.example/plugins/vazirura";

struct HostedFormat
{
    const char* name;
    std::function<std::unique_ptr<juce::AudioPluginFormat>()> makeFormat;
    juce::String searchFolder, identifier;
};

void PrintTo (const HostedFormat& format, std::ostream* os) { *os << format.name; }

std::vector<HostedFormat> hostedFormats()
{
    const juce::File lv2Bundle { VAZ_LV2_BUNDLE };
    return {
        { "VST3", [] { return std::make_unique<juce::VST3PluginFormat>(); }, {}, VAZ_VST3_BUNDLE },
        { "LV2", [] { return std::make_unique<juce::LV2PluginFormat>(); },
          lv2Bundle.getParentDirectory().getFullPathName(), lv2Uri },
    };
}

class PluginHostTest : public testing::TestWithParam<HostedFormat>
{
protected:
    std::unique_ptr<juce::AudioPluginInstance> load()
    {
        const auto& param = GetParam();
        format = param.makeFormat();

        if (param.searchFolder.isNotEmpty())
            format->searchPathsForPlugins (juce::FileSearchPath (param.searchFolder), true, false);

        juce::OwnedArray<juce::PluginDescription> types;
        format->findAllTypesForFile (types, param.identifier);
        if (types.isEmpty())
            return {};

        juce::String error;
        auto instance = format->createInstanceFromDescription (*types.getFirst(), 48000.0, 256, error);
        EXPECT_TRUE (error.isEmpty()) << error;
        return instance;
    }

    std::unique_ptr<juce::AudioPluginFormat> format;
};

TEST_P (PluginHostTest, AnnouncesItselfAsAMidiConsumerNamedVAZIRura)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr) << "could not load " << GetParam().identifier;

    EXPECT_EQ (plugin->getName(), "VAZIRura");
    EXPECT_TRUE (plugin->acceptsMidi());
    EXPECT_FALSE (plugin->producesMidi());
    EXPECT_TRUE (plugin->hasEditor());
}

TEST_P (PluginHostTest, PassesInputsThroughAndSilencesSurplusOutputs)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);

    // Where the format lets the host change buses, ask for one input and two outputs; otherwise
    // the plug-in's stereo pair is checked for pass-through.
    auto layout = plugin->getBusesLayout();
    layout.inputBuses.getReference (0) = juce::AudioChannelSet::mono();
    plugin->setBusesLayout (layout);

    const auto inputs = plugin->getTotalNumInputChannels();
    const auto outputs = plugin->getTotalNumOutputChannels();
    ASSERT_GE (outputs, 2);

    constexpr int blockSize = 256;
    plugin->prepareToPlay (48000.0, blockSize);

    juce::AudioBuffer<float> buffer (juce::jmax (inputs, outputs), blockSize);
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (channel), 0.5f + (float) channel, blockSize);

    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 74, 64), 17);
    plugin->processBlock (buffer, midi);

    for (int channel = 0; channel < outputs; ++channel)
    {
        const auto expected = channel < inputs ? 0.5f + (float) channel : 0.0f;
        EXPECT_FLOAT_EQ (buffer.getSample (channel, 0), expected) << "channel " << channel;
        EXPECT_FLOAT_EQ (buffer.getSample (channel, blockSize - 1), expected) << "channel " << channel;
    }

    plugin->releaseResources();
}

INSTANTIATE_TEST_SUITE_P (BuiltFormats, PluginHostTest, testing::ValuesIn (hostedFormats()),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });
} // namespace
