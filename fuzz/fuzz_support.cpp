/*
 * Gives a fuzzer's input bytes a place on disk. One temp folder, made on first use, holds the
 * input files and a content tree for scenes. SceneInput builds on the other functions, and an
 * input written under the same name replaces the last.
 */
#include "fuzz/fuzz_support.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace ds::fuzz {

namespace fs = std::filesystem;

namespace {

class OwnFolder {
 public:
  OwnFolder() {
    std::string pattern = (fs::temp_directory_path() / "duststrike-fuzz-XXXXXX").string();
    // mkdtemp fills in the six X's in place, so the pattern must be writable and afterwards holds
    // the real path.
    if (!mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
  }
  ~OwnFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  OwnFolder(const OwnFolder&) = delete;
  OwnFolder& operator=(const OwnFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

}  // namespace

const fs::path& Folder() {
  static OwnFolder folder;
  return folder.path();
}

fs::path WriteInput(std::string_view relative, const std::uint8_t* data, std::size_t size) {
  fs::path file = Folder() / relative;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) std::abort();  // a fuzzer that cannot write its input tests nothing
  return file;
}

const fs::path& ContentFolder() {
  // Runs once: creating the symlink a second time would throw, as it already exists.
  static const fs::path content = [] {
    fs::path folder = Folder() / "content";
    fs::create_directories(folder / "scenes");
    fs::create_directory_symlink(DS_FUZZ_TEMPLATES_DIR, folder / "templates");
    return folder;
  }();
  return content;
}

HostOptions SceneInput(const std::uint8_t* data, std::size_t size) {
  HostOptions options;
  options.contentDir = ContentFolder();  // made first: the scene goes into it
  WriteInput("content/scenes/Fuzz.yaml", data, size);
  options.echoLog = false;
  return options;
}

}  // namespace ds::fuzz
