// The app's start-up: builds the settings, counts the start, may ask for a
// rating, starts the usage analytics, enters the first scene and, on
// Android, installs the app-wide key rule and the start-up redraw.
#pragma once

#include "engine.h"
#include "value.h"

namespace lumenary::engine {
class ScriptDriver;
}

namespace lumenary::app {

// Runs once at launch, after the scenes are registered.
void startApp(engine::Engine& engine);

// The app-wide key rule (Android): back leads home or asks to exit, the
// volume keys step the volume by 0.1. Every key counts as handled.
bool appKeyRule(engine::Engine& engine, const engine::KeyEvent& key);

// Scene change options as stored in a table: {"effect": "slideLeft" |
// "slideRight" | "crossFade" | "fade" | "none", "time": ms, "params": {...}}.
engine::SceneChange sceneChangeFrom(const Value& options);

// The app's own `print` commands of the script driver (`print history`).
void addAppPrinters(engine::ScriptDriver& driver);

inline constexpr const char* kStartEvent = "appStart";
// The scene a fresh record, or one naming no scene of the app, starts in.
inline constexpr const char* kFirstScene = "startscreen";

}  // namespace lumenary::app
