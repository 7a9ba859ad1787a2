#pragma once

#include "editor/graphs/device/WaveShapeGenerator.h"
#include "editor/graphs/device/WavetableBank.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

/** The small wave picture inside the waveform knobs and on the oscillator and LFO pages. It draws
    one curve from a mode (a picture family), a shape number and a few shape parameters (bytes):

    0 wavetable morph of a built-in bank    4 sine turning into noise
    1 oscillator model of the generator     5 square turning into noise
    2 pulse                                 6 LFO morph: sine, triangle, saw, square, held random
    3 stepped noise                         7 LFO shape by range of the first parameter

    It holds nothing of the instrument: the owner writes the parameters and asks for `update`.
    Modes 3 to 7 draw from a random source that a test can seed. Message thread only. */
class QVT_Path_Drawer : public juce::Component, private juce::Timer
{
public:
    /** The drawn elements, for `setDrawColour`. */
    enum Element
    {
        backgroundElement = 0,
        curveElement = 1,
        frameElement = 2,
        centreLinesElement = 3
    };

    /** Mode 0, bank 0 loaded without modification, eight zero parameters, stride 1, margins 2. */
    QVT_Path_Drawer();
    ~QVT_Path_Drawer() override;

    /** Stores both and stops the animation timer; mode 0 loads the bank of the shape number
        (clamped to 0..35). Then `update`. */
    void setModeAndShape (int mode, int shapeNumber);

    /** Sets shape parameter `index` to the value's low eight bits (an index past the end
        appends, a negative one is ignored), then `update`. */
    void setParameter (int value, int index);
    /** The shape parameter, or 0 past the end. */
    int getParameter (int index) const;

    /** Gives the bank the amount clamped to 0..32, reloading it in mode 0, then `update`. */
    void setModification (int amount);

    /** The colour of an element; transparent black switches that element off. */
    void setDrawColour (int element, juce::Colour colour);

    /** Sample step through a 1024-sample wave (the waveform knobs use 8). Takes effect at the
        next `update` or `rebuildPath`. */
    void setPointStride (int stride);
    /** Space left free around the curve. Takes effect at the next `update` or `rebuildPath`. */
    void setMargins (int horizontal, int vertical);

    /** Recomputes what the mode needs, rebuilds the curve and repaints. */
    void update();
    /** Computes the drawing area and rebuilds the curve for the mode. */
    void rebuildPath();
    /** Ends the generator's running-phase animation for good, then `update`. */
    void stopAnimation();

    /** The LFO shape (0 "Sine" to 6 "S&H Slew") that a value selects in mode 7: bands of 18. */
    static int lfoShapeOf (int value) { return juce::jmin (value / 18, 6); }

    /** A part of the drawer (its own coordinates) that the curve leaves free: where a name is
        written over the drawing. Takes effect at the next paint. */
    void keepCurveClearOf (juce::Rectangle<int> areaToKeepClear) { clearArea = areaToKeepClear; }

    /** Starts the random source of the noise and random modes from a known seed. */
    void setRandomSeed (juce::int64 seed) { random.setSeed (seed); }

    int getMode() const { return mode; }
    int getShapeNumber() const { return shapeNumber; }
    const WavetableBank& getBank() const { return bank; }
    /** The five waves of the loaded bank; the generator's 128 points at the front in mode 1. */
    const float* getWaveBuffer() const { return waveBuffer.data(); }

    /** The pair of bank waves and the blend towards the first that modes 0, 3 and 6 use. */
    struct Morph
    {
        int waveA, waveB;
        float blend;
    };

    Morph getMorph() const { return morph; }
    juce::Rectangle<int> getDrawingArea() const { return area; }
    const juce::Path& getCurve() const { return curve; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void timerCallback() override;

    void computeMorph();
    void buildCurve();
    void addMorphCurve();
    void addGeneratorCurve();
    void addPulseCurve();
    void addSteppedNoiseCurve();
    void addNoiseBlendCurve (int shapeWave, double startTerm, double endTerm);
    void addLfoMorphCurve();
    void addLfoShapeCurve();

    /** A fresh random level, 0 to 0.999 (u), or -1 to 0.999 (s). */
    double nextLevel();
    double nextSignedLevel();

    float xAt (int sample) const;
    float yCentred (double value) const;
    float yLevel (double value) const;

    std::array<float, WavetableBank::bufferSize> waveBuffer {};
    WavetableBank bank { waveBuffer.data() };
    WaveShapeState shapeState;

    juce::Colour backgroundColour, curveColour, frameColour, centreLineColour;
    juce::Array<juce::uint8> parameters;
    bool animating = true;
    int mode = 0, shapeNumber = 0, pointStride = 1;
    Morph morph { 1, 0, 0.0f };
    int horizontalMargin = 2, verticalMargin = 2;
    juce::Rectangle<int> area, clearArea;
    juce::Path curve;
    int lastCategory = -1;
    float smoothedNoise = 1.0f;
    juce::Random random;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QVT_Path_Drawer)
};
