#pragma once

#include "pages/modulation/WendraModSection.h"
#include "pages/settings/WendraSettingsSection.h"
#include "pages/tovin_wendra/TovinWendraPageOf.h"

class WendraSection;

// The Wendra editor's pages, in the frame's order; each sends with its page bit.

class WendraOscSection : public TovinWendraPageOf<WendraSection>
{
public:
    WendraOscSection (WendraSection& owner, int number) : TovinWendraPageOf (owner, "OSCILLATORS", number) {}
};

class WendraFilterSection : public TovinWendraPageOf<WendraSection>
{
public:
    WendraFilterSection (WendraSection& owner, int number) : TovinWendraPageOf (owner, "FILTER", number) {}
};

class WendraFegSection : public TovinWendraPageOf<WendraSection>
{
public:
    WendraFegSection (WendraSection& owner, int number) : TovinWendraPageOf (owner, "FILTER ENVELOPE", number) {}
};

class WendraAegSection : public TovinWendraPageOf<WendraSection>
{
public:
    WendraAegSection (WendraSection& owner, int number) : TovinWendraPageOf (owner, "AMP ENVELOPE", number) {}
};

class WendraMegSection : public TovinWendraPageOf<WendraSection>
{
public:
    WendraMegSection (WendraSection& owner, int number) : TovinWendraPageOf (owner, "MOD ENVELOPE", number) {}
};

class WendraLfo1Section : public TovinWendraPageOf<WendraSection, TovinWendraStandInLfoPage>
{
public:
    WendraLfo1Section (WendraSection& owner, int number) : TovinWendraPageOf (owner, "LFO 1", number) {}
};

class WendraLfo2Section : public TovinWendraPageOf<WendraSection, TovinWendraStandInLfoPage>
{
public:
    WendraLfo2Section (WendraSection& owner, int number) : TovinWendraPageOf (owner, "LFO 2", number) {}
};

class WendraFxSection : public TovinWendraPageOf<WendraSection, TovinWendraStandInFxPage>
{
public:
    WendraFxSection (WendraSection& owner, int number) : TovinWendraPageOf (owner, "EFFECTS", number) {}
};

class WendraKeyboardSection : public TovinWendraPageOf<WendraSection>
{
public:
    WendraKeyboardSection (WendraSection& owner, int number) : TovinWendraPageOf (owner, "VOICE", number) {}
};

/** The controller and sequencer views: the animation edit mode is the sequencer's. */
class WendraLiveSection : public TovinWendraPageOf<WendraSection>
{
public:
    WendraLiveSection (WendraSection& owner, int number) : TovinWendraPageOf (owner, "CONTROLLER", number) {}

    // One component serves both views, so a change of mode renames it instead of swapping pages.
    // In JUCE setName() alone does not redraw a component, hence the repaint() after it.
    void setAnimationEditMode (bool editing)
    {
        animationEditMode = editing;
        setName (editing ? "SEQUENCER" : "CONTROLLER");
        repaint();
    }

    bool isAnimationEditMode() const { return animationEditMode; }

private:
    bool animationEditMode = false;
};
