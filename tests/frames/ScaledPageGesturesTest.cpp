// The plug-in's editor in windows under a family's readable floor, where the page is drawn scaled
// down: what a page opens (a combo box's menu, the patch name's text editor) opens at its control
// and at the page's scale, and a dial dragged on the drawn page follows the pointer through the
// scale, as the same drag on the page at full size does. (A preset dragged in the Zelka and Dravik
// librarian on a page drawn scaled down: ZelkaDravikPresetDragTest.)

#include "app/tabs/Velto_Tab.h"
#include "editor/controls/PageView.h"
#include "editor/layout/SmallestText.h"
#include "frames/ZelkaDravikControls.h"
#include "frames/ZelkaDravikFrames.h"
#include "support/MessagePump.h"
#include "support/gui/LayoutCheck.h"
#include "support/gui/PluginEditorRig.h"
#include "support/models/SimulatedDumps.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace
{
/** A pointer event at `point` of `component` as the window's system delivers it: moved, or with
    `buttons` held; its messages delivered unless `pump` is false. */
void pointerAt (juce::Component& component, juce::Point<float> point, juce::ModifierKeys buttons = {}, bool pump = true)
{
    auto* peer = component.getPeer();
    ASSERT_NE (peer, nullptr);
    juce::ModifierKeys::currentModifiers = buttons;
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                            peer->getComponent().getLocalPoint (&component, point), buttons,
                            juce::MouseInputSource::defaultPressure, 0.0f, juce::Time::currentTimeMillis());
    if (pump)
        pumpPendingMessages();
}

/** The pointer leaves the window, and stays away long enough that the next press is no second
    click of a double-click. */
void pointerAway (juce::Component& component)
{
    pointerAt (component, component.getLocalPoint (nullptr, juce::Point<float> (-200.0f, -200.0f)));
    juce::Thread::sleep (juce::MouseEvent::getDoubleClickTimeout() + 50);
}

/** A quick click: no turn of the message loop while the button is down, in which a timer asking
    the display where its real pointer is would let go of the press. */
void clickAt (juce::Component& component, juce::Point<float> point)
{
    pointerAt (component, point);
    pointerAt (component, point, juce::ModifierKeys::leftButtonModifier, false);
    pointerAt (component, point);
}

/** The first showing component of type `Type` under `frame` whose centre the tab's view shows
    clear of its bars and that `suits`; null when there is none. */
template <typename Type>
Type* firstInView (Velto_Tab& tab, const std::function<bool (Type&)>& suits)
{
    auto& view = tab.getPageView();
    Type* found = nullptr;
    std::function<void (juce::Component&)> search = [&] (juce::Component& parent)
    {
        for (auto* child : parent.getChildren())
        {
            if (found != nullptr || !child->isShowing())
                continue;
            const auto centre = view.getLocalPoint (child, child->getLocalBounds().getCentre());
            if (auto* typed = dynamic_cast<Type*> (child);
                typed != nullptr && typed->isEnabled() &&
                view.getLocalBounds().reduced (PageView::barThickness).contains (centre) && suits (*typed))
                found = typed;
            search (*child);
        }
    };
    search (*tab.getContent());
    return found;
}

/** The popup menu's window on the screen, none while no menu shows. */
juce::Component* shownMenuWindow()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = desktop.getNumComponents(); --i >= 0;)
        if (auto* window = desktop.getComponent (i);
            window->isShowing() && juce::String (typeid (*window).name()).contains ("MenuWindow"))
            return window;
    return nullptr;
}

/** The smallest text the components under `parent` draw, as drawn on the screen; none when they draw none. */
std::optional<float> smallestDrawnTextUnder (juce::Component& parent)
{
    std::optional<float> smallest;
    for (auto* child : parent.getChildren())
    {
        if (const auto size = LayoutCheck::drawnTextSizeOf (*child))
        {
            const auto drawn =
                size->height * size->horizontalScale * juce::Component::getApproximateScaleFactorForComponent (child);
            smallest = juce::jmin (smallest.value_or (drawn), drawn);
        }
        if (const auto below = smallestDrawnTextUnder (*child))
            smallest = juce::jmin (smallest.value_or (*below), *below);
    }
    return smallest;
}

struct ScaledWindow
{
    int modelId;
    const char* family;
    int width, height;
    /** What the family's first page shows: a combo box (the envelope's curve), a dial. */
    bool combo, dial;
};

/** The families whose page a laptop's window shows scaled down, whole or scrolling. */
const ScaledWindow scaledWindows[] = {
    { 24, "Zelka 8", 1080, 608, true, true },
    { 26, "Dravik 5S", 1152, 648, true, true },
    { 120, "Wendra", 1080, 608, false, true },
    { 100, "Tovin synth", 1080, 608, false, true },
    { SimulatedDumps::rhythmModel, "Tovin rhythm", 1152, 648, false, false },
};

/** The plug-in's editor of the family, in its window at the scaled size. */
struct ScaledEditor
{
    explicit ScaledEditor (const ScaledWindow& shown)
        : window (shown)
    {
        started = plugin.start (shown.modelId);
        if (started)
            showAt (shown.width, shown.height);
    }

    void showAt (int width, int height)
    {
        plugin.host.getEditor()->setSize (width, height);
        pumpPendingMessages();
    }

    Velto_Tab& tab() const { return *plugin.host.shownTab(); }
    float pageScale() const { return Velto_Tab::pageFitOf (window.modelId, tab().getLocalBounds()).scale; }
    juce::String where() const
    {
        return juce::String (window.family) + " " + juce::String (window.width) + "x" + juce::String (window.height);
    }

    const ScaledWindow window;
    PluginEditorRig plugin;
    bool started = false;
};
} // namespace

TEST (ScaledPageGestures, AMenuOrTextEditorAPageOpensShowsAtItsControlAtThePagesScale)
{
    for (const auto& shown : scaledWindows)
    {
        if (!shown.combo)
            continue;
        ScaledEditor editor (shown);
        ASSERT_TRUE (editor.started) << shown.family;
        const auto where = editor.where();
        const auto scale = editor.pageScale();
        ASSERT_LT (scale, 1.0f) << where << ": the page is drawn scaled down";

        auto* box = firstInView<juce::ComboBox> (editor.tab(), [] (juce::ComboBox& b) { return b.getNumItems() > 1; });
        ASSERT_NE (box, nullptr) << where << ": no combo box in view";
        {
            // The box opens its menu itself, as a click on it does. A synthetic click would leave the
            // menu to a timer that reads the display's real pointer: on a loaded machine it sees the
            // release past its 250 ms press-and-drag window and closes the menu where that pointer is.
            box->showPopup();
            ASSERT_TRUE (pumpMessagesUntil ([] { return shownMenuWindow() != nullptr; }, 20000))
                << where << ": no menu opened by " << LayoutCheck::describe (*box) << " at "
                << box->getScreenBounds().toString() << ", popup active " << (int) box->isPopupActive();
            auto& menu = *shownMenuWindow();
            const auto boxOnScreen = box->getScreenBounds(), menuOnScreen = menu.getScreenBounds();
            EXPECT_NEAR (menuOnScreen.getX(), boxOnScreen.getX(), 3)
                << where << ": the menu of " << LayoutCheck::describe (*box) << " at " << menuOnScreen.toString()
                << ", the box at " << boxOnScreen.toString();
            EXPECT_TRUE (menuOnScreen.getY() <= boxOnScreen.getBottom() + 3 &&
                         menuOnScreen.getBottom() >= boxOnScreen.getY() - 3)
                << where << ": the menu at " << menuOnScreen.toString() << " meets the box at "
                << boxOnScreen.toString();
            EXPECT_NEAR (juce::Component::getApproximateScaleFactorForComponent (&menu), scale, 0.01f)
                << where << ": the menu is drawn at the page's scale";
            const auto smallest = smallestDrawnTextUnder (menu);
            ASSERT_TRUE (smallest.has_value()) << where << ": the menu draws no text";
            EXPECT_GE (*smallest, smallestScaledText - 0.05f) << where << ": the menu's text as drawn";
            juce::PopupMenu::dismissAllActiveMenus();
            EXPECT_TRUE (pumpMessagesUntil ([] { return shownMenuWindow() == nullptr; })) << where;
            pointerAway (*box);
        }

        // The patch name's editor, which Save and then the name open on the Zelka and Dravik bar.
        {
            auto& controls = editor.plugin.frame<ZelkaDravikFrame>().getControls();
            clickAt (*controls.saveButton, controls.saveButton->getLocalBounds().getCentre().toFloat());
            clickAt (*controls.nameEditButton, controls.nameEditButton->getLocalBounds().getCentre().toFloat());
            auto& label = *controls.presetNameLabel;
            auto* textEditor = label.getCurrentTextEditor();
            ASSERT_NE (textEditor, nullptr) << where << ": the name opens no editor";
            EXPECT_TRUE (label.getScreenBounds().expanded (1).contains (textEditor->getScreenBounds()))
                << where << ": the editor at " << textEditor->getScreenBounds().toString() << " lies over the name at "
                << label.getScreenBounds().toString();
            EXPECT_GE (textEditor->getFont().getHeight() *
                           juce::Component::getApproximateScaleFactorForComponent (textEditor),
                       smallestScaledText - 0.05f)
                << where << ": the editor's text as drawn";
            label.hideEditor (true);
            clickAt (*controls.exitButton, controls.exitButton->getLocalBounds().getCentre().toFloat());
            pointerAway (label);
        }
    }
}

TEST (ScaledPageGestures, ADialDraggedOnThePageDrawnScaledDownFollowsThePointerThroughTheScale)
{
    // Dragging a dial across some of its drawn page changes it as the same drag across the page
    // drawn unscaled does: a drag of d pixels at scale s as one of d / s pixels there. Each dial
    // takes a drag of the range it covers in its own pixels.
    constexpr float drawnDrag = 60.0f;
    for (const auto& shown : scaledWindows)
    {
        if (!shown.dial)
            continue;
        ScaledEditor editor (shown);
        ASSERT_TRUE (editor.started) << shown.family;
        const auto where = editor.where();
        const auto scale = editor.pageScale();
        ASSERT_LT (scale, 1.0f) << where;
        auto& frame = *editor.tab().getContent();
        const auto& view = editor.tab().getPageView();
        const auto scaledDown = frame.getTransform();

        // A dial the view shows drawn at either scale.
        auto* dial = firstInView<juce::Slider> (
            editor.tab(),
            [&] (juce::Slider& s)
            {
                const auto centre = frame.getLocalPoint (&s, s.getLocalBounds().getCentre());
                return s.getSliderStyle() >= juce::Slider::Rotary &&
                       s.getSliderStyle() <= juce::Slider::RotaryHorizontalVerticalDrag &&
                       s.getMaximum() - s.getMinimum() >= 100.0 &&
                       view.getLocalBounds().reduced (PageView::barThickness).contains (centre);
            });
        ASSERT_NE (dial, nullptr) << where << ": no dial in view";
        const auto range = dial->getMaximum() - dial->getMinimum();
        const auto value = dial->getValue();
        // Away from the nearer end, so the drag does not stop at it.
        const auto upwards = value < dial->getMinimum() + range / 2;

        const auto dragBy = [&] (float distance)
        {
            const auto centre = dial->getLocalBounds().getCentre().toFloat();
            const auto end = centre +
                             dial->getLocalPoint (nullptr, juce::Point<float> (0.0f, upwards ? -distance : distance)) -
                             dial->getLocalPoint (nullptr, juce::Point<float>());
            pointerAt (*dial, centre);
            pointerAt (*dial, centre, juce::ModifierKeys::leftButtonModifier);
            for (int step = 1; step <= 4; ++step)
                pointerAt (*dial, centre + (end - centre) * (float) step / 4.0f,
                           juce::ModifierKeys::leftButtonModifier);
            pointerAt (*dial, end);
            const auto change = dial->getValue() - value;
            dial->setValue (value, juce::sendNotificationSync);
            pointerAway (*dial);
            return change;
        };

        const auto scaledChange = dragBy (drawnDrag);
        frame.setTransform ({});
        const auto unscaledChange = dragBy (drawnDrag / scale);
        frame.setTransform (scaledDown);
        EXPECT_NE (unscaledChange, 0.0) << where << ": " << LayoutCheck::describe (*dial) << " takes a drag";
        EXPECT_NEAR (scaledChange, unscaledChange, juce::jmax (dial->getInterval(), 0.01 * range))
            << where << ": " << LayoutCheck::describe (*dial) << " dragged " << drawnDrag << " px at scale " << scale;
    }
}
