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
  return parseTable(text.str());
}

std::optional<Value> parseTable(std::string_view text, int maxNesting) {
  bool tooDeep = false;
  // The parser reports the depth of each value as it meets it; what lies
  // beyond the limit is dropped as it is read, so it is never built.
  Value::parser_callback_t limit = [&tooDeep, maxNesting](int depth, Value::parse_event_t event, Value&) {
    if ((event == Value::parse_event_t::object_start || event == Value::parse_event_t::array_start) &&
        depth >= maxNesting)
      tooDeep = true;
    return !tooDeep;
  };
  Value v = Value::parse(text, limit, false);
  if (tooDeep || v.is_discarded()) return std::nullopt;
  return v;
}

void removeStaleTemporaryFiles(const std::string& dir) {
  namespace fs = std::filesystem;
  if (dir.empty()) return;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const size_t mark = name.rfind(".tmp-");
    // mkstemp's suffix is six characters.
    if (mark == std::string::npos || mark == 0 || name.size() != mark + 5 + 6) continue;
    std::error_code ignored;
    if (it->is_regular_file(ignored)) fs::remove(it->path(), ignored);
  }
}

}  // namespace lumenary::app::handlejson
