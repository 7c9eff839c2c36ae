/*
 * Keeps listeners in one list and calls those of a given name in the order they were added.
 * Entries are looked up by id rather than position, because a listener may add, remove or dispatch
 * while it runs. Removal only marks an entry; the sweep that ends a dispatch, whatever its name,
 * erases it.
 */
#include "events.h"

#include <algorithm>

namespace lumenary::engine {

uint64_t EventBus::listen(const std::string& name, Listener fn, const DisplayObject* owner) {
  entries_.push_back(
      {nextId_, name, std::move(fn), owner != nullptr, owner ? owner->lifeToken() : std::weak_ptr<void>{}});
  return nextId_++;
}

void EventBus::unlisten(uint64_t id) {
  for (auto& e : entries_)
    if (e.id == id) e.dead = true;
}

void EventBus::dispatch(const std::string& name, const Value& payload) {
  // Listeners added while dispatching hear the next event, not this one.
  std::vector<uint64_t> ids;
  for (const auto& e : entries_)
    if (!e.dead && e.name == name) ids.push_back(e.id);
  for (uint64_t id : ids) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id; });
    if (it == entries_.end() || it->dead) continue;
    if (it->owned && it->alive.expired()) {
      it->dead = true;
      continue;
    }
    // A copy, since fn may add listeners and so move the entries, or dispatch again and erase its
    // own entry.
    Listener fn = it->fn;
    fn(payload);
  }
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [](const Entry& e) { return e.dead || (e.owned && e.alive.expired()); }),
                 entries_.end());
}

size_t EventBus::listenerCount(const std::string& name) const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return !e.dead && e.name == name && !(e.owned && e.alive.expired());
  }));
}

}  // namespace lumenary::engine
