#pragma once

#include "app/logo/QVT_Velto_Logo.h"
#include "app/popups/QVT_Popup_Manager.h"

#include <functional>

/** The base of every popup: a framed panel with the logo near its top and a content area below,
    shown on the overlay of the editor window its opener belongs to. Creating a popup with new opens
    it; the overlay owns it from then on and only close deletes it. It can be dragged inside the
    overlay but not resized.

    Creators hear of it through QVT_Popup::Listener (button presses, closing) and onResult. */
class QVT_Popup : public juce::Component
{
public:
    /** Hears of a popup's button presses and of its closing. Linked both ways with any number of
        popups; a listener that is destroyed closes the popups it is linked to. */
    class Listener
    {
    public:
        virtual ~Listener();
        virtual void buttonClicked (QVT_Popup* popup, int index);
        virtual void popupClosed (QVT_Popup* popup);

    private:
        friend class QVT_Popup;
        juce::Array<QVT_Popup*> popups; // in linking order
    };

    ~QVT_Popup() override;

    /** Tells and unlinks the listeners, takes the popup off its overlay and deletes it: when close
        returns the popup no longer exists. */
    void close();

    /** Links the listener and this popup both ways (twice means told twice); null is ignored. */
    void addListener (Listener* listener);

    /** Tells the listeners, then onResult, the index; then closes when asked to. */
    void reportResult (int index, bool closeAfter);

    /** Receives the index that reportResult reports; may be set by the creator after construction. */
    std::function<void (int)> onResult;

    int getTag() const noexcept { return tag; }
    QVT_Popup_Manager* getOverlay() const noexcept { return overlay.getComponent(); }
    /** Where the popup class lays out its content: below the logo, inside the border margins. */
    juce::Rectangle<int> getContentArea() const;
    const QVT_Velto_Logo& getLogo() const noexcept { return logo; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress& key) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;

    static constexpr int defaultWidth = 512, defaultHeight = 384;

protected:
    /** The popup belongs to the overlay that QVT_Popup_Manager::getInstance finds for opener. */
    QVT_Popup (juce::Component* opener, int tagToUse, bool shouldCloseOnReturn);

    /** Hands the finished popup to its overlay; each popup class calls this last in its
        constructor. With no overlay to show on, the popup says so in the log and closes unseen on
        the next message-loop turn, so its creator still gets popupClosed. */
    void openOnOverlay();

    /** Places the content (child components) in area, and may draw into it; runs on every paint. */
    virtual void layoutContent (juce::Graphics& g, juce::Rectangle<int> area) = 0;

    /** Moves the logo: row is the grid row of its top edge (of six, default 1), scale (0 to 1,
        default 1) the factor its box shrinks by about its centre. */
    void setLogoPlacement (int row, double scale);

private:
    friend class QVT_Popup_Manager;

    juce::Rectangle<int> getLogoBounds() const;
    void keepInsideOverlay();

    juce::Component::SafePointer<QVT_Popup_Manager> overlay;
    // The margins around the content; the popup has no resizable border.
    const juce::BorderSize<int> border { 5 };
    juce::ComponentBoundsConstrainer constrainer; // keeps a dragged popup inside the overlay
    juce::ComponentDragger dragger;
    const int tag;
    juce::Array<Listener*> listeners; // the most recently linked first
    QVT_Velto_Logo logo;
    const bool closeOnReturn;
    int logoRow = 1;
    double logoScale = 1.0;
    bool closing = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QVT_Popup)
};
