// Loads this build tree's own VST3 and LV2 plug-ins through JUCE's plug-in hosting, as a host
// would, and checks what every host relies on: the name, MIDI in and no MIDI out, audio that
// passes through with only the surplus output channels cleared, the 300 generic parameters, a
// project state that one instance saves and another restores (damaged state changing nothing), and
// an editor drawn in the application's own look and typefaces (its picture left in the temporary
// folder).

#include "app/DamagedState.h"
#include "app/VaziruraV3AudioProcessor.h"
#include "app/WindowCapture.h"
#include "app/layout/TovinAppLayoutHelper.h"
#include "editor/lookandfeel/NamedTypefaces.h"
#include "support/MessagePump.h"
#include "support/ScopedCreationHook.h"
#include "support/gui/FrameworkLook.h"
#include "support/gui/Pictures.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <map>

namespace
{
constexpr auto lv2Uri = "https://www.velto.example/plugins/vazirura";

/** Each format wraps the plug-in's own state bytes in an envelope of its own; the tests edit the
    bytes inside, so they reach the plug-in as a host would hand them over. */
struct StateEnvelope
{
    std::function<juce::MemoryBlock (const juce::MemoryBlock& hostState)> open;
    std::function<juce::MemoryBlock (const juce::MemoryBlock& hostState, const juce::MemoryBlock& pluginState)> reseal;
};

/** The VST3 host state: XML whose "IComponent" element holds the component's bytes in base64. */
const StateEnvelope vst3Envelope {
    [] (const juce::MemoryBlock& hostState)
    {
        juce::MemoryBlock inner;
        if (const auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize()))
            if (auto* component = xml->getChildByName ("IComponent"))
                inner.fromBase64Encoding (component->getAllSubText());
        return inner;
    },
    [] (const juce::MemoryBlock& hostState, const juce::MemoryBlock& pluginState)
    {
        juce::MemoryBlock sealed;
        if (auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize()))
            if (auto* component = xml->getChildByName ("IComponent"))
            {
                component->deleteAllTextElements();
                component->addTextElement (pluginState.toBase64Encoding());
                juce::AudioProcessor::copyXmlToBinary (*xml, sealed);
            }
        return sealed;
    },
};

/** The LV2 host state: Turtle text with the plug-in's bytes as the base64 string literal of its
    "StateString" property. */
juce::Range<int> base64LiteralIn (const juce::String& turtle)
{
    const juce::String key ("StateString> \"");
    const auto keyAt = turtle.indexOf (key);
    if (keyAt < 0)
        return {};
    const auto start = keyAt + key.length();
    return { start, juce::jmax (start, turtle.indexOf (start, "\"")) };
}

const StateEnvelope lv2Envelope {
    [] (const juce::MemoryBlock& hostState)
    {
        const auto turtle = hostState.toString();
        juce::MemoryBlock inner;
        inner.fromBase64Encoding (
            turtle.substring (base64LiteralIn (turtle).getStart(), base64LiteralIn (turtle).getEnd()));
        return inner;
    },
    [] (const juce::MemoryBlock& hostState, const juce::MemoryBlock& pluginState)
    {
        const auto turtle = hostState.toString();
        const auto literal = base64LiteralIn (turtle);
        const auto sealed =
            turtle.replaceSection (literal.getStart(), literal.getLength(), pluginState.toBase64Encoding());
        return juce::MemoryBlock (sealed.toRawUTF8(), sealed.getNumBytesAsUTF8());
    },
};

struct HostedFormat
{
    const char* name;
    std::function<std::unique_ptr<juce::AudioPluginFormat>()> makeFormat;
    juce::String searchFolder, identifier;
    StateEnvelope state;

    /** Where the plug-in's own parameters begin (LV2 hosting puts its "enabled" switch first), and
        the ID a host gives a parameter the plug-in declares as `pluginId`. */
    int firstOwnParameter;
    std::function<juce::String (const juce::String& pluginId)> hostedId;
};

void PrintTo (const HostedFormat& format, std::ostream* os) { *os << format.name; }

std::vector<HostedFormat> hostedFormats()
{
    const juce::File lv2Bundle { VAZ_LV2_BUNDLE };
    return {
        { "VST3",
          [] { return std::make_unique<juce::VST3PluginFormat>(); },
          {},
          VAZ_VST3_BUNDLE,
          vst3Envelope,
          0,
          [] (const juce::String& id) { return juce::String ((juce::uint32) id.hashCode() & 0x7fffffffu); } },
        { "LV2", [] { return std::make_unique<juce::LV2PluginFormat>(); },
          lv2Bundle.getParentDirectory().getFullPathName(), lv2Uri, lv2Envelope, 1,
          [] (const juce::String& id) { return "des:" + juce::String (lv2Uri) + ":" + id.replace ("#", "_23"); } },
    };
}

class PluginHostTest : public testing::TestWithParam<HostedFormat>
{
protected:
    static void SetUpTestSuite()
    {
        // A host is an application: its window system comes up with X error handlers. Without a
        // window manager some window properties are missing, which Xlib's own handler treats as
        // fatal to the whole process.
        const ScopedCreationHook application { true };
        juce::Desktop::getInstance().getDisplays();
    }

    static void TearDownTestSuite() { loadedFormats.clear(); }

    /** A new instance of the plug-in, from the suite's format of the kind. */
    std::unique_ptr<juce::AudioPluginInstance> load()
    {
        const auto& param = GetParam();
        auto& loaded = loadedFormats[param.name];
        if (loaded.format == nullptr)
            loaded = findPlugin (param);
        if (loaded.description == nullptr)
            return {};

        juce::String error;
        auto instance = loaded.format->createInstanceFromDescription (*loaded.description, 48000.0, 256, error);
        EXPECT_TRUE (error.isEmpty()) << error;
        return instance;
    }

    /** The plug-in's own state tree inside the host's state of `plugin`. */
    juce::ValueTree pluginStateOf (juce::AudioPluginInstance& plugin)
    {
        return juce::ValueTree::readFromData (GetParam().state.open (hostStateOf (plugin)).getData(),
                                              GetParam().state.open (hostStateOf (plugin)).getSize());
    }

    static juce::MemoryBlock hostStateOf (juce::AudioPluginInstance& plugin)
    {
        juce::MemoryBlock block;
        plugin.getStateInformation (block);
        return block;
    }

    /** Hands `pluginState` to `plugin` in the envelope its format uses. */
    void loadPluginState (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& pluginState)
    {
        const auto sealed = GetParam().state.reseal (hostStateOf (plugin), pluginState);
        ASSERT_FALSE (sealed.isEmpty());
        plugin.setStateInformation (sealed.getData(), (int) sealed.getSize());
    }

    /** Pumps messages until `condition` holds, for at most a few seconds. */
    static bool pumpMessagesUntil (const std::function<bool()>& condition)
    {
        for (int attempt = 0; attempt < 250 && !condition(); ++attempt)
            pumpMessagesFor (20);
        return condition();
    }

private:
    /** A host keeps its formats, and the plug-in's library stays loaded while an instance of it
        lives. The suite does the same: one format of each kind that has read the bundle, and one
        instance of the plug-in beside the tests' own, so that the tests do not each read the bundle
        and load the (large, instrumented) library again. */
    struct LoadedFormat
    {
        std::unique_ptr<juce::AudioPluginFormat> format;
        std::unique_ptr<juce::PluginDescription> description; // null: the plug-in was not found
        std::unique_ptr<juce::AudioPluginInstance> resident;
    };

    static LoadedFormat findPlugin (const HostedFormat& param)
    {
        LoadedFormat loaded;
        loaded.format = param.makeFormat();
        if (param.searchFolder.isNotEmpty())
            loaded.format->searchPathsForPlugins (juce::FileSearchPath (param.searchFolder), true, false);

        juce::OwnedArray<juce::PluginDescription> types;
        loaded.format->findAllTypesForFile (types, param.identifier);
        if (types.isEmpty())
            return loaded;

        loaded.description = std::make_unique<juce::PluginDescription> (*types.getFirst());
        juce::String error;
        loaded.resident = loaded.format->createInstanceFromDescription (*loaded.description, 48000.0, 256, error);
        EXPECT_TRUE (error.isEmpty()) << error;
        return loaded;
    }

    static inline std::map<juce::String, LoadedFormat> loadedFormats;
};

juce::MemoryBlock bytesOf (const juce::ValueTree& tree)
{
    juce::MemoryOutputStream stream;
    tree.writeToStream (stream);
    return stream.getMemoryBlock();
}

juce::ValueTree firstStubOf (const juce::ValueTree& pluginState)
{
    return pluginState.getChildWithName ("Plugin").getChildWithName ("Stubs").getChild (0);
}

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

TEST_P (PluginHostTest, ShowsThreeHundredGenericParametersAtZero)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);

    // Hosts add switches of their own (bypass, MIDI controllers) around the plug-in's parameters.
    const auto& parameters = plugin->getParameters();
    const auto first = GetParam().firstOwnParameter;
    ASSERT_GE (parameters.size(), first + 300);
    if (parameters.size() > first + 300)
    {
        EXPECT_FALSE (parameters[first + 300]->getName (100).startsWith ("#"));
    }

    for (int i = 0; i < 300; ++i)
    {
        const auto& parameter = *parameters[first + i];
        const auto expectedName = juce::String::formatted ("#%03d", i);
        SCOPED_TRACE (expectedName.toStdString());

        EXPECT_EQ (parameter.getName (100), expectedName);
        EXPECT_FLOAT_EQ (parameter.getValue(), 0.0f);
        EXPECT_EQ (parameter.getText (parameter.getValue(), 100), "0");

        const auto* withId = dynamic_cast<const juce::HostedAudioProcessorParameter*> (&parameter);
        ASSERT_NE (withId, nullptr);
        EXPECT_EQ (withId->getParameterID(), GetParam().hostedId (expectedName));
    }
}

TEST_P (PluginHostTest, AnotherInstanceRestoresTheFilterFlagsAndTheChosenInstrumentStub)
{
    auto saving = load();
    auto restoring = load();
    ASSERT_NE (saving, nullptr);
    ASSERT_NE (restoring, nullptr);

    // No instrument is connected here, so the project is edited as if one had been chosen.
    auto project = pluginStateOf (*saving);
    ASSERT_TRUE (project.isValid());
    project.getChildWithName ("Filter").setProperty ("Notes", "True", nullptr);
    juce::ValueTree dravik ("D8");
    dravik.appendChild (juce::ValueTree ("Properties"), nullptr);
    project.getChildWithName ("Device").appendChild (dravik, nullptr);

    ASSERT_EQ (pluginStateOf (*restoring).getChildWithName ("Filter")["Notes"].toString(), "False");
    loadPluginState (*restoring, bytesOf (project));

    juce::ValueTree restored;
    ASSERT_TRUE (pumpMessagesUntil (
        [&]
        {
            restored = pluginStateOf (*restoring);
            return firstStubOf (restored).isValid();
        }));

    EXPECT_EQ (restored.getChildWithName ("Filter")["Notes"].toString(), "True");
    const auto stub = firstStubOf (restored);
    EXPECT_EQ (stub["Name"].toString(), "DRAVIK8");
    EXPECT_EQ (stub["Loading"].toString(), "True");
    EXPECT_EQ (stub["Selected"].toString(), "True");
}

TEST_P (PluginHostTest, DamagedStateChangesNothing)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);

    const auto before = hostStateOf (*plugin);
    const auto intact = GetParam().state.open (before);
    ASSERT_FALSE (intact.isEmpty());

    for (const auto& [name, data] : damaged_state::variantsOf (intact))
    {
        loadPluginState (*plugin, data);
        pumpMessagesFor (50);
        EXPECT_EQ (hostStateOf (*plugin), before) << name;
    }

    // Noise in place of the whole envelope goes no further than the host side of the format.
    const auto noise = damaged_state::noise();
    plugin->setStateInformation (noise.getData(), (int) noise.getSize());
    EXPECT_EQ (hostStateOf (*plugin), before);
}

/** How many pixels of `a` differ clearly from those of `b`, over the area both cover. */
int differingPixels (const juce::Image& a, const juce::Image& b)
{
    auto count = 0;
    for (int y = 0; y < juce::jmin (a.getHeight(), b.getHeight()); ++y)
        for (int x = 0; x < juce::jmin (a.getWidth(), b.getWidth()); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            const auto apart = std::abs (p.getRed() - q.getRed()) + std::abs (p.getGreen() - q.getGreen()) +
                               std::abs (p.getBlue() - q.getBlue());
            count += apart > 96 ? 1 : 0;
        }
    return count;
}

/** This process's own editor at the given size, drawn as in a plug-in: first with its fonts in our
    typefaces (this process resolves the names as the application does), then in the faces the
    framework falls back to. */
std::pair<juce::Image, juce::Image> ownEditorInBothFaces (int width, int height)
{
    const ScopedCreationHook plugin { false };
    VaziruraV3AudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    editor->setSize (width, height);
    const auto ours = snapshotOf (*editor);

    juce::Image fallback;
    {
        // Building a look of the framework's own hands its font hook back to the default look.
        const juce::LookAndFeel_V4 frameworkLook;
        juce::Typeface::clearTypefaceCache();
        fallback = snapshotOf (*editor);
    }
    ScopedNamedTypefaces::reclaimHook();
    juce::Typeface::clearTypefaceCache();
    return { ours, fallback };
}

TEST_P (PluginHostTest, TheEditorDrawsInTheApplicationLook)
{
    auto plugin = load();
    ASSERT_NE (plugin, nullptr);
    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);

    // On screen in a window of its own, as a host shows it. The plug-in draws with its own copy of
    // the framework, so only the screen tells which look it drew with: the application's window
    // background, or the framework's default one.
    editor->addToDesktop (0);
    editor->setVisible (true);
    const auto rgb = [] (juce::Colour colour) { return colour.getARGB() & 0xffffffu; };
    const auto applicationBackground = rgb (
        TovinAppLayoutHelper::getInstance()->globalLookAndFeel.findColour (juce::ResizableWindow::backgroundColourId));
    const auto frameworkBackground = rgb (FrameworkLook<>().findColour (juce::ResizableWindow::backgroundColourId));

    // Watched at one spot of the background until the plug-in has drawn there, then read whole.
    // Each look repaints the host's window as hosts do now and then: the framework's window
    // embedding can leave the resize of the plug-in's frame waiting in the display's queue until
    // some other event arrives.
    auto* window = editor->getPeer()->getNativeHandle();
    const auto drawn = pumpMessagesUntil (
        [&]
        {
            editor->repaint();
            const auto spot = captureNativeWindow (window, { 10, editor->getHeight() - 10, 1, 1 });
            const auto background = spot.isValid() ? rgb (spot.getPixelAt (0, 0)) : 0u;
            return background == applicationBackground || background == frameworkBackground;
        });

    const auto screen = captureNativeWindow (window);
    const auto picture = Pictures::inTempFolder ("vaz_plugin_editors", GetParam().name);
    ASSERT_TRUE (screen.isValid());
    EXPECT_TRUE (Pictures::write (screen, picture)) << picture.getFullPathName();
    std::cout << "editor in " << GetParam().name << ": " << picture.getFullPathName() << std::endl;
    ASSERT_TRUE (drawn) << "the plug-in drew nothing";

    auto application = 0, framework = 0;
    for (int y = 0; y < screen.getHeight(); ++y)
        for (int x = 0; x < screen.getWidth(); ++x)
        {
            const auto pixel = rgb (screen.getPixelAt (x, y));
            application += pixel == applicationBackground ? 1 : 0;
            framework += pixel == frameworkBackground ? 1 : 0;
        }
    EXPECT_GT (application, screen.getWidth() * screen.getHeight() / 2);
    EXPECT_EQ (framework, 0);

    // Its texts are in our typefaces, not the framework's fallback: the host's picture is far nearer
    // to an editor drawn here with our names than to the same editor in the fallback faces.
    const auto [ours, fallback] = ownEditorInBothFaces (editor->getWidth(), editor->getHeight());
    const auto apartFromOurs = differingPixels (screen, ours), apartFromFallback = differingPixels (screen, fallback);
    std::cout << "pixels apart from our faces: " << apartFromOurs << ", from the fallback: " << apartFromFallback
              << std::endl;
    EXPECT_GT (differingPixels (ours, fallback), 1000) << "the editor shows hardly any text";
    EXPECT_LT (apartFromOurs * 4, apartFromFallback);
}

INSTANTIATE_TEST_SUITE_P (BuiltFormats, PluginHostTest, testing::ValuesIn (hostedFormats()),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });
} // namespace
