# The cases that cost far more than an ordinary one, as ListSuites.cmake weighs them when it shares
# a test executable's suites out over its shards: "<Suite>.<Case>=<cost>", the name a wildcard (*)
# as GoogleTest's filter takes it, the cost in ordinary cases of its executable (the mean of those
# under 20 s, about 2 s on a busy machine). Taken from the times GoogleTest reports for a run of the
# executable on one processor, rounded: they weigh, they need not be exact. Each case walks every
# page of a family, or takes every picture of a view, at each window size it checks.
set(vaz_heavy_case_costs
    "FrameLayouts.ZelkaAndDravikFramesOnEveryPage=600"
    "ZelkaDravikLayoutPictures.SmallLayoutPortraitAndLandscape=390"
    "EditorWindowSizes.EveryFamilysFrameHoldsTheSmallestTextAtEverySize=300"
    "ZelkaDravikLayoutPictures.LargeLayoutWithEachMainPage=280"
    "FrameLayouts.WendraAndTovinSynth2FramesOnEveryPage=270"
    "FrameLayouts.EveryFamilysPresetViewWithTheInstrumentsNames=160"
    "FrameLayouts.TovinRhythmFrameOnEveryPage=65"
    "FrameLayouts.TovinSynthFrameOnEveryPage=45"
    "ZelkaDravikFrame.PicturesOfTheFourFramesForReview=47"
    "FrameLayouts.EveryValueTextOfTheWendraAndTovinSynth2StaysInsideItsDial=20"
)
