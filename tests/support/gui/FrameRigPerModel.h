#pragma once

#include <map>
#include <memory>

/** One rig per model, built when a case first asks for its model. A frame is the costly part of a
    rig: a table whose cases read what a frame shows, or hear what one message does to a frame that
    keeps nothing of it, lets one frame serve every case of its model. */
template <typename Rig>
struct FrameRigPerModel
{
    Rig& operator[] (int modelId)
    {
        auto& rig = rigs[modelId];
        if (rig == nullptr)
            rig = std::make_unique<Rig> (modelId);
        return *rig;
    }

    std::map<int, std::unique_ptr<Rig>> rigs;
};
