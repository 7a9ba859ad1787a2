#pragma once

#include "instruments/zelka_dravik/state/ZelkaDravikState.h"

/** One of the four models' state objects: the shared state object on the model's row of
    differences, converting pseudo-controllers with the model's own table. */
template <typename Model>
class ZelkaDravikTwin final : public ZelkaDravikState
{
public:
    ZelkaDravikTwin (MidiDevice& device, const juce::String& name)
        : ZelkaDravikState (device, name, Model::row(), rows())
    {
    }

    static std::optional<QVT_Nrpn_Group> pseudoCcToNrpn (int pseudoController, juce::uint8 value)
    {
        return QVT_Zelka_Dravik_Models::pseudoCcToNrpn (Model::row().tables, pseudoController, value);
    }

private:
    static const Rows& rows()
    {
        static const Rows modelRows = rowsFor (Model::row());
        return modelRows;
    }
};

/** The rows of differences, one per model (defined together in one table). */
struct ZelkaStateRow
{
    static const ZelkaDravikStateModel& row();
};
struct DravikStateRow
{
    static const ZelkaDravikStateModel& row();
};
struct Dravik5SStateRow
{
    static const ZelkaDravikStateModel& row();
};
struct Zelka5SStateRow
{
    static const ZelkaDravikStateModel& row();
};

using Zelka = ZelkaDravikTwin<ZelkaStateRow>;
using Dravik = ZelkaDravikTwin<DravikStateRow>;
using Dravik5S = ZelkaDravikTwin<Dravik5SStateRow>;
using Zelka5S = ZelkaDravikTwin<Zelka5SStateRow>;
