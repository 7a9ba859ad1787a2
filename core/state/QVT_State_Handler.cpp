/*
 * Saves the manager tree for the host and restores it in two stages. load has the bytes checked
 * and hands the tree to restore, which applies the filters at once, keeps the first saved device
 * as pendingDevice and announces a stub for it. The parameter values wait until
 * valueTreeChildAdded sees a device of that type join the device list, and applySavedValues then
 * writes them. pendingDevice and restoredStub are dropped together: when the values are taken,
 * when the stub is deselected or when another restore begins.
 */
#include "core/state/QVT_State_Handler.h"
#include "core/shared/QVT_Text_Helpers.h"

#include "core/catalogue/QVT_Device_Catalogue.h"
#include "core/midi/QVT_Midi_Device_Entry.h"
#include "core/state/QVT_Tree_Blob.h"
#include "core/trees/QVT_Tree_Ids.h"
#include "core/values/QVT_Version_Entries.h"

#include <cmath>

namespace
{
/** The value as a finite number; false for void, flags, non-numeric text and the like. */
bool readNumber (const juce::var& value, double& number)
{
    if (value.isInt() || value.isInt64() || value.isDouble())
        number = (double) value;
    else if (value.isString() && QVT_Shared::isNumberText (value.toString().trim()))
        number = value.toString().trim().getDoubleValue();
    else
        return false;

    // A stored double can be NaN, which a later clamp would let through. `number` may have changed
    // even when the result is false.
    return std::isfinite (number);
}

/** The parameter's range from its newest version entry. */
bool readRange (const juce::ValueTree& parameter, double& min, double& max)
{
    juce::ValueTree entry;
    // The entry must be filled before it is read, and min <= max is what jlimit needs.
    return applyLatestVersionEntry (entry, parameter) && readNumber (entry[QVT_Tree_Ids::min], min) &&
           readNumber (entry[QVT_Tree_Ids::max], max) && min <= max;
}
} // namespace

// deviceList is read from the member, not the moved-from parameter, which relies on managerTree
// being declared first.
QVT_State_Handler::QVT_State_Handler (juce::ValueTree managerTreeToUse, QVT_Midi_Port_Layer& portsToUse)
    : managerTree (std::move (managerTreeToUse))
    , deviceList (managerTree.getChildWithName (QVT_Tree_Ids::device))
    , ports (portsToUse)
{
    // Made here, on the message thread, so that a host thread's `load` only ever copies it.
    juce::WeakReference<QVT_State_Handler> { this };
    managerTree.addListener (this);
}

QVT_State_Handler::~QVT_State_Handler() { managerTree.removeListener (this); }

void QVT_State_Handler::save (juce::MemoryBlock& destination) const { QVT_Tree_Blob::write (managerTree, destination); }

bool QVT_State_Handler::load (const void* data, int sizeInBytes)
{
    // A negative size would turn into a huge size_t. An invalid tree has no type, so empty and
    // malformed data are refused by the same test below.
    auto saved = sizeInBytes > 0 ? QVT_Tree_Blob::read (data, (size_t) sizeInBytes) : juce::ValueTree();

    if (!saved.hasType (QVT_Tree_Ids::veltoDeviceManager))
    {
        juce::Logger::writeToLog ("[QVT_State_Handler] Refused " + juce::String (sizeInBytes) +
                                  " bytes of plug-in state that hold no saved device manager.");
        return false;
    }

    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        restore (saved);
    }
    else
    {
        // The handler may be gone when the callback runs, hence the weak reference; the lambda's
        // copy of `saved` keeps the tree alive.
        juce::MessageManager::callAsync (
            [self = juce::WeakReference<QVT_State_Handler> (this), saved]
            {
                if (auto* handler = self.get())
                    handler->restore (saved);
            });
    }

    return true;
}

void QVT_State_Handler::restore (const juce::ValueTree& saved)
{
    restoreFilters (saved.getChildWithName (QVT_Tree_Ids::filter));

    // Clears the old stub too: without a catalogue row no new one replaces it, and its deselection
    // would drop the new pending device.
    forgetPendingDevice();
    pendingDevice = saved.getChildWithName (QVT_Tree_Ids::device).getChild (0);

    if (pendingDevice.isValid())
        announcePendingDevice();
}

void QVT_State_Handler::restoreFilters (const juce::ValueTree& savedFilters)
{
    auto liveFilters = managerTree.getChildWithName (QVT_Tree_Ids::filter);

    if (!savedFilters.isValid() || !liveFilters.isValid())
        return;

    // Live switches that the saved state lacks keep their values.
    for (int i = 0; i < savedFilters.getNumProperties(); ++i)
    {
        const auto name = savedFilters.getPropertyName (i);
        liveFilters.setProperty (name, savedFilters[name], nullptr);
    }
}

void QVT_State_Handler::announcePendingDevice()
{
    const auto model = pendingDevice.getType().toString();
    const auto* row = QVT_Device_Catalogue::shared().findEntry (QVT_Device_Catalogue::Column::shortName, model);

    if (row == nullptr)
    {
        juce::Logger::writeToLog ("[QVT_State_Handler] No catalogue row for the saved model " + model +
                                  "; its values wait for a device of that type.");
        return;
    }

    // A port pair known only by name: the plug-in device manager completes it when the ports appear.
    const juce::MidiDeviceInfo port (row->portName, "-");
    auto stub = QVT_Midi_Device_Entry::createStubTree ({ row->portName, port, port }, ports);
    stub.setProperty (QVT_Tree_Ids::loading, "True", nullptr);
    restoredStub = stub;

    auto stubs = managerTree.getChildWithName (QVT_Tree_Ids::plugin).getChildWithName (QVT_Tree_Ids::stubs);

    if (stubs.isValid())
        stubs.appendChild (stub, nullptr);

    // Comes last, so that listeners on the manager tree find the stub in place and already marked
    // as loading; restoredStub is set by then too.
    stub.setProperty (QVT_Tree_Ids::selected, "True", nullptr);
}

void QVT_State_Handler::applySavedValues (const juce::ValueTree& savedDevice, juce::ValueTree& liveDevice)
{
    const auto savedParameters = savedDevice.getChildWithName (QVT_Tree_Ids::properties);
    auto liveParameters = liveDevice.getChildWithName (QVT_Tree_Ids::properties);
    int restored = 0;
    int skipped = 0;

    for (const auto& saved : savedParameters)
    {
        auto live = liveParameters.getChildWithName (saved.getType());
        double value = 0.0, min = 0.0, max = 0.0;

        if (!live.isValid() || !readNumber (saved[QVT_Tree_Ids::value], value) || !readRange (live, min, max))
        {
            ++skipped;
            continue;
        }

        // The limits come from the live parameter, not the saved one: with 0 to 127, a saved 130
        // becomes 127 and 63.6 becomes 64. Only this handler is left out of the notification.
        live.setPropertyExcludingListener (this, QVT_Tree_Ids::value, juce::roundToInt (juce::jlimit (min, max, value)),
                                           nullptr);
        ++restored;
    }

    juce::Logger::writeToLog ("[QVT_State_Handler] Restored " + juce::String (restored) + " values into " +
                              liveDevice.getType().toString() + ", skipped " + juce::String (skipped) + ".");
}

void QVT_State_Handler::forgetPendingDevice()
{
    pendingDevice = {};
    restoredStub = {};
}

void QVT_State_Handler::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // The plug-in device manager deselects other stubs while it selects ours; only the user turning
    // our own stub off abandons the restore.
    if (tree == restoredStub && property == QVT_Tree_Ids::selected && tree[property].toString() == "False")
        forgetPendingDevice();
}

void QVT_State_Handler::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child)
{
    // The listener hears additions anywhere under the manager tree, so the parent is checked.
    // After the first match, a second device of the same model finds nothing pending and keeps its
    // values.
    if (parent != deviceList || !pendingDevice.isValid() || child.getType() != pendingDevice.getType())
        return;

    const auto saved = pendingDevice;
    forgetPendingDevice(); // before the writes, which reach other listeners that may add trees
    applySavedValues (saved, child);
}
