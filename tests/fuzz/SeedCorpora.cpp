// Writes every fuzz target's seed corpus into <folder>/<target>/, run by the build. The messages are
// the simulated instruments' own (their handshakes, dumps and names, built from the same tables the
// simulated instruments answer from); the files are what the program's own writers write and what
// the simulated update server serves. Nothing comes from outside the source tree.

#include "FuzzHarness.h"
#include "core/manager/QVT_Velto_Device_Factory.h"
#include "core/settings/QVT_Settings_File.h"
#include "core/state/QVT_Tree_Blob.h"
#include "core/trees/QVT_Tree_Ids.h"
#include "core/trees/QVT_Tree_Templates.h"
#include "support/models/SimulatedBootloader.h"
#include "support/models/SimulatedDumps.h"
#include "support/models/SimulatedModels.h"
#include "support/models/SimulatedWendraTovinDumps.h"

#include <functional>
#include <iostream>

namespace
{
using Messages = std::vector<juce::MidiMessage>;
using SimulatedModels::frame;

/** One target's seed folder, emptied when it is opened. */
class Corpus
{
public:
    Corpus (const juce::File& root, const char* target)
        : folder (root.getChildFile (target))
    {
        folder.deleteRecursively();
        folder.createDirectory();
    }

    void add (const juce::String& name, const juce::MemoryBlock& bytes)
    {
        if (!folder.getChildFile (name).replaceWithData (bytes.getData(), bytes.getSize()))
            throw std::runtime_error ("could not write " + folder.getChildFile (name).getFullPathName().toStdString());
    }

    /** An input of the stream targets: the selector of the model and variant, then the messages. */
    void addStream (const juce::String& name, int modelId, int variant, const Messages& messages)
    {
        auto bytes = Fuzz::joinMessages (messages);
        bytes.insert (bytes.begin(), Fuzz::selectorFor (modelId, variant));
        add (name + "-" + juce::String (modelId) + "-" + juce::String (variant), { bytes.data(), bytes.size() });
    }

private:
    juce::File folder;
};

Messages operator+ (Messages first, const Messages& second)
{
    first.insert (first.end(), second.begin(), second.end());
    return first;
}

int valueAt (int position) { return (position * 7 + 3) & 0x7F; }

std::vector<int> values (int count)
{
    std::vector<int> result;

    for (int i = 0; i < count; ++i)
        result.push_back (valueAt (i));

    return result;
}

std::vector<juce::uint8> bytes (int count, int seed)
{
    const auto pattern = SimulatedWendraTovinDumps::patternBytes (count, seed);
    return { pattern.begin(), pattern.end() };
}

/** What a player does on the instrument: controls, notes, the transport and an NRPN. */
Messages playing()
{
    return { juce::MidiMessage::controllerEvent (1, 74, 64),
             juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100),
             juce::MidiMessage::pitchWheel (1, 9000),
             juce::MidiMessage::noteOff (1, 60),
             juce::MidiMessage::midiStart(),
             juce::MidiMessage::midiStop(),
             juce::MidiMessage::controllerEvent (1, 99, 32),
             juce::MidiMessage::controllerEvent (1, 98, 0),
             juce::MidiMessage::controllerEvent (1, 6, 1),
             juce::MidiMessage::controllerEvent (1, 38, 0) };
}

/** A named group of messages an instrument sends together. */
struct Sent
{
    const char* name;
    Messages messages;
};

std::vector<Sent> zelkaDravikSends (int model)
{
    const auto sequence =
        SimulatedDumps::zelkaDravikSequence (model, 2, bytes (3073, model), bytes (532, model + 1), 4);
    const Messages brokenOff (sequence.begin(), sequence.begin() + 2);

    return {
        { "patch",
          { SimulatedDumps::zelkaDravikPatchDump (model, valueAt),
            SimulatedDumps::zelkaDravikName (model, 0x03, 1, 2, "Bright Pad"), frame (model, { 0x04, 0x0A, 0x05 }),
            SimulatedDumps::zelkaDravikFxDump (model, 3, valueAt),
            SimulatedDumps::zelkaDravikName (model, 0x31, 0, 3, "Hall"),
            SimulatedDumps::zelkaDravikSettings (model, 4, 0, 1, 1, 15) } },
        { "names", SimulatedDumps::zelkaDravikNameList (model, 0x03, 0, { "Init", "Lead", "Bass", "Strings" }) },
        { "sequence", sequence + Messages { SimulatedDumps::zelkaDravikName (model, 0x11, 0, 2, "Arp") } },
        { "sequence-broken-off", brokenOff + Messages { Fuzz::pause (2500) } + sequence },
    };
}

std::vector<Sent> tovinSynthSends()
{
    constexpr int model = SimulatedWendraTovinDumps::tovinSynthModel;
    return { { "patch",
               { SimulatedWendraTovinDumps::tovinPatchDump (5, values (32)),
                 SimulatedWendraTovinDumps::tovinName (5, "Bass"), frame (model, { 0x04, 3 }),
                 frame (model, { 0x08, 2 }) } } };
}

std::vector<Sent> tovinRhythmSends()
{
    using namespace SimulatedDumps;
    RhythmSteps steps {};

    for (size_t track = 0; track < steps.size(); ++track)
        for (size_t step = track % 4; step < 16; step += 4)
            steps[track][step] = true;

    return {
        { "kit", { rhythmKit (2, valueAt), rhythmName (0x0E, 2, "Kit 808"), frame (rhythmModel, { 0x0D, 3 }) } },
        { "pattern",
          { rhythmPattern (4, steps), rhythmName (0x0C, 4, "Beat"), rhythmAllLanes (valueAt), rhythmLane (1, valueAt),
            rhythmAnimationValue (1, 10, 64), frame (rhythmModel, { 0x1D, 1, 0, 1, 0, 0, 1, 0, 1 }) } },
        { "samples",
          { rhythmSampleSlots (1000, { true, false, true, true, false, false, true, true, false, true }),
            frame (rhythmModel, { 0x12, 3, 1 }), frame (rhythmModel, { 0x11, 3, 4 }) } },
    };
}

std::vector<Sent> tovinSynth2Sends()
{
    return { { "patch",
               { SimulatedDumps::tovinSynth2PatchDump (1, 2, valueAt),
                 SimulatedDumps::tovinSynth2PatchName (1, 2, "Keys"), frame (104, { 0x04, 0x0A, 0x05 }),
                 frame (104, { 0x22 }), frame (104, { 0x08, 2 }) } } };
}

std::vector<Sent> wendraSends()
{
    using namespace SimulatedWendraTovinDumps;
    const auto notes = patternBytes (wendraNotesSize, 1);
    const auto settings = patternBytes (wendraSettingsSize, 2);

    return {
        { "patch",
          { wendraPatchDump (1, 2, values (81)), wendraName (0x03, 1, 2, "Pluck"),
            frame (wendraModel, { 0x04, 0x0A, 0x05 }), frame (wendraModel, { 0x19, 1 }), frame (wendraModel, { 0x1A }),
            frame (wendraModel, { 0x2A, 4 }) } },
        { "sequence", wendraSequenceDump (notes, settings, 200) + Messages { wendraName (0x11, 0, 5, "Arp") } },
    };
}

/** What the instrument of a model sends once it runs: its handshake answers, then its data. */
std::vector<Sent> sends (int modelId)
{
    const auto& protocol = SimulatedModels::forModel (modelId);
    std::vector<Sent> groups { { "handshake", Messages { protocol.identityReply } + protocol.syncAnswers },
                               { "playing", playing() } };

    const auto data = modelId < 100    ? zelkaDravikSends (modelId)
                      : modelId == 100 ? tovinSynthSends()
                      : modelId == 102 ? tovinRhythmSends()
                      : modelId == 104 ? tovinSynth2Sends()
                                       : wendraSends();

    groups.insert (groups.end(), data.begin(), data.end());
    return groups;
}

void writeStreamSeeds (Corpus& corpus, int variants)
{
    for (const auto modelId : Fuzz::modelIds)
        for (const auto& group : sends (modelId))
            for (int variant = 0; variant < variants; ++variant)
                corpus.addStream (group.name, modelId, variant, group.messages);
}

/** The handshakes: the application's answers, the bootloader's, and an instrument gone silent. */
void writeHandshakeSeeds (Corpus& corpus)
{
    using SimulatedModels::Bootloader;

    for (const auto& protocol : SimulatedModels::all())
    {
        const auto model = protocol.modelId;
        corpus.addStream ("application", model, 0, Messages { protocol.identityReply } + protocol.syncAnswers);
        corpus.addStream ("silent", model, 0,
                          { Fuzz::pause (3000), Fuzz::pause (3000), Fuzz::pause (3000), Fuzz::pause (3000) });

        if (protocol.bootloader == Bootloader::answersIdentity7D)
            corpus.addStream ("bootloader", model, 0, { frame (model, { 0x01, 0x7D, 0, 0 }) });
        else if (protocol.bootloader == Bootloader::channelReplyAfterSync)
            corpus.addStream ("bootloader", model, 0, { protocol.identityReply, frame (model, { 0x0A, 0 }) });
    }
}

/** The plug-in state of a plug-in with one instrument of each model in turn, as the state handler
    writes it: the manager tree with its filters and the device tree, cut to its first parameters
    so that a seed stays small enough for the fuzzer to change. */
void writePluginStateSeeds (Corpus& corpus)
{
    constexpr int parametersKept = 6;

    for (const auto modelId : Fuzz::modelIds)
    {
        auto manager = QVT_Tree_Templates::createManagerTree();
        manager.appendChild (QVT_Tree_Templates::createPluginTree(), nullptr);
        auto device = QVT_Velto_Device_Factory::createTree (modelId, "-", "-");
        auto parameters = device.getChildWithName (QVT_Tree_Ids::properties);

        while (parameters.getNumChildren() > parametersKept)
            parameters.removeChild (parametersKept, nullptr);

        manager.getChildWithName (QVT_Tree_Ids::device).appendChild (device, nullptr);
        juce::MemoryBlock blob;
        QVT_Tree_Blob::write (manager, blob);
        corpus.add ("plugin-" + juce::String (modelId), blob);
    }

    // Every kind of value the format holds.
    juce::ValueTree values ("Values");
    values.setProperty ("int", 7, nullptr);
    values.setProperty ("int64", (juce::int64) 1 << 40, nullptr);
    values.setProperty ("double", 0.5, nullptr);
    values.setProperty ("true", true, nullptr);
    values.setProperty ("false", false, nullptr);
    values.setProperty ("text", "Filter Cutoff", nullptr);
    values.setProperty ("list", juce::Array<juce::var> { 1, "two", juce::Array<juce::var> { 3.0 } }, nullptr);
    values.setProperty ("binary", juce::MemoryBlock ("\x01\x02\x03", 3), nullptr);
    values.setProperty ("void", juce::var(), nullptr);
    values.appendChild (juce::ValueTree ("Child"), nullptr);
    juce::MemoryBlock blob;
    QVT_Tree_Blob::write (values, blob);
    corpus.add ("value-kinds", blob);
}

/** Settings files as the settings manager saves them. */
void writeSettingsSeeds (Corpus& corpus, const juce::File& scratch)
{
    juce::XmlElement audio ("DEVICESETUP");
    audio.setAttribute ("deviceType", "ALSA");
    audio.setAttribute ("audioOutputDeviceName", "Built-in Audio");
    audio.setAttribute ("audioDeviceRate", 48000.0);
    audio.setAttribute ("audioDeviceBufferSize", 512);

    const std::function<void (QVT_Settings_File&)> fillings[] = {
        [] (QVT_Settings_File&) {},
        [&] (QVT_Settings_File& settings)
        {
            settings.update ("thirdPartyMidiForward", "1");
            settings.update ("midiTabSwitch", "On");
            settings.update ("audioSettings", audio);
        },
    };

    for (size_t i = 0; i < std::size (fillings); ++i)
    {
        QVT_Settings_File settings (scratch.getChildFile ("settings-" + juce::String (i)));
        fillings[i](settings);

        juce::MemoryBlock saved;
        if (!settings.save() || !settings.getFile().loadFileAsData (saved))
            throw std::runtime_error ("could not save a settings file");

        corpus.add ("settings-" + juce::String (i), saved);
    }
}

/** The version files the update server serves: each simulated model's version, in both forms the
    file names use, and the application's version file. */
void writeVersionSeeds (Corpus& corpus)
{
    for (const auto& protocol : SimulatedModels::all())
    {
        for (const auto& answer : protocol.syncAnswers)
        {
            const auto* data = answer.getRawData();

            if (answer.getRawDataSize() == 9 && data[5] == 0x09)
            {
                const auto version = juce::String (data[6]) + "." + juce::String (data[7]);
                corpus.add ("firmware-" + juce::String (protocol.modelId),
                            juce::MemoryBlock (version.toRawUTF8(), version.getNumBytesAsUTF8()));
                const auto dashed = version.replace (".", "-") + "\n";
                corpus.add ("firmware-dashed-" + juce::String (protocol.modelId),
                            juce::MemoryBlock (dashed.toRawUTF8(), dashed.getNumBytesAsUTF8()));
            }
        }
    }

    corpus.add ("application", juce::MemoryBlock ("2.8.10\r\n", 8));
}

/** Firmware files as the simulated bootloaders take them, one per model and file index. */
void writeFirmwareSeeds (Corpus& corpus)
{
    for (const auto modelId : Fuzz::modelIds)
    {
        const auto files = modelId < 100 ? 3 : 1;

        for (int index = 0; index < files; ++index)
            corpus.add ("firmware-" + juce::String (modelId) + "-" + juce::String (index),
                        SimulatedBootloader::makeFile (modelId, index, 4));
    }

    corpus.add ("longest-messages", SimulatedBootloader::makeFile (24, 0, 2, 256));
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: fuzz_seed_writer <seed folder>\n";
        return 2;
    }

    Fuzz::Process process;
    const juce::File root (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    const juce::TemporaryFile scratch;

    try
    {
        Corpus dumps (root, "dump_decoders");
        writeStreamSeeds (dumps, 1);
        Corpus states (root, "state_sysex");
        writeStreamSeeds (states, 2);
        Corpus devices (root, "instrument_messages");
        writeStreamSeeds (devices, 3);
        Corpus handshakes (root, "identify");
        writeHandshakeSeeds (handshakes);
        Corpus pluginStates (root, "tree_blob");
        writePluginStateSeeds (pluginStates);
        Corpus settings (root, "settings_file");
        writeSettingsSeeds (settings, scratch.getFile());
        Corpus versions (root, "version_file");
        writeVersionSeeds (versions);
        Corpus firmware (root, "firmware_file");
        writeFirmwareSeeds (firmware);
    }
    catch (const std::exception& error)
    {
        std::cerr << "fuzz_seed_writer: " << error.what() << "\n";
        return 1;
    }

    scratch.getFile().deleteRecursively();
    return 0;
}
