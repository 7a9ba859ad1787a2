/*
 * Builds device objects for the catalogue's models and for third-party instruments. For a model,
 * the port name leads to a model id, the id to a device row, and `createTree` then builds the
 * state tree and writes the port ids into it before the device is made from it. Device rows and
 * tree rows are separate tables joined only by model id, so a model needs a row in both.
 * Third-party devices use neither table and are made from the entry's name.
 */
#include "core/manager/QVT_Velto_Device_Factory.h"

#include "core/catalogue/QVT_Device_Catalogue.h"
#include "core/trees/QVT_Tree_Ids.h"
#include "instruments/other/QVT_Third_Party_Tree_Factory.h"
#include "instruments/tovin/QVT_TR1_Device.h"
#include "instruments/tovin/QVT_TR1_Tree_Factory.h"
#include "instruments/tovin/QVT_TS1_Device.h"
#include "instruments/tovin/QVT_TS1_Tree_Factory.h"
#include "instruments/tovin/QVT_TS2_Device.h"
#include "instruments/tovin/QVT_TS2_Tree_Factory.h"
#include "instruments/wendra/QVT_Wendra_Device.h"
#include "instruments/wendra/QVT_Wendra_Tree_Factory.h"
#include "instruments/zelka_dravik/QVT_Dravik_5S_Device.h"
#include "instruments/zelka_dravik/QVT_Dravik_5S_Tree_Factory.h"
#include "instruments/zelka_dravik/QVT_Dravik_8_Device.h"
#include "instruments/zelka_dravik/QVT_Dravik_Tree_Factory.h"
#include "instruments/zelka_dravik/QVT_Zelka_5S_Device.h"
#include "instruments/zelka_dravik/QVT_Zelka_5S_Tree_Factory.h"
#include "instruments/zelka_dravik/QVT_Zelka_Device.h"
#include "instruments/zelka_dravik/QVT_Zelka_Tree_Factory.h"

namespace
{
using TreeMaker = void (*) (juce::ValueTree&);

// Gives each factory type a plain function pointer that fits in a table: the lambda captures
// nothing, so it converts, and every call uses a fresh temporary factory.
template <typename TreeFactory>
TreeMaker treeOf()
{
    return [] (juce::ValueTree& tree) { TreeFactory().createTree (tree, false); };
}

// `modelId` has to equal the id in the device row of the same model; nothing else links the two
// tables.
struct TreeRow
{
    int modelId;
    TreeMaker make;
};

/** The tree factory of each model, in model-id order. */
const TreeRow treeTable[] = {
    { 24, treeOf<QVT_Zelka_Tree_Factory>() },     { 25, treeOf<QVT_Dravik_Tree_Factory>() },
    { 26, treeOf<QVT_Dravik_5S_Tree_Factory>() }, { 27, treeOf<QVT_Zelka_5S_Tree_Factory>() },
    { 100, treeOf<QVT_TS1_Tree_Factory>() },      { 102, treeOf<QVT_TR1_Tree_Factory>() },
    { 104, treeOf<QVT_TS2_Tree_Factory>() },      { 120, treeOf<QVT_Wendra_Tree_Factory>() },
};
} // namespace

QVT_Velto_Device_Factory::QVT_Velto_Device_Factory (const QVT_Midi_Context& contextToUse)
    : context (contextToUse)
{
}

std::unique_ptr<QVT_Velto_Device> QVT_Velto_Device_Factory::createDevice (int modelId, const juce::String& inputId,
                                                                          const juce::String& outputId)
{
    // Built once, on the first call, and reused afterwards. The search goes by id, so the order of
    // rows does not matter, but an id without a partner in `treeTable` produces no device.
    static const std::vector<DeviceRow> plainDevices {
        row<QVT_Zelka_Device> (24),    row<QVT_Dravik_8_Device> (25), row<QVT_Dravik_5S_Device> (26),
        row<QVT_Zelka_5S_Device> (27), row<QVT_TS1_Device> (100),     row<QVT_TR1_Device> (102),
        row<QVT_TS2_Device> (104),     row<QVT_Wendra_Device> (120),
    };
    return createFromTable (plainDevices, modelId, inputId, outputId);
}

std::unique_ptr<QVT_Velto_Device> QVT_Velto_Device_Factory::createFromTable (const std::vector<DeviceRow>& table,
                                                                             int modelId, const juce::String& inputId,
                                                                             const juce::String& outputId)
{
    for (const auto& device : table)
    {
        if (device.modelId != modelId)
            continue;

        // The tree is made only after a device row matched. If `treeTable` lacks the id, the tree
        // comes back invalid and the result is null, so `make` is never given an invalid tree.
        auto tree = createTree (modelId, inputId, outputId);
        return tree.isValid() ? device.make (tree, context) : nullptr;
    }
    return nullptr;
}

juce::ValueTree QVT_Velto_Device_Factory::createTree (int modelId, const juce::String& inputId,
                                                      const juce::String& outputId)
{
    for (const auto& model : treeTable)
    {
        if (model.modelId == modelId)
        {
            // Starts out invalid and is filled by `make` through the reference; the ports can be
            // set only afterwards, since they go into a child of the finished tree.
            juce::ValueTree tree;
            model.make (tree);
            setDiscoveryPorts (tree, inputId, outputId);
            return tree;
        }
    }
    // An unknown id gives an invalid tree, which `createFromTable` tests for.
    return {};
}

std::unique_ptr<QVT_Velto_Device> QVT_Velto_Device_Factory::createVeltoDevice (const QVT_Midi_Device_Entry& entry)
{
    // The lookup goes by port name alone; a name the catalogue does not list gives null.
    const auto* row = QVT_Device_Catalogue::shared().findEntry (QVT_Device_Catalogue::Column::portName, entry.name);
    if (row == nullptr)
        return nullptr;

    // A listed name can still end in null, when its model id has no row in one of the tables.
    return createDevice (row->modelId, entry.input.identifier, entry.output.identifier);
}

std::unique_ptr<QVT_Third_Party_Device>
QVT_Velto_Device_Factory::createThirdPartyDevice (const QVT_Midi_Device_Entry& entry,
                                                  QVT_Third_Party_Device::Callback callback)
{
    // There is no lookup that could fail here, so unlike `createVeltoDevice` this has no null
    // result for an unknown name. The ports are again set before the device receives the tree.
    juce::ValueTree tree;
    QVT_Third_Party_Tree_Factory (entry.name).createTree (tree, true);
    setDiscoveryPortsFromEntry (tree, entry);
    return std::make_unique<QVT_Third_Party_Device> (tree, std::move (callback), context);
}

void QVT_Velto_Device_Factory::setDiscoveryPorts (juce::ValueTree& tree, const juce::String& inputId,
                                                  const juce::String& outputId)
{
    // `discovery` is a handle to the tree's own child, so these writes land in `tree`. The tree
    // factory must have added that child first. The null undo manager keeps the port ids out of
    // any undo history.
    auto discovery = tree.getChildWithName (QVT_Tree_Ids::discovery);
    discovery.setProperty (QVT_Tree_Ids::inputUUID, inputId, nullptr);
    discovery.setProperty (QVT_Tree_Ids::outputUUID, outputId, nullptr);
}

void QVT_Velto_Device_Factory::setDiscoveryPortsFromEntry (juce::ValueTree& tree, const QVT_Midi_Device_Entry& entry)
{
    setDiscoveryPorts (tree, entry.input.identifier, entry.output.identifier);
}
