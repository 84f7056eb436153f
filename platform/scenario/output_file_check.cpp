#include "platform/scenario/output_file_check.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/store/persistent_store.h"

namespace ds {

namespace {

namespace fs = std::filesystem;

std::string Quoted(const fs::path& path) {
  return "'" + path.string() + "'";
}

// The folder the file would be made in: the nearest one that exists must be
// a folder we may create things in.
std::optional<std::string> FolderProblem(const fs::path& file) {
  fs::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code ec;
  while (!fs::exists(folder, ec)) {
    if (ec) return "cannot look at " + Quoted(folder) + ": " + ec.message();
    if (!folder.has_parent_path() || folder.parent_path() == folder) break;
    folder = folder.parent_path();
  }
  if (!fs::is_directory(folder, ec)) return Quoted(folder) + " is not a folder";
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    return "cannot create files in " + Quoted(folder) + ": " + std::strerror(errno);
  }
  return std::nullopt;
}

// An existing file that must be there as a file, not a folder or a device.
std::optional<std::string> KindProblem(const fs::path& file) {
  std::error_code ec;
  if (fs::is_directory(file, ec)) return "it is a folder";
  if (!fs::is_regular_file(file, ec)) return "it is not a regular file";
  return std::nullopt;
}

}  // namespace

std::optional<std::string> SaveFileProblem(const fs::path& file) {
  std::error_code ec;
  if (!fs::exists(file, ec)) return FolderProblem(file);
  if (auto problem = KindProblem(file)) return problem;
  return PersistentStore::WriteProblem(file);
}

std::optional<std::string> AppendFileProblem(const fs::path& file) {
  std::error_code ec;
  if (!fs::exists(file, ec)) return FolderProblem(file);
  if (auto problem = KindProblem(file)) return problem;
  const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0) return std::string(std::strerror(errno));
  ::close(fd);
  return std::nullopt;
}

}  // namespace ds
