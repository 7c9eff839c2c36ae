// The few things that differ between the platforms the engine is built for:
// the desktop and headless builds read every resource from the folder at
// once; the web build fetches pictures as scenes need them and keeps the
// documents folder in the browser's storage.
#pragma once

#include <string>

namespace lumenary::engine {

class Engine;

namespace platform {

enum class FileState { Ready, Pending, Absent };

// Whether a file (a full path in the resource folder) can be read now. A
// file that is on its way is Pending: asking for it starts the fetch, and the
// stage is drawn again when it arrives.
FileState resourceFile(const std::string& path);

// Called after a file in the documents folder was written; the web build
// flushes the folder to the browser's storage.
void documentsChanged();

// Whether the device's volume keys reach the app (on the desktop `+` and
// `-` stand in for them; a browser keeps them for itself).
bool hasVolumeKeys();

// Connects the engine to its platform once it is built: the web build's
// device services, browser back button and resource fetching. Nothing on
// the desktop.
void attach(Engine& engine);

// Runs the window's loop; on the web it hands control back to the browser
// each frame and does not return.
int runLoop(Engine& engine);

}  // namespace platform
}  // namespace lumenary::engine
