/*
 * Turns one press into a click, a drag or a menu, using the long-press timer as the state: while
 * it runs, the press is undecided. If it fires, the menu opens; enough movement stops it and
 * starts a drag; a release while it still runs opens the tab. Each outcome stops the timer, so a
 * left press has at most one of them. The device tree supplies the name and the enabled state, and
 * menu commands are written back to it.
 */
#include "app/tabbar/Velto_Tab_Button.h"

#include "core/trees/QVT_Tree_Ids.h"

namespace
{
/** The leading run of capital letters A to Z. */
juce::String leadingCapitals (const juce::String& text)
{
    return text.initialSectionContainingOnly ("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}
} // namespace

// The base class is initialised first, so the name is read before deviceTreeToUse is moved into
// its member.
Velto_Tab_Button::Velto_Tab_Button (juce::ValueTree parentTree, juce::ValueTree deviceTreeToUse,
                                    QVT_Timer_Source& timers)
    : juce::Button (deviceTreeToUse[QVT_Tree_Ids::name].toString())
    , parent (std::move (parentTree))
    , deviceTree (std::move (deviceTreeToUse))
    , longPress (timers.createTimer (
          [this]
          {
              // Stopped before the menu shows, so that the release that follows does not count as
              // a short click.
              longPress->stop();
              showMenu();
          }))
{
    // Known firmware (or an update in progress, whose instrument may not answer) makes it usable.
    const auto info = discovery();
    const auto enabled =
        info[QVT_Tree_Ids::firmwareType].toString() != "-" || info[QVT_Tree_Ids::state].toString() == "Updating";
    loading = !enabled;
    setEnabled (enabled);

    deviceTree.addListener (this);
    updateDisplayName();

    setToggleable (true);
    // The base turns off the other buttons of this group under the same parent when one is toggled
    // on.
    setRadioGroupId (radioGroup);
}

Velto_Tab_Button::~Velto_Tab_Button() { deviceTree.removeListener (this); }

juce::ValueTree Velto_Tab_Button::discovery() const { return deviceTree.getChildWithName (QVT_Tree_Ids::discovery); }

void Velto_Tab_Button::addMenuItem (const juce::PopupMenu::Item& item) { extraMenuItems.push_back (item); }

void Velto_Tab_Button::updateDisplayName()
{
    displayName = deviceTree[QVT_Tree_Ids::name].toString() + deviceTree[QVT_Tree_Ids::suffix].toString();
    // "TOVINsynth" without a suffix splits into "TOVIN", drawn bold, and "synth", drawn plain.
    nameLead = leadingCapitals (displayName);
    nameRest = displayName.substring (nameLead.length());
    repaint();
}

// Listening on the device tree also covers its child trees, which is how a firmware type written
// to the discovery child arrives here.
void Velto_Tab_Button::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    if (property == QVT_Tree_Ids::suffix)
    {
        updateDisplayName();
    }
    else if (property == QVT_Tree_Ids::firmwareType)
    {
        // Once identified, the button stays usable for the rest of its life.
        setEnabled (true);
        loading = false;
        repaint();
    }
}

juce::PopupMenu Velto_Tab_Button::createMenu()
{
    juce::PopupMenu menu;
    // The menu can outlive the button, so "Open" checks that the button still exists.
    const juce::Component::SafePointer<Velto_Tab_Button> self (this);

    menu.addItem ("Open",
                  [self]
                  {
                      if (self != nullptr && self->onOpen != nullptr)
                          self->onOpen();
                  });

    auto info = discovery();
    const auto connected = info[QVT_Tree_Ids::connected].toString() == "True";
    // Commands are greyed out during an update, unless the updater is holding.
    const auto allowed =
        info[QVT_Tree_Ids::state].toString() != "Updating" ||
        deviceTree.getChildWithName (QVT_Tree_Ids::updater)[QVT_Tree_Ids::state].toString() == "Holding";

    // The commands act on the tree itself, which stays valid even if the tab goes first.
    const auto write = [info] (const juce::Identifier& command)
    { return [info, command]() mutable { info.setProperty (command, "True", nullptr); }; };

    // Both labels write the same command; only the wording depends on the connection.
    menu.addItem (connected ? "Refresh" : "Close", allowed, false, write (QVT_Tree_Ids::disconnect));

    if (connected)
        menu.addItem ("Ignore", allowed, false, write (QVT_Tree_Ids::ignore));

    if (info[QVT_Tree_Ids::firmwareType].toString() == "Application")
    {
        menu.addSeparator();
        for (const auto& item : extraMenuItems)
            menu.addItem (item);
    }

    return menu;
}

void Velto_Tab_Button::showMenu()
{
    if (showPopupMenu != nullptr)
        showPopupMenu (createMenu(), *this);
}

void Velto_Tab_Button::mouseDown (const juce::MouseEvent& e)
{
    if (!isEnabled())
        return;

    // Gives the button its pressed look; mouseUp has to undo that itself.
    juce::Button::mouseDown (e);

    if (e.mods.isLeftButtonDown())
        longPress->start (longPressMs);
    else if (e.mods.isRightButtonDown())
        showMenu();
}

void Velto_Tab_Button::mouseDrag (const juce::MouseEvent& e)
{
    // Not running means the menu has opened, the drag was already reported or the left button did
    // not start this press; so onDragStart is called at most once per press.
    if (!longPress->isRunning())
        return;

    // The distance is rounded first: 50.4 pixels count as 50 and do not start a drag, 50.6 count
    // as 51 and do.
    if (juce::roundToInt (e.position.getDistanceFrom (e.mouseDownPosition)) > dragDistance)
    {
        longPress->stop();
        if (onDragStart != nullptr)
            onDragStart (this);
    }
}

void Velto_Tab_Button::mouseUp (const juce::MouseEvent&)
{
    if (!isEnabled())
        return;

    // Has to be read before the timer is stopped, which erases the difference between a short
    // click and a finished long press or drag.
    const auto shortClick = longPress->isRunning();
    longPress->stop();

    // The base never sees the release, so a click neither toggles the button nor fires its click
    // callbacks; it only leaves the pressed look.
    setState (isMouseOver() ? buttonOver : buttonNormal);

    // Comes last, after the look is restored, so no member is used once the callback has run.
    if (shortClick && onOpen != nullptr)
        onOpen();
}

void Velto_Tab_Button::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    getLookAndFeel().drawButtonBackground (g, *this, juce::Colour (backgroundColour), highlighted, down);

    auto textColour = findColour (juce::Label::textColourId, false);
    if (!isEnabled())
        textColour = textColour.darker (0.4f);
    g.setColour (textColour);

    juce::Font plain;
    plain.setHeight (plain.getHeight() * 1.75f);
    const auto bold = plain.boldened();

    // The two parts use different fonts, so each is measured in its own; together they are centred
    // as one text.
    const auto leadWidth = (int) std::ceil (bold.getStringWidthFloat (nameLead));
    const auto restWidth = (int) std::ceil (plain.getStringWidthFloat (nameRest));

    const auto textHeight = (int) bold.getHeight();
    const auto top = (getHeight() - textHeight) / 2;
    const auto left = (getWidth() - (leadWidth + restWidth)) / 2;
    // In a button 60 pixels high with a bold height of 24.5, textHeight is 24, top is 18 and the
    // baseline is 8.2 + 30, cut to 38.
    const auto baseline = (int) (bold.getHeight() * 0.333f + (float) (textHeight / 2 + top));

    g.setFont (bold);
    g.drawSingleLineText (nameLead, left, baseline);
    g.setFont (plain);
    g.drawSingleLineText (nameRest, left + leadWidth, baseline);

    if (loading)
    {
        g.setFont (juce::Font());
        // The caption fills the space from 2 pixels below the baseline to 2 above the bottom edge:
        // 40 to 58 in the same example.
        g.drawText ("Loading...", juce::Rectangle<int> (0, baseline + 2, getWidth(), getHeight() - baseline - 4),
                    juce::Justification::centredBottom, true);
    }
}
