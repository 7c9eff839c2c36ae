#include "handlejson.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform.h"
#include "settings.h"

namespace lumenary::app::handlejson {

namespace {

// Writes all of `text` to the descriptor, retrying short writes.
bool writeAll(int fd, const std::string& text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) return false;
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// Makes the rename itself durable; a folder that cannot be synced is no error.
void syncFolder(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool saveTable(const Value& value, const std::string& file, const std::string& dir) {
  // The resource folder ships with the app and is never written.
  if (dir.empty() || file.empty()) return false;
  const std::string target = dir + "/" + file;
  std::string temp = target + ".tmp-XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  std::string text = value.dump();
  bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  // mkstemp creates the file private; stored files keep ordinary permissions.
  if (ok) ::chmod(temp.c_str(), 0644);
  if (ok) ok = std::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    std::remove(temp.c_str());
    return false;
  }
  syncFolder(dir);
  engine::platform::documentsChanged();
  return true;
}

std::optional<Value> loadTable(const std::string& file, const std::string& dir) {
  const std::string folder = dir.empty() ? settings().resourceDir : dir;
  std::ifstream in(folder + "/" + file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  Value v = Value::parse(text.str(), nullptr, false);
  if (v.is_discarded()) return std::nullopt;
  return v;
}

}  // namespace lumenary::app::handlejson
