/*
 * Lists the names that could serve a picture, best first, and picks the first one the caller's
 * test accepts. Nothing here touches the disk itself.
 */
#include "picture_files.h"

namespace lumenary::engine {

namespace {
// "images/a/b.png" -> {"images/a/", "b", ".png"}
struct NameParts {
  std::string folder, stem, ext;
};
NameParts split(const std::string& file) {
  size_t slash = file.find_last_of('/');
  size_t start = slash == std::string::npos ? 0 : slash + 1;
  size_t dot = file.find_last_of('.');
  // A dot in the folder is no extension: "a.b/c" gives "a.b/", "c" and "".
  if (dot == std::string::npos || dot < start) dot = file.size();
  return {file.substr(0, start), file.substr(start, dot - start), file.substr(dot)};
}
}  // namespace

std::vector<std::string> pictureCandidates(const std::string& file, const std::string& language,
                                           float pixelsPerUnit) {
  NameParts n = split(file);
  const bool dense = pixelsPerUnit >= 2.f;
  std::vector<std::string> out;
  // A language code is a short plain name; anything else is ignored so a
  // stray value can never point outside the picture folder.
  bool plainLanguage = !language.empty() && language.size() <= 8;
  // One other character, such as '/', '.' or '_', drops the language variants altogether.
  for (char c : language)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-')) plainLanguage = false;
  // A name without a folder gets no language variant either.
  if (plainLanguage && !n.folder.empty()) {
    const std::string base = n.folder + language + "/" + n.stem;
    if (dense) out.push_back(base + "@2x" + n.ext);
    out.push_back(base + n.ext);
  }
  if (dense) out.push_back(n.folder + n.stem + "@2x" + n.ext);
  out.push_back(file);
  return out;
}

std::string resolvePictureFile(const std::string& file, const std::string& language, float pixelsPerUnit,
                               const std::function<bool(const std::string&)>& exists) {
  for (const std::string& candidate : pictureCandidates(file, language, pixelsPerUnit))
    if (exists(candidate)) return candidate;
  // The plain name was the last candidate, so here it has already failed the test; the caller must
  // still expect a missing file.
  return file;
}

}  // namespace lumenary::engine
