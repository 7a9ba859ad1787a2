// The preset page's look: its children's appearance, which controls each view shows, the four
// layouts and the list view's ground.

#include "app/layout/TovinAppLayoutHelper.h"
#include "library/device/LocalPatchManager.h"
#include "pages/device/TovinSynthPageCodes.h"
#include "presets/tovin_synth/TovinSynthPresetSection.h"

using TovinSynthPageCodes::roundHalfEven;

namespace
{
// JUCE applies a radio group among the children of one parent, so turning one of the page's three
// view selectors on turns the other two off.
constexpr int presetSelectorGroup = 3;
// JUCE reads this as ARGB: the alpha 0xbf is about three quarters opaque, so the list still shows
// faintly through the overlay.
constexpr juce::uint32 presetOverlayColour = 0xbf04283d;

// The layouts mostly take a height as the difference of two rounded edges, so neighbours meet
// without a gap. With a row of 2.2727 pixels the edges at 4, 6 and 8 rows are 9, 14 and 18, giving
// heights of 5 and 4; rounding two rows by themselves would give 5 twice and overrun by a pixel.
int r (double value) { return roundHalfEven (value); }

// Where a component is named in several calls, the last one decides, so the order of the calls
// matters in the view methods below.
void showAll (std::initializer_list<juce::Component*> components, bool visible)
{
    for (auto* component : components)
        component->setVisible (visible);
}

void setUpNameLabel (juce::Label& label, juce::Colour text, juce::Colour background)
{
    label.setJustificationType (juce::Justification::centred);
    // A single click opens the editor, a double click adds nothing, and the last false keeps what
    // was typed when the label loses focus instead of discarding it.
    label.setEditable (true, false, false);
    label.setBorderSize (juce::BorderSize<int> (10));
    label.setColour (juce::Label::textColourId, text);
    label.setColour (juce::Label::backgroundColourId, background);
    label.setColour (juce::Label::textWhenEditingColourId, juce::Colours::white);
    label.setColour (juce::Label::backgroundWhenEditingColourId, juce::Colour (TovinSynthPage::titleColour));
    label.setColour (juce::Label::outlineColourId, juce::Colour (TovinSynthPage::outlineColour));
    label.setColour (juce::Label::outlineWhenEditingColourId, juce::Colour (TovinSynthPage::outlineColour));
    // These two ids belong to the text editor, not the label: a juce::Label hands its explicitly
    // set colours to the editor it opens, so they take effect while a name is edited.
    label.setColour (juce::TextEditor::highlightColourId, juce::Colour (TovinSynthPage::outlineColour));
    label.setColour (juce::TextEditor::highlightedTextColourId, juce::Colours::white);
}

/** A square of `side` centred at (x, y). */
void centreSquare (juce::Component& component, double x, double y, int side)
{
    // Only the corner is rounded and the side is used as given, so the shape stays square: a side
    // of 30 at (100, 60) starts at (85, 45).
    component.setBounds (r (x - side / 2.0), r (y - side / 2.0), side, side);
}

/** Three pads centred a step apart from `first`, the middle one (the test pad) big; both sizes shrink
    alike where the step leaves too little room, so the squares never touch. */
void placePads (std::initializer_list<juce::Component*> pads, juce::Point<double> first, juce::Point<double> step,
                int smallSide, int bigSide)
{
    constexpr double gap = 4.0;
    const auto room = step.getDistanceFromOrigin() - gap;
    // Two neighbours touch when half of each side adds up to the step, so that sum is what must
    // fit. Sides 40 and 70 need 55: a step of 60 leaves 56 and nothing shrinks, while a step of 50
    // leaves 46, a scale of 0.836 and sides of 33 and 58.
    const auto scale = juce::jmin (1.0, room / ((smallSide + bigSide) / 2.0));
    auto centre = first;
    int index = 0;
    for (auto* pad : pads)
    {
        // The big side goes to the second component listed, so callers must put the test pad
        // there. The cast drops fractions, which can only make a pad smaller.
        centreSquare (*pad, centre.x, centre.y, (int) ((index++ == 1 ? bigSide : smallSide) * scale));
        centre += step;
    }
}

/** A row of components from the given left edges, each up to the next edge, the last up to `end`. */
void placeRow (std::initializer_list<juce::Component*> components, std::initializer_list<int> lefts, int end, int y,
               int height)
{
    // There must be one left edge for each component, as the loop counts components and steps
    // through the edges alongside. Edges 0, 10 and 40 with an end of 60 give widths of 10, 30 and
    // 20.
    auto left = lefts.begin();
    for (auto component = components.begin(); component != components.end(); ++component, ++left)
    {
        const auto right = std::next (left) != lefts.end() ? *std::next (left) : end;
        (*component)->setBounds (*left, y, right - *left, height);
    }
}
} // namespace

void TovinSynthPresetSection::setUpAppearance()
{
    // The page itself takes no clicks but its children do, the same state showListView (false)
    // sets again when the list view closes.
    setInterceptsMouseClicks (false, true);

    addCaption (userTitle, "USER PRESETS", titleColour);
    addCaption (tovinTitle, "TOVIN PRESETS", titleColour);

    setUpNameLabel (bankNameLabel, juce::Colours::white, juce::Colour (pageColour));
    setUpNameLabel (presetNameLabel, juce::Colour (pageColour), juce::Colours::white);
    presetNameLabel.setText ("PATCH 0", juce::dontSendNotification);
    for (auto* label : { &bankNameLabel, &presetNameLabel })
    {
        label->addListener (this);
        addChildComponent (label);
    }

    // The button's toggle state is what the view methods read to hide SAVE/MOVE while a comparison
    // is on.
    compareButton.setClickingTogglesState (true);
    for (auto* command : { &initButton, &reloadButton, &compareButton, &saveMoveButton })
        command->setColour (juce::TextButton::buttonColourId, juce::Colour (pageColour));
    // The casts give the braced list a single element type, since the selectors are of different
    // button classes.
    for (juce::Button* selector :
         { (juce::Button*) &userListButton, (juce::Button*) &tovinListButton, (juce::Button*) &keyboardViewButton })
    {
        selector->setClickingTogglesState (true);
        selector->setRadioGroupId (presetSelectorGroup);
    }
    // One selector starts on. A click on a radio button that is already on leaves it on, so
    // clicking cannot turn all three off.
    keyboardViewButton.setToggleState (true, juce::dontSendNotification);
    for (auto* selector : { &userListButton, &tovinListButton })
        selector->setColour (juce::TextButton::buttonColourId, juce::Colour (pageColour));

    const std::pair<TovinTouchPad*, const char*> pads[] = { { &testPad, "TEST" },
                                                            { &stepDownPad, "-" },
                                                            { &stepUpPad, "+" } };
    for (const auto& [pad, text] : pads)
    {
        pad->setLabelText (text);
        // A button's click comes once for a press, but a held test note needs both its start and
        // its end, so the page also listens to the pads' mouse events, those of their child
        // components included.
        pad->addMouseListener (this, true);
    }
    // A lone sign on a step pad is written as large as a note name on the keyboard page's pads.
    for (auto* stepPad : { &stepDownPad, &stepUpPad })
        stepPad->setTextProportion (0.3f);

    // This toggle state is the page's record of which view is open: inListView() reads it, and
    // through it painting, the overlay and the small layouts' selectors.
    presetButton.setClickingTogglesState (true);

    // Bank values count from zero, so 32 banks give 0 to 31; the interval of 1 keeps the slider on
    // whole banks.
    bankSlider.setRange (0.0, (double) (LocalPatchManager::bankCount - 1), 1.0);
    bankSlider.nameLabel.setText ("BANK", juce::dontSendNotification);
    bankSlider.addListener (this);
    bankSlider.addMouseListener (this, false);
    addChildComponent (bankSlider);

    // Each button is added hidden, so a new one belongs in this list and also in the view methods
    // that show it.
    for (juce::Button* button :
         { (juce::Button*) &presetUpButton,     (juce::Button*) &presetDownButton, (juce::Button*) &bankUpButton,
           (juce::Button*) &bankDownButton,     (juce::Button*) &initButton,       (juce::Button*) &reloadButton,
           (juce::Button*) &compareButton,      (juce::Button*) &saveMoveButton,   (juce::Button*) &saveButton,
           (juce::Button*) &exitButton,         (juce::Button*) &bankSendButton,   (juce::Button*) &bankFetchButton,
           (juce::Button*) &renameButton,       (juce::Button*) &userListButton,   (juce::Button*) &tovinListButton,
           (juce::Button*) &keyboardViewButton, (juce::Button*) &testPad,          (juce::Button*) &stepDownPad,
           (juce::Button*) &stepUpPad,          (juce::Button*) &presetButton })
    {
        button->addListener (this);
        addChildComponent (button);
    }
    for (juce::Component* shown :
         { (juce::Component*) &presetButton, (juce::Component*) &presetUpButton, (juce::Component*) &presetDownButton })
        shown->setVisible (true);

    for (auto [viewport, list] : { std::pair { &userViewport, &userList }, std::pair { &tovinViewport, &tovinList } })
    {
        // The lists are members of the page, so false keeps the viewport from deleting them.
        viewport->setViewedComponent (list, false);
        // The lists go on below their view: the bar shows that they do.
        viewport->setScrollBarsShown (true, false, true, false);
        // With this mode dragging the rows scrolls with a mouse too; JUCE's default leaves that to
        // touch input.
        viewport->setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::all);
        addChildComponent (viewport);
    }
    userTitle.setVisible (false);
    tovinTitle.setVisible (false);

    // Added after the viewports, the overlay lies above the TOVIN list, and as it takes clicks
    // itself, none reach the rows it covers.
    overlay.setColour (juce::Label::backgroundColourId, juce::Colour (presetOverlayColour));
    overlay.setInterceptsMouseClicks (true, false);
    addChildComponent (overlay);
}

//==============================================================================
void TovinSynthPresetSection::showListView (bool list)
{
    // An initializer_list only refers to its array, which lives as long as the local declared with
    // it. The copies made in the loop further down refer to these same arrays, so the lists must
    // stay named locals.
    const std::initializer_list<juce::Component*> userSide { &userViewport, &userTitle },
        tovinSide { &tovinViewport, &tovinTitle },
        bankRow { &bankDownButton, &bankSlider, &bankNameLabel, &bankUpButton },
        commands { &initButton, &reloadButton, &compareButton },
        saveButtons { &saveButton, &exitButton, &renameButton, &bankSendButton, &bankFetchButton },
        pads { &testPad, &stepDownPad, &stepUpPad },
        selectors { &userListButton, &tovinListButton, &keyboardViewButton },
        steps { &presetUpButton, &presetDownButton };
    const auto small = isSmallLayout();
    const auto compareOff = compareButton.getToggleState() == false;

    // Opening or closing the list view puts the small layout back on its keyboard selector. No
    // notification is sent, because this method sets the visibility itself.
    keyboardViewButton.setToggleState (true, juce::dontSendNotification);
    // Save controls are hidden both ways, but saveMode is left as it is; showSaveModeControls
    // brings them up.
    showAll (saveButtons, false);
    presetNameLabel.setVisible (false);

    if (list)
    {
        // A small layout has no room for both lists at once, so it opens with neither and shows
        // the selectors instead; showSmallListView then brings up one list.
        showAll (userSide, !small);
        showAll (tovinSide, !small);
        showAll (bankRow, !small);
        showAll (commands, true);
        saveMoveButton.setVisible (compareOff);
        showAll (pads, true);
        showAll (selectors, small);
        showAll (steps, false);
        overlay.setVisible (!small && localOnly);
    }
    else
    {
        showAll (steps, true);
        for (const auto& group : { userSide, tovinSide, bankRow, commands, pads, selectors })
            showAll (group, false);
        saveMoveButton.setVisible (false);
        overlay.setVisible (false);
    }

    // Taking clicks goes together with the ground that paint() draws only in list view: the pages
    // beneath are covered and unreachable, or visible and clickable. The repaint draws or clears
    // that ground.
    setInterceptsMouseClicks (list, true);
    repaint();
}

// The selector is recognised by its address, and anything but the two list buttons counts as the
// keyboard view. With TOVIN LIST only that list and its title show here, and the preset button,
// bank row and commands go.
void TovinSynthPresetSection::showSmallListView (juce::Button& selector)
{
    const std::initializer_list<juce::Component*> commands { &initButton, &reloadButton, &compareButton },
        saveButtons { &saveButton, &exitButton, &renameButton, &bankSendButton, &bankFetchButton },
        bankRow { &bankDownButton, &bankSlider, &bankNameLabel, &bankUpButton },
        steps { &presetUpButton, &presetDownButton };
    const auto compareOff = compareButton.getToggleState() == false;
    const auto user = &selector == &userListButton, tovin = &selector == &tovinListButton;
    const auto keyboard = !user && !tovin;

    presetNameLabel.setVisible (false);
    showAll (steps, false);
    presetButton.setVisible (keyboard);
    showAll ({ &userViewport, &userTitle }, user);
    showAll ({ &tovinViewport, &tovinTitle }, tovin);
    showAll (bankRow, user);
    // Commands and save controls take the same space, so saveMode picks one set. A user who looks
    // at a list during save mode and comes back finds the save controls again.
    showAll (commands, keyboard && !saveMode);
    saveMoveButton.setVisible (keyboard && !saveMode && compareOff);
    showAll (saveButtons, keyboard && saveMode);
    // This has to follow the visibility changes above: the layout asks through smallWidePadsTop()
    // whether the user list is showing.
    resized(); // the user list's bank row moves the pads down
    repaint();
}

// Both sets are switched together because their bounds overlap: RENAME lies exactly on COMPARE,
// and SAVE and EXIT split the place of SAVE/MOVE. The name label is hidden on leaving but not
// shown on entering.
void TovinSynthPresetSection::showSaveModeControls (bool saving)
{
    showAll ({ &saveButton, &exitButton, &renameButton, &bankSendButton, &bankFetchButton }, saving);
    showAll ({ &initButton, &reloadButton, &compareButton }, !saving);
    saveMoveButton.setVisible (!saving && !compareButton.getToggleState());
    if (!saving)
        presetNameLabel.setVisible (false);
    presetButton.setCompactLayout (saving);
}

void TovinSynthPresetSection::handleDevicePresetsReport (int value)
{
    const auto enabled = value != 0;
    setDevicePresetsEnabled (enabled);
    for (auto* button : { &compareButton, &bankSendButton, &bankFetchButton })
        button->setEnabled (enabled);
    // The synchronous notification completes the page's reaction to the bank change before
    // showOverlay() runs, instead of queueing it.
    bankSlider.setValueAndRefresh (0, juce::sendNotificationSync);
    showOverlay();
}

// Normal layouts cover the TOVIN list where it stands. Small ones show one list at a time, so they
// close the way to it by disabling its selector.
void TovinSynthPresetSection::showOverlay()
{
    if (!isSmallLayout())
    {
        overlay.setVisible (inListView() && localOnly);
        return;
    }

    tovinListButton.setEnabled (!localOnly);
    // If the closed list is the one on view, the user list takes its place. Here the notification
    // is wanted: it calls the page's button handler as a click would.
    if (localOnly && tovinListButton.getToggleState())
        userListButton.setToggleState (true, juce::sendNotificationSync);
}

//==============================================================================
void TovinSynthPresetSection::resized()
{
    const auto small = isSmallLayout();
    // A square page counts as wide.
    const auto tall = getHeight() > getWidth();

    if (!small)
        layOutNormal (tall);
    else if (tall)
        layOutSmallTall();
    else
        layOutSmallWide();

    if (small)
    {
        showAll ({ &userListButton, &tovinListButton, &keyboardViewButton }, inListView());
        overlay.setVisible (false);
    }
    else
    {
        showAll ({ &userListButton, &tovinListButton, &keyboardViewButton }, false);
    }
    // In the small wide layout each selector gets a third of the right-hand six fourteenths, 100
    // pixels on a 700 pixel page, so its text breaks into two lines.
    userListButton.setButtonText (small && !tall ? "USER\r\nLIST" : "USER LIST");
    tovinListButton.setButtonText (small && !tall ? "TOVIN\r\nLIST" : "TOVIN LIST");

    // Each list shows whole rows where it starts: its rows stretch a little so that a whole number
    // of them fills its view, and the view ends under the last (rows of an even height, as the list
    // halves them).
    const auto nominalRow = 2.0 * getHeight() / (small ? (tall ? 26.0 : 14.0) : (tall ? 44.0 : 33.0));
    for (auto* viewport : { &userViewport, &tovinViewport })
    {
        // On a wide normal page 700 high a nominal row is 42.4 pixels and the user view 530, so 12
        // rows fit, rowCount permitting. They stretch to 44 pixels and the view ends at 528. At
        // least one row is counted, so the division below has no zero divisor.
        const auto rows = juce::jlimit (1, TovinSynthPresetListSection::rowCount,
                                        (int) std::floor (viewport->getHeight() / nominalRow));
        const auto row = 2 * juce::jmax (1, viewport->getHeight() / rows / 2);
        viewport->setSize (viewport->getWidth(), juce::jmin (viewport->getHeight(), rows * row));
        // Narrower by the scroll bar, which stands beside the rows, not over their right ends.
        const auto height = TovinSynthPresetListSection::rowCount * row;
        // Room for the bar is taken only when the rows overflow the view; otherwise they keep the
        // full width.
        const auto bar = height > viewport->getHeight() ? viewport->getScrollBarThickness() : 0;
        viewport->getViewedComponent()->setSize (juce::jmax (0, viewport->getWidth() - bar), height);
    }
    // layOutNormal() placed the overlay before the view was trimmed to whole rows, so it is fitted
    // again here.
    if (!small)
        overlay.setBounds (tovinViewport.getBounds());

    fitCaption (userTitle, 0.4f);
    // The TOVIN title's box is twice as high as the USER title's, four rows against two in the
    // normal layouts, which goes with its halved factor.
    fitCaption (tovinTitle, 0.2f);
    fitCaption (bankNameLabel, 0.4f);
    fitCaption (presetNameLabel, 0.4f);
}

void TovinSynthPresetSection::layOutNormal (bool tall)
{
    const auto w = getWidth(), h = getHeight();
    // The grid is 44 rows by 8 columns when tall and 33 by 11 when wide. At 1100 by 660 a row is
    // 20 and a column 100: the user list ends at 450, the TOVIN list begins at 650, and four
    // commands of 55 fill the column between from 80 to 300.
    const double c = h / (tall ? 44.0 : 33.0), d = w / (tall ? 8.0 : 11.0);
    const auto userRight = r (tall ? 3 * d : 4.5 * d), tovinLeft = r (tall ? 5 * d : 6.5 * d);
    const auto middle = tovinLeft - userRight;
    const auto listTop = 8 * r (c);
    const auto commandsEnd = r ((tall ? 19 : 15) * c);
    const auto q = (commandsEnd - r (4 * c)) / 4;

    userTitle.setBounds (0, r (4 * c), userRight, r (6 * c) - r (4 * c));
    tovinTitle.setBounds (tovinLeft, r (4 * c), w - tovinLeft, listTop - r (4 * c));
    // The wide layout's bank box has room to write its name beside the number, at a readable size.
    placeRow ({ &bankDownButton, &bankSlider, &bankNameLabel, &bankUpButton },
              { 0, r (0.5 * d), r ((tall ? 1.0 : 1.5) * d), r ((tall ? 2.5 : 4.0) * d) }, userRight, r (6 * c),
              r (8 * c) - r (6 * c));
    userViewport.setBounds (0, r (8 * c), userRight, h - r (8 * c));
    tovinViewport.setBounds (tovinLeft, listTop, w - tovinLeft, h - listTop);
    overlay.setBounds (tovinViewport.getBounds());
    // These two lie over INIT and RELOAD, which works because save mode shows one set and hides
    // the other.
    bankSendButton.setBounds (userRight, r (4 * c), middle, r (6 * c) - r (4 * c));
    bankFetchButton.setBounds (userRight, r (6 * c), middle, r (8 * c) - r (6 * c));

    const auto commandTop = r (4 * c);
    initButton.setBounds (userRight, commandTop, middle, q);
    reloadButton.setBounds (userRight, commandTop + q, middle, q);
    for (juce::Component* shared :
         { (juce::Component*) &compareButton, (juce::Component*) &renameButton, (juce::Component*) &presetNameLabel })
        shared->setBounds (userRight, commandTop + 2 * q, middle, q);
    // The last command takes what the division by four left over: at a height of 700, three are 58
    // pixels high and this one 59.
    saveMoveButton.setBounds (userRight, commandTop + 3 * q, middle, commandsEnd - (commandTop + 3 * q));
    const auto half = r (middle / 2.0);
    saveButton.setBounds (saveMoveButton.getBounds().withWidth (half));
    exitButton.setBounds (saveMoveButton.getBounds().withTrimmedLeft (half));

    if (tall)
    {
        const auto padTop = r (26 * c);
        const auto third = (h - padTop) / 3.0;
        // In a column "+" stands on top; the small layouts list the pads the other way round, so
        // in a row "-" is on the left.
        placePads ({ &stepUpPad, &testPad, &stepDownPad }, { w / 2.0, padTop + third / 2.0 }, { 0.0, third }, r (d),
                   r (1.8 * d));
    }
    else
    {
        // Under the preset button there is no room for three pads one above another: the test pad sits
        // on top, the step pads side by side below it.
        const auto padTop = r (22 * c), room = h - padTop;
        const auto padX = userRight + middle / 2.0;
        // The fractions keep the pads apart: the test pad ends at 0.555 of the room and the step
        // pads begin at 0.575. With 220 pixels that is a gap of about 4.
        const auto bigPad = r (0.55 * room), smallPad = r (0.37 * room);
        centreSquare (testPad, padX, padTop + room * 0.28, bigPad);
        centreSquare (stepDownPad, padX - middle * 0.3, padTop + room * 0.76, smallPad);
        centreSquare (stepUpPad, padX + middle * 0.3, padTop + room * 0.76, smallPad);
    }

    if (tall)
    {
        // The step buttons may overlap the pads here, and the lists in the wide layout, because
        // they show only in preset view and the others only in list view.
        presetUpButton.setBounds (userRight, r (17 * c), middle, r (19 * c) - r (17 * c));
        presetButton.setBounds (userRight, r (19 * c), middle, r (26 * c) - r (19 * c));
        presetDownButton.setBounds (userRight, r (26 * c), middle, r (28 * c) - r (26 * c));
    }
    else
    {
        const auto top = r (15 * c), height = r (22 * c) - r (15 * c);
        presetDownButton.setBounds (r (4 * d), top, userRight - r (4 * d), height);
        presetButton.setBounds (userRight, top, middle, height);
        presetUpButton.setBounds (tovinLeft, top, r (7 * d) - tovinLeft, height);
    }
}

void TovinSynthPresetSection::layOutSmallTall()
{
    const auto w = getWidth(), h = getHeight();
    const double c = h / 26.0, s = w / 8.0;
    const auto halfWidth = r (w / 2.0);

    // INIT, BANK>> and the user title share the top rows: the keyboard view, save mode and the
    // user list each show one of them.
    for (juce::Component* top :
         { (juce::Component*) &initButton, (juce::Component*) &bankSendButton, (juce::Component*) &userTitle })
        top->setBounds (0, 0, w, r (2 * c));
    tovinTitle.setBounds (0, 0, w, r (4 * c));
    for (juce::Component* second : { (juce::Component*) &reloadButton, (juce::Component*) &bankFetchButton })
        second->setBounds (0, r (2 * c), w, r (4 * c) - r (2 * c));
    // The bank box is wide enough to write its name beside the number, at a readable size.
    placeRow ({ &bankDownButton, &bankSlider, &bankNameLabel, &bankUpButton }, { 0, r (s), r (4 * s), r (7 * s) }, w,
              r (2 * c), r (4 * c) - r (2 * c));
    for (juce::Component* shared :
         { (juce::Component*) &compareButton, (juce::Component*) &renameButton, (juce::Component*) &presetNameLabel })
        shared->setBounds (0, r (4 * c), w, r (6 * c) - r (4 * c));
    saveMoveButton.setBounds (0, r (6 * c), w, r (8 * c) - r (6 * c));
    saveButton.setBounds (saveMoveButton.getBounds().withWidth (halfWidth));
    exitButton.setBounds (saveMoveButton.getBounds().withTrimmedLeft (halfWidth));
    presetDownButton.setBounds (0, r (4 * c), halfWidth, r (8 * c) - r (4 * c));
    presetUpButton.setBounds (halfWidth, r (4 * c), w - halfWidth, r (8 * c) - r (4 * c));
    presetButton.setBounds (0, r (8 * c), w, r (17 * c) - r (8 * c));
    // The lists fill the place of the step and preset buttons, which showSmallListView() hides
    // while a list is up.
    for (auto* viewport : { &userViewport, &tovinViewport })
        viewport->setBounds (0, r (4 * c), w, r (17 * c) - r (4 * c));

    const auto padY = (r (17 * c) + r (24 * c)) / 2.0;
    // At 400 by 650 the centres are 133.3 apart but sides of 100 and 175 need 137.5, so
    // placePads() shrinks them to 94 and 164, within the 175 pixel strip.
    placePads ({ &stepDownPad, &testPad, &stepUpPad }, { w / 6.0, padY }, { w / 3.0, 0.0 }, r (2 * s), r (3.5 * s));
    placeRow ({ &userListButton, &keyboardViewButton, &tovinListButton }, { 0, r (3 * s), r (5 * s) }, w, r (24 * c),
              h - r (24 * c));
}

void TovinSynthPresetSection::layOutSmallWide()
{
    const auto w = getWidth(), h = getHeight();
    const double c = h / 14.0, u = w / 14.0;
    const auto left = r (8 * u), halfWidth = r (w / 2.0), rightWidth = w - left;

    for (auto* viewport : { &userViewport, &tovinViewport })
        viewport->setBounds (0, 0, left, h);
    // The second button takes the rounding remainder: at a width of 690 the first is 196 wide and
    // the second 198, ending level with the preset button below.
    presetDownButton.setBounds (0, 0, 4 * r (u), r (4 * c));
    presetUpButton.setBounds (4 * r (u), 0, left - 4 * r (u), r (4 * c));
    presetButton.setBounds (0, r (4 * c), left, h - r (4 * c));
    for (juce::Component* shared :
         { (juce::Component*) &compareButton, (juce::Component*) &renameButton, (juce::Component*) &presetNameLabel })
        shared->setBounds (0, 0, halfWidth, r (2 * c));
    for (juce::Component* top : { (juce::Component*) &initButton, (juce::Component*) &bankSendButton })
        top->setBounds (halfWidth, 0, w - halfWidth, r (2 * c));
    saveMoveButton.setBounds (0, r (2 * c), halfWidth, r (4 * c) - r (2 * c));
    saveButton.setBounds (saveMoveButton.getBounds().withWidth (halfWidth / 2));
    exitButton.setBounds (saveMoveButton.getBounds().withTrimmedLeft (halfWidth / 2));
    for (juce::Component* second : { (juce::Component*) &reloadButton, (juce::Component*) &bankFetchButton })
        second->setBounds (halfWidth, r (2 * c), w - halfWidth, r (4 * c) - r (2 * c));
    userTitle.setBounds (left, 0, rightWidth, r (2 * c));
    tovinTitle.setBounds (left, 0, rightWidth, r (4 * c));
    // Too narrow for the bank box's name beside its number, the row is tall enough for it above.
    const auto padsTop = r (smallWidePadsTop() * c);
    // At a height of 420 the row runs from 60 to 150 with the user list showing. Without it the
    // pads begin at 120, and this row is hidden.
    placeRow ({ &bankDownButton, &bankSlider, &bankNameLabel, &bankUpButton },
              { left, r (9 * u), r (10 * u), r (13 * u) }, w, r (2 * c), padsTop - r (2 * c));

    const auto padY = (padsTop + r (11 * c)) / 2.0;
    const auto third = rightWidth / 3.0;
    placePads ({ &stepDownPad, &testPad, &stepUpPad }, { left + third / 2.0, padY }, { third, 0.0 }, r (2 * u),
               r (3.5 * u));
    placeRow ({ &userListButton, &keyboardViewButton, &tovinListButton },
              { left, left + r (third), left + r (2 * third) }, w, r (11 * c), h - r (11 * c));
}

// In the small layouts the user list and its bank row are shown and hidden together, so the list's
// visibility stands for both. Layout and painting both ask here, which keeps the pads and their
// frame in step.
double TovinSynthPresetSection::smallWidePadsTop() const { return userViewport.isVisible() ? 5.0 : 4.0; }

void TovinSynthPresetSection::paint (juce::Graphics& g)
{
    if (!inListView())
        return;

    const auto w = getWidth(), h = getHeight();
    const auto tall = h > w;
    const juce::Colour ground (pageColour), outline (outlineColour);

    if (!isSmallLayout())
    {
        // These edges repeat the fractions of layOutNormal(): row 4 for the top and the two sides
        // of the middle column. A change there must be made here too, or the frame leaves the
        // controls.
        const auto top = r (4.0 * h / (tall ? 44.0 : 33.0));
        const auto left = tall ? r (3.0 * w / 8.0) : r (4.5 * w / 11.0);
        const auto right = tall ? r (5.0 * w / 8.0) : r (6.5 * w / 11.0);
        // The page's ground reaches its top edge: the editor's rows under the strip above the lists
        // would show cut in half at the lists' top.
        g.fillAll (ground);
        g.setColour (outline);
        g.drawRect (0, top, w, h - top, 1);
        g.drawRect (left, top, right - left, h - top, 1);
        return;
    }

    g.fillAll (ground);
    g.setColour (outline);
    g.drawRect (getLocalBounds(), 1);
    if (tall)
    {
        // The frame follows the pad strip of layOutSmallTall(), rows 17 to 24 of 26.
        g.drawRect (0, r (17.0 * h / 26.0), w, r (24.0 * h / 26.0) - r (17.0 * h / 26.0), 1);
    }
    else
    {
        const auto padsTop = r (smallWidePadsTop() * h / 14.0);
        // This matches layOutSmallWide(): from column 8 of 14 to the right edge, and down to row
        // 11, where the selectors begin.
        g.drawRect (r (8.0 * w / 14.0), padsTop, w - r (8.0 * w / 14.0), r (11.0 * h / 14.0) - padsTop, 1);
    }
}
