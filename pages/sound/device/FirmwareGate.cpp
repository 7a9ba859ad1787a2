#include "pages/sound/device/FirmwareGate.h"

#include "core/shared/QVT_Text_Helpers.h"
#include "core/trees/QVT_Tree_Ids.h"

FirmwareGate::FirmwareGate (const juce::ValueTree& deviceTree, Apply toApply)
    : discovery (deviceTree.getChildWithName (QVT_Tree_Ids::discovery))
    , apply (std::move (toApply))
{
    discovery.addListener (this);

    const auto version = discovery[QVT_Tree_Ids::version].toString();
    if (version.isNotEmpty() && version != "-")
        apply (version);
}

FirmwareGate::~FirmwareGate() { discovery.removeListener (this); }

void FirmwareGate::compare (const juce::String& version, const juce::String& reference,
                            std::function<void (int)> result)
{
    QVT_Shared::compareVersionStrings (version, reference, std::move (result));
}

void FirmwareGate::valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& property)
{
    // A change to a text that names no version goes through the comparison like any other: the
    // editor is hidden while the instrument is away, and its next version sets the gates again.
    if (node == discovery && property == QVT_Tree_Ids::version)
        apply (node[property].toString());
}
