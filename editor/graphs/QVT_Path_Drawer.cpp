/*
 * Builds one curve from a mode, a shape number and byte parameters, and strokes it inside a
 * margin. The setters of mode, parameter and modification go through update, which prepares what
 * the mode needs, then fits the drawing area and builds the curve of that family. Curves take
 * their values from the wave buffer, which holds either the bank's waves or the generator's
 * points, from the built-in table, from the random source or from a parameter alone. Painting only
 * strokes the finished curve, so a plain repaint leaves a random picture as it is.
 */
#include "editor/graphs/QVT_Path_Drawer.h"

#include "editor/graphs/device/BuiltInWavetable.h"

namespace
{
constexpr int waveLength = BuiltInWavetable::waveLength;
constexpr int numParameters = 8;
constexpr int animationIntervalMs = 33;
// The share of the old value kept at each step: from 1.0, a level of 0.5 gives 0.02 * 0.5 + 0.98 *
// 1.0 = 0.99.
constexpr float smootherCoefficient = 0.98f;

// The basic shapes of bank 0, read from the built-in table (never from a loaded buffer).
enum BaseWave
{
    baseSine = 0,
    baseTriangle = 1,
    baseSquare = 3,
    baseSaw = 4
};

const float* baseWave (int wave) { return BuiltInWavetable::wave (0, wave); }
} // namespace

QVT_Path_Drawer::QVT_Path_Drawer()
{
    // Runs the smoother in from its starting value of 1.0. After 100 steps that start weighs only
    // 0.98 to the power 100, about 0.13, so the first smoothed noise does not begin at the edge of
    // its range.
    for (int i = 0; i < 100; ++i)
        smoothedNoise = (1.0f - smootherCoefficient) * (float) nextLevel() + smootherCoefficient * smoothedNoise;

    bank.load();
    update();
    parameters.resize (numParameters);
    update();
    setDrawColour (backgroundElement, juce::Colour (0xff000000));
    setDrawColour (curveElement, juce::Colour (0xffffffff));
    setDrawColour (frameElement, juce::Colour (0xffff0000));
    setDrawColour (centreLinesElement, juce::Colour (0xff008000));
    setMargins (2, 2);
    rebuildPath();
    animating = false;
}

QVT_Path_Drawer::~QVT_Path_Drawer() { stopTimer(); }

void QVT_Path_Drawer::setModeAndShape (int newMode, int newShapeNumber)
{
    mode = newMode;
    shapeNumber = newShapeNumber;
    stopTimer();

    // Mode 1 writes its points over the front of the buffer that mode 0 reads, so the bank has to
    // be loaded on entering mode 0.
    if (mode == 0)
        bank.setBank (shapeNumber);
    else if (mode == 1 && animating)
        startTimer (animationIntervalMs);

    update();
}

void QVT_Path_Drawer::setParameter (int value, int index)
{
    if (index >= 0)
        parameters.set (index, (juce::uint8) value);

    update();
}

int QVT_Path_Drawer::getParameter (int index) const { return parameters[index]; }

void QVT_Path_Drawer::setModification (int amount)
{
    // Outside mode 0 no reload is asked for, as the buffer may then hold the generator's points.
    bank.setModification (juce::jlimit (0, WavetableBank::maxModification, amount), mode == 0);
    update();
}

void QVT_Path_Drawer::setDrawColour (int element, juce::Colour colour)
{
    switch (element)
    {
        case backgroundElement:
            backgroundColour = colour;
            break;
        case curveElement:
            curveColour = colour;
            break;
        case frameElement:
            frameColour = colour;
            break;
        case centreLinesElement:
            centreLineColour = colour;
            break;
        default:
            return;
    }

    repaint();
}

// The stride is the step of the sampling loops, which would never end at 0.
void QVT_Path_Drawer::setPointStride (int stride) { pointStride = juce::jmax (1, stride); }

void QVT_Path_Drawer::setMargins (int horizontal, int vertical)
{
    horizontalMargin = horizontal;
    verticalMargin = vertical;
}

void QVT_Path_Drawer::update()
{
    if (mode == 0 || mode == 3 || mode == 6)
        computeMorph();
    else if (mode == 1)
        generateWaveShape (shapeState, waveBuffer.data(), shapeNumber & 0xff, getParameter (0), getParameter (1),
                           animating);

    rebuildPath();
    repaint();
}

void QVT_Path_Drawer::stopAnimation()
{
    stopTimer();
    animating = false;
    update();
}

void QVT_Path_Drawer::resized()
{
    // Mode 7 skips drawing while its category is unchanged, so the category is forgotten here to
    // make the curve fit the new area.
    lastCategory = -1;
    rebuildPath();
}

void QVT_Path_Drawer::timerCallback()
{
    if (mode == 1 && isShowing())
        update();
}

void QVT_Path_Drawer::computeMorph()
{
    // Waves 0 to 4 at p0 = 0, 31.75, 63.5, 95.25 and 127; the blend leans towards wave A.
    const auto p0 = getParameter (0);
    // c runs from 0 to 4 and the blend is the weight of waveA. At p0 = 48, c is about 1.51, which
    // gives 0.49 of wave 1 and 0.51 of wave 2. Neighbouring regions share a wave at their border,
    // so the curve does not jump there.
    const auto c = (float) p0 / 127.0f * 4.0f;

    if (p0 < 31.75)
        morph = { 1, 0, c };
    else if (p0 < 63.5)
        morph = { 1, 2, 2.0f - c };
    else if (p0 < 95.25)
        morph = { 3, 2, c - 2.0f };
    else
        morph = { 3, 4, 4.0f - c };
}

void QVT_Path_Drawer::rebuildPath()
{
    auto width = getWidth() - horizontalMargin;
    auto height = getHeight() - verticalMargin;
    auto top = verticalMargin / 2;

    // A tall area is cut to the golden ratio, so wide and narrow knobs show the same proportions.
    if (height * 1.61803399 > width)
    {
        // In a 200 by 200 component with margins of 2, the width is 198, the height becomes 122
        // and the top 39, which centres the area again.
        height = (int) (width * 0.6180339882723972);
        top = (getHeight() - height) / 2;
    }

    area = { horizontalMargin / 2, top, width, height };
    buildCurve();
}

void QVT_Path_Drawer::buildCurve()
{
    // Mode 7 is handled before the clear because it may keep the curve it already has.
    if (mode == 7)
    {
        addLfoShapeCurve();
        return;
    }

    curve.clear();

    switch (mode)
    {
        case 0:
            addMorphCurve();
            break;
        case 1:
            addGeneratorCurve();
            break;
        case 2:
            addPulseCurve();
            break;
        case 3:
            addSteppedNoiseCurve();
            break;
        case 4:
            addNoiseBlendCurve (baseSine, 0.0, 0.006136);
            break;
        case 5:
            addNoiseBlendCurve (baseSquare, -1.0, 1.0);
            break;
        case 6:
            addLfoMorphCurve();
            break;
        default:
            break; // not a picture family: nothing to draw
    }
}

// Sample 512 falls on the middle. Sample 1024 would be the right edge, but the loops stop before
// it, so a curve that is to reach the edge adds its last point itself.
float QVT_Path_Drawer::xAt (int sample) const
{
    return (float) (area.getX() + (double) sample / waveLength * area.getWidth());
}

// Maps -1 to the top of the area, 0 to its middle and 1 to its bottom; yLevel does the same for 0
// to 1.
float QVT_Path_Drawer::yCentred (double value) const
{
    return (float) (area.getY() + (0.5 * value + 0.5) * area.getHeight());
}

float QVT_Path_Drawer::yLevel (double value) const { return (float) (area.getY() + value * area.getHeight()); }

// The mask drops the sign bit, since the remainder of a negative number would be negative and
// leave the range.
double QVT_Path_Drawer::nextLevel() { return (double) ((random.nextInt() & 0x7fffffff) % 1000) * 0.001; }

double QVT_Path_Drawer::nextSignedLevel() { return (double) ((random.nextInt() & 0x7fffffff) % 2000) * 0.001 - 1.0; }

void QVT_Path_Drawer::addMorphCurve()
{
    const auto* a = waveBuffer.data() + morph.waveA * waveLength;
    const auto* b = waveBuffer.data() + morph.waveB * waveLength;
    const auto valueAt = [&] (int k) { return (1.0 - morph.blend) * b[k] + (double) morph.blend * a[k]; };

    curve.startNewSubPath ((float) area.getX(), yCentred (valueAt (0)));

    for (int k = pointStride; k < waveLength; k += pointStride)
        curve.lineTo (xAt (k), yCentred (valueAt (k)));

    curve.lineTo ((float) area.getRight(), yCentred (valueAt (waveLength - 1)));
}

void QVT_Path_Drawer::addGeneratorCurve()
{
    const auto* v = waveBuffer.data();
    curve.startNewSubPath ((float) area.getX(), yLevel (v[0]));

    // The 128 points have 127 gaps between them, so the last one lies on the right edge; the point
    // stride plays no part here.
    for (int i = 1; i < WaveShape::numPoints; ++i)
        curve.lineTo ((float) (area.getX() + i / 127.0 * area.getWidth()), yLevel (v[i]));
}

void QVT_Path_Drawer::addPulseCurve()
{
    // The edge moves from the middle at 0 to the right side at 127; a value of 64 puts it at about
    // 0.75 of the width.
    const auto edge = (float) (area.getX() + (0.5 + 0.5 * getParameter (0) / 127.0) * area.getWidth());
    const auto top = (float) area.getY(), bottom = (float) area.getBottom();

    curve.startNewSubPath ((float) area.getX(), top);
    curve.lineTo (edge, top);
    curve.lineTo (edge, bottom);
    curve.lineTo ((float) area.getRight(), bottom);
}

void QVT_Path_Drawer::addSteppedNoiseCurve()
{
    // The added 1 keeps the divisor in the loop from being 0. A value of 64 gives 32 + 1, so a
    // level lasts 33 drawn points.
    const auto hold = ((int) (getParameter (0) / 127.0 * 64.0) % 256) + 1;
    auto level = nextLevel();
    curve.startNewSubPath ((float) area.getX(), yLevel (level));

    // A new level every `hold` points; the change slants over one stride.
    for (int k = pointStride, e = 1; k < waveLength; k += pointStride, ++e)
    {
        if (e % hold == 0)
            level = nextLevel();

        curve.lineTo (xAt (k), yLevel (level));
    }

    curve.lineTo (curve.getCurrentPosition());
}

// The two terms stand for the shape at the left and right edges, where no sample is read; the
// smoothed half does not use them.
void QVT_Path_Drawer::addNoiseBlendCurve (int shapeWave, double startTerm, double endTerm)
{
    const auto* shape = baseWave (shapeWave);
    const auto p0 = getParameter (0);

    if (p0 < 63.5)
    {
        // The shape fading into white noise.
        const auto d = 1.0 - p0 / 63.5;
        // d is the shape's share: 1 at p0 = 0, about 0.5 at 32 and near 0 at 63. The noise spans
        // -1 to just under 1, so at d = 0 it covers the same heights as the plain levels of the
        // second half.
        const auto valueOf = [&] (double term) { return d * term + 2.0 * (nextLevel() - 0.5) * (1.0 - d); };

        curve.startNewSubPath ((float) area.getX(), yCentred (valueOf (startTerm)));

        for (int k = pointStride; k < waveLength; k += pointStride)
            curve.lineTo (xAt (k), yCentred (valueOf (shape[k])));

        curve.lineTo ((float) area.getRight(), yCentred (valueOf (endTerm)));
        return;
    }

    // White noise turning into smoothed noise.
    const auto f = (p0 - 63.5) / 63.5;
    const auto level = [&]
    {
        const auto u = nextLevel();
        // The state is a member, so each point and each later rebuild continues from the previous
        // smoothed value.
        smoothedNoise = (1.0f - smootherCoefficient) * (float) u + smootherCoefficient * smoothedNoise;
        return yLevel ((1.0 - f) * u + f * smoothedNoise);
    };

    curve.startNewSubPath ((float) area.getX(), level());

    for (int k = pointStride; k < waveLength; k += pointStride)
        curve.lineTo (xAt (k), level());

    curve.lineTo ((float) area.getRight(), level());
}

void QVT_Path_Drawer::addLfoMorphCurve()
{
    const auto p0 = getParameter (0);
    const double blend = morph.blend;
    const auto* square = baseWave (baseSquare);

    if (p0 >= 95.25)
    {
        // A held random level mixed with the square.
        const auto hold = ((int) ((p0 - 95.25) / 31.75 * 31.25) % 256) + 1;
        auto s = nextSignedLevel();
        // The square counts as -1 at the left edge and 1 at the right. At p0 = 111 the blend is
        // about 0.5 and a random level lasts 16 points.
        curve.startNewSubPath ((float) area.getX(), yCentred ((1.0 - blend) * s - blend));

        for (int k = pointStride, h = 1; k < waveLength; k += pointStride, ++h)
        {
            if (h % hold == 0)
                s = nextSignedLevel();

            curve.lineTo (xAt (k), yCentred (blend * square[k] + (1.0 - blend) * s));
        }

        curve.lineTo ((float) area.getRight(), yCentred ((1.0 - blend) * s + blend));
        return;
    }

    // The blend from computeMorph is the weight of `to`. In the second region it falls from 1 to
    // 0, which is why the saw stands as `from` there: at p0 = 48 the picture is about 0.51 saw and
    // 0.49 triangle.
    struct Segment
    {
        int from, to;
        double startTerm, endFrom, endTo;
    };

    // Each region blends `from` into `to`; the end terms continue the curve to the right edge.
    const auto segment = p0 < 31.75  ? Segment { baseSine, baseTriangle, 0.0, 0.006136, 0.004 }
                         : p0 < 63.5 ? Segment { baseSaw, baseTriangle, 0.0, 2.0e-3, 0.004 }
                                     : Segment { baseSaw, baseSquare, -blend, 2.0e-3, 1.0 };
    const auto* from = baseWave (segment.from);
    const auto* to = baseWave (segment.to);

    curve.startNewSubPath ((float) area.getX(), yCentred (segment.startTerm));

    for (int k = pointStride; k < waveLength; k += pointStride)
        curve.lineTo (xAt (k), yCentred ((1.0 - blend) * from[k] + blend * to[k]));

    curve.lineTo ((float) area.getRight(), yCentred ((1.0 - blend) * segment.endFrom + blend * segment.endTo));
}

void QVT_Path_Drawer::addLfoShapeCurve()
{
    const auto category = lfoShapeOf (getParameter (0));

    // Redrawn only when the shape changes, so the random shapes keep still within one range.
    if (category == lastCategory)
        return;

    lastCategory = category;
    curve.clear();

    const auto left = (float) area.getX(), right = (float) area.getRight();

    if (category <= 4)
    {
        struct Shape
        {
            int wave;
            double startLevel, endLevel;
            bool inverted;
        };

        // Indexed by category, so the rows must keep the order of the LFO shapes. The two levels
        // are on the 0 to 1 scale of yLevel, unlike the wave samples.
        static constexpr Shape shapes[] = { { baseSine, 0.5, 0.503068, false },
                                            { baseTriangle, 0.5, 0.502, false },
                                            { baseSquare, 0.0, 1.0, false },
                                            { baseSaw, 0.5, 0.501, false },
                                            { baseSaw, 0.5, 0.501, true } };
        const auto& shape = shapes[category];
        const auto* wave = baseWave (shape.wave);

        curve.startNewSubPath (left, yLevel (shape.startLevel));

        for (int k = pointStride; k < waveLength; k += pointStride)
            curve.lineTo (xAt (k), shape.inverted ? yLevel (0.5 - 0.5 * wave[k]) : yCentred (wave[k]));

        curve.lineTo (right, yLevel (shape.endLevel));
        return;
    }

    // Random levels: a staircase (S&H) or straight lines between them (S&H Slew).
    const double blend = morph.blend;
    curve.startNewSubPath (left, yCentred ((1.0 - blend) * nextSignedLevel() - blend));

    for (int i = 1; i <= 31; ++i)
    {
        const auto x = (float) (area.getX() + i / 31.0 * area.getWidth());
        const auto y = yLevel ((1.0 - blend) * nextLevel());

        // The staircase first runs level to the new x and then jumps; without this step the line
        // slants straight to the new level.
        if (category == 5)
            curve.lineTo (x, curve.getCurrentPosition().y);

        curve.lineTo (x, y);
    }
}

void QVT_Path_Drawer::paint (juce::Graphics& g)
{
    const auto isShown = [] (juce::Colour colour) { return colour != juce::Colour(); };
    const auto width = getWidth(), height = getHeight();

    if (isShown (backgroundColour))
        g.fillAll (backgroundColour);

    if (isShown (frameColour))
    {
        g.setColour (frameColour);
        g.drawRect (getLocalBounds(), 1);
    }

    if (isShown (centreLineColour))
    {
        g.setColour (centreLineColour);

        if (width > 0)
            g.fillRect (0, (int) (height * 0.5), width, 1);
        if (height > 0)
            g.fillRect ((int) (width * 0.5), 0, 1, height);
    }

    if (isShown (curveColour))
    {
        // The clip change ends with this block and affects only the curve; background, frame and
        // centre lines are already drawn, also inside the area kept clear.
        const juce::Graphics::ScopedSaveState keepClear (g);
        g.excludeClipRegion (clearArea);
        g.setColour (curveColour);
        g.strokePath (curve, juce::PathStrokeType (1.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }
}
