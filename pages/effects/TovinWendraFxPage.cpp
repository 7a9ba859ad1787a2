/*
 * Routes edits of the boxes, bars and note divisions into control changes, and received control
 * changes back into the controls. `pairOf` is the map both directions share. An edit is passed
 * along from control to control until it reaches a box, and the box's branch alone sends. Received
 * values are set without notification and so cause no sending. The delay time has two views, a
 * number and a division, and the sync state decides which one `showTimeView` leaves visible.
 */
#include "pages/effects/TovinWendraFxPage.h"

#include "frames/device/TovinWendraRouting.h"
#include "pages/TovinSynthPage.h"
#include "pages/device/TovinWendraSoundCodes.h"

namespace
{
namespace Cc = TovinWendraSoundCodes::Cc;
} // namespace

TovinWendraFxPage::TovinWendraFxPage (TovinWendraFrame& owner, int number, bool withDivisionBar)
    : TovinWendraSoundPage (owner, number, TovinWendraRouting::Bit::effects, "TovinWendraFxPage")
    , hasDivisionBar (withDivisionBar)
{
    const std::pair<WendraBoxSlider*, const char*> boxes[] = {
        { &distortion, "DISTORT" }, { &delayAmount, "DELAY" }, { &delayTime, "TIME" }, { &feedback, "FEEDBACK" }
    };
    for (auto [box, caption] : boxes)
    {
        setUpBox (*box, caption, 0.0, 127.0);
        box->addListener (this);
        addAndMakeVisible (*box);
    }

    setCaption (timeDivision, "TIME DIV");
    timeDivision.setRange (0.0, 127.0, 1.0);
    // The slider holds the raw value 0 to 127 and only its text is a division, so the value can be
    // sent without conversion.
    for (int value = 0; value < 128; ++value)
        timeDivision.setTextForValue (value, TovinWendraSoundCodes::delayDivisionText (value));
    timeDivision.setValueAndText (0.0, juce::dontSendNotification);
    timeDivision.addListener (this);
    addChildComponent (timeDivision); // shown while the delay is synced

    const std::pair<juce::Slider*, const char*> bars[] = { { &distortionBar, "DISTORT BAR" },
                                                           { &delayBar, "DELAY BAR" },
                                                           { &timeBar, "TIME BAR" },
                                                           { &divisionBar, "TIME DIV BAR" },
                                                           { &feedbackBar, "FEEDBACK BAR" } };
    for (auto [bar, name] : bars)
    {
        // Without the option this bar is never added to the page, so later calls that set its
        // value or bounds show nothing.
        if (bar == &divisionBar && !hasDivisionBar)
            continue;
        bar->setName (name);
        bar->setSliderStyle (juce::Slider::LinearBarVertical);
        bar->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        bar->setRange (0.0, 127.0, 1.0);
        bar->setValue (0.0, juce::dontSendNotification);
        bar->addListener (this);
        addChildComponent (*bar);
    }

    addCornerMask();
}

TovinWendraFxPage::~TovinWendraFxPage() = default;

// Both pointers are null for a controller that is not on this page; `setUiVal` depends on this to
// ignore such messages.
std::pair<WendraBoxSlider*, juce::Slider*> TovinWendraFxPage::pairOf (int controller)
{
    switch (controller)
    {
        case Cc::distortion:
            return { &distortion, &distortionBar };
        case Cc::delay:
            return { &delayAmount, &delayBar };
        case Cc::delayTime:
            return { &delayTime, &timeBar };
        case Cc::delayFeedback:
            return { &feedback, &feedbackBar };
        default:
            return {};
    }
}

void TovinWendraFxPage::sliderValueChanged (juce::Slider* slider)
{
    const auto value = (int) slider->getValue();

    for (const auto controller : { Cc::distortion, Cc::delay, Cc::delayTime, Cc::delayFeedback })
    {
        const auto [box, bar] = pairOf (controller);
        if (slider == box)
        {
            // Silent, because a notifying bar would hand the value straight back to its box.
            bar->setValue (value, juce::dontSendNotification);
            sendController (controller, value);
            return;
        }
        // A bar speaks through its box, which sends.
        if (slider == bar)
        {
            // The synchronous notification calls this method again with the box, before this call
            // returns, and that inner call does the sending.
            box->setValueAndRefresh (value, juce::sendNotificationSync);
            return;
        }
    }

    // A synced edit goes out as the division's raw value, through the time bar and box.
    if (slider == &timeDivision)
    {
        // Setting the division to 40 puts its bar at 40 silently, then moves the time bar, which
        // notifies; the time bar sets the time box to 40, and the box sends 40 as the delay time.
        // A move of the division bar enters one step earlier, through `timeDivision`.
        divisionBar.setValue (value, juce::dontSendNotification);
        timeBar.setValue (value, juce::sendNotificationSync);
    }
    else if (slider == &divisionBar)
        timeDivision.setValueAndText (value, juce::sendNotificationSync);
}

void TovinWendraFxPage::setUiVal (const juce::MidiMessage& message, int)
{
    if (!message.isController())
        return;

    const auto controller = message.getControllerNumber();
    const auto value = message.getControllerValue();
    const auto [box, bar] = pairOf (controller);
    if (box == nullptr)
        return;

    box->setValueAndRefresh (value, juce::dontSendNotification);
    bar->setValue (value, juce::dontSendNotification);
    // Both views take the reported time, whichever is visible, so a later `setDelaySync` can swap
    // them without waiting for another report.
    if (controller == Cc::delayTime)
    {
        timeDivision.setValueAndText (value, juce::dontSendNotification);
        divisionBar.setValue (value, juce::dontSendNotification);
    }
}

void TovinWendraFxPage::setDelaySync (bool synced)
{
    delaySync = synced;
    showTimeView();
}

void TovinWendraFxPage::showTimeView()
{
    // The two views share a rectangle; until the frame says otherwise the delay is free, as its
    // DELAY switch shows.
    delayTime.setVisible (!delaySync);
    timeDivision.setVisible (delaySync);

    // Where there is no division bar, the time bar stays visible in both sync states. On large
    // layouts `resized` has hidden the bars, and they must not be shown again here.
    if (hasDivisionBar && isSmallLayout())
    {
        timeBar.setVisible (!delaySync);
        divisionBar.setVisible (delaySync);
    }
}

void TovinWendraFxPage::resized()
{
    const auto small = isSmallLayout();
    const double w = getWidth(), h = getHeight();
    WendraBoxSlider* const boxes[] = { &distortion, &delayAmount, &delayTime, &feedback };
    juce::Slider* const bars[] = { &distortionBar, &delayBar, &timeBar, &feedbackBar };

    // This first pass ignores the sync state; `showTimeView` corrects the time and division bars
    // at the end, so it has to run after it.
    for (auto* bar : bars)
        bar->setVisible (small);
    divisionBar.setVisible (false);

    // Small layouts have four columns, with the bar in the upper two thirds and the box below. At
    // 400 by 120 the second column spans 100 to 200, its bar 0 to 80 and its box 80 to 120. Large
    // layouts stack the boxes in four rows of full width.
    for (int i = 0; i < 4; ++i)
    {
        if (small)
        {
            placeBetween (*bars[i], i * w / 4, 0, (i + 1) * w / 4, 8 * h / 12);
            placeBetween (*boxes[i], i * w / 4, 8 * h / 12, (i + 1) * w / 4, h);
        }
        else
            placeBetween (*boxes[i], 0, i * h / 4, w, (i + 1) * h / 4);
    }

    // Copied after the loop, once the time box and bar have their new bounds, so that each pair
    // overlaps exactly.
    timeDivision.setBounds (delayTime.getBounds());
    divisionBar.setBounds (timeBar.getBounds());
    // A synced delay keeps its division bar when the layout turns small.
    showTimeView();
    placeCornerMask();
}
