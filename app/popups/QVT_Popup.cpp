#include "app/popups/QVT_Popup.h"

#include "editor/layout/ProportionalGrid.h"

QVT_Popup::Listener::~Listener()
{
    // Oldest first. This listener unlinks itself first, so it hears nothing of these closes.
    while (!popups.isEmpty())
    {
        auto* popup = popups.getFirst();
        popups.removeAllInstancesOf (popup);
        popup->listeners.removeAllInstancesOf (this);
        popup->close();
    }
}

void QVT_Popup::Listener::buttonClicked (QVT_Popup*, int) {}

void QVT_Popup::Listener::popupClosed (QVT_Popup*) {}

QVT_Popup::QVT_Popup (juce::Component* opener, int tagToUse, bool shouldCloseOnReturn)
    : overlay (QVT_Popup_Manager::getInstance (opener))
    , tag (tagToUse)
    , closeOnReturn (shouldCloseOnReturn)
{
    logo.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (logo);

    const auto width = overlay != nullptr ? juce::jmin (defaultWidth, overlay->getWidth()) : defaultWidth;
    const auto height = overlay != nullptr ? juce::jmin (defaultHeight, overlay->getHeight()) : defaultHeight;

    // Never smaller than half its first size, and wholly inside the overlay wherever it is placed.
    constrainer.setMinimumSize ((int) (width * 0.5), (int) (height * 0.5));
    constrainer.setMinimumOnscreenAmounts (0xffff, 0xffff, 0xffff, 0xffff);
    setSize (width, height);

    setWantsKeyboardFocus (true);
}

QVT_Popup::~QVT_Popup()
{
    // Only close tells the listeners; whatever else deletes a popup, none keeps a pointer to it.
    for (auto* listener : listeners)
        listener->popups.removeAllInstancesOf (this);
}

void QVT_Popup::openOnOverlay()
{
    if (auto* owner = overlay.getComponent())
    {
        owner->show (this);
        return;
    }

    juce::Logger::writeToLog ("[QVT_Popup] No editor window to show the popup on; it closes unseen.");
    juce::MessageManager::callAsync (
        [self = juce::Component::SafePointer<QVT_Popup> (this)]
        {
            if (self != nullptr)
                self->close();
        });
}

void QVT_Popup::close()
{
    // A listener destroyed during the notifications below closes this popup again: ignore that.
    if (closing)
        return;

    closing = true;

    const auto toTell = listeners;
    for (auto* listener : toTell)
    {
        if (!listeners.contains (listener))
            continue;

        listener->popupClosed (this);

        // Unless the listener went away in its own callback.
        if (listeners.contains (listener))
            listener->popups.removeFirstMatchingValue (this);
    }

    listeners.clear();

    if (auto* owner = overlay.getComponent())
        owner->release (this); // deletes this popup
    else
        delete this; // a popup without an overlay owns itself
}

void QVT_Popup::addListener (Listener* listener)
{
    if (listener == nullptr)
        return;

    listener->popups.add (this);
    listeners.insert (0, listener);
}

void QVT_Popup::reportResult (int index, bool closeAfter)
{
    // Any listener or the callback may close (and so delete) this popup.
    const juce::Component::SafePointer<QVT_Popup> self (this);

    const auto toTell = listeners;
    for (auto* listener : toTell)
    {
        if (!listeners.contains (listener))
            continue;

        listener->buttonClicked (this, index);
        if (self == nullptr)
            return;
    }

    if (onResult != nullptr)
    {
        const auto callback = onResult;
        callback (index);
        if (self == nullptr)
            return;
    }

    if (closeAfter)
        close();
}

void QVT_Popup::setLogoPlacement (int row, double scale)
{
    logoRow = row;
    logoScale = juce::jlimit (0.0, 1.0, scale);
    resized();
}

juce::Rectangle<int> QVT_Popup::getLogoBounds() const
{
    // On a grid of 3 columns and 6 rows over the popup: column 1, row logoRow, one column wide and
    // two rows high.
    juce::Rectangle<int> box;
    ProportionalGrid grid (3, 6);
    grid.addRectangle (box, 1.0f, (float) logoRow, 1.0f, 2.0f);
    auto area = getLocalBounds();
    grid.performLayout (area);

    // Shrunk about its centre by logoScale.
    const auto width = (int) (box.getWidth() * logoScale);
    const auto height = (int) (box.getHeight() * logoScale);
    return { box.getX() + (box.getWidth() - width) / 2, box.getY() + (box.getHeight() - height) / 2, width, height };
}

juce::Rectangle<int> QVT_Popup::getContentArea() const
{
    const auto sides = border.getLeftAndRight();
    const auto ends = border.getTopAndBottom();
    const auto logoBottom = logo.getBottom();

    return { sides, logoBottom + ends, juce::jmax (0, getWidth() - 2 * sides),
             juce::jmax (0, juce::jmax (0, getHeight() - logoBottom) - 2 * ends) };
}

void QVT_Popup::resized()
{
    logo.setBounds (getLogoBounds());
    keepInsideOverlay();
}

void QVT_Popup::keepInsideOverlay()
{
    const auto* parent = getParentComponent();
    if (parent == nullptr)
        return;

    // As large as the overlay allows but never below the minimum, and wholly inside it; where even
    // the minimum does not fit, the top left corner (logo and title) stays in view.
    const auto area = parent->getLocalBounds();
    const auto width = juce::jmax (constrainer.getMinimumWidth(), juce::jmin (getWidth(), area.getWidth()));
    const auto height = juce::jmax (constrainer.getMinimumHeight(), juce::jmin (getHeight(), area.getHeight()));
    setBounds (juce::jmax (0, juce::jmin (getX(), area.getWidth() - width)),
               juce::jmax (0, juce::jmin (getY(), area.getHeight() - height)), width, height);
}

void QVT_Popup::paint (juce::Graphics& g)
{
    auto& colours = getLookAndFeel();
    g.fillAll (colours.findColour (juce::ComboBox::backgroundColourId));

    layoutContent (g, getContentArea());

    g.setColour (colours.findColour (juce::ComboBox::outlineColourId));
    g.drawRect (getLocalBounds().toFloat(), 2.0f);
}

bool QVT_Popup::keyPressed (const juce::KeyPress& key)
{
    // A focused popup consumes every key; only Return does anything, and only when allowed.
    if (closeOnReturn && key.getKeyCode() == juce::KeyPress::returnKey)
        close();

    return true;
}

void QVT_Popup::mouseDown (const juce::MouseEvent& e)
{
    if (auto* owner = overlay.getComponent())
        owner->makeCurrent (this);

    toFront (true);

    if (e.eventComponent == this)
        dragger.startDraggingComponent (this, e);
}

void QVT_Popup::mouseDrag (const juce::MouseEvent& e)
{
    if (e.eventComponent == this)
        dragger.dragComponent (this, e, &constrainer);
}
