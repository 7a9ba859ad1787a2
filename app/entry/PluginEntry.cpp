// Entry points of the plug-in formats and of the standalone application. Compiled into the
// plug-in's own target, which carries the format definitions JUCE's wrappers expect.

#include "app/DIRIDeraZ3Ovezidovez.h"
#include "app/VaziruraV3AudioProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter() { return new VaziruraV3AudioProcessor(); }

juce::JUCEApplicationBase* juce_CreateApplication() { return new DIRIDeraZ3Ovezidovez(); }
