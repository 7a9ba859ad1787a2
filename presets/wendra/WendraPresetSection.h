#pragma once

#include "pages/tovin_wendra/TovinWendraPageOf.h"
#include "presets/tovin_wendra/TovinWendraStandInPresetPage.h"

class WendraSection;

/** The Wendra's preset page: its patch and sequence banks, on the instrument and local. */
class WendraPresetSection : public TovinWendraPageOf<WendraSection, TovinWendraStandInPresetPage>
{
public:
    WendraPresetSection (WendraSection& owner, int number) : TovinWendraPageOf (owner, "PRESETS", number) {}

    void setViewMode (bool showSequences)
    {
        sequenceMode = showSequences;
        setName (showSequences ? "SEQUENCE PRESETS" : "PATCH PRESETS");
        repaint();
    }

    void updateCurrentSequenceHighlight() { bump (sequenceHighlights); }
    void refreshLocalSequenceNames() { bump (localSequenceRefreshes); }

    bool isSequenceMode() const { return sequenceMode; }
    int getSequenceHighlights() const { return sequenceHighlights; }
    int getLocalSequenceRefreshes() const { return localSequenceRefreshes; }

private:
    bool sequenceMode = false;
    int sequenceHighlights = 0;
    int localSequenceRefreshes = 0;
};
