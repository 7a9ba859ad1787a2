#pragma once

#include "frames/EditorFrame.h"

/** One row per model frame: its model id and its name. */
namespace EditorFrameModels
{
inline const EditorFrame::Model zelka8 { 24, "ZelkaSection" };
inline const EditorFrame::Model dravik8 { 25, "DravikSection" };
inline const EditorFrame::Model dravik5S { 26, "Dravik5SSection" };
inline const EditorFrame::Model zelka5S { 27, "Zelka5SSection" };
inline const EditorFrame::Model tovinSynth { 100, "TovinSynthSection" };
inline const EditorFrame::Model tovinRhythm { 102, "TovinRhythmSection" };
inline const EditorFrame::Model tovinSynth2 { 104, "TovinSynth2Section" };
inline const EditorFrame::Model wendra { 120, "WendraSection" };
} // namespace EditorFrameModels
