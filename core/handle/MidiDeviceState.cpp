#include "core/handle/MidiDeviceState.h"

std::unique_ptr<MidiDeviceState> createMidiDeviceState (int, MidiDevice&, juce::ValueTree) { return nullptr; }

namespace
{
MidiDevicePolyChain* sharedChain = nullptr;
}

MidiDevicePolyChain* MidiDevicePolyChain::get() { return sharedChain; }
void MidiDevicePolyChain::set (MidiDevicePolyChain* chain) { sharedChain = chain; }
