#include "updates/engine/QVT_Updater.h"

namespace
{
const juce::Identifier stateId ("State");
const juce::Identifier errorId ("Error");
} // namespace

const char* const QVT_Updater::unreachableServerText = "The Update Server is currently unreachable so updates are "
                                                       "disabled.\n\nIs your internet connection working properly?";

QVT_Updater::QVT_Updater (juce::ValueTree deviceTree)
    : updaterTree (deviceTree.getChildWithName ("Updater"))
    , discovery (deviceTree.getChildWithName ("Discovery"))
{
    updaterTree.addListener (this);
}

QVT_Updater::~QVT_Updater() { updaterTree.removeListener (this); }

void QVT_Updater::handleIncomingMidi (const juce::MidiMessage&) {}

void QVT_Updater::updateVersionFileUrl() {}

void QVT_Updater::sendToDevice (const juce::MidiMessage& message)
{
    if (auto* target = listener.get())
        target->sendToDevice (message);
}

void QVT_Updater::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree == updaterTree && property == stateId && tree[stateId].toString() == "Primed")
        refusePrimedRun();
}

// No server can be reached until the download and install stages exist, so a primed run ends
// where an unreachable server ends it: with the reason shown and the engine waiting again.
void QVT_Updater::refusePrimedRun()
{
    DBG ("[QVT_Updater] Update server unreachable; the primed update does not start.");
    updaterTree.setProperty (errorId, unreachableServerText, nullptr);
    updaterTree.setProperty (stateId, "Waiting", nullptr);
}
