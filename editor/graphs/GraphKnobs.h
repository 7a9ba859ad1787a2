#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

/** How a graph holds the page's knobs it shows: not owned, and watched, so that a knob the page
    deletes first reads as missing and a graph deleted first leaves no listener on a live knob. */
template <typename Knob>
class GraphKnob
{
public:
    /** Moves `listener` from the knob held before to `newKnob` (added once). */
    void attach (juce::Slider::Listener& listener, Knob* newKnob)
    {
        if (auto* old = knob.getComponent())
            old->removeListener (&listener);
        knob = newKnob;
        if (newKnob != nullptr)
            newKnob->addListener (&listener);
    }

    void detach (juce::Slider::Listener& listener)
    {
        if (auto* old = knob.getComponent())
            old->removeListener (&listener);
        knob = nullptr;
    }

    Knob* get() const { return knob.getComponent(); }
    Knob* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool is (const juce::Slider* slider) const { return slider != nullptr && slider == get(); }

    /** The knob's position on its range as 0..1, honouring its skew; nothing without a knob. */
    std::optional<double> proportion() const
    {
        if (auto* k = get())
            return k->valueToProportionOfLength (k->getValue());
        return {};
    }

    /** Puts the knob at `proportion` (held to 0..1) with an asynchronous notice, so the page's
        listener sends from the message loop as if the knob itself had been moved; the value
        changes at once. Nothing without a knob. */
    void setProportion (double newProportion) const
    {
        if (auto* k = get())
            k->setValue (k->proportionOfLengthToValue (juce::jlimit (0.0, 1.0, newProportion)),
                         juce::sendNotificationAsync);
    }

    /** The knob's value as a float, or 0 without a knob. */
    float valueOrZero() const { return get() != nullptr ? (float) get()->getValue() : 0.0f; }

private:
    juce::Component::SafePointer<Knob> knob;
};

/** The four colours the Tovin, Wendra and rhythm-machine graphs keep, as the pages set them. */
struct GraphColours
{
    juce::Colour background { 0x00000000 };
    juce::Colour grid { 0xff005586 };
    juce::Colour curve { 0xffffffff };
    juce::Colour fill { 0x10ffffff };
};

/** The setters of those colours for a graph component; each repaints. */
template <typename Graph>
class SettableGraphColours
{
public:
    void setBackgroundColour (juce::Colour colour)
    {
        update ([colour] (GraphColours& c) { c.background = colour; });
    }
    void setGridColour (juce::Colour colour)
    {
        update ([colour] (GraphColours& c) { c.grid = colour; });
    }
    void setCurveColours (juce::Colour curve, juce::Colour fill)
    {
        update (
            [=] (GraphColours& c)
            {
                c.curve = curve;
                c.fill = fill;
            });
    }

    const GraphColours& getColours() const { return colours; }

protected:
    GraphColours colours;

private:
    template <typename Change>
    void update (Change&& change)
    {
        change (colours);
        static_cast<Graph&> (*this).repaint();
    }
};
