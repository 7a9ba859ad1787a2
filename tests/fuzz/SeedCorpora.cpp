// Writes every fuzz target's seed corpus into <folder>/<target>/, run by the build. The messages are
// the simulated instruments' own (their handshakes, dumps and names, built from the same tables the
// simulated instruments answer from); the files are what the program's own writers write and what
// the simulated update server serves. Nothing comes from outside the source tree.

#include "FileInputs.h"
#include "FuzzHarness.h"
#include "core/manager/QVT_Velto_Device_Factory.h"
#include "core/settings/QVT_Settings_File.h"
#include "core/state/QVT_Tree_Blob.h"
#include "core/trees/QVT_Tree_Ids.h"
#include "core/trees/QVT_Tree_Templates.h"
#include "frames/device/TovinRhythmMessages.h"
#include "library/device/LocalPatchManager.h"
#include "library/device/LocalRhythmElements.h"
#include "library/device/LocalRhythmFileManager.h"
#include "library/device/LocalTovinSynth2FileManager.h"
#include "library/device/LocalWendraFileManager.h"
#include "library/device/RememberedFolders.h"
#include "library/device/RhythmSampleMessages.h"
#include "pages/live/device/LiveTempo.h"
#include "pages/live/device/TovinSynth2LiveRules.h"
#include "pages/live/device/WendraLiveRules.h"
#include "pages/modulation/device/JoystickSettingsMessages.h"
#include "pages/modulation/device/TovinWendraModMessages.h"
#include "pages/settings/device/SettingsMessages.h"
#include "pages/settings/device/TovinWendraSettingsTables.h"
#include "presets/tovin_wendra/device/PatchFileFormat.h"
#include "presets/zelka_dravik/device/PresetFiles.h"
#include "rhythm/device/TovinRhythmAnimLanes.h"
#include "sequencer/device/SequenceMessages.h"
#include "support/models/SimulatedBootloader.h"
#include "support/models/SimulatedDumps.h"
#include "support/models/SimulatedModels.h"
#include "support/models/SimulatedRhythmSamples.h"
#include "support/models/SimulatedWendraTovinDumps.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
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
/** The rhythm machine's answers to the sample page, as the simulated machine gives them: an upload
    taken and refused, optimise progress, deletes, and its slot table among other messages. */
void writeRhythmSampleSeeds (Corpus& corpus)
{
    using Replies = SimulatedRhythmSamples;
    const std::pair<const char*, Messages> streams[] = {
        { "upload", { Replies::reply ({ 0x64, 0x02 }), Replies::reply ({ 0x64, 0x05 }) } },
        { "upload-refused", { Replies::reply ({ 0x64, 0x02 }), Replies::reply ({ 0x64, 0x06, 0x03 }) } },
        { "optimise",
          { Replies::reply ({ 0x19, 0x02, 0, 60, 0 }), Replies::reply ({ 0x19, 0x02, 0, 120, 1 }),
            Replies::reply ({ 0x19, 0x02, 1, 0x70, 2 }), Replies::reply ({ 0x19, 0x03 }) } },
        { "delete",
          { Replies::reply ({ 0x1B, 0x02, 3 }), Replies::reply ({ 0x1B, 0x02, 17 }),
            Replies::reply ({ 0x1B, 0x02, 63 }) } },
        { "delete-all", { Replies::reply ({ 0x1B, 0x02, RhythmSample::allSlots }) } },
        { "slot-table", playing() + Messages { Replies::slotTable (1000, { true, false, true, true }) } },
    };

    for (const auto& [name, messages] : streams)
    {
        const auto bytes = Fuzz::joinMessages (messages);
        corpus.add (name, { bytes.data(), bytes.size() });
    }
}

juce::MemoryBlock bytesOf (const juce::MidiMessage& message)
{
    return { message.getRawData(), (size_t) message.getRawDataSize() };
}

/** Each part of a group as one seed: a stateful reader starts anew with every input. */
void addMessageGroups (Corpus& corpus, const std::vector<Sent>& groups)
{
    for (const auto& [name, messages] : groups)
    {
        const auto bytes = Fuzz::joinMessages (messages);
        corpus.add (name, { bytes.data(), bytes.size() });
    }
}

/** What the modulation, live, settings and rhythm pages hear from their instruments, made by the
    pages' own writers where the instrument sends the same kind back: modulation slot changes and
    the slot switch NRPN, live page scales, notes, play state and tempo, settings replies and dumps,
    and a kit shown control change by control change. */
std::vector<Sent> pageReplies()
{
    namespace Mod = TovinWendraModMessages;
    namespace Settings = SettingsMessages;
    const auto nrpn = SequenceMessages::nrpn (TovinWendraModMessages::parameterMsb, 1, 0, 1);
    const auto slotSwitch = Mod::slotSwitch (3, 2, true);
    TovinRhythm::Kit kit {};

    for (size_t i = 0; i < kit.size(); ++i)
        kit[i] = (juce::uint8) valueAt ((int) i);

    const auto replay = TovinRhythmMessages::kitReplay (kit, 2);
    juce::uint8 dump[60] = { 0x00, 0x51, 0x56, 0x18, 0x2E };

    for (size_t i = 5; i < std::size (dump); ++i)
        dump[i] = (juce::uint8) valueAt ((int) i);

    return {
        { "modulation",
          { Mod::destination (0, 5), Mod::destination (7, TovinWendraModTables::emptyValue), Mod::slotDepth (3, -20),
            Mod::sourceDepth (2, 40), Mod::slotSource (1, 4), Mod::slotSource (6, -1), slotSwitch[0], slotSwitch[1],
            slotSwitch[2], slotSwitch[3], nrpn[0], nrpn[1], nrpn[2], nrpn[3] } },
        { "live",
          { TovinSynth2LiveRules::presetScalesMessage ({ 0, 3, 7, 12, 20, 28, 1 }),
            TovinSynth2LiveRules::customNoteMessage (4, -12), WendraLiveRules::playMessage (true),
            juce::MidiMessage::controllerEvent (1, LiveTempo::coarseCc, LiveTempo::encodeTempo (133).coarse),
            juce::MidiMessage::controllerEvent (1, LiveTempo::fineCc, LiveTempo::encodeTempo (133).fine) } },
        { "settings",
          { Settings::make (0x78, Settings::filterReportId, { 1, 0x0A, 0x05 }),
            Settings::make (0x78, Settings::thruReportId, { 3 }),
            Settings::make (0x78, TovinWendraSettingsTables::touchReportId, { 0x1B, 0x27, 0x64, 0x01, 0x0F }),
            Settings::make (0x68, Settings::clockSourceId, { 2 }),
            juce::MidiMessage::createSysExMessage (dump, (int) std::size (dump)) } },
        { "kit-replay", Messages (replay.begin(), replay.end()) },
    };
}

/** What the pages hear: each model's messages as the other stream targets take them, and the
    messages the pages' own writers make of the kinds the instrument sends back (step edits, lane
    values and blocks, the joystick range, the replies above). */
void writePageMessageSeeds (Corpus& corpus)
{
    writeStreamSeeds (corpus, 1);
    addMessageGroups (corpus, pageReplies());

    Messages echoes;

    for (const auto model : { 0x18, 0x78 })
    {
        echoes.push_back (SequenceMessages::stepEdit (model, { 3, 0, 60, 100 }));
        echoes.push_back (SequenceMessages::stepEdit (model, { 5, 127, 0, 0 }));
        echoes.push_back (JoystickSettingsMessages::rangeMessage (model, 12));
    }

    TovinRhythmAnimLanes::Record record {};
    echoes.push_back (TovinRhythmAnimLanes::laneValue (1, 10, 64));
    echoes.push_back (TovinRhythmAnimLanes::laneBlock (2, record));
    const auto bytes = Fuzz::joinMessages (echoes);
    corpus.add ("page-echoes", { bytes.data(), bytes.size() });
}

/** Preset and patch files as the exports write them: the simulated instruments' dumps under the
    export's file names, for every page that imports them. */
void writePresetFileSeeds (Corpus& corpus)
{
    for (int modelIndex = 0; modelIndex < (int) std::size (Fuzz::zelkaDravikModels); ++modelIndex)
    {
        const auto model = Fuzz::zelkaDravikModels[modelIndex];
        juce::MemoryBlock sequence;

        for (const auto& message :
             SimulatedDumps::zelkaDravikSequence (model, 2, bytes (3073, model), bytes (532, model + 1), 11))
            sequence.append (message.getRawData(), (size_t) message.getRawDataSize());

        const juce::MemoryBlock files[Fuzz::presetTypes] = {
            bytesOf (SimulatedDumps::zelkaDravikPatchDump (model, 1, 5, valueAt)),
            sequence,
            bytesOf (SimulatedDumps::zelkaDravikFxDump (model, 3, valueAt)),
        };

        for (int type = 0; type < Fuzz::presetTypes; ++type)
        {
            if ((int) files[type].getSize() != PresetFiles::fileSizes[type])
                throw std::runtime_error ("a simulated dump is not the size of its preset file");

            corpus.add ("zelka-dravik-" + juce::String (model) + "-" + juce::String (type),
                        Fuzz::namedFileInput (Fuzz::zelkaDravikPage (modelIndex, type),
                                              PresetFiles::exportFileName (1, 5, "Warm Pad"), files[type]));
        }
    }

    const std::pair<Fuzz::PatchFilePage, const PatchFileModel*> patchPages[] = {
        { Fuzz::wendraPatch, &PatchFileModel::wendra },
        { Fuzz::tovinSynth2Single, &PatchFileModel::tovinSynth2Single },
        { Fuzz::tovinSynth2Bank, &PatchFileModel::tovinSynth2Bank },
    };

    for (const auto& [page, model] : patchPages)
    {
        const auto data = bytes (model->dataSize, model->modelId);
        corpus.add ("patch-" + juce::String ((int) page),
                    Fuzz::namedFileInput (page, "016-Bass.syx",
                                          PatchFiles::framed (*model, 1, 15, { data.data(), (int) data.size() })));
    }
}

/** The program's data folder in a scratch folder, for the library managers to write their files. */
struct ScratchDataFolder final : QVT_App_Data_Location
{
    explicit ScratchDataFolder (const juce::File& folder)
        : root (folder)
    {
    }
    juce::File getUserDataRoot() const override { return root; }
    juce::File root;
};

/** No factory documents: the managers build their libraries from their own defaults. */
struct NoFactoryData final : LocalLibraryFactoryData
{
    juce::String getDocumentText (const char*) const override { return {}; }
};

struct NoNotice final : LocalPatchFileNotice
{
    void show() override {}
};

/** A library file as its manager wrote it, cut to its first bank and items so that a seed stays
    small enough for the fuzzer to change. */
juce::MemoryBlock cutLibraryFile (const juce::String& path, int items)
{
    const auto document = juce::parseXML (juce::File (path));

    if (document == nullptr)
        throw std::runtime_error ("a library manager wrote no file at " + path.toStdString());

    while (document->getNumChildElements() > 1)
        document->removeChildElement (document->getChildElement (1), true);

    for (auto* bank : document->getChildIterator())
        while (bank->getNumChildElements() > items)
            bank->removeChildElement (bank->getChildElement (items), true);

    const auto text = document->toString();
    return { text.toRawUTF8(), text.getNumBytesAsUTF8() };
}

/** The library files as their managers write them, each with a stored item beside its defaults,
    and the remembered folders as the sample browser saves them. */
void writeLibraryFileSeeds (Corpus& corpus, const juce::File& scratch)
{
    const ScratchDataFolder location (scratch.getChildFile ("library"));
    const NoFactoryData noFactoryData;
    NoNotice noNotice;

    const auto rhythm = LocalRhythmFileManager::open (location, QVT_Timer_Source::system(), noFactoryData);
    juce::Array<juce::uint8> steps;
    TovinRhythm::AnimationBlock animation {};
    TovinRhythm::Kit kit {};

    for (int i = 0; i < LocalRhythmElements::packedStepBytes; ++i)
        steps.add ((juce::uint8) (0x88 >> (i % 4)));

    for (size_t i = 0; i < animation.size(); ++i)
        animation[i] = (juce::uint8) valueAt ((int) i);

    for (size_t i = 0; i < kit.size(); ++i)
        kit[i] = (juce::uint8) valueAt ((int) i + 1);

    rhythm->setPattern (0, 1, steps, "Beat", animation);
    rhythm->setKit (0, 1, kit, "Kit 808");
    rhythm->setFill (1, steps);

    const auto synth = LocalPatchManager::open (location, QVT_Timer_Source::system(), noFactoryData, noNotice);
    juce::Array<juce::int16> values;

    for (int i = 0; i < LocalPatchManager::valuesPerPatch; ++i)
        values.add ((juce::int16) valueAt (i));

    synth->setPatch (0, 1, values, "Bass");

    const auto synth2 = LocalTovinSynth2FileManager::open (location, QVT_Timer_Source::system());
    const auto wendra = LocalWendraFileManager::open (location, QVT_Timer_Source::system());
    const auto record = [] (int count, int seed)
    {
        const auto pattern = bytes (count, seed);
        return juce::Array<juce::uint8> (pattern.data(), (int) pattern.size());
    };
    synth2->setPatch (0, 1, record (71, 1), "Keys");
    wendra->setPatch (0, 1, record (81, 2), "Pluck");
    wendra->setSequence (0, 1, record (1806, 3), "Arp");

    const std::pair<Fuzz::LibraryFileKind, juce::String> files[] = {
        { Fuzz::rhythmPatterns, rhythm->getPatternFilePath() },   { Fuzz::rhythmKits, rhythm->getKitFilePath() },
        { Fuzz::rhythmFills, rhythm->getFillFilePath() },         { Fuzz::synthPatches, synth->getFilePath() },
        { Fuzz::synth2Patches, synth2->getFilePath() },           { Fuzz::wendraPatches, wendra->getPatchFilePath() },
        { Fuzz::wendraSequences, wendra->getSequenceFilePath() },
    };

    for (const auto& [kind, path] : files)
    {
        auto input = cutLibraryFile (path, 2);
        input.insert (&kind, 1, 0);
        corpus.add ("library-" + juce::String ((int) kind), input);
    }

    const RememberedFolders remembered (location);
    remembered.saveTopLevel (scratch.getChildFile ("Samples"));
    remembered.saveLastUsed (scratch.getChildFile ("Samples/Kicks"));
    juce::MemoryBlock folders;
    remembered.getFile().loadFileAsData (folders);
    const std::uint8_t selector = Fuzz::rememberedFolders;
    folders.insert (&selector, 1, 0);
    corpus.add ("remembered-folders", folders);
}

/** Decoded audio as the sample upload receives it: a decaying tone at the rates files commonly
    have, as 16-bit and float samples, mono and stereo, and a rate below the instrument's. */
void writeSampleConversionSeeds (Corpus& corpus)
{
    constexpr int wholeRate = 1, pcmSamples = 2, mono = 4;
    constexpr int frames = 600;

    for (const std::uint32_t rate : { 22050u, 44100u, 48000u, 96000u })
    {
        for (const auto shape : { wholeRate | pcmSamples, wholeRate | pcmSamples | mono, wholeRate, wholeRate | mono })
        {
            juce::MemoryBlock input;
            const auto shapeByte = (std::uint8_t) shape;
            input.append (&shapeByte, 1);
            input.append (&rate, sizeof (rate));
            const auto channels = (shape & mono) != 0 ? 1 : 2;

            for (int i = 0; i < frames; ++i)
            {
                for (int channel = 0; channel < channels; ++channel)
                {
                    const auto value = (float) (std::sin (0.05 * i * (channel + 1)) * std::exp (-0.004 * i));

                    if ((shape & pcmSamples) != 0)
                    {
                        const auto sample = (std::int16_t) (value * 32767.0f);
                        input.append (&sample, sizeof (sample));
                    }
                    else
                    {
                        input.append (&value, sizeof (value));
                    }
                }
            }

            corpus.add ("tone-" + juce::String (rate) + "-" + juce::String (shape), input);
        }
    }

    // The same rate as an AIFF header's extended float gives it.
    const auto shape = (std::uint8_t) pcmSamples;
    const double rate = 44100.0;
    juce::MemoryBlock input;
    input.append (&shape, 1);
    input.append (&rate, sizeof (rate));
    for (int i = 0; i < 200; ++i)
    {
        const auto sample = (std::int16_t) (i * 97);
        input.append (&sample, sizeof (sample));
        input.append (&sample, sizeof (sample));
    }
    corpus.add ("tone-double-rate", input);
}

/** Sample files as the framework's writers write them: WAV and AIFF at the bit depths, channel
    counts and rates the sample browser offers and at some it does not, each a short decaying tone. */
void writeSampleFileSeeds (Corpus& corpus)
{
    struct Shape
    {
        bool aiff;
        double rate;
        int channels, bits;
    };
    const Shape shapes[] = {
        { false, 44100.0, 1, 16 }, { false, 48000.0, 2, 24 }, { false, 96000.0, 2, 32 },
        { false, 22050.0, 1, 16 }, { false, 44100.0, 1, 8 },  { false, 44100.0, 3, 16 },
        { true, 44100.0, 2, 16 },  { true, 48000.0, 1, 24 },  { true, 22050.0, 2, 16 },
    };
    constexpr int frames = 300;

    for (const auto& shape : shapes)
    {
        std::unique_ptr<juce::AudioFormat> format;
        if (shape.aiff)
            format = std::make_unique<juce::AiffAudioFormat>();
        else
            format = std::make_unique<juce::WavAudioFormat>();

        juce::MemoryBlock file;
        auto stream = std::make_unique<juce::MemoryOutputStream> (file, false);
        std::unique_ptr<juce::AudioFormatWriter> writer (
            format->createWriterFor (stream.get(), shape.rate, (unsigned int) shape.channels, shape.bits, {}, 0));

        if (writer == nullptr)
            throw std::runtime_error ("the framework writes no sample file of this shape");

        stream.release(); // the writer owns it now
        juce::AudioBuffer<float> tone (shape.channels, frames);

        for (int channel = 0; channel < shape.channels; ++channel)
            for (int i = 0; i < frames; ++i)
                tone.setSample (channel, i,
                                (float) (0.8 * std::sin (0.05 * i * (channel + 1)) * std::exp (-0.005 * i)));

        if (!writer->writeFromAudioSampleBuffer (tone, 0, frames))
            throw std::runtime_error ("could not write a sample file");

        writer.reset(); // writes the header's lengths and closes the stream
        corpus.add (juce::String (shape.aiff ? "aiff-" : "wav-") + juce::String ((int) shape.rate) + "-" +
                        juce::String (shape.channels) + "-" + juce::String (shape.bits),
                    file);
    }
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
        const auto scratchFolder = scratch.getFile();
        const std::pair<const char*, std::function<void (Corpus&)>> corpora[] = {
            { "dump_decoders", [] (Corpus& c) { writeStreamSeeds (c, 1); } },
            { "state_sysex", [] (Corpus& c) { writeStreamSeeds (c, 2); } },
            { "instrument_messages", [] (Corpus& c) { writeStreamSeeds (c, 3); } },
            { "identify", writeHandshakeSeeds },
            { "tree_blob", writePluginStateSeeds },
            { "settings_file", [&] (Corpus& c) { writeSettingsSeeds (c, scratchFolder); } },
            { "version_file", writeVersionSeeds },
            { "firmware_file", writeFirmwareSeeds },
            { "rhythm_sample_replies", writeRhythmSampleSeeds },
            { "preset_files", writePresetFileSeeds },
            { "library_files", [&] (Corpus& c) { writeLibraryFileSeeds (c, scratchFolder); } },
            // The three page targets start from the same messages; each takes the kinds it reads.
            { "page_messages", writePageMessageSeeds },
            { "page_controls", writePageMessageSeeds },
            { "sequence_blocks", writePageMessageSeeds },
            { "sample_conversion", writeSampleConversionSeeds },
            { "sample_files", writeSampleFileSeeds },
        };

        for (const auto& [target, write] : corpora)
        {
            Corpus corpus (root, target);
            write (corpus);
        }
    }
    catch (const std::exception& error)
    {
        std::cerr << "fuzz_seed_writer: " << error.what() << "\n";
        return 1;
    }

    scratch.getFile().deleteRecursively();
    return 0;
}
