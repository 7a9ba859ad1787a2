#pragma once

#include "pages/settings/TovinWendraSettingsPage.h"

class WendraSection;
class WendraRoundRectangleMask;

/** The Wendra's global-settings page: eighteen settings and the firmware panel, over "PAGE 1" and
    "PAGE 2" on a large screen and "PAGE 1" to "PAGE 3" on a small one. The channel is chosen on its
    selector (the channel buttons it clicks stay hidden). */
class WendraSettingsSection : public TovinWendraSettingsPage
{
public:
    WendraSettingsSection (WendraSection& owner, int frameValue, juce::ValueTree tree);
    ~WendraSettingsSection() override;

    /** Page 0, 1 or 2 of the current screen mode. */
    void showPage (int page);
    int getShownPage() const { return shownPage; }

    /** The sixteen values of a touch-sensitivity report into `values`; a report too short leaves
        them alone. */
    static void decodeTouchSensitivity (const juce::MidiMessage& report, juce::Array<juce::uint8>& values);

    juce::TextButton& getPageButton (int page) { return *pageButtons[page]; }
    juce::Label& getTouchNote() { return touchNote; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    StateFields stateFields() const override;
    void touchSent() override;
    void buttonClicked (juce::Button* button) override;
    /** The captions' and buttons' texts of the small layout, or of the full one. */
    void useLayoutTexts (bool small);
    /** Gives the captions and value texts one font for rows `rowHeight` high. */
    void sizeTexts (double rowHeight);

    /** Where each row and its mask go on a small or a large screen. */
    struct Place;
    static const Place& placeOf (int row);
    int pageOf (int row, bool small) const;

    WendraSection& owner;
    juce::Label titleCaption, touchNote;
    juce::OwnedArray<juce::TextButton> pageButtons;
    /** Mask 0 over the page buttons, then one per row, then one over the clock source in use. */
    juce::OwnedArray<WendraRoundRectangleMask> masks;
    int shownPage = 0;
    bool touchNoteShown = false;
};
