# The cases that cost far more than an ordinary one, as ListSuites.cmake weighs them when it shares
# a test executable's suites out over its shards: "<Suite>.<Case>=<cost>", the name a wildcard (*)
# as GoogleTest's filter takes it, the cost in ordinary cases of its executable (the mean of those
# under 20 s). Measured on one processor with the test tree's build, from the times GoogleTest
# reports; the first pattern a case matches gives its cost. Each walks every page of a family or
# takes every picture of a view at each window size.
set(vaz_heavy_case_costs
    "FrameLayouts.ZelkaAndDravikFramesOnEveryPage=140"
    "FrameLayouts.WendraAndTovinSynth2FramesOnEveryPage=64"
    "FrameLayouts.EveryFamilysPresetViewWithTheInstrumentsNames=38"
    "FrameLayouts.TovinSynthFrameOnEveryPage=19"
    "FrameLayouts.TovinRhythmFrameOnEveryPage=16"
    "ZelkaDravikFrame.PicturesOfTheFourFramesForReview=50"
)
