#pragma once

#include "presets/tovin_wendra/PresetDragOwner.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A column of bank buttons, one per bank of a local library file, shown in a viewport of the
    preset page. The list only names, counts and lays out its buttons: presses, drops and
    right-clicks go straight to the page, which also marks the chosen bank. `Bank` is the model's
    bank button; `Page` its page, both drag owner and listener of every button. */
template <typename Bank, typename Page>
class LocalBankList : public juce::Component
{
public:
    using PageType = Page;
    static constexpr juce::uint32 fillArgb = 0xffff69b4;

    LocalBankList (Page& owningPage, int numBanks)
        : page (owningPage)
    {
        setNumBanks (numBanks);
    }

    /** Drops buttons from the end or appends "BANK n" buttons; names and layout are the page's. */
    void setNumBanks (int n)
    {
        count = juce::jmax (0, n);
        while (buttons.size() > count)
            buttons.removeLast();
        while (buttons.size() < count)
        {
            auto* button = buttons.add (new Bank ("BANK " + juce::String (buttons.size() + 1), page));
            addAndMakeVisible (button);
            button->addButtonListener (&page);
            button->addListener (&page);
        }
    }

    int getNumBanks() const { return count; }

    void setBankName (int index, const juce::String& name)
    {
        if (auto* button = buttons[index])
            button->setBankName (name);
    }

    /** Names the buttons `prefix` + " " + their index from 0. */
    void setBankNames (const juce::String& prefix)
    {
        for (int i = 0; i < buttons.size(); ++i)
            setBankName (i, prefix + " " + juce::String (i));
    }

    void setPopupMenuEnabled (bool enabled)
    {
        for (auto* button : buttons)
            button->setPopupMenuEnabled (enabled);
    }

    /** The bank at `index`, an index past the end meaning the last; null when negative or empty. */
    Bank* getBank (int index) const
    {
        if (index < 0)
            return nullptr;
        return buttons[juce::jmin (index, count - 1)];
    }

    void selectFirstBank()
    {
        if (auto* first = buttons.getFirst())
            first->getButton().setToggleState (true, juce::dontSendNotification);
        repaint();
    }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (fillArgb)); }

    void resized() override
    {
        if (count <= 0)
            return;
        const auto row = getHeight() / count;
        for (int i = 0; i < buttons.size(); ++i)
            buttons[i]->setBounds (0, i * row, getWidth(), row);
    }

private:
    Page& page;
    juce::OwnedArray<Bank> buttons;
    int count = 0;
};
