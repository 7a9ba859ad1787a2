#pragma once

#include "instruments/zelka_dravik/QVT_Zelka_Dravik_Device.h"

/** The Dravik 5S (model id 26), on the tree of `QVT_Dravik_5S_Tree_Factory`. */
class QVT_Dravik_5S_Device : public QVT_Zelka_Dravik_Device
{
public:
    explicit QVT_Dravik_5S_Device (juce::ValueTree deviceTree,
                                   const QVT_Midi_Context& context = QVT_Midi_Context::system());
};
