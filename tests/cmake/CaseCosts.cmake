# The cases that cost far more than an ordinary one, as ListSuites.cmake weighs them when it shares
# a test executable's suites out over its shards: "<Suite>.<Case>=<cost>", the name a wildcard (*)
# as GoogleTest's filter takes it, the cost in ordinary cases of its executable (the mean of those
# under 20 s, about a second on a busy machine). Taken from the times GoogleTest reports for a run of
# the executable on one processor, rounded: they weigh, they need not be exact. Each case walks every
# page of a family, or takes every picture of a view, at each window size it checks.
set(vaz_heavy_case_costs
    "FrameLayouts.ZelkaAndDravikFramesOnEveryPage=310"
    "ZelkaDravikLayoutPictures.SmallLayoutPortraitAndLandscape=290"
    "FrameLayouts.EveryFamilysPresetViewWithTheInstrumentsNames=95"
    "FrameLayouts.WendraAndTovinSynth2FramesOnEveryPage=95"
    "ZelkaDravikLayoutPictures.LargeLayoutWithEachMainPage=85"
    "EditorWindowSizes.EveryFamilysFrameShowsTheFullLayoutWithItsSmallestTextAtEverySize=50"
    "FrameLayouts.TovinSynthFrameOnEveryPage=40"
    "FrameLayouts.EveryValueTextOfTheWendraAndTovinSynth2StaysInsideItsDial=30"
    "FrameLayouts.TovinRhythmFrameOnEveryPage=28"
    "ZelkaDravikFrame.PicturesOfTheFourFramesForReview=15"
    "ScaledPageGestures.ADialDraggedOnThePageDrawnScaledDownFollowsThePointerThroughTheScale=13"
    "ScaledPageGestures.AMenuOrTextEditorAPageOpensShowsAtItsControlAtThePagesScale=7"
)
