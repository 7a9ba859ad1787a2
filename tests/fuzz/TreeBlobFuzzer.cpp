// Feeds the plug-in state reader the bytes a host hands back: the tree reader alone, and then the
// state handler of a fresh plug-in manager tree, which restores the filters and, when a device of
// the saved model joins, copies the saved values into it.
//
// A tree the reader accepts must be written as bytes that the reader accepts again and that are
// written back unchanged: a plug-in's saved state stays loadable, save after save.

#include "FuzzHarness.h"
#include "core/manager/QVT_Velto_Device_Factory.h"
#include "core/midi/QVT_Virtual_Midi_Port_Layer.h"
#include "core/state/QVT_State_Handler.h"
#include "core/state/QVT_Tree_Blob.h"
#include "core/trees/QVT_Tree_Ids.h"
#include "core/trees/QVT_Tree_Templates.h"

#include <map>

namespace
{
struct Rig
{
    Rig() { managerTemplate.appendChild (QVT_Tree_Templates::createPluginTree(), nullptr); }

    /** A live device tree of the model the saved device names; invalid when no catalogue row names
        it. Made once per model: a restore writes only its values, which no later restore reads. */
    juce::ValueTree liveDeviceFor (const juce::Identifier& savedType)
    {
        const auto* row =
            QVT_Device_Catalogue::shared().findEntry (QVT_Device_Catalogue::Column::shortName, savedType.toString());
        if (row == nullptr)
            return {};

        auto& tree = liveDevices[row->modelId];

        if (!tree.isValid())
            tree = QVT_Velto_Device_Factory::createTree (row->modelId, "-", "-");

        return tree;
    }

    Fuzz::Process process;
    QVT_Virtual_Midi_Port_Layer ports;
    juce::ValueTree managerTemplate = QVT_Tree_Templates::createManagerTree();
    std::map<int, juce::ValueTree> liveDevices;
};

void requireStableRoundTrip (const juce::ValueTree& tree)
{
    juce::MemoryBlock written, rewritten;
    QVT_Tree_Blob::write (tree, written);
    const auto reread = QVT_Tree_Blob::read (written.getData(), written.getSize());
    Fuzz::require (reread.isValid(), "the reader takes what the writer wrote of a tree it read");
    QVT_Tree_Blob::write (reread, rewritten);
    Fuzz::require (written == rewritten, "a tree read back is written as the same bytes");
}

void restore (Rig& rig, const juce::ValueTree& saved, const std::uint8_t* data, size_t size)
{
    auto manager = rig.managerTemplate.createCopy();
    QVT_State_Handler handler (manager, rig.ports);

    if (!handler.load (data, (int) size) || !handler.isWaitingForDevice())
        return;

    auto device = rig.liveDeviceFor (saved.getChildWithName (QVT_Tree_Ids::device).getChild (0).getType());

    if (!device.isValid())
        return;

    auto devices = manager.getChildWithName (QVT_Tree_Ids::device);
    devices.appendChild (device, nullptr);
    devices.removeChild (device, nullptr);
}
} // namespace

// Every new name an input holds joins the framework's identifier pool for good.
extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv) { return Fuzz::leaveLeakChecksToTheEnd (argc, argv); }

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    static Rig rig;
    Fuzz::sweepNamePool();

    const auto saved = QVT_Tree_Blob::read (data, size);

    if (saved.isValid())
        requireStableRoundTrip (saved);

    restore (rig, saved, data, size);
    return 0;
}
