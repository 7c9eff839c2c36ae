// App-wide named events with a payload, delivered at once on the one loop.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display.h"
#include "value.h"

namespace lumenary::engine {

class EventBus {
 public:
  using Listener = std::function<void(const Value&)>;
  // With an owner the listener goes away when the owner is freed.
  uint64_t listen(const std::string& name, Listener fn, const DisplayObject* owner = nullptr);
  void unlisten(uint64_t id);
  void dispatch(const std::string& name, const Value& payload = Value::object());
  size_t listenerCount(const std::string& name) const;

 private:
  struct Entry {
    uint64_t id;
    std::string name;
    Listener fn;
    bool owned;
    std::weak_ptr<void> alive;
    bool dead = false;
  };
  std::vector<Entry> entries_;
  uint64_t nextId_ = 1;
};

}  // namespace lumenary::engine
