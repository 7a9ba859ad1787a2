/*
 * Keeps the device objects and the child trees of one list node in step, and reacts to property
 * writes under the manager tree. Port pairs come in through `devicesAdded` and go through
 * `devicesRemoved`. A write reaches `valueTreePropertyChanged`, where `runCommand` picks the
 * reaction by property; where the device may still be inside its own write, its removal is put off
 * to a later turn. Devices held through a reboot are matched with identified ones by
 * `settleReturns`, and `removeDevice` runs that matching again. Host and forwarded MIDI meet in
 * `forwardMidiToDevices`, which walks the same device list.
 */
#include "core/manager/QVT_Velto_Device_Manager.h"

#include "core/audio/QVT_Audio_Device_Manager_App.h"
#include "core/audio/QVT_Audio_Device_Manager_Plugin.h"
#include "core/catalogue/QVT_Device_Catalogue.h"
#include "core/devices/QVT_Sent_By_Others.h"
#include "core/host/QVT_Host_Tempo.h"
#include "core/trees/QVT_Tree_Ids.h"
#include "core/trees/QVT_Tree_Templates.h"

namespace
{
// A tree without a `Discovery` child yields an invalid tree here, whose properties read as empty
// text, so a caller can compare the result without checking first.
juce::String discoveryText (const juce::ValueTree& deviceTree, const juce::Identifier& property)
{
    return deviceTree.getChildWithName (QVT_Tree_Ids::discovery)[property].toString();
}

std::unique_ptr<QVT_Audio_Device_Manager> createAudio (bool standalone,
                                                       const QVT_Velto_Device_Manager::Environment& environment)
{
    if (!standalone)
        return std::make_unique<QVT_Audio_Device_Manager_Plugin>();

    // An empty `std::function` throws when called, so it is tested first and null is passed in its
    // place.
    return std::make_unique<QVT_Audio_Device_Manager_App> (environment.audioDeviceType ? environment.audioDeviceType()
                                                                                       : nullptr);
}
} // namespace

QVT_Velto_Device_Manager::QVT_Velto_Device_Manager (Options options)
    : QVT_Velto_Device_Manager (options, Environment {})
{
}

// The order of the body matters: the tree comes first because the filter, the settings manager and
// the monitor are built on it. The listener is added after them, so writes to the tree during
// their construction run no commands.
QVT_Velto_Device_Manager::QVT_Velto_Device_Manager (Options options, Environment environment)
    : QVT_Midi_Device_Manager (!options.noDetection, environment.midi)
    , midi (environment.midi)
    , noDetection (options.noDetection)
{
    state = QVT_Tree_Templates::createManagerTree();
    deviceList = state.getChildWithName (QVT_Tree_Ids::device);
    audioDeviceManager = createAudio (options.standalone, environment);
    filter = std::make_unique<QVT_Midi_Filter> (state.getChildWithName (QVT_Tree_Ids::filter));
    settingsManager =
        std::make_unique<QVT_Settings_Manager> (state, *audioDeviceManager, environment.settingsFolder, midi.timers);

    if (options.standalone)
    {
        const auto audioSettings = settingsManager->getAudioSettings();
        audioActivityMonitor =
            std::make_unique<QVT_Audio_Activity_Monitor> (state, audioDeviceManager.get(), audioSettings.get());
    }

    state.addListener (this);
    factory = std::make_unique<QVT_Velto_Device_Factory> (midi);

    // Only a plug-in host delivers host MIDI.
    if (!options.standalone)
    {
        // The callback captures a plain `this`, so the timer must not outlive the manager; the
        // destructor drops it before anything else.
        hostDrainTimer = midi.timers.createTimer ([this] { drainHostMidi(); });
        hostDrainTimer->start (QVT_Host_Midi_Queue::drainIntervalMs);
    }
}

QVT_Velto_Device_Manager::~QVT_Velto_Device_Manager()
{
    hostDrainTimer.reset();
    // From here on, whatever the devices write into their trees while closing runs no command on a
    // manager that is half gone.
    state.removeListener (this);

    // Third-party devices go first: their callbacks lead into `forwardMidiToDevices`, which walks
    // `devices` and needs the filter and the state tree. Both lists shrink one element at a time,
    // so the vector is whole again after each device.
    while (!thirdPartyDevices.empty())
        thirdPartyDevices.pop_back();
    while (!devices.empty())
        devices.pop_back();

    factory.reset();
    deviceList = {};
    state = {};
    audioActivityMonitor.reset();
    // The settings manager and the activity monitor were built on the audio device manager, so
    // both go before it.
    settingsManager.reset();
    audioDeviceManager.reset();
    filter.reset();
}

//==============================================================================
void QVT_Velto_Device_Manager::devicesAdded (const juce::Array<QVT_Midi_Device_Entry>& entries)
{
    auto& catalogue = QVT_Device_Catalogue::shared();

    for (const auto& entry : entries)
    {
        const auto local = catalogue.matchCatalogueName (entry);

        // A pair whose name has no catalogue row becomes a third-party device even with one port
        // missing. A catalogue instrument needs both ports; with half a pair it is passed over.
        if (catalogue.find (local.name) == nullptr)
            registerThirdPartyDevice (local);
        else if (local.input.identifier.isNotEmpty() && local.output.identifier.isNotEmpty())
            addVeltoDevice (local);
    }
}

void QVT_Velto_Device_Manager::devicesRemoved (const juce::Array<QVT_Midi_Device_Entry>& entries)
{
    for (const auto& entry : entries)
    {
        juce::ValueTree deviceTree;
        // The entry goes through the same name matching as on arrival. The lookup then compares
        // the two port identifiers, and a pair without a tree is skipped.
        if (findDeviceTree (QVT_Device_Catalogue::shared().matchCatalogueName (entry), deviceTree))
            handleDeviceRemoved (deviceTree);
    }
}

QVT_Velto_Device* QVT_Velto_Device_Manager::addVeltoDevice (const QVT_Midi_Device_Entry& entry)
{
    auto device = factory->createVeltoDevice (entry);
    if (device == nullptr)
        return nullptr;

    // The device connects while its tree is still outside the manager tree, so what it writes
    // there meanwhile does not reach `runCommand`. It then enters `devices` before its tree is
    // appended, so a listener told of the new child can already find the object with
    // `getDeviceForTree`.
    device->connect();
    devices.push_back (std::move (device));
    deviceList.appendChild (devices.back()->getState(), nullptr);
    return devices.back().get();
}

QVT_Third_Party_Device* QVT_Velto_Device_Manager::registerThirdPartyDevice (const QVT_Midi_Device_Entry& entry)
{
    // The callback holds the manager weakly: a message that arrives after the manager is gone is
    // dropped. It passes false for the bypass, so these messages obey the MIDI forwarding switch.
    juce::WeakReference<QVT_Velto_Device_Manager> self (this);
    auto device = factory->createThirdPartyDevice (entry,
                                                   [self] (const juce::MidiMessage& message)
                                                   {
                                                       if (auto* manager = self.get())
                                                           manager->forwardMidiToDevices (message, false);
                                                   });
    if (device == nullptr)
        return nullptr;

    thirdPartyDevices.push_back (std::move (device));
    deviceList.appendChild (thirdPartyDevices.back()->getState(), nullptr);
    return thirdPartyDevices.back().get();
}

QVT_Velto_Device* QVT_Velto_Device_Manager::addForcedDevice (int modelId)
{
    // This overload gives both ports as "-", which is why nothing is connected here and why
    // `runDiscoveryCommand` removes such a device outright.
    auto device = factory->createDevice (modelId);
    if (device == nullptr)
        return nullptr;

    devices.push_back (std::move (device));
    deviceList.appendChild (devices.back()->getState(), nullptr);
    return devices.back().get();
}

// The tree is taken by value: the copy shares the node and keeps it alive while the device that
// owned it is destroyed.
void QVT_Velto_Device_Manager::removeDevice (juce::ValueTree deviceTree)
{
    removeOnly (deviceTree);
    reconsiderReturns();
}

void QVT_Velto_Device_Manager::removeOnly (juce::ValueTree deviceTree)
{
    // Both lists forget the tree before the device closes, so neither keeps a mark for a device
    // that no longer exists.
    leaving.removeAllInstancesOf (deviceTree);
    returnOnTheirPorts.removeAllInstancesOf (deviceTree);
    deviceList.removeChild (deviceTree, nullptr);

    const auto ownsTree = [&deviceTree] (const auto& device) { return device->getState() == deviceTree; };

    if (auto found = std::find_if (devices.begin(), devices.end(), ownsTree); found != devices.end())
    {
        // Out of the list before it goes, so nothing it triggers while closing finds it there.
        auto device = std::move (*found);
        // The erase removes the emptied slot; the device itself is destroyed at the return, when
        // the list no longer has an entry for it.
        devices.erase (found);
        return;
    }

    if (auto found = std::find_if (thirdPartyDevices.begin(), thirdPartyDevices.end(), ownsTree);
        found != thirdPartyDevices.end())
    {
        auto device = std::move (*found);
        thirdPartyDevices.erase (found);
    }
}

void QVT_Velto_Device_Manager::removeDeviceLater (juce::ValueTree deviceTree)
{
    // The mark takes effect at once, while the deletion waits. If the device is removed by another
    // way in between, the late call finds no owner and only reconsiders the held devices.
    leaving.addIfNotAlreadyThere (deviceTree);
    juce::WeakReference<QVT_Velto_Device_Manager> self (this);
    juce::MessageManager::callAsync (
        [self, deviceTree]
        {
            if (auto* manager = self.get())
                manager->removeDevice (deviceTree);
        });
}

bool QVT_Velto_Device_Manager::getDeviceForTree (const juce::ValueTree& deviceTree, QVT_Midi_Device*& device) const
{
    // Comparing two `ValueTree` objects asks whether they share one node, not whether their
    // contents match. `device` is left untouched when nothing is found.
    for (const auto& candidate : devices)
        if (candidate->getState() == deviceTree)
            return (device = candidate.get()) != nullptr;

    for (const auto& candidate : thirdPartyDevices)
        if (candidate->getState() == deviceTree)
            return (device = candidate.get()) != nullptr;

    return false;
}

bool QVT_Velto_Device_Manager::findDeviceTree (const QVT_Midi_Device_Entry& entry, juce::ValueTree& deviceTree) const
{
    for (const auto& child : deviceList)
    {
        const auto discovery = child.getChildWithName (QVT_Tree_Ids::discovery);
        // Both identifiers must match, and the first such child wins. `deviceTree` is written only
        // on success.
        if (discovery[QVT_Tree_Ids::inputUUID].toString() == entry.input.identifier &&
            discovery[QVT_Tree_Ids::outputUUID].toString() == entry.output.identifier)
        {
            deviceTree = child;
            return true;
        }
    }
    return false;
}

void QVT_Velto_Device_Manager::handleDeviceRemoved (juce::ValueTree deviceTree)
{
    auto discovery = deviceTree.getChildWithName (QVT_Tree_Ids::discovery);
    discovery.setProperty (QVT_Tree_Ids::stable, "False", nullptr);

    // Outside an update the device goes with its ports, unless `expectingFirmwareType` names a
    // firmware; "-" means that none is expected.
    if (discovery[QVT_Tree_Ids::state].toString() != "Updating")
    {
        // An update that expects the instrument back with another firmware keeps the device.
        if (discovery[QVT_Tree_Ids::expectingFirmwareType].toString() == "-")
            removeDevice (deviceTree);
        return;
    }

    const auto updaterState = deviceTree.getChildWithName (QVT_Tree_Ids::updater)[QVT_Tree_Ids::state].toString();
    // These states let the device go even though `Discovery` still says "Updating". "Confirm"
    // counts only together with the "Application" firmware; with any other firmware type the
    // device is kept and its fields are reset below.
    if (updaterState == "Up to date" ||
        (updaterState == "Confirm" && discovery[QVT_Tree_Ids::firmwareType].toString() == "Application"))
    {
        removeDevice (deviceTree);
        return;
    }

    // The device stays, so what was known of the running instrument is cleared. `runCommand`
    // ignores a firmware type of "-", so this reset does not count as an identification. It also
    // makes the next report a change, even if it names the same firmware as before, and a
    // `ValueTree` tells its listeners only of changes.
    discovery.setProperty (QVT_Tree_Ids::connected, "False", nullptr);
    discovery.setProperty (QVT_Tree_Ids::version, "-", nullptr);
    discovery.setProperty (QVT_Tree_Ids::firmwareType, "-", nullptr);
    discovery.setProperty (QVT_Tree_Ids::sessionId, "-1", nullptr);
}

void QVT_Velto_Device_Manager::instrumentIdentified (juce::ValueTree discovery)
{
    const auto deviceTree = discovery.getParent();
    // Held devices get their chance first. A tree that was taken is already due for removal, and
    // one that may still be taken is left undecided without `stable` set; what remains is an
    // instrument of its own.
    const auto taken = settleReturns();

    if (!taken.contains (deviceTree) && !mayBeReturning (deviceTree))
        keepAsOwnDevice (discovery);
}

void QVT_Velto_Device_Manager::keepAsOwnDevice (juce::ValueTree discovery)
{
    // The "True" also keeps `reconsiderReturns` from handling this device again.
    discovery.setProperty (QVT_Tree_Ids::stable, "True", nullptr);
}

juce::Array<juce::ValueTree> QVT_Velto_Device_Manager::settleReturns()
{
    juce::Array<juce::ValueTree> taken;

    // By index: a device that takes its instrument back may set off writes that add a device.
    for (size_t i = 0; i < devices.size(); ++i)
    {
        // A raw pointer to the device stays good if the vector grows, because growth moves the
        // owning pointers and not the devices.
        auto* held = devices[i].get();
        const auto heldTree = held->getState();
        if (!QVT_Returning_Instrument::isHeld (heldTree))
            continue;

        // The candidates are gathered anew for each held device. One taken earlier in this loop is
        // in `leaving` by then, so two held devices cannot take the same instrument.
        const auto decision = QVT_Returning_Instrument::decide (heldAs (heldTree), candidates());
        QVT_Returning_Instrument::showUndecided (heldTree,
                                                 decision.verdict == QVT_Returning_Instrument::Verdict::undecided);
        if (decision.verdict != QVT_Returning_Instrument::Verdict::takeUp)
            continue;

        const auto fresh =
            std::find_if (devices.begin(), devices.end(),
                          [&decision] (const auto& device) { return device->getState() == decision.candidate; });
        if (fresh == devices.end())
            continue;

        // Asked before the takeover, because afterwards the held device has the ports of the fresh
        // one and the comparison would tell nothing.
        if (QVT_Returning_Instrument::isOnPortsItLeft (heldTree, decision.candidate))
            returnOnTheirPorts.addIfNotAlreadyThere (heldTree);

        // While this is set, `runCommand` passes over firmware type writes. Otherwise the type
        // written into the held tree during the takeover would count as a new identification and
        // enter this method again.
        adopting = true;
        held->takeOverConnection (**fresh);
        adopting = false;

        // The fresh device may be in the middle of its own property write: it goes on a later turn.
        removeDeviceLater (decision.candidate);
        taken.add (decision.candidate);
        portsTakenOver (heldTree);
    }
    return taken;
}

void QVT_Velto_Device_Manager::reconsiderReturns()
{
    settleReturns();

    // The loop walks a snapshot, so devices that come or go meanwhile do not disturb it. It picks
    // out those that are identified and connected but not yet stable, which is how
    // `instrumentIdentified` leaves a device it could not settle.
    for (const auto& candidate : candidates())
    {
        const auto& deviceTree = candidate.tree;
        const auto discovery = deviceTree.getChildWithName (QVT_Tree_Ids::discovery);
        if (discovery[QVT_Tree_Ids::firmwareType].toString() != "-" &&
            discovery[QVT_Tree_Ids::connected].toString() == "True" &&
            discovery[QVT_Tree_Ids::stable].toString() != "True" && !mayBeReturning (deviceTree))
            keepAsOwnDevice (discovery);
    }
}

bool QVT_Velto_Device_Manager::mayBeReturning (const juce::ValueTree& deviceTree) const
{
    // A device on its way out has had its instrument taken or is being dropped, so it must not
    // hold up a decision.
    if (leaving.contains (deviceTree))
        return false;

    const auto all = candidates();
    for (const auto& held : devices)
        if (QVT_Returning_Instrument::isHeld (held->getState()) &&
            QVT_Returning_Instrument::fitting (heldAs (held->getState()), all).contains (deviceTree))
            return true;
    return false;
}

juce::Array<QVT_Returning_Instrument::Device> QVT_Velto_Device_Manager::candidates() const
{
    juce::Array<QVT_Returning_Instrument::Device> found;
    // Held devices are listed as well; narrowing the list is left to `QVT_Returning_Instrument`.
    for (const auto& device : devices)
        if (!leaving.contains (device->getState()))
            found.add ({ device->getState(), device->getReportedVersion() });
    return found;
}

QVT_Returning_Instrument::Held QVT_Velto_Device_Manager::heldAs (const juce::ValueTree& heldTree) const
{
    return { heldTree, returnOnTheirPorts.contains (heldTree) };
}

bool QVT_Velto_Device_Manager::awaitsReturnFromReboot (const juce::ValueTree& deviceTree)
{
    return QVT_Returning_Instrument::isHeld (deviceTree);
}

void QVT_Velto_Device_Manager::setFactory (std::unique_ptr<QVT_Velto_Device_Factory> newFactory)
{
    // Null keeps the present factory, because the add methods use the pointer without a check.
    // Devices already made are not rebuilt.
    if (newFactory != nullptr)
        factory = std::move (newFactory);
}

//==============================================================================
void QVT_Velto_Device_Manager::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // The command runs first, so the hook sees the tree as the command left it. The hook runs
    // whether or not a command matched.
    runCommand (tree, property);
    afterPropertyChanged (tree, property);
}

// Every write under the manager tree arrives here, each device's parameter values included, so
// every check looks at the property first: those writes pass without reading or converting a value.
bool QVT_Velto_Device_Manager::runCommand (juce::ValueTree& tree, const juce::Identifier& property)
{
    // The text is converted only when called, and the conditions below call it after the property
    // has matched.
    const auto valueText = [&tree, &property] { return tree[property].toString(); };

    if (property == QVT_Tree_Ids::state && tree.hasType (QVT_Tree_Ids::updater) && valueText() == "Stopping")
    {
        // The updater writes this from inside its own run; deleting its device now would delete
        // the updater under its feet.
        const auto deviceTree = tree.getParent();
        // If the instrument is still connected, the device stays and the write has no further
        // effect here.
        if (discoveryText (deviceTree, QVT_Tree_Ids::connected) == "False")
        {
            removeDeviceLater (deviceTree);
            return true;
        }
    }

    // What a held device learnt of its instrument's ports holds for one update.
    if (property == QVT_Tree_Ids::success && tree.hasType (QVT_Tree_Ids::updater) && valueText() != "-")
        returnOnTheirPorts.removeAllInstancesOf (tree.getParent());

    if (property == QVT_Tree_Ids::refresh && tree == state)
    {
        refresh();
        // The manager leaves itself out of this write, since resetting the property would
        // otherwise start another refresh. Other listeners still hear it.
        state.setPropertyExcludingListener (this, property, "-", nullptr);
        return true;
    }

    if (property == QVT_Tree_Ids::forcedDevicesToAdd)
    {
        const auto value = valueText();
        if (value == "-")
            return false;

        // The reset comes before the device is added and enters this method again, where the "-"
        // ends it. With "7" written, the inner call returns false and the outer one then adds
        // model 7 from its own copy of the text. The reset also lets the same number be written
        // again as a change.
        state.setProperty (property, "-", nullptr);
        addForcedDevice (value.getIntValue());
        return true;
    }

    if (property == QVT_Tree_Ids::ignoreDeviceName)
    {
        addIgnoredName (valueText());
        return true;
    }

    if (property == QVT_Tree_Ids::firmwareType && !adopting && valueText() != "-")
    {
        instrumentIdentified (tree);
        return true;
    }

    if (property == QVT_Tree_Ids::legacyPolyMode && valueText() == "True")
    {
        // Switching the mode on raises `panic` on these devices; switching it off does not.
        for (auto& device : devices)
            if (device->getState()[QVT_Tree_Ids::name].toString() == "TOVINsynth")
                device->getState()
                    .getChildWithName (QVT_Tree_Ids::discovery)
                    .setProperty (QVT_Tree_Ids::panic, "True", nullptr);
        return true;
    }

    // The type check leaves properties of the same name on other nodes alone.
    if ((property == QVT_Tree_Ids::disconnect || property == QVT_Tree_Ids::ignore) &&
        tree.hasType (QVT_Tree_Ids::discovery))
        return runDiscoveryCommand (tree, property == QVT_Tree_Ids::disconnect);

    return false;
}

bool QVT_Velto_Device_Manager::runDiscoveryCommand (juce::ValueTree& discovery, bool disconnect)
{
    const auto input = discovery[QVT_Tree_Ids::inputUUID].toString();
    const auto output = discovery[QVT_Tree_Ids::outputUUID].toString();
    const auto deviceTree = discovery.getParent();

    // Without a full port pair there is nothing to announce again or to ignore, so both commands
    // simply remove the device.
    if (input == "-" || output == "-")
    {
        removeDevice (deviceTree);
        return true;
    }

    if (disconnect)
    {
        // The old device goes first, so the pair, when announced again, does not meet a tree that
        // still carries its identifiers. The input identifier was copied above and outlasts the
        // removal.
        removeDevice (deviceTree);
        reannounce (input);
    }
    else
    {
        addIgnoredId (input, false);
        addIgnoredId (output, true);
    }
    return true;
}

//==============================================================================
void QVT_Velto_Device_Manager::forwardMidiToDevices (const juce::MidiMessage& message, bool bypassForwarding)
{
    const auto* data = message.getRawData();
    // The size is tested before the first byte is read. Status bytes from 0xF0 up are system
    // messages, which carry no channel: a clock byte 0xF8 stops here, a note-on 0x93 goes on.
    if (message.getRawDataSize() < 1 || data[0] >= 0xF0)
        return;

    // The bypass skips this switch alone. Host MIDI comes with it set and still has to pass the
    // filter below.
    if (!bypassForwarding && state[QVT_Tree_Ids::midiForwarding].toString() != "True")
        return;

    if (filter->shouldDrop (message))
        return;

    // The low four bits hold the channel counted from 0, while `midiChannel` counts from 1: 0x93
    // gives 3 + 1 = 4.
    const auto channel = (data[0] & 0x0F) + 1;
    const auto legacyPoly = state[QVT_Tree_Ids::legacyPolyMode].toString() == "True";

    // By index: a device's handler may add a device (never remove one) while we walk.
    for (size_t i = 0; i < devices.size(); ++i)
    {
        auto& device = *devices[i];
        const auto tree = device.getState();
        const auto discovery = tree.getChildWithName (QVT_Tree_Ids::discovery);
        const auto isPolyMember = legacyPoly && tree[QVT_Tree_Ids::name].toString() == "TOVINsynth";

        // In legacy poly mode the chain's members that are marked as not being the master get
        // nothing from here.
        if (isPolyMember && discovery[QVT_Tree_Ids::legacyPolyMaster].toString() == "False")
            continue;

        // In MPE mode the channel is not compared. Otherwise a message with status 0x93 reaches
        // just the devices whose `midiChannel` is 4.
        if (discovery[QVT_Tree_Ids::mpe].toString() != "True" && (int) discovery[QVT_Tree_Ids::midiChannel] != channel)
            continue;

        // A poly chain member's chain logic decides what the instrument plays.
        if (!isPolyMember)
        {
            if (auto* told = dynamic_cast<QVT_Sent_By_Others*> (&device))
                told->sentByOthers (message);
            device.sendFromOthers (message);
        }
        device.handleMidiMessage (message);
    }
}

void QVT_Velto_Device_Manager::pushHostBlock (const juce::MidiBuffer& midiBuffer, juce::AudioPlayHead* playHead)
{
    hostQueue.pushBlock (midiBuffer, playHead);
}

// The queue hands its contents back through the private consumer overrides, so MIDI, tempo and
// play state are applied on the calling thread.
void QVT_Velto_Device_Manager::drainHostMidi() { hostQueue.drain (*this); }

void QVT_Velto_Device_Manager::hostTempoChanged (double newBpm)
{
    // Stored before the write because `writeTempoToDevices` reads it, and kept even when the
    // filter stops the write, so `getHostTempo` still reports the host's value.
    bpm = newBpm;
    writeTempoToDevices();
}

void QVT_Velto_Device_Manager::writeTempoToDevices()
{
    // The transport filter holds back the tempo too.
    if (state.getChildWithName (QVT_Tree_Ids::filter)["Transport"].toString() == "True")
        return;

    const auto tempo = QVT_Host_Tempo::toParameterValues (bpm);

    for (auto& device : devices)
    {
        const auto properties = device->getState().getChildWithName (QVT_Tree_Ids::properties);
        auto msb = properties.getChildWithName ("TempoMSB");
        auto lsb = properties.getChildWithName ("TempoLSB");
        // A model lacking either half of the tempo is skipped, so a device is not left with one
        // half written.
        if (!msb.isValid() || !lsb.isValid())
            continue;

        // The two halves are separate writes, and both come back through
        // `valueTreePropertyChanged`, where `value` matches no command. An unchanged half notifies
        // nobody.
        msb.setProperty (QVT_Tree_Ids::value, tempo.msb, nullptr);
        lsb.setProperty (QVT_Tree_Ids::value, tempo.lsb, nullptr);
    }
}
