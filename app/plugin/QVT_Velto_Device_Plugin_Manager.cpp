#include "app/plugin/QVT_Velto_Device_Plugin_Manager.h"

#include "core/catalogue/QVT_Device_Catalogue.h"
#include "core/trees/QVT_Tree_Ids.h"
#include "core/trees/QVT_Tree_Templates.h"

namespace
{
bool managerFlagIsTrue (const juce::ValueTree& tree, const juce::Identifier& property)
{
    return tree[property].toString() == "True";
}

bool waitsForPorts (const juce::ValueTree& stub)
{
    return stub[QVT_Tree_Ids::inputUUID].toString() == "-" && stub[QVT_Tree_Ids::outputUUID].toString() == "-";
}

juce::ValueTree appendPluginTree (juce::ValueTree managerTree)
{
    auto plugin = QVT_Tree_Templates::createPluginTree();
    managerTree.appendChild (plugin, nullptr);
    return plugin;
}
} // namespace

QVT_Velto_Device_Plugin_Manager::QVT_Velto_Device_Plugin_Manager (Options options, Environment environment)
    : QVT_Velto_Device_Manager (options, environment)
    , midi (environment.midi)
    , pluginTree (appendPluginTree (getStateTree()))
    , patchControllers (getStateTree().getChildWithName (QVT_Tree_Ids::device))
    , paramBank (options.processor, getStateTree(), midi)
{
    addPluginFilters (getFilter(), patchControllers);
}

QVT_Velto_Device_Plugin_Manager::~QVT_Velto_Device_Plugin_Manager() = default;

void QVT_Velto_Device_Plugin_Manager::saveState (juce::MemoryBlock& destination) { paramBank.saveState (destination); }

void QVT_Velto_Device_Plugin_Manager::loadState (const void* data, int sizeInBytes)
{
    paramBank.loadState (data, sizeInBytes);
}

//==============================================================================
void QVT_Velto_Device_Plugin_Manager::devicesAdded (const juce::Array<QVT_Midi_Device_Entry>& entries)
{
    auto& catalogue = QVT_Device_Catalogue::shared();

    for (const auto& entry : entries)
    {
        auto stub = findStub (entry, true);

        if (stub.isValid())
        {
            markStubListed (stub);

            if (managerFlagIsTrue (stub, QVT_Tree_Ids::loading))
            {
                stub.setPropertyExcludingListener (this, QVT_Tree_Ids::loading, "False", nullptr);
                selectStub (stub);
            }
        }
        else if (catalogue.find (catalogue.matchKey (entry.name)) != nullptr)
        {
            // Other makers' ports get no stub: a plug-in instance drives only a chosen instrument.
            stub = QVT_Midi_Device_Entry::createStubTree (entry, midi.ports);
            getStubs().appendChild (stub, nullptr);
        }

        // Maybe the chosen instrument back from an update reboot, maybe another of its model: its
        // answer decides, by the base manager's rule, and the stub is chosen only if it is.
        if (stub.isValid() && stub != selectedStub)
            if (auto held = chosenDeviceAwaitingReboot(); held.isValid() && isOfModel (stub, held))
                probe (stub);
    }
}

void QVT_Velto_Device_Plugin_Manager::devicesRemoved (const juce::Array<QVT_Midi_Device_Entry>& entries)
{
    for (const auto& entry : entries)
    {
        juce::ValueTree deviceTree;
        if (findDeviceTree (entry, deviceTree))
            handleDeviceRemoved (deviceTree);

        markStubUnlisted (entry);
    }
}

//==============================================================================
void QVT_Velto_Device_Plugin_Manager::afterPropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (!tree.hasType (QVT_Tree_Ids::stub) || (property != QVT_Tree_Ids::listed && property != QVT_Tree_Ids::selected))
        return;

    if (managerFlagIsTrue (tree, QVT_Tree_Ids::listed) && managerFlagIsTrue (tree, QVT_Tree_Ids::selected))
    {
        if (managerFlagIsTrue (tree, QVT_Tree_Ids::loading) && handOverToReportedStub (tree))
            return;

        selectStub (tree);
    }
    else if (tree == selectedStub || hasDevice (tree))
    {
        // Another instrument coming or going leaves the chosen one and its parameters alone.
        releaseStub (tree);
    }
}

void QVT_Velto_Device_Plugin_Manager::selectStub (juce::ValueTree stub)
{
    if (selectedStub.isValid() && selectedStub != stub)
        selectedStub.setProperty (QVT_Tree_Ids::selected, "False", nullptr);

    selectedStub = stub;
    connectStub (stub);
}

void QVT_Velto_Device_Plugin_Manager::connectStub (const juce::ValueTree& stub)
{
    if (!managerFlagIsTrue (stub, QVT_Tree_Ids::available))
        return;

    // The catalogue knows the instrument by the key its port name contains.
    const auto entry = QVT_Device_Catalogue::shared().matchCatalogueName (entryFromStub (stub));
    juce::ValueTree deviceTree;
    const auto found = findDeviceTree (entry, deviceTree);

    if (found && awaitsReturnFromReboot (deviceTree))
    {
        // Back on the ports it had before the reboot: the held device takes them over from a
        // fresh one once the instrument's answer shows it is the one the update waits for.
        addVeltoDevice (entry);
    }
    else if (!found)
    {
        if (auto* device = addVeltoDevice (entry))
            deviceTree = device->getState();
    }

    if (deviceTree.isValid())
        paramBank.bindDevice (deviceTree);
    else
        juce::Logger::writeToLog ("[QVT_Velto_Device_Plugin_Manager] No device could be made for " + entry.name + ".");
}

void QVT_Velto_Device_Plugin_Manager::probe (const juce::ValueTree& stub)
{
    if (managerFlagIsTrue (stub, QVT_Tree_Ids::available) && !hasDevice (stub))
        addVeltoDevice (QVT_Device_Catalogue::shared().matchCatalogueName (entryFromStub (stub)));
}

void QVT_Velto_Device_Plugin_Manager::keepAsOwnDevice (juce::ValueTree discovery)
{
    // Only the chosen instrument is a device here: a probed one that is not it goes.
    if (discovery[QVT_Tree_Ids::inputUUID] == selectedStub[QVT_Tree_Ids::inputUUID] &&
        discovery[QVT_Tree_Ids::outputUUID] == selectedStub[QVT_Tree_Ids::outputUUID])
        QVT_Velto_Device_Manager::keepAsOwnDevice (discovery);
    else
        removeDeviceLater (discovery.getParent());
}

void QVT_Velto_Device_Plugin_Manager::portsTakenOver (const juce::ValueTree& heldDevice)
{
    const auto discovery = heldDevice.getChildWithName (QVT_Tree_Ids::discovery);

    for (auto stub : getStubs())
    {
        if (stub[QVT_Tree_Ids::inputUUID] != discovery[QVT_Tree_Ids::inputUUID] ||
            stub[QVT_Tree_Ids::outputUUID] != discovery[QVT_Tree_Ids::outputUUID])
            continue;

        // The instrument stays chosen throughout (the selector never shows nothing chosen), and
        // its stub from before the reboot releases nothing.
        if (stub != selectedStub)
        {
            stub.setPropertyExcludingListener (this, QVT_Tree_Ids::selected, "True", nullptr);
            selectedStub.setPropertyExcludingListener (this, QVT_Tree_Ids::selected, "False", nullptr);
            selectedStub = stub;
        }
        paramBank.bindDevice (heldDevice);
        return;
    }
}

juce::ValueTree QVT_Velto_Device_Plugin_Manager::chosenDeviceAwaitingReboot() const
{
    // A stub the user let go ("Disconnect") stays the last selected one, but nothing follows it.
    juce::ValueTree deviceTree;
    if (!managerFlagIsTrue (selectedStub, QVT_Tree_Ids::selected) || waitsForPorts (selectedStub) ||
        !findDeviceTree (entryFromStub (selectedStub), deviceTree))
        return {};

    return awaitsReturnFromReboot (deviceTree) ? deviceTree : juce::ValueTree();
}

bool QVT_Velto_Device_Plugin_Manager::isOfModel (const juce::ValueTree& stub, const juce::ValueTree& deviceTree)
{
    const auto& catalogue = QVT_Device_Catalogue::shared();
    const auto* row = catalogue.find (catalogue.matchKey (stub[QVT_Tree_Ids::name].toString()));
    return row != nullptr && deviceTree.hasType (row->shortName);
}

void QVT_Velto_Device_Plugin_Manager::releaseStub (const juce::ValueTree& stub)
{
    juce::ValueTree deviceTree;
    if (findDeviceTree (entryFromStub (stub), deviceTree))
        handleDeviceRemoved (deviceTree);

    paramBank.unbindDevice();
}

bool QVT_Velto_Device_Plugin_Manager::hasDevice (const juce::ValueTree& stub) const
{
    juce::ValueTree deviceTree;
    return !waitsForPorts (stub) && findDeviceTree (entryFromStub (stub), deviceTree);
}

bool QVT_Velto_Device_Plugin_Manager::handOverToReportedStub (juce::ValueTree restoredStub)
{
    const auto& catalogue = QVT_Device_Catalogue::shared();
    const auto model = restoredStub[QVT_Tree_Ids::name].toString();
    auto stubs = getStubs();

    for (auto reported : stubs)
    {
        if (reported == restoredStub || !managerFlagIsTrue (reported, QVT_Tree_Ids::listed) ||
            waitsForPorts (reported) || catalogue.matchKey (reported[QVT_Tree_Ids::name].toString()) != model)
            continue;

        stubs.removeChild (restoredStub, nullptr);

        // Chosen afresh even when it was chosen already: its device joins `Device` again and so
        // receives the restored values.
        reported.setProperty (QVT_Tree_Ids::selected, "False", nullptr);
        reported.setProperty (QVT_Tree_Ids::selected, "True", nullptr);
        return true;
    }

    return false;
}

//==============================================================================
juce::ValueTree QVT_Velto_Device_Plugin_Manager::findStub (const QVT_Midi_Device_Entry& entry, bool completeRestored)
{
    const auto& catalogue = QVT_Device_Catalogue::shared();

    for (auto stub : getStubs())
    {
        if (!waitsForPorts (stub))
        {
            if (entryFromStub (stub) == entry)
                return stub;
            continue;
        }

        const auto name = stub[QVT_Tree_Ids::name].toString();
        if (completeRestored && (name == entry.name || name == catalogue.matchKey (entry.name)))
        {
            // Named like the port from now on, so the pair's later reports find it.
            stub.setProperty (QVT_Tree_Ids::name, entry.name, nullptr);
            stub.setProperty (QVT_Tree_Ids::inputUUID, entry.input.identifier, nullptr);
            stub.setProperty (QVT_Tree_Ids::outputUUID, entry.output.identifier, nullptr);
            return stub;
        }
    }

    return {};
}

QVT_Midi_Device_Entry QVT_Velto_Device_Plugin_Manager::entryFromStub (const juce::ValueTree& stub)
{
    const auto name = stub[QVT_Tree_Ids::name].toString();
    const auto port = [&name] (const juce::String& identifier)
    { return identifier.isEmpty() ? juce::MidiDeviceInfo() : juce::MidiDeviceInfo (name, identifier); };

    return { name, port (stub[QVT_Tree_Ids::inputUUID].toString()), port (stub[QVT_Tree_Ids::outputUUID].toString()) };
}

void QVT_Velto_Device_Plugin_Manager::markStubListed (juce::ValueTree stub)
{
    // Polled before `Listed` turns "True", since that may reconnect the instrument at once.
    QVT_Midi_Device_Entry::pollDevice (stub, midi.ports);
    stub.setProperty (QVT_Tree_Ids::listed, "True", nullptr);
}

void QVT_Velto_Device_Plugin_Manager::markStubUnlisted (const QVT_Midi_Device_Entry& entry)
{
    if (auto stub = findStub (entry, false); stub.isValid())
        stub.setProperty (QVT_Tree_Ids::listed, "False", nullptr);
}
