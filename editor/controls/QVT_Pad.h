#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** An X/Y pad: a handle on a cross-hair over a quartered surface, the area between the handle and
    the bottom-left corner lit. Pressing or dragging moves the handle and tells the listener; x runs
    0..1 from the left, y 0..1 from the bottom. */
class QVT_Pad : public juce::Component
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void padMoved (float x, float y) = 0;
    };

    QVT_Pad() = default;

    /** These move only the dot; the listener is not told. */
    void setX (float newX);
    void setY (float newY);
    float getX() const { return x; }
    float getY() const { return 1.0f - yFromTop; }

    /** Where the handle is drawn, in the pad's coordinates: at the ends of its travel it reaches
        past the pad's edges, where the pad's holder may draw it whole. */
    juce::Rectangle<float> getHandleArea() const;

    /** Not owned; it must outlive the pad. */
    void setListener (Listener* newListener) { listener = newListener; }

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;

private:
    void moveTo (juce::Point<int> position);

    float x = 0.0f;
    float yFromTop = 0.0f;
    int frameThickness = 2;
    int dotSize = 4;
    static constexpr float handleShare = 0.08f; // of the pad's shorter side
    Listener* listener = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QVT_Pad)
};
