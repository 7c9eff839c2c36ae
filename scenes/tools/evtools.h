// The exposure reference screens: the EV table by ISO speed (`evtable`), the
// EV charts for three kinds of scene (`evchart`) and the chart of exposure
// stops (`inter`). The numbers live in the pictures; the screens only choose
// which picture shows and remember the last choice for the rest of the run.
#pragma once

namespace lumenary::engine {
class SceneManager;
}

namespace lumenary::scenes {

void registerExposureReferenceScreens(engine::SceneManager& scenes);

}  // namespace lumenary::scenes
