#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace ds {

// Whether the files a run writes can be written, asked before anything runs
// so that a bad path fails at once instead of leaving a run that saved
// nothing. Each gives the reason it cannot, or nothing when it can. Neither
// creates or changes anything: a missing file and its folders are left for
// the writer to make.

// A save store's SQLite file: it (or the folder it would be made in) must
// be writable, and an existing file must be a database that can take a write.
std::optional<std::string> SaveFileProblem(const std::filesystem::path& file);

// A file that lines are appended to (the analytics events).
std::optional<std::string> AppendFileProblem(const std::filesystem::path& file);

}  // namespace ds
