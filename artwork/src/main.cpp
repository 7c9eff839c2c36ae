// artgen: draws every registered picture and data file into the resources
// folder, writing only files whose bytes changed, and optionally contact
// sheets or the manifest of what it makes.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "contact.h"
#include "draw.h"
#include "encode.h"
#include "layers.h"
#include "mockups.h"
#include "parallel.h"
#include "registry.h"
#include "words.h"

namespace fs = std::filesystem;
using namespace lumenary::artwork;

namespace {

struct Options {
  fs::path out;
  fs::path contact;
  fs::path manifest;                // where to write the manifest of what is made
  fs::path cache;                   // what the last run drew, to draw only what changed
  fs::path report;                  // where to write the words and text problems of each picture
  fs::path timings;                 // where to write what each drawing cost
  std::set<std::string> languages;  // the languages to draw (all when empty)
  std::string only;                 // only files whose name contains this
  double zoom = 1;                  // magnification of the contact sheets
  unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
};

void usage() {
  std::cerr << "usage: artgen [--out DIR] [--source DIR] [--strings DIR] [--contact DIR]\n"
               "              [--write-manifest FILE] [--cache FILE] [--report FILE] [--timings FILE]\n"
               "              [--languages en,ja,...] [--only TEXT] [--zoom F] [--jobs N]\n";
}

bool writeIfChanged(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  {
    std::ifstream in(path, std::ios::binary);
    if (in) {
      const std::vector<std::uint8_t> old{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
      if (old == bytes) {
        return false;
      }
    }
  }
  fs::create_directories(path.parent_path());
  const fs::path temp = path.string() + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      throw std::runtime_error("cannot write " + temp.string());
    }
  }
  fs::rename(temp, path);
  return true;
}

// Writes the files of a picture's densities; returns how many changed.
int writeAll(const fs::path& out, const std::vector<EncodedFile>& files) {
  int changed = 0;
  for (const auto& [file, bytes] : files) {
    if (writeIfChanged(out / file, bytes)) {
      ++changed;
    }
  }
  return changed;
}

// Whether a picture's file exists at every density it ships at.
bool madeAlready(const fs::path& out, const std::string& file) {
  return fs::exists(out / file) && fs::exists(out / densityFile(file, kPixelScale));
}

// --- what a run knows about each picture --------------------------------------

// The words a picture's English drawing used (none: drawn once) and the text
// problems of each language's drawing.
struct PictureReport {
  std::vector<WordUse> words;
  std::map<std::string, std::vector<TextProblem>> problems;  // by language
};
using Report = std::map<std::string, PictureReport>;  // by picture file

// What drawing and encoding one file (a picture in one language) cost.
struct Timing {
  std::string file;
  double cpu = 0;   // processor seconds over all the threads it ran on
  double wall = 0;  // seconds from start to finish
};

// Writes the timings, costliest first, as tab-separated lines under a header.
void writeTimings(const fs::path& path, std::vector<Timing> timings) {
  std::ranges::sort(timings, [](const Timing& a, const Timing& b) {
    return a.cpu != b.cpu ? a.cpu > b.cpu : a.file < b.file;
  });
  double total = 0;
  for (const Timing& t : timings) {
    total += t.cpu;
  }
  if (path.has_parent_path()) {
    fs::create_directories(path.parent_path());
  }
  std::ofstream out(path);
  out << "# file\tcpu_s\twall_s (" << timings.size() << " drawn, " << static_cast<long>(total)
      << " cpu_s in all)\n";
  char line[64];
  for (const Timing& t : timings) {
    std::snprintf(line, sizeof line, "\t%.2f\t%.2f\n", t.cpu, t.wall);
    out << t.file << line;
  }
}

nlohmann::json toJson(const std::vector<WordUse>& words) {
  nlohmann::json list = nlohmann::json::array();
  for (const WordUse& w : words) {
    list.push_back({w.key, w.number});
  }
  return list;
}

std::vector<WordUse> wordsFrom(const nlohmann::json& list) {
  std::vector<WordUse> words;
  for (const auto& w : list) {
    words.push_back({w.at(0).get<std::string>(), w.at(1).get<int>()});
  }
  return words;
}

nlohmann::json toJson(const std::vector<TextProblem>& problems) {
  nlohmann::json list = nlohmann::json::array();
  for (const TextProblem& p : problems) {
    list.push_back({p.text, p.problem});
  }
  return list;
}

std::vector<TextProblem> problemsFrom(const nlohmann::json& list) {
  std::vector<TextProblem> problems;
  for (const auto& p : list) {
    problems.push_back({p.at(0).get<std::string>(), p.at(1).get<std::string>()});
  }
  return problems;
}

void writeReport(const fs::path& path, const Report& report) {
  nlohmann::json json = nlohmann::json::object();
  for (const auto& [file, r] : report) {
    nlohmann::json problems = nlohmann::json::object();
    for (const auto& [language, list] : r.problems) {
      if (!list.empty()) {
        problems[language] = toJson(list);
      }
    }
    json[file] = {{"words", toJson(r.words)}, {"problems", problems}};
  }
  fs::create_directories(path.parent_path());
  std::ofstream(path) << json.dump(1) << "\n";
}

// --- knowing what changed ------------------------------------------------------

// A 64-bit FNV-1a hash, enough to tell inputs apart between runs.
std::uint64_t hashBytes(std::string_view bytes, std::uint64_t h = 14695981039346656037ull) {
  for (const char c : bytes) {
    h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  }
  return h;
}

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What every picture depends on besides its words: the generator itself (its
// code draws it) and the source files it reads at run time.
std::string codeFingerprint() {
  std::uint64_t h = hashBytes(readAll("/proc/self/exe"));
  const fs::path source = sourceFolder();
  std::vector<fs::path> inputs;
  for (const char* folder : {"svg", "data"}) {
    if (fs::is_directory(source / folder)) {
      for (const auto& entry : fs::recursive_directory_iterator(source / folder)) {
        if (entry.is_regular_file()) {
          inputs.push_back(entry.path());
        }
      }
    }
  }
  std::ranges::sort(inputs);
  for (const fs::path& input : inputs) {
    h = hashBytes(input.generic_string(), h);
    h = hashBytes(readAll(input), h);
  }
  return std::to_string(h);
}

// Remembers, for each file a run wrote, the fingerprint of its inputs and
// what its drawing recorded, so the next run can keep files whose inputs are
// the same instead of drawing them again.
class Cache {
 public:
  Cache(fs::path path, std::string code) : path_(std::move(path)), code_(std::move(code)) {
    if (path_.empty()) {
      return;
    }
    std::ifstream in(path_);
    if (in) {
      const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
      if (json.is_object() && json.value("code", "") == code_ && json.contains("files")) {
        entries_ = json.at("files");
      }
    }
  }

  // The recorded drawing of `file` in `language` when its inputs are unchanged.
  std::optional<DrawingRecord> lookup(const std::string& file, const std::string& language) const {
    const std::lock_guard lock{mutex_};
    const std::string key = languageFile(file, language);
    if (!entries_.contains(key)) {
      return std::nullopt;
    }
    const auto& entry = entries_.at(key);
    DrawingRecord record;
    record.file = file;
    record.language = language;
    record.words = wordsFrom(entry.at("words"));
    record.problems = problemsFrom(entry.at("problems"));
    if (entry.value("inputs", "") != inputs(record)) {
      return std::nullopt;
    }
    return record;
  }

  void store(const DrawingRecord& record) {
    const std::lock_guard lock{mutex_};
    entries_[languageFile(record.file, record.language)] = {
        {"inputs", inputs(record)}, {"words", toJson(record.words)}, {"problems", toJson(record.problems)}};
  }

  void forget(const std::string& file) {
    const std::lock_guard lock{mutex_};
    entries_.erase(file);
  }

  void save() const {
    if (path_.empty()) {
      return;
    }
    fs::create_directories(path_.parent_path());
    const fs::path temp = path_.string() + ".tmp";
    std::ofstream(temp) << nlohmann::json{{"code", code_}, {"files", entries_}}.dump() << "\n";
    fs::rename(temp, path_);
  }

 private:
  static std::string inputs(const DrawingRecord& record) {
    return std::to_string(hashBytes(wordsFingerprint(record.language, record.words)));
  }

  fs::path path_;
  std::string code_;
  nlohmann::json entries_ = nlohmann::json::object();
  mutable std::mutex mutex_;
};

// --- drawing everything --------------------------------------------------------

// Runs jobs on a pool of threads; a job may add more (the other languages of
// a picture found to have words).
class Pool {
 public:
  using Job = std::function<void(Pool&)>;

  void add(Job job) {
    const std::lock_guard lock{mutex_};
    queue_.push_back(std::move(job));
    ready_.notify_one();
  }

  // A job to run before those waiting: the other languages of a picture just
  // drawn, while the layers they share are still kept (layers.h).
  void addNext(Job job) {
    const std::lock_guard lock{mutex_};
    queue_.push_front(std::move(job));
    ready_.notify_one();
  }

  void run(unsigned threads) {
    std::vector<std::jthread> workers;
    for (unsigned t = 0; t < threads; ++t) {
      workers.emplace_back([this] { work(); });
    }
  }

 private:
  void work() {
    std::unique_lock lock{mutex_};
    while (true) {
      ready_.wait(lock, [&] { return !queue_.empty() || running_ == 0; });
      if (queue_.empty()) {
        ready_.notify_all();
        return;
      }
      Job job = std::move(queue_.front());
      queue_.pop_front();
      ++running_;
      lock.unlock();
      job(*this);
      lock.lock();
      --running_;
      ready_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<Job> queue_;
  int running_ = 0;
};

// Draws every picture (each with words in every language) and makes every
// data file; with an output folder, writes the files whose bytes changed and
// removes language versions a picture no longer has. Returns what the
// drawings recorded.
Report generate(const Options& options, int& status) {
  const bool writing = !options.out.empty();
  std::vector<Timing> timings;
  std::mutex timingsMutex;
  // Draws one file's densities, noting what it cost.
  const auto draw = [&](const std::string& file, const Picture& p, DrawingRecord* record) {
    const auto start = std::chrono::steady_clock::now();
    const CpuMeter meter;
    auto made = encodeDensities(file, p, record);
    const Timing t{file, meter.seconds(),
                   std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()};
    const std::lock_guard lock{timingsMutex};
    timings.push_back(t);
    return made;
  };
  Cache cache(writing ? options.cache : fs::path{},
              writing && !options.cache.empty() ? codeFingerprint() : "");
  Report report;
  std::mutex mutex;
  std::vector<std::string> errors;
  std::atomic<int> files{0}, written{0}, drawn{0};
  const auto fail = [&](const std::string& message) {
    const std::lock_guard lock{mutex};
    errors.push_back(message);
  };
  std::function<void(const Group&, const Picture&, const DrawingRecord&, Pool&)> finish;
  finish = [&](const Group& group, const Picture& p, const DrawingRecord& record, Pool& pool) {
    {
      const std::lock_guard lock{mutex};
      PictureReport& r = report[p.file];
      if (record.language == kCommonLanguage) {
        r.words = record.words;
      }
      r.problems[record.language] = record.problems;
    }
    if (record.language != kCommonLanguage) {
      return;
    }
    if (record.words.empty()) {
      forgetLayers(p.file);
      // A picture without words has one version for every language.
      if (writing) {
        for (const std::string_view language : kLanguages) {
          if (language != kCommonLanguage) {
            const std::string file = languageFile(p.file, language);
            fs::remove(options.out / file);
            fs::remove(options.out / densityFile(file, kPixelScale));
            cache.forget(file);
          }
        }
      }
      return;
    }
    if (!writing) {
      return;  // in memory the English drawing tells all that is asked
    }
    for (const std::string_view language : kLanguages) {
      if (language == kCommonLanguage ||
          (!options.languages.empty() && !options.languages.contains(std::string(language)))) {
        continue;
      }
      pool.addNext([&, language](Pool& more) {
        DrawingRecord own;
        own.group = group.name;
        own.language = std::string(language);
        try {
          const std::string file = languageFile(p.file, language);
          ++files;
          if (auto kept = cache.lookup(p.file, own.language); kept && madeAlready(options.out, file)) {
            finish(group, p, *kept, more);
            return;
          }
          const auto made = draw(file, p, &own);
          ++drawn;
          if (writing) {
            written += writeAll(options.out, made);
            cache.store(own);
          }
          finish(group, p, own, more);
        } catch (const std::exception& e) {
          fail(p.file + " (" + own.language + "): " + e.what());
        }
      });
    }
  };
  Pool pool;
  for (const Group& group : groups()) {
    for (const Picture& p : group.pictures) {
      if (!options.only.empty() && p.file.find(options.only) == std::string::npos) {
        continue;
      }
      pool.add([&](Pool& more) {
        DrawingRecord record;
        record.group = group.name;
        try {
          ++files;
          if (auto kept = cache.lookup(p.file, record.language);
              kept && writing && madeAlready(options.out, p.file)) {
            finish(group, p, *kept, more);
            return;
          }
          const auto made = draw(p.file, p, &record);
          ++drawn;
          if (writing) {
            written += writeAll(options.out, made);
            cache.store(record);
          }
          finish(group, p, record, more);
        } catch (const std::exception& e) {
          fail(p.file + ": " + e.what());
        }
      });
    }
    if (!writing) {
      continue;
    }
    for (const DataFile& f : group.files) {
      if (options.only.empty() || f.file.find(options.only) != std::string::npos) {
        pool.add([&](Pool&) {
          try {
            ++files;
            if (writeIfChanged(options.out / f.file, f.make())) {
              ++written;
            }
          } catch (const std::exception& e) {
            fail(f.file + ": " + e.what());
          }
        });
      }
    }
  }
  pool.run(options.jobs);
  if (writing) {
    cache.save();
  }
  if (!options.timings.empty()) {
    writeTimings(options.timings, timings);
  }
  for (const auto& e : errors) {
    std::cerr << "artgen: " << e << "\n";
  }
  const LayerCounts layers = layerCounts();
  std::cout << "artgen: " << files << " files, " << drawn << " drawn, " << written << " changed; "
            << layers.drawn << " layers drawn, " << layers.reused << " reused for other languages\n";
  if (!errors.empty()) {
    status = EXIT_FAILURE;
  }
  return report;
}

void writeManifest(const fs::path& path, const Report& report) {
  // One entry per line keeps the file easy to read and to diff.
  std::ofstream out(path);
  out << "{\n";
  bool first = true;
  const auto entry = [&](const std::string& file, const nlohmann::json& value) {
    out << (first ? "" : ",\n") << "  " << nlohmann::json(file).dump() << ": " << value.dump();
    first = false;
  };
  for (const Group& group : groups()) {
    for (const Picture& p : group.pictures) {
      nlohmann::json size = {p.width, p.height};
      if (!p.note.empty()) {
        size.push_back(p.note);
      }
      entry(p.file, size);
      if (const auto r = report.find(p.file); r != report.end() && !r->second.words.empty()) {
        for (const std::string_view language : kLanguages) {
          if (language != kCommonLanguage) {
            entry(languageFile(p.file, language), size);
          }
        }
      }
    }
    for (const DataFile& f : group.files) {
      entry(f.file, nullptr);
    }
  }
  out << "\n}\n";
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        usage();
        std::exit(EXIT_FAILURE);
      }
      return argv[++i];
    };
    if (arg == "--out") {
      options.out = value();
    } else if (arg == "--source") {
      setSourceFolder(value());
    } else if (arg == "--strings") {
      setStringsFolder(value());
    } else if (arg == "--cache") {
      options.cache = value();
    } else if (arg == "--report") {
      options.report = value();
    } else if (arg == "--timings") {
      options.timings = value();
    } else if (arg == "--languages") {
      std::stringstream list(value());
      for (std::string code; std::getline(list, code, ',');) {
        options.languages.insert(code);
      }
    } else if (arg == "--contact") {
      options.contact = value();
    } else if (arg == "--write-manifest") {
      options.manifest = value();
    } else if (arg == "--zoom") {
      options.zoom = std::max(0.1, std::atof(value().c_str()));
    } else if (arg == "--only") {
      options.only = value();
    } else if (arg == "--jobs") {
      options.jobs = static_cast<unsigned>(std::max(1, std::atoi(value().c_str())));
    } else {
      usage();
      return EXIT_FAILURE;
    }
  }
  if (options.out.empty() && options.contact.empty() && options.manifest.empty()) {
    usage();
    return EXIT_FAILURE;
  }
  try {
    int status = EXIT_SUCCESS;
    // Which pictures have words is known only by drawing them; without an
    // output folder they are drawn in memory.
    const Report report = generate(options, status);
    if (!options.report.empty()) {
      writeReport(options.report, report);
    }
    if (!options.manifest.empty()) {
      writeManifest(options.manifest, report);
    }
    if (!options.contact.empty()) {
      std::set<std::string> worded;
      for (const auto& [file, r] : report) {
        if (!r.words.empty()) {
          worded.insert(file);
        }
      }
      const int sheets =
          writeContactSheets(options.contact, options.only, options.zoom, worded, options.languages);
      const int mockups = writeMockups(options.contact);
      std::cout << "artgen: " << sheets << " contact sheets and " << mockups << " mock-ups in "
                << options.contact.string() << "\n";
    }
    return status;
  } catch (const std::exception& e) {
    std::cerr << "artgen: " << e.what() << "\n";
    return EXIT_FAILURE;
  }
}
