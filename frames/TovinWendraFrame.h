#pragma once

#include "core/handle/InstrumentQuestions.h"
#include "core/time/QVT_Clock.h"
#include "editor/controls/BarCaption.h"
#include "editor/controls/WendraRoundRectangleMask.h"
#include "editor/controls/WendraTextSlider.h"
#include "frames/EditorFrameModels.h"
#include "frames/device/FirmwareNoticeWatcher.h"
#include "frames/device/TovinWendraFrameRules.h"
#include "frames/device/TovinWendraNumbering.h"
#include "frames/device/TovinWendraRouting.h"

#include <set>

#include "pages/effects/TovinWendraFxPage.h"
#include "pages/lfo/TovinWendraLfoPage.h"
#include "pages/settings/TovinWendraSettingsPage.h"
#include "presets/tovin_wendra/TovinWendraPresetView.h"

class TovinWendraModSection;

/** What the Wendra and Tovin synthesizer 2.0 frames do alike. Each is the send route of its
    thirteen pages (to the instrument, into the patch image, echoed to the pages that show the same
    parameter) and their receive side (a few controllers for its own controls, the rest by its
    routing table, SysEx by message type); it steps through and renames the instrument's patches
    (the Wendra's sequences too), switches between its views and lays itself out in the full and
    the small layouts. The twins supply their pages, tables and the controls only they have. */
class TovinWendraFrame : public SharedLookEditorFrame,
                         protected juce::Button::Listener,
                         protected juce::Slider::Listener,
                         protected juce::Label::Listener
{
public:
    using Page = TovinWendraRouting::Page;

    /** The controllers a hold may keep only the latest value of. */
    static const PlainValueControllers& plainValueControllers() { return TovinWendraRouting::plainValues(); }

    /** Every component the frame places, for its layout tables and for those who read it. */
    enum class Control
    {
        oscillatorPage,
        lfo1Page,
        lfo2Page,
        filterPage,
        voicePage,
        filterEnvelopePage,
        ampEnvelopePage,
        effectsPage,
        presetPage,
        livePage,
        modEnvelopePage,
        modulationPage,
        settingsPage,
        volume,
        volumeLabel,
        patchNumber,
        patchName,
        patchNameButton,
        patchMinus,
        patchPlus,
        sequenceNumber,
        sequenceName,
        sequenceNameButton,
        sequenceMinus,
        sequencePlus,
        init,
        rand,
        exit,
        clearSequence,
        save,
        patchMode,
        sequenceMode,
        editorView,
        liveView,
        sequencerView,
        settingsView,
        arp,
        sustain,
        program,
        assign,
        mute,
        depths,
        syncLabel,
        lfo1Sync,
        lfo2Sync,
        delaySync,
        textSlider0,
        textSlider1,
        textSlider2,
        mask0,
        mask1,
        mask2,
        mask3,
        mask4,
        mask5,
        mask6,
        mask7,
        mask8,
        mask9,
        selector0,
        selector1,
        selector2,
        selector3,
        selector4,
        selector5,
        selector6,
        selector7,
        selector8
    };

    static Control offset (Control first, int index) { return (Control) ((int) first + index); }

    ~TovinWendraFrame() override;

    /** The component of a control, or null when this model has none. */
    juce::Component* getControl (Control control);
    template <typename Type>
    Type& get (Control control)
    {
        return dynamic_cast<Type&> (*getControl (control));
    }

    // The instrument's messages: the device and the state object hand them over here.
    void receiveMidi (const juce::MidiMessage& message, int source) override;
    void handleIncomingMidi (const juce::MidiMessage& message, int source);

    /** The pages' send route; `source` is the sending page's bit. */
    using EditorFrame::sendMidi;
    void sendMidi (int source, const juce::MidiMessage& message) override;

    /** Replays a patch's data bytes into the pages as if the instrument sent them; sends nothing. */
    void loadPatchIntoPages (const juce::Array<juce::uint8>& patch);

    /** Asks for a bank's patch names; the replies go to the preset page. */
    void requestBank (int bank);

    /** How long a bank's names may take, all sixteen (eight), before the wait for them ends. */
    static constexpr double nameListTimeoutMs = 2000.0;

    void setPatchNameLabel (const juce::String& name);

    /** The instrument's channel for the messages that carry it themselves (1 while there is no
        device). */
    int instrumentChannel() const;
    /** The timers of the device the frame was built for, which the pages' timers come from. */
    QVT_Timer_Source& getTimers() const { return timers; }
    /** The clock of the same device, which outlives it; tap tempo reads it. */
    const QVT_Clock& getClock() const { return clock; }

    /** Disables the frame while its firmware is too old for it, with a popup that says why (once
        per pair of versions), and tells the settings page. */
    void showFirmwareNotice (const juce::String& current, const juce::String& latest, bool newerAvailable);

    /** Small layout: shows synth page 0..8 in the order of the page selectors; others hide all. */
    void showSynthPage (int index);
    /** Back to the editor view from the settings or live views. */
    void showEditorPage();

    void paint (juce::Graphics& g) override;
    void resized() override;
    /** The full layout's top row: patch bar, page switches and volume. */
    int getHeaderStripHeight() const override;
    juce::Rectangle<int> getKeptColumn() const override;

    static constexpr juce::uint32 outlineArgb = 0xff505050;

    /** An extra hand-over of a control change that one page sends: to `page` as well. */
    struct Echo
    {
        int source;
        int controller;
        Page page;
    };

    /** A layout cell: columns c1..c2 and rows r1..r2 of the layout's grid, or the part `index` (of
        `parts` equal parts, `span` of them wide) of that column span. */
    enum class When
    {
        always,
        liveShown,
        liveHidden
    };

    struct Cell
    {
        Control control;
        double c1, c2, r1, r2;
        int parts = 1, index = 0, span = 1;
        When when = When::always;
        /** Taken off the top and the bottom, in outline units. */
        double verticalInset = 0.0;
    };

    struct Grid
    {
        int columns, rows;
        std::vector<Cell> cells;
    };

    /** What a twin tells the frame about its model. */
    struct Description
    {
        const TovinWendraRouting::Table& routing;
        std::vector<Echo> echoes;
        std::vector<const TovinWendraFrameRules::TextSlider*> textSliders;
        juce::String (*firmwareNotice) (const juce::String& current, const juce::String& latest);
        const char* badgeData;
        int badgeSize;
        double badgeTop; // in 34ths of the height
        std::array<std::vector<Control>, 9> synthPageControls;
        /** In the small layout "ARP" and "SUSTAIN" stay over the live view. */
        bool switchesShowWithLiveView;
        Grid full, portrait, landscape;
    };

protected:
    using Kind = TovinWendraNumbering::Kind;

    /** The state object's fields of one kind of numbered slot; all null while there is none. */
    struct SlotFields
    {
        int* bank = nullptr;
        int* slot = nullptr;
        juce::String* name = nullptr;
        /** What a bank's names of this kind are asked as. */
        OwedAnswers::Kind nameList = OwedAnswers::Kind::patchNames;
        /** Set while the state object passes on an answer (no report of the current item). */
        const bool* answering = nullptr;

        bool exists() const { return bank != nullptr; }
    };

    /** A name button wears its name label as its face: the label fills it and lets the clicks
        through to it. */
    class NameButton final : public juce::TextButton
    {
    public:
        explicit NameButton (juce::Label& nameLabel)
            : face (nameLabel)
        {
            addAndMakeVisible (face);
        }

        void resized() override { face.setBounds (getLocalBounds()); }
        void buttonStateChanged() override { inkFace(); }
        void lookAndFeelChanged() override { inkFace(); }

    private:
        /** The face reads as the button's own caption would: the on ink on the lit fill. */
        void inkFace()
        {
            face.setColour (juce::Label::textColourId,
                            findColour (getToggleState() ? textColourOnId : textColourOffId));
        }

        juce::Label& face;
    };

    /** The number label, name label, name button and stepping buttons of one kind of slot. */
    struct NumberedBar
    {
        NumberedBar (const Kind& kind, const juce::String& initialNumber, const juce::String& initialName,
                     juce::Colour numberColour);

        const Kind& kind;
        juce::Label number, name;
        NameButton nameButton { name };
        juce::TextButton minus { "-" }, plus { "+" };
        /** The first opening of the preset page asked for bank 0 of these names. */
        bool namesAsked = false;
    };

    /** A page and the frame's view of it. */
    struct PageSlot
    {
        juce::Component* component = nullptr;
        UiSection* section = nullptr;
    };

    struct Pages
    {
        std::array<PageSlot, TovinWendraRouting::pageCount> all;
        TovinWendraLfoPage* lfo1;
        TovinWendraLfoPage* lfo2;
        TovinWendraFxPage* effects;
        TovinWendraModSection* modulation;
        TovinWendraSettingsPage* settings;
        TovinWendraPresetView* preset;
    };

    TovinWendraFrame (const Model& model, MidiDevice& device, juce::ValueTree tree, juce::LookAndFeel& look,
                      const Kind& patchKind, juce::Colour numberColour, const Description& description);

    /** The twin's pages, in the order of `Page`. */
    /** A page that is a component and hears the frame: the live pages differ by model. */
    struct LivePageRef
    {
        template <typename Page>
        LivePageRef (Page& page) // NOLINT: any such page stands here
            : component (page)
            , section (page)
        {
        }

        juce::Component& component;
        UiSection& section;
    };

    struct PageSet
    {
        TovinWendraSoundPage& oscillator;
        TovinWendraLfoPage& lfo1;
        TovinWendraLfoPage& lfo2;
        TovinWendraSoundPage& filter;
        TovinWendraSoundPage& voice;
        TovinWendraSoundPage& filterEnvelope;
        TovinWendraSoundPage& ampEnvelope;
        TovinWendraFxPage& effects;
        TovinWendraPresetView& preset;
        LivePageRef live;
        TovinWendraSoundPage& modEnvelope;
        TovinWendraModSection& modulation;
        TovinWendraSettingsPage& settings;
    };

    /** Adds the pages and controls in their stacking order and starts listening; the twin calls it
        at the end of its constructor, once its pages exist. */
    void assemble (const PageSet& modelPages);

    int getDeviceNumber() const { return deviceNumber; }

    // What the twins add.
    virtual SlotFields fieldsOf (const NumberedBar& bar) = 0;
    /** The controller of each position of the model's patch image. */
    virtual PatchControllerTable patchControllers() const = 0;
    virtual juce::Component* modelControl (Control) { return nullptr; }
    /** The twin's own controls: added above the pages, and those shown with "ARP" and "SUSTAIN". */
    virtual std::vector<juce::Component*> modelBarControls() { return {}; }
    virtual std::vector<juce::Component*> keyboardSwitches() { return { &arp, &sustain }; }
    /** The model's SysEx types besides names and 0x19; false for a type it leaves to the default. */
    virtual bool dispatchModelSysEx (int, const juce::MidiMessage&, int) { return false; }
    /** Neither a control change nor SysEx. */
    virtual void dispatchOther (const juce::MidiMessage&, int) {}
    /** A click on one of the twin's own buttons; false when it is not one. */
    virtual bool modelButtonClicked (juce::Button*) { return false; }
    /** The bar that "-", "+", "SAVE" and the name replies currently address. */
    virtual NumberedBar& activeBar() { return patchBar; }
    virtual std::vector<NumberedBar*> bars() { return { &patchBar }; }
    /** A name button pressed outside name editing opens the preset page on its kind of slot. */
    virtual void openPresetPage (NumberedBar&) { setPresetView (true); }
    virtual NumberedBar* barForNameReply (int type) { return type == patchBar.kind.nameType ? &patchBar : nullptr; }
    /** The live view opened with this selector (the Wendra has two). */
    virtual void liveViewOpened (juce::Button&) {}
    virtual void presetViewChanged (bool) {}
    virtual void refreshLocalNames (NumberedBar&) {}
    virtual void highlightCurrent (NumberedBar&);
    virtual std::vector<juce::Button*> liveViewSelectors() { return { &liveView }; }

    /** Hands a message to one page. */
    virtual void handToPage (Page page, const juce::MidiMessage& message, int source);

    void setPresetView (bool open);
    void openLiveView (juce::Button& selector);
    void setNameButtonsToggled (bool on);
    bool isPresetPageOpen() const { return presetPageOpen; }

    void sendDirect (const juce::MidiMessage& message) { EditorFrame::sendMidi (message); }
    /** Sends with the frame's own bit through the route. */
    void sendFromFrame (const juce::MidiMessage& message)
    {
        sendMidi (TovinWendraRouting::Bit::frameControls, message);
    }
    void askForNames (NumberedBar& bar, int bank);
    /** The first opening of the preset page on a kind of slot asks for its bank 0 and shows the
        local names. */
    void askForNamesOnce (NumberedBar& bar);

    void buttonClicked (juce::Button* button) override;
    void sliderValueChanged (juce::Slider* slider) override;
    void labelTextChanged (juce::Label* label) override;

    NumberedBar patchBar;
    Pages pages {};
    juce::Slider volume;
    BarCaption volumeLabel { "VOLUME", volume };
    juce::Label syncLabel { {}, "SYNC" };
    juce::TextButton init { "INIT" }, rand { "RAND" }, exit { "EXIT" }, save { "SAVE" };
    juce::TextButton editorView { "EDITOR" }, liveView, settingsView { "SETTINGS" };
    juce::TextButton arp { "ARP" }, sustain { "SUSTAIN" };
    juce::TextButton assign { "ASSIGN" }, mute { "MUTE" }, depths { "DEPTHS" };
    juce::TextButton lfo1Sync { "LFO1" }, lfo2Sync { "LFO2" }, delaySync { "DELAY" };
    juce::OwnedArray<WendraTextSlider> textSliders;
    juce::OwnedArray<WendraRoundRectangleMask> masks;
    juce::OwnedArray<juce::TextButton> selectors;

private:
    void dispatchControlChange (const juce::MidiMessage& message);
    void dispatchSysEx (const juce::MidiMessage& message, int source);
    bool showOnTextSlider (int controller, int value);
    void showNameReply (NumberedBar& bar, const juce::MidiMessage& reply);
    void switchClockSync (juce::Button& button, int controller, bool on);
    bool barButtonClicked (juce::Button* button);
    void nameButtonClicked (NumberedBar& bar);
    /** The controls that come and go with the synth pages in the small layout. */
    std::vector<juce::Component*> pageCompanions();
    void step (NumberedBar& bar, int direction);
    void toggleNameEditing();
    void leaveNameEditing();
    int currentNumber (NumberedBar& bar);
    juce::Component* commonControl (Control control);

    // Layout (TovinWendraFrameLayout.cpp).
    void layOut (const Grid& grid, juce::Rectangle<int> area, bool liveShown, double outline);
    void selectSynthPageForSmallLayout();
    void scaleFonts (float outlineUnit);

    const Description& description;
    const int deviceNumber;
    QVT_Timer_Source& timers;
    const QVT_Clock& clock;
    std::unique_ptr<juce::Drawable> badge;
    std::unique_ptr<FirmwareNoticeWatcher> firmwareWatcher;
    std::set<std::pair<juce::String, juce::String>> noticesShown;

    /** The bank names the frame asked for and is still owed; its going leaves them orphaned. */
    InstrumentQuestions nameQuestions;

    bool presetPageOpen = false;
    bool nameEditMode = false;
    NumberedBar* editingBar = nullptr;
    int editedNumber = 0;
    juce::String editedName;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TovinWendraFrame)
};
