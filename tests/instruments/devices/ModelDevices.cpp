/*
 * Keeps one table of instrument models and gives each entry the means to build that model's state
 * tree and the device that works on it. The `model` template binds a tree factory and a device
 * class into two lambdas, so no tree or device is built until a test asks for one. A test looks an
 * entry up with `forModel`, takes a tree from `treeFor` and hands it to `createDevice`.
 */
#include "ModelDevices.h"

#include "core/catalogue/QVT_Device_Catalogue.h"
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
template <typename Factory, typename Device>
ModelDevices model (const char* name, int modelId)
{
    return { name, modelId,
             []
             {
                 QVT_Device_Catalogue::mergeSecondPartAtStart(); // as the application does at start
                 juce::ValueTree tree;
                 Factory().createTree (tree, false);
                 return tree;
             },
             [] (juce::ValueTree tree, const QVT_Midi_Context& context)
             { return std::unique_ptr<QVT_Velto_Device> (std::make_unique<Device> (tree, context)); } };
}
} // namespace

juce::ValueTree ModelDevices::treeFor (const juce::String& input, const juce::String& output) const
{
    auto tree = createTree();
    // A ValueTree is a reference to a shared node, so writing through this local changes the child
    // inside `tree`. The null undo manager keeps the writes out of any undo history.
    auto discovery = tree.getChildWithName ("Discovery");
    discovery.setProperty ("InputUUID", input, nullptr);
    discovery.setProperty ("OutputUUID", output, nullptr);
    return tree;
}

const std::vector<ModelDevices>& ModelDevices::all()
{
    // Built on the first call and kept until the program ends, so references handed out by
    // `forModel` stay valid. The names also serve as test parameter names, so they must be unique
    // and free of spaces.
    static const std::vector<ModelDevices> models {
        model<QVT_Zelka_Tree_Factory, QVT_Zelka_Device> ("Zelka8", 24),
        model<QVT_Dravik_Tree_Factory, QVT_Dravik_8_Device> ("Dravik8", 25),
        model<QVT_Dravik_5S_Tree_Factory, QVT_Dravik_5S_Device> ("Dravik5S", 26),
        model<QVT_Zelka_5S_Tree_Factory, QVT_Zelka_5S_Device> ("Zelka5S", 27),
        model<QVT_TS1_Tree_Factory, QVT_TS1_Device> ("TovinSynth", 100),
        model<QVT_TR1_Tree_Factory, QVT_TR1_Device> ("TovinRhythm", 102),
        model<QVT_TS2_Tree_Factory, QVT_TS2_Device> ("TovinSynth2", 104),
        model<QVT_Wendra_Tree_Factory, QVT_Wendra_Device> ("Wendra", 120),
    };
    return models;
}

const ModelDevices& ModelDevices::forModel (int modelId)
{
    for (const auto& m : all())
        if (m.modelId == modelId)
            return m;

    // An unknown id stops a debug build here; with assertions off, the caller gets the first
    // entry, Zelka8.
    jassertfalse;
    return all().front();
}
