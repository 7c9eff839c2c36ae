// artgen: draws every registered picture and data file into the resources
// folder, writing only files whose bytes changed, and optionally contact
// sheets or the manifest of what it makes.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "contact.h"
#include "draw.h"
#include "encode.h"
#include "mockups.h"
#include "registry.h"

namespace fs = std::filesystem;
using namespace lumenary::artwork;

namespace {

struct Options {
  fs::path out;
  fs::path contact;
  fs::path manifest;  // where to write the manifest of what is made
  std::string only;   // only files whose name contains this
  double zoom = 1;    // magnification of the contact sheets
  unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
};

void usage() {
  std::cerr << "usage: artgen [--out DIR] [--source DIR] [--contact DIR] [--write-manifest FILE]\n"
               "              [--only TEXT] [--zoom F] [--jobs N]\n";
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

int generate(const Options& options) {
  // Each job makes one or more files (a picture at each of its densities).
  std::vector<std::function<std::vector<EncodedFile>()>> jobs;
  for (const Group& group : groups()) {
    for (const Picture& p : group.pictures) {
      if (options.only.empty() || p.file.find(options.only) != std::string::npos) {
        jobs.emplace_back([&p] { return encodeDensities(p.file, drawPicture(p).get()); });
      }
    }
    for (const DataFile& f : group.files) {
      if (options.only.empty() || f.file.find(options.only) != std::string::npos) {
        jobs.emplace_back([&f] { return std::vector<EncodedFile>{{f.file, f.make()}}; });
      }
    }
  }
  std::atomic<std::size_t> next{0};
  std::atomic<int> written{0};
  std::mutex errorMutex;
  std::vector<std::string> errors;
  const auto work = [&] {
    for (std::size_t i = next++; i < jobs.size(); i = next++) {
      try {
        for (const auto& [file, bytes] : jobs[i]()) {
          if (writeIfChanged(options.out / file, bytes)) {
            ++written;
          }
        }
      } catch (const std::exception& e) {
        const std::lock_guard lock{errorMutex};
        errors.emplace_back(e.what());
      }
    }
  };
  {
    std::vector<std::jthread> workers;
    for (unsigned t = 0; t < options.jobs; ++t) {
      workers.emplace_back(work);
    }
  }
  for (const auto& e : errors) {
    std::cerr << "artgen: " << e << "\n";
  }
  std::cout << "artgen: " << jobs.size() << " pictures and files, " << written << " changed\n";
  return errors.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

void writeManifest(const fs::path& path) {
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
    if (!options.manifest.empty()) {
      writeManifest(options.manifest);
    }
    if (!options.out.empty()) {
      status = generate(options);
    }
    if (!options.contact.empty()) {
      const int sheets = writeContactSheets(options.contact, options.only, options.zoom);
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
