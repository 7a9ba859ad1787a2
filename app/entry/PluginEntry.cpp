// Entry points of the plug-in formats and of the standalone application. Compiled into the
// plug-in's own target, which carries the format definitions JUCE's wrappers expect.

#include "app/DIRIDeraZ3Ovezidovez.h"
#include "app/VaziruraV3AudioProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter() { return new VaziruraV3AudioProcessor(); }

// JUCE's standalone wrapper declares it in its own file, so it is declared here as well.
juce::JUCEApplicationBase* juce_CreateApplication();
juce::JUCEApplicationBase* juce_CreateApplication() { return new DIRIDeraZ3Ovezidovez(); }
