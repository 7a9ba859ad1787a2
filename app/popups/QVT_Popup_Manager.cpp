#include "app/popups/QVT_Popup_Manager.h"

#include "app/popups/QVT_Popup.h"

namespace
{
// Message thread only, like every overlay.
QVT_Popup_Manager* mainWindowOverlay = nullptr;
} // namespace

QVT_Popup_Manager::QVT_Popup_Manager()
{
    setAlwaysOnTop (true);
    setVisible (false);
}

QVT_Popup_Manager::~QVT_Popup_Manager()
{
    closingDown = true;

    if (mainWindowOverlay == this)
        mainWindowOverlay = nullptr;

    // Through close, so no listener keeps a pointer to a popup deleted here. A popup whose close
    // is what destroys this overlay finishes that close itself, on its own.
    while (!popups.isEmpty())
    {
        auto* popup = popups.getFirst();

        if (popup->closing)
        {
            removeChildComponent (popup);
            popups.removeObject (popup, false);
        }
        else
        {
            popup->close();
        }
    }
}

QVT_Popup_Manager* QVT_Popup_Manager::getInstance (juce::Component* opener)
{
    for (auto* component = opener; component != nullptr; component = component->getParentComponent())
    {
        if (auto* overlay = dynamic_cast<QVT_Popup_Manager*> (component))
            return overlay;

        for (auto* child : component->getChildren())
            if (auto* overlay = dynamic_cast<QVT_Popup_Manager*> (child))
                return overlay;
    }

    return mainWindowOverlay;
}

void QVT_Popup_Manager::setMainWindowOverlay() { mainWindowOverlay = this; }

void QVT_Popup_Manager::show (QVT_Popup* popup)
{
    jassert (popup != nullptr && !popups.contains (popup));

    ++currentIndex;

    // A child first, so that the popup's constraint already keeps it inside this overlay.
    addChildComponent (popup);
    popup->setBounds (cascade (popup->getBounds().withCentre (getLocalBounds().getCentre())));
    popup->setVisible (true);

    popups.add (popup);
    update();
}

juce::Rectangle<int> QVT_Popup_Manager::cascade (juce::Rectangle<int> bounds) const
{
    const auto taken = [this] (juce::Rectangle<int> b)
    { return std::any_of (popups.begin(), popups.end(), [b] (const QVT_Popup* p) { return p->getBounds() == b; }); };

    // Each step moves right and down, kept inside the overlay; once that no longer moves the popup
    // (it fills the overlay, or equal popups reached the lower right corner) it stays where it is.
    while (taken (bounds))
    {
        const juce::Rectangle<int> shifted (
            juce::jlimit (0, juce::jmax (0, getWidth() - bounds.getWidth()), bounds.getX() + cascadeStep),
            juce::jlimit (0, juce::jmax (0, getHeight() - bounds.getHeight()), bounds.getY() + cascadeStep),
            juce::jmin (bounds.getWidth(), getWidth()), juce::jmin (bounds.getHeight(), getHeight()));

        if (shifted == bounds)
            break;

        bounds = shifted;
    }

    return bounds;
}

void QVT_Popup_Manager::update()
{
    if (popups.isEmpty())
        currentIndex = -1;

    if (closingDown)
        return;

    setVisible (!popups.isEmpty());

    if (!popups.isEmpty())
        toFront (true);

    repaint();
}

void QVT_Popup_Manager::release (QVT_Popup* popup)
{
    removeChildComponent (popup);

    if (popups.contains (popup))
        popups.removeObject (popup, true);

    update();
}

void QVT_Popup_Manager::paint (juce::Graphics& g) { g.fillAll (juce::Colour (veilColour)); }

void QVT_Popup_Manager::resized()
{
    // Each popup re-applies its constraint, so a smaller window pushes it back inside.
    for (auto* popup : popups)
        popup->resized();
}

void QVT_Popup_Manager::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isLeftButtonDown() && juce::isPositiveAndBelow (currentIndex, popups.size()))
        popups[currentIndex]->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
}
