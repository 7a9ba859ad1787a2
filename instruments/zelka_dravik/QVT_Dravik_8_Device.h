#pragma once

#include "instruments/zelka_dravik/QVT_Zelka_Dravik_Device.h"

/** The Dravik 8 (model id 25), on the tree of `QVT_Dravik_Tree_Factory`. */
class QVT_Dravik_8_Device : public QVT_Zelka_Dravik_Device
{
public:
    explicit QVT_Dravik_8_Device (juce::ValueTree deviceTree,
                                  const QVT_Midi_Context& context = QVT_Midi_Context::system());
};
