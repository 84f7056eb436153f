/*
 * Stores and finds navigation meshes by the exact input they were built from. Both directions
 * build the same header from settings and triangles, and its hash names the file. Write appends
 * the mesh data to that header; Find compares the whole header before reading the data, so the
 * hash only locates a candidate and never decides a match.
 */
#include "platform/navigation/baked_nav_meshes.h"

#include <xxhash.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

namespace ds {

namespace {

constexpr std::array<char, 8> kMagic{'D', 'S', 'N', 'A', 'V', 'M', '1', '\n'};

// The order of these values is part of the file format and of the hash: changing it leaves
// existing files unfound.
std::array<float, 6> SettingsOf(const NavigationSettings& s) {
  return {s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope, s.cellSize, s.cellHeight};
}

// The file is the build machine's own: its floats and integers as they lie
// in memory, each array after its length.
template <class T>
void Put(std::string& out, const std::vector<T>& values) {
  // A fixed 64-bit count keeps the length field the same size whatever size_t is.
  const std::uint64_t count = values.size();
  out.append(reinterpret_cast<const char*>(&count), sizeof count);
  out.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
}

template <class T>
bool Take(std::string_view& in, std::vector<T>& values) {
  std::uint64_t count = 0;
  if (in.size() < sizeof count) return false;
  std::copy_n(in.data(), sizeof count, reinterpret_cast<char*>(&count));
  in.remove_prefix(sizeof count);
  // Dividing avoids the overflow that multiplying a damaged count could cause, and the check comes
  // before any memory is reserved. With 100 bytes left and 12-byte elements, a count of 8 passes
  // and 9 fails.
  if (count > in.size() / sizeof(T)) return false;
  values.resize(count);
  std::copy_n(in.data(), count * sizeof(T), reinterpret_cast<char*>(values.data()));
  in.remove_prefix(count * sizeof(T));
  return true;
}

// What a file must hold before its mesh: the magic, the settings and the
// triangles the mesh was built from.
std::string Header(const NavGeometry& geometry, const NavigationSettings& settings) {
  // The arrays go in as raw bytes, so a match is bit for bit: reordered triangles or the slightest
  // change in a vertex give another header.
  std::string out(kMagic.begin(), kMagic.end());
  const std::array<float, 6> values = SettingsOf(settings);
  out.append(reinterpret_cast<const char*>(values.data()), sizeof values);
  Put(out, geometry.vertices);
  Put(out, geometry.triangles);
  return out;
}

}  // namespace

std::filesystem::path BakedNavMeshes::DefaultFolder() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // Looked up beside the executable, not the working directory, so it doesn't matter where the
    // game is started from. If the link can't be read or the folder is missing, the build tree's
    // folder is used.
    const std::filesystem::path installed = exe.parent_path() / DS_INSTALLED_NAVIGATION;
    if (std::filesystem::is_directory(installed, ec)) return installed;
  }
  return DS_NAVIGATION_DIR;
}

std::filesystem::path BakedNavMeshes::FileOf(const std::string& header) const {
  char name[32];
  // 16 hex digits and the 8-character extension need 25 bytes with the terminator, so the name
  // fits the buffer.
  std::snprintf(name, sizeof name, "%016llx.navmesh",
                static_cast<unsigned long long>(XXH3_64bits(header.data(), header.size())));
  return folder_ / name;
}

std::optional<std::vector<unsigned char>> BakedNavMeshes::Find(
    const NavGeometry& geometry, const NavigationSettings& settings) const {
  if (folder_.empty()) return std::nullopt;
  const std::string header = Header(geometry, settings);
  std::ifstream file(FileOf(header), std::ios::binary);
  if (!file) return std::nullopt;
  const std::string contents{std::istreambuf_iterator<char>(file),
                             std::istreambuf_iterator<char>()};
  // Another level whose name collides, or a file cut short, is no mesh.
  if (contents.compare(0, header.size(), header) != 0) return std::nullopt;
  std::string_view rest(contents);
  rest.remove_prefix(header.size());
  std::vector<unsigned char> data;
  // The data must fill the rest of the file exactly: a short array, trailing bytes or an empty
  // mesh all count as not found.
  if (!Take(rest, data) || !rest.empty() || data.empty()) return std::nullopt;
  return data;
}

bool BakedNavMeshes::Write(const NavGeometry& geometry, const NavigationSettings& settings,
                           const std::vector<unsigned char>& data, std::string& why) const {
  std::error_code ec;
  // The error is not examined here; a folder that couldn't be made shows up as a failed write
  // below.
  std::filesystem::create_directories(folder_, ec);
  std::string contents = Header(geometry, settings);
  // The path must be taken before the data is appended, because Find has only the header to hash.
  const std::filesystem::path path = FileOf(contents);
  Put(contents, data);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(contents.data(), static_cast<std::streamsize>(contents.size()));
  // Closing flushes what is still buffered, so the check after it also catches a write that fails
  // late, as on a full disk.
  file.close();
  if (!file) {
    why = "cannot write " + path.string();
    return false;
  }
  return true;
}

}  // namespace ds
