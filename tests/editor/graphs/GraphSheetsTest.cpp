// Contact sheets of every graph, for a person to look at: filter responses per type and morph,
// the drawer's patterns and the plotter's types, the schematic outline across morph and
// resonance, envelopes upright, inverted and hovered, the joystick and pads at several positions
// (locked and pressed), and a sample's waveform. Written to "vaz_editor_snapshots".

#include "GraphTestSupport.h"
#include "editor/graphs/EnvelopeGraphs.h"
#include "editor/graphs/FiveSXYPads.h"
#include "editor/graphs/QVT_Filter_Drawer.h"
#include "editor/graphs/TovinFilterGraph.h"
#include "editor/graphs/TovinWaveformGraph.h"
#include "editor/graphs/TovinXYPad.h"
#include "editor/graphs/ZelkaFilterGraph.h"
#include "editor/graphs/ZelkaJoystickGraph.h"
#include "support/TemporaryRoot.h"
#include "support/gui/LayoutCheck.h"

using namespace GraphTest;

namespace
{
/** The graph on a page of the look-and-feel, filled with `ground`, as a page shows it. */
juce::Image onPage (juce::Component& graph, juce::LookAndFeel* look, juce::Colour ground = juce::Colours::black)
{
    // The page is a local object that only borrows the graph. Everything it links to has to be
    // unlinked again before it leaves the stack.
    struct Page : juce::Component
    {
        juce::Colour ground;
        void paint (juce::Graphics& g) override { g.fillAll (ground); }
    } page;
    page.ground = ground;
    // Set on the parent, the look is inherited by the graph added below. With a null pointer JUCE
    // falls back to its default look.
    page.setLookAndFeel (look);
    // The page takes the graph's size at the origin, so the picture is exactly as large as the
    // graph.
    page.setBounds (graph.getBounds().withPosition (0, 0));
    page.addAndMakeVisible (graph);
    graph.setTopLeftPosition (0, 0);
    auto picture = LayoutCheck::checkedSnapshotOf (page, "graph sheet " + LayoutCheck::describe (graph));
    // The graph belongs to the caller, so it is detached rather than deleted. The look is released
    // next, before the page ends.
    page.removeAllChildren();
    page.setLookAndFeel (nullptr);
    return picture;
}

// Returns a reference into the shared layout helper, so a change made through it affects every
// later picture that uses this look.
juce::LookAndFeel& zelkaLook() { return TovinAppLayoutHelper::getInstance()->zelkaLookAndFeel; }

// A template, so that it accepts any graph type offering these three setters. The second curve
// colour is the first one with alpha 0x30, about 19 percent opaque.
template <typename Graph>
void setRhythmColours (Graph& graph)
{
    graph.setBackgroundColour (juce::Colour (0xff1a1a1a));
    graph.setGridColour (juce::Colour (0xff505050));
    graph.setCurveColours (juce::Colour (0xfff47b20), juce::Colour (0x30f47b20));
}

// Child 0 has to stay the type: the drawer pictures below rewrite it by index.
juce::ValueTree filterTree (int type, int cutoff, int resonance, int morph)
{
    juce::ValueTree tree ("GraphTree");
    for (const auto& [name, value] :
         { std::pair { "FilterType", type }, { "Cutoff", cutoff }, { "Resonance", resonance }, { "Morph", morph } })
        tree.appendChild (juce::ValueTree (name, { { "Value", value } }), nullptr);
    return tree;
}
} // namespace

TEST (GraphSheets, FilterPictures)
{
    FrameDevice device;
    // Built from the device's handle and state. It is declared after the device and therefore
    // destroyed before it.
    ZelkaSection zelka (device.handle, device.device->getState());
    ContactSheet sheet;

    // Types 2 and 3 are left out because they choose the same curve families as types 0 and 1, so
    // their pictures would add nothing.
    const std::pair<int, const char*> types[] = { { 0, "Standard" },      { 1, "Std Notch" },     { 4, "Ladder" },
                                                  { 5, "Ladder Hybrid" }, { 6, "Ladder Phaser" }, { 7, "Sallen Key" } };
    for (const auto& [type, name] : types)
        for (const auto morph : { 0, 64, 127 })
        {
            // The knobs are declared before the graph that points at them, so they outlive it.
            // Type 6 gets full resonance, the other types 90.
            auto cutoff = knob (70), resonance = knob (type == 6 ? 127 : 90), morphKnob = knob (morph);
            ZelkaFilterGraph graph (zelka);
            graph.setBounds (0, 0, 200, 110);
            graph.setCutoffSlider (cutoff.get());
            graph.setResonanceSlider (resonance.get());
            graph.setMorphSlider (morphKnob.get());
            graph.setFilterType (type);
            // Refreshed once all three sliders and the type are in place, so the picture shows
            // their combined state.
            graph.refreshFromSliders();
            sheet.push_back ({ juce::String (name) + " m" + juce::String (morph), onPage (graph, &zelkaLook()) });
        }
    writeContactSheet ("graphs_zelka_filter", sheet, 6);

    ContactSheet drawn;
    // The first mapping reaches patterns 0 and 1, the second patterns 2, 3 and 4, so between them
    // the pictures show all five.
    const std::pair<const char*, std::function<int (int)>> mappings[] = {
        { "Z5S", [] (int t) { return t % 2; } }, { "D5S", [] (int t) { return t < 2 ? 2 : t + 1; } }
    };
    for (const auto& [page, mapping] : mappings)
        for (int type = 0; type < 4; ++type)
            for (const auto morph : { 0, 64, 127 })
            {
                // Starts at type 0 whatever type is wanted; the real one is set only after the
                // mapping is installed.
                auto tree = filterTree (0, 64, 80, morph);
                QVT_Filter_Drawer drawer (tree);
                drawer.patternIndexForType = mapping;
                drawer.setBounds (0, 0, 160, 90);
                tree.getChild (0).setProperty ("Value", type, nullptr);
                // For type 0 the line above changes nothing and sends no notice, so this message
                // is what makes the drawer apply its mapping.
                tree.getChild (0).sendPropertyChangeMessage ("Value");
                // The colour is looked up in the Zelka look and stored on the drawer itself, which
                // at this point is not yet on a page to inherit from.
                drawer.setColour (juce::Label::outlineColourId,
                                  AppColourIds::find (zelkaLook(), AppColourIds::frameLineColourId));
                drawn.push_back ({ juce::String (page) + " t" + juce::String (type) + " m" + juce::String (morph),
                                   onPage (drawer, &zelkaLook()) });
            }
    // A selection that includes both ends of the valid range, 0 and 30. Type 31 lies just past it
    // and shows the empty curve.
    for (const auto type : { 0, 2, 3, 6, 10, 14, 20, 27, 30, 31 })
    {
        auto tree = filterTree (type, 64, 100, 40);
        QVT_Filter_Plotter plotter (tree);
        plotter.setBounds (0, 0, 160, 90);
        drawn.push_back ({ "plotter " + juce::String (type), onPage (plotter, &zelkaLook()) });
    }
    writeContactSheet ("graphs_filter_drawer_plotter", drawn, 6);

    ContactSheet schematic;
    RecordingFrame<WendraSection> wendra (device.handle, device.device->getState());
    // Morph 62, 63 and 64 straddle the turning point where the outline changes from ending on the
    // left edge to ending on the right.
    for (const auto resonanceValue : { 0, 100 })
        for (const auto morph : { 0, 40, 62, 63, 64, 127 })
        {
            auto cutoff = knob<TovinBoxSlider> (64), resonance = knob<TovinBoxSlider> (resonanceValue),
                 morphKnob = knob<TovinBoxSlider> (morph);
            TovinFilterGraph graph (wendra);
            graph.setBounds (0, 0, 240, 140);
            graph.setCutoffSlider (cutoff.get());
            graph.setResonanceSlider (resonance.get());
            graph.setMorphSlider (morphKnob.get());
            graph.refreshFromSliders();
            // Only the last morph of each row is recoloured, so the sheet shows the graph's own
            // colours beside the custom ones.
            if (morph == 127)
                setRhythmColours (graph);
            // A press near the centre, followed by a second refresh, adds a picture of the graph
            // after mouse input.
            if (morph == 40)
            {
                graph.mouseDown (mouseEventAt (graph, at (120, 60)));
                graph.refreshFromSliders();
            }
            schematic.push_back ({ "r" + juce::String (resonanceValue) + " m" + juce::String (morph),
                                   onPage (graph, nullptr, juce::Colour (0xff04283d)) });
        }
    writeContactSheet ("graphs_tovin_filter", schematic, 6);
}

TEST (GraphSheets, Envelopes)
{
    ContactSheet sheet;
    // Names the handle the mouse rests on. It is turned into a position only once the graph has
    // its size and sliders.
    enum class Hover
    {
        none,
        decayEnd,
        peak
    };
    struct Setting
    {
        const char* label;
        bool inverted, releaseToBottom;
        Hover hover;
        bool pressed;
    };
    // Each setting is drawn for both families, which makes ten pictures. A pressed setting presses
    // at the same spot it hovers over.
    const Setting settings[] = { { "upright", false, false, Hover::none, false },
                                 { "inverted", true, false, Hover::none, false },
                                 { "inv. release bottom", true, true, Hover::none, false },
                                 { "decay end hovered", false, false, Hover::decayEnd, false },
                                 { "peak pressed", false, false, Hover::peak, true } };

    for (const auto& s : settings)
        for (const bool tovin : { false, true })
        {
            // Declared before the graph, because the graph keeps using them until it is destroyed
            // at the end of the pass.
            juce::Slider attack, decay, sustain, release;
            for (auto [k, v] :
                 { std::pair { &attack, 40.0 }, { &decay, 50.0 }, { &sustain, 60.0 }, { &release, 70.0 } })
            {
                // The range comes first: a new JUCE slider runs from 0 to 10, so a value of 40 set
                // earlier would be cut to 10.
                k->setRange (0, 100);
                k->setValue (v, juce::dontSendNotification);
            }
            std::unique_ptr<AdsrEnvelopeGraph> graph;
            if (tovin)
            {
                // The colours are set while the pointer still has the type the factory returned;
                // after that, ownership moves to the shared base pointer.
                auto made = createTovinEnvelopeGraph();
                setRhythmColours (*made);
                graph = std::move (made);
            }
            else
                graph = createZelkaEnvelopeGraph();
            graph->setBounds (0, 0, 240, 130);
            graph->setAttackSlider (&attack);
            graph->setDecaySlider (&decay);
            graph->setSustainSlider (&sustain);
            graph->setReleaseSlider (&release);
            graph->setInverted (s.inverted);
            // Called only when wanted, with no call to undo it. That works because each picture
            // builds a new graph.
            if (s.releaseToBottom)
                graph->setReleaseToBottom();
            // The height at which the peak is aimed for, which differs between the two families.
            const auto top = tovin ? 20.0f : 2.0f;
            // The handle positions are read back from the graph, so they are right only after its
            // bounds, sliders and inversion are set. The fallback lies outside the graph and
            // hovers nothing.
            const auto hoverAt = s.hover == Hover::decayEnd ? at (graph->getDecayEndX(), graph->getSustainY())
                                 : s.hover == Hover::peak   ? at (graph->getAttackEndX(), top)
                                                            : at (-50, -50);
            graph->mouseMove (mouseEventAt (*graph, hoverAt));
            // The move comes before the press, as with a real mouse, so the handle is already
            // hovered when the button goes down.
            if (s.pressed)
                graph->mouseDown (mouseEventAt (*graph, hoverAt));
            sheet.push_back ({ juce::String (tovin ? "Tovin " : "Zelka ") + s.label, onPage (*graph, &zelkaLook()) });
        }

    for (const auto hover : { false, true })
    {
        juce::Slider attack, hold, decay;
        for (auto [k, v] : { std::pair { &attack, 20.0 }, { &hold, 50.0 }, { &decay, 80.0 } })
        {
            k->setRange (0, 127);
            k->setValue (v, juce::dontSendNotification);
        }
        auto graph = createTovinAHDEnvelopeGraph();
        setRhythmColours (*graph);
        graph->setBounds (0, 0, 240, 130);
        graph->setAttackSlider (&attack);
        graph->setHoldSlider (&hold);
        graph->setDecaySlider (&decay);
        // Aims at the end of the hold stage, near the top of the graph, using the position the
        // graph computes from its sliders.
        if (hover)
            graph->mouseMove (mouseEventAt (*graph, at (graph->getHoldEndX(), 24)));
        sheet.push_back ({ hover ? "AHD hold end hovered" : "AHD", onPage (*graph, nullptr) });
    }
    writeContactSheet ("graphs_envelopes", sheet, 4);
}

TEST (GraphSheets, JoystickPadsAndSample)
{
    ContactSheet sheet;
    for (const auto& [label, x, y, press] :
         { std::tuple { "centre", 0, 0, false }, { "corner", 127, -127, false }, { "pressed", -60, 90, true } })
    {
        // The arguments are value, minimum and maximum, so the corner case sits at the x maximum
        // and the y minimum.
        auto xKnob = knob<juce::Slider> (x, -127, 127), yKnob = knob<juce::Slider> (y, -127, 127);
        auto graph = createZelkaJoystickGraph();
        graph->setBounds (0, 0, 130, 130);
        graph->setXSlider (xKnob.get());
        graph->setYSlider (yKnob.get());
        // Locked before the press, so the press is handled in the locked state.
        if (press)
        {
            graph->setLocked (true);
            graph->mouseDown (mouseEventAt (*graph, at (40, 20)));
        }
        sheet.push_back ({ juce::String ("joystick ") + label, onPage (*graph, &zelkaLook()) });
    }

    for (const auto& [label, x, y, hover] :
         { std::tuple { "pad corner", -63, 0, false }, { "pad mid", 20, 80, true }, { "pad top", 63, 127, false } })
    {
        // The pad's ranges differ per axis: x is centred on zero and y starts at it. The first
        // case therefore lies at both minima and the last at both maxima.
        auto xKnob = knob<juce::Slider> (x, -63, 63), yKnob = knob<juce::Slider> (y, 0, 127);
        auto pad = createTovinXYPad();
        setRhythmColours (*pad);
        pad->setBounds (0, 0, 170, 130);
        pad->setXSlider (xKnob.get());
        pad->setYSlider (yKnob.get());
        // Aims 5 pixels to the right of the point rather than straight at it, so the hover relies
        // on the point's catch area.
        if (hover)
            pad->mouseMove (mouseEventAt (*pad, at (pad->getPointX() + 5, pad->getPointY())));
        sheet.push_back ({ label, onPage (*pad, nullptr) });
    }

    // The pads caption in their family font, whose height the last frame laid out in this process
    // published (a tab a few hundred pixels small shrinks it to a few pixels): drawn here at the
    // looks' own height.
    auto& layout = *TovinAppLayoutHelper::getInstance();
    // The list names the base type because the two looks have different classes. The heights are
    // changed on the shared looks and stay that way after this test.
    for (auto* look :
         std::initializer_list<FamilyLookAndFeelBase*> { &layout.zelkaLookAndFeel, &layout.dravikLookAndFeel })
        look->font.setHeight (FamilyLookAndFeelBase::initialFontHeight);
    for (const bool dravik : { false, true })
    {
        std::unique_ptr<FiveSXYPad> pad;
        if (dravik)
            pad = std::make_unique<Dravik5SXYPad>();
        else
            pad = std::make_unique<Zelka5SXYPad>();
        pad->setBounds (0, 0, 160, 200);
        // These pads have no sliders attached here; the position goes straight into their value
        // tree, as fractions rather than knob values.
        pad->getValueTree().setProperty ("X", 0.7, nullptr);
        pad->getValueTree().setProperty ("Y", 0.3, nullptr);
        sheet.push_back (
            { dravik ? "Dravik 5S pad" : "Zelka 5S pad",
              onPage (*pad, dravik ? &TovinAppLayoutHelper::getInstance()->dravikLookAndFeel : &zelkaLook()) });
    }

    // Declared before the waveform graph, so the graph is destroyed before the temporary folder
    // object.
    TemporaryRoot root;
    const auto file = root.folder.getChildFile ("sweep.wav");
    // getChildFile only forms a path, so the folder has to exist before the stream below can open
    // the file.
    root.folder.createDirectory();
    {
        // 22050 samples at 44100 Hz are half a second of sound.
        juce::AudioBuffer<float> buffer (2, 22050);
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            // Decays from 1 at the start to e to the power -4, about 0.018, at the end, so the
            // picture has a recognisable shape.
            const auto envelope = std::exp (-4.0f * (float) i / (float) buffer.getNumSamples());
            buffer.setSample (0, i, envelope * std::sin ((float) i * 0.05f));
            // The right channel is a constant 0.1. If it were drawn in place of the left, the
            // picture would show a flat line and no decaying wave.
            buffer.setSample (1, i, 0.1f);
        }
        juce::WavAudioFormat wav;
        // On success the writer takes ownership of the stream. Both are destroyed at the closing
        // brace, which completes the WAV file before the graph opens it.
        std::unique_ptr<juce::AudioFormatWriter> writer (
            wav.createWriterFor (new juce::FileOutputStream (file), 44100.0, 2, 16, {}, 0));
        writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples());
    }
    TovinWaveformGraph waveform;
    waveform.setBounds (0, 0, 240, 100);
    waveform.setFile (file);
    // The thumbnail loads in the background, so messages are pumped until it is complete. If that
    // never happens, the assertion ends the test instead of recording a half-drawn waveform.
    ASSERT_TRUE (pumpMessagesUntil ([&] { return waveform.getThumbnail().isFullyLoaded(); }));
    sheet.push_back ({ "sample (left channel)", onPage (waveform, nullptr, juce::Colour (0xff1a1a1a)) });

    writeContactSheet ("graphs_pads_sample", sheet, 4);
}
