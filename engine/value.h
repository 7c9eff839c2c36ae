// The one generic value type: scene parameters, event payloads, stored files.
#pragma once

#include <nlohmann/json.hpp>

namespace lumenary {
using Value = nlohmann::json;
}
