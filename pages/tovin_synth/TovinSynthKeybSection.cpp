/*
 * Builds the keyboard page by handing the shared page base its routing bit.
 */
#include "pages/tovin_synth/TovinSynthKeybSection.h"

#include "frames/device/TovinSynthRouting.h"

TovinSynthKeybSection::TovinSynthKeybSection (TovinSynthSection& frame, int number)
    : TovinSynthPage (frame, number, TovinSynthRouting::keyboardBit, "TovinSynthKeybSection")
{
}
