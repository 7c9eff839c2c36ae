// Which file serves a picture name. Scenes name pictures as "images/x.png";
// the artwork may hold a variant in the learner's language and a variant at
// twice the density. The best file that exists wins, in this order:
//   images/<lang>/x@2x.png, images/<lang>/x.png, images/x@2x.png, images/x.png
// where the 2x variants are tried only at two or more screen pixels per
// content unit.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace lumenary::engine {

// The candidate files for `file`, best first (relative to the resource folder).
std::vector<std::string> pictureCandidates(const std::string& file, const std::string& language,
                                           float pixelsPerUnit);

// The first candidate for which `exists` holds, or `file` itself when none does.
std::string resolvePictureFile(const std::string& file, const std::string& language, float pixelsPerUnit,
                               const std::function<bool(const std::string&)>& exists);

}  // namespace lumenary::engine
