/*
 * Fills the parameter box for the model and remembers the last parameter shown, so that a user's
 * choice can be reported together with the one it replaces. Choices made through showParameter()
 * are set without a notification, so they do not reach comboBoxChanged() or the listener. The
 * layout and the painted frames divide the height in the same way.
 */
#include "sequencer/AnimationLaneSideBar.h"

#include "app/layout/TovinAppLayoutHelper.h"
#include "editor/layout/ProportionalLayout.h"
#include "sequencer/SequencerColours.h"
#include "sequencer/device/AnimatableParameters.h"

AnimationLaneSideBar::AnimationLaneSideBar (int modelId)
    : currentParameter (AnimatableParameters::noParameter)
{
    for (const auto& entry : AnimatableParameters::forModel (modelId))
    {
        ModOption option;
        parameters.add (makeNamedParameter (option, entry.name, entry.id));
    }

    // A combo box keeps id 0 for no selection and takes no empty names, so such entries are left
    // out.
    for (const auto& option : parameters)
        if (option.name.isNotEmpty() && option.value != 0)
            parameterBox.addItem (option.name, option.value);

    parameterBox.setJustificationType (juce::Justification::centred);
    parameterBox.addListener (this);
    parameterBox.setSelectedId (AnimatableParameters::noParameter, juce::dontSendNotification);
    addAndMakeVisible (parameterBox);
}

AnimationLaneSideBar::~AnimationLaneSideBar() { parameterBox.removeListener (this); }

void AnimationLaneSideBar::showParameter (int parameterId)
{
    parameterBox.setSelectedId (parameterId, juce::dontSendNotification);
    currentParameter = parameterId;
}

void AnimationLaneSideBar::comboBoxChanged (juce::ComboBox* box)
{
    if (box != &parameterBox)
        return;

    const auto chosen = parameterBox.getSelectedId();

    // The report comes before the update: the listener needs the old id, and getCurrentParameter()
    // still gives it during the call.
    if (listener != nullptr)
        listener->parameterChanged (chosen, currentParameter);

    currentParameter = chosen;
}

void AnimationLaneSideBar::resized()
{
    parameterBox.setColour (juce::ComboBox::outlineColourId,
                            SequencerColours::of (*this, SequencerColours::panelOutline));

    // Two rows of 12 or of 8 are the same sixth or quarter that paint() frames.
    ProportionalLayout layout (isSmallLayout() ? 12 : 8, 1);
    layout.addItem (parameterBox, 0.0, 0.0, 1.0, 2.0);
    layout.performLayout (getLocalBounds());
}

void AnimationLaneSideBar::paint (juce::Graphics& g)
{
    const auto small = isSmallLayout();
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto top = juce::jmin (h, small ? h / 6.0f : h * 0.25f);

    g.setColour (SequencerColours::of (*this, SequencerColours::panelOutline));
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, w, top), 1.0f);
    // In the large layout this frame ends one pixel below the component, so its bottom edge is cut
    // off.
    g.drawRect (juce::Rectangle<float> (0.0f, top, w, (small ? h : h + 1.0f) - top), 1.0f);
}
