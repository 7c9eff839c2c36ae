/*
 * Keeps the picture groups in one vector ordered by name, which start-up registrations fill and
 * readers share.
 */
#include "registry.h"

#include <algorithm>

namespace lumenary::artwork {
namespace {

std::vector<Group>& table() {
  // Built on first call, so file-scope registrations elsewhere can run before this file's own
  // statics.
  static std::vector<Group> groups;
  return groups;
}

}  // namespace

void registerGroup(Group group) {
  auto& all = table();
  const auto at = std::lower_bound(all.begin(), all.end(), group.name,
                                   [](const Group& g, const std::string& name) { return g.name < name; });
  all.insert(at, std::move(group));
}

const std::vector<Group>& groups() { return table(); }

}  // namespace lumenary::artwork
