/*
 * Tests the typed key-value store: how reads, writes and erasure behave, and what a later session
 * finds on disk. The parameterised suite runs the same rules on a memory store and on a file
 * store, reading the file again after a reopen. The other tests work on files to cover exact
 * values, a killed process, the WAL's size, permissions, failed opening and the default path. A
 * store is reset before its file is reopened, so that the second reading comes from disk and not
 * from the first object's memory.
 */
#include "platform/store/persistent_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <thread>
#include <vector>

#include "platform/engine/debug_log.h"
#include "platform/store/sqlite_store.h"
#include "tests/store/store_fixture.h"

namespace ds {

namespace {

namespace fs = std::filesystem;

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();
// One small write adds one frame to the WAL of a new save.
constexpr int kNewFileFrameBytes = SqliteStore::kNewFilePageSize + SqliteStore::kFrameHeaderBytes;

// The key rules hold whether or not a file backs the store.
enum class Backing { kMemory, kFile };

// Each TEST_P of this class runs once per backing. Tests put their checks of stored values through
// CheckNowAndAfterReopen, so the same expectations cover memory and disk.
class StoreSemanticsTest : public StoreTest, public ::testing::WithParamInterface<Backing> {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    store_ = GetParam() == Backing::kFile ? OpenSave() : PersistentStore::InMemory(log_);
  }
  // A healthy store has nothing to report.
  void TearDown() override {
    // The store goes first, so that anything it logs while closing is still caught by the check
    // below.
    store_.reset();
    EXPECT_TRUE(log_.Lines().empty()) << (log_.Lines().empty() ? "" : log_.Lines().front());
    StoreTest::TearDown();
  }
  // Runs `check` now and, for a file, again after reopening it.
  void CheckNowAndAfterReopen(const std::function<void(const PersistentStore&)>& check) {
    check(*store_);
    if (GetParam() != Backing::kFile) return;
    // Closing before OpenSave matters: assigning directly would open the second store while the
    // first still had the file.
    store_.reset();
    store_ = OpenSave();
    check(*store_);
  }

  std::unique_ptr<PersistentStore> store_;
};

INSTANTIATE_TEST_SUITE_P(Backings, StoreSemanticsTest,
                         ::testing::Values(Backing::kMemory, Backing::kFile), [](const auto& info) {
                           // Gives the tests readable names, ending in File or Memory instead of
                           // an index.
                           return info.param == Backing::kFile ? "File" : "Memory";
                         });

TEST_P(StoreSemanticsTest, MissingKeysGiveTheDefaultOrTheGivenFallback) {
  EXPECT_FALSE(store_->HasKey("missing"));
  // Without a fallback a missing key reads as zero or as an empty string, so only HasKey can tell
  // it from a stored zero.
  EXPECT_EQ(store_->GetInt("missing"), 0);
  EXPECT_EQ(store_->GetInt("missing", 7), 7);
  EXPECT_EQ(store_->GetFloat("missing"), 0.0f);
  EXPECT_EQ(store_->GetFloat("missing", 1.5f), 1.5f);
  EXPECT_EQ(store_->GetString("missing"), "");
  EXPECT_EQ(store_->GetString("missing", "none"), "none");
}

TEST_P(StoreSemanticsTest, KeysAreCaseSensitive) {
  store_->SetInt("Coins", 3);
  CheckNowAndAfterReopen([](const PersistentStore& store) {
    EXPECT_EQ(store.GetInt("Coins"), 3);
    // Looks for the other spellings as well as the right one, because a lookup that ignored case
    // would still find "Coins".
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_FALSE(store.HasKey("COINS"));
  });
}

// What a key reads as after a run of writes: a reading of another type gives
// its fallback.
struct TypeCase {
  const char* name;
  // The write gets the case's name as its key, so the cases share one store without touching each
  // other's values.
  std::function<void(PersistentStore&, std::string_view)> write;
  // Only the reading that matches the last write is filled in; an empty optional means that the
  // getter must return the caller's fallback.
  std::optional<int> as_int;
  std::optional<float> as_float;
  std::optional<std::string> as_string;
};

TEST_P(StoreSemanticsTest, AKeyHoldsTheTypeOfItsLastWrite) {
  const TypeCase cases[] = {
      {"int", [](auto& s, auto k) { s.SetInt(k, -4); }, -4, {}, {}},
      {"float", [](auto& s, auto k) { s.SetFloat(k, 0.5f); }, {}, 0.5f, {}},
      {"string", [](auto& s, auto k) { s.SetString(k, "hi"); }, {}, {}, "hi"},
      {"empty_string", [](auto& s, auto k) { s.SetString(k, ""); }, {}, {}, ""},
      {"int_then_int",
       [](auto& s, auto k) {
         s.SetInt(k, 1);
         s.SetInt(k, 2);
       },
       2,
       {},
       {}},
      {"int_then_float",
       [](auto& s, auto k) {
         s.SetInt(k, 1);
         s.SetFloat(k, 2.5f);
       },
       {},
       2.5f,
       {}},
      {"float_then_string",
       [](auto& s, auto k) {
         s.SetFloat(k, 1.0f);
         s.SetString(k, "3");
       },
       {},
       {},
       "3"},
      {"string_then_int",
       [](auto& s, auto k) {
         s.SetString(k, "x");
         s.SetInt(k, 9);
       },
       9,
       {},
       {}},
  };
  // All the writes come before any check, so a case also fails if a later key disturbs an earlier
  // one.
  for (const TypeCase& c : cases) c.write(*store_, c.name);
  CheckNowAndAfterReopen([&](const PersistentStore& store) {
    for (const TypeCase& c : cases) {
      SCOPED_TRACE(c.name);
      EXPECT_TRUE(store.HasKey(c.name));
      // No case stores -77, so getting it back proves that the fallback was used and the value was
      // not converted. After "float_then_string", for example, the key holds the text "3" and
      // GetInt still gives -77.
      EXPECT_EQ(store.GetInt(c.name, -77), c.as_int.value_or(-77));
      EXPECT_EQ(store.GetFloat(c.name, -77.0f), c.as_float.value_or(-77.0f));
      EXPECT_EQ(store.GetString(c.name, "fallback"), c.as_string.value_or("fallback"));
    }
  });
}

struct AddCase {
  const char* name;
  // Prepares the key before the addition; the "missing" case leaves it absent and so starts from
  // zero.
  std::function<void(PersistentStore&, std::string_view)> before;
  int delta;
  int expected;
};

TEST_P(StoreSemanticsTest, AddIntSaturatesAtTheIntRange) {
  // The sum is clamped to the int range and does not wrap: kIntMax - 1 plus 5 gives kIntMax. The
  // largest and smallest int together give -1, which is in range and stays as it is. A float or
  // string under the key counts as zero, so "12" plus 3 gives 3.
  const AddCase cases[] = {
      {"missing", [](auto&, auto) {}, 5, 5},
      {"plain", [](auto& s, auto k) { s.SetInt(k, 40); }, 2, 42},
      {"top", [](auto& s, auto k) { s.SetInt(k, kIntMax - 1); }, 5, kIntMax},
      {"top_by_max", [](auto& s, auto k) { s.SetInt(k, kIntMax); }, kIntMax, kIntMax},
      {"bottom", [](auto& s, auto k) { s.SetInt(k, kIntMin + 1); }, -5, kIntMin},
      {"bottom_by_min", [](auto& s, auto k) { s.SetInt(k, kIntMin); }, kIntMin, kIntMin},
      {"max_plus_min", [](auto& s, auto k) { s.SetInt(k, kIntMax); }, kIntMin, -1},
      {"string_counts_as_zero", [](auto& s, auto k) { s.SetString(k, "12"); }, 3, 3},
      {"float_counts_as_zero", [](auto& s, auto k) { s.SetFloat(k, 2.5f); }, 1, 1},
  };
  for (const AddCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.before(*store_, c.name);
    // AddInt returns the new total, and the check further down shows that the same total was
    // stored.
    EXPECT_EQ(store_->AddInt(c.name, c.delta), c.expected);
  }
  CheckNowAndAfterReopen([&](const PersistentStore& store) {
    for (const AddCase& c : cases) EXPECT_EQ(store.GetInt(c.name, -77), c.expected) << c.name;
  });
}

TEST_P(StoreSemanticsTest, DeleteAllErasesEveryKeyAndLaterWritesStay) {
  store_->SetInt("a", 1);
  store_->SetFloat("b", 2.0f);
  store_->SetString("c", "3");
  store_->DeleteAll();
  // Written after the erasure, to show that the erasure does not reach forward to later writes,
  // even once the file is reopened.
  store_->SetInt("after", 4);
  CheckNowAndAfterReopen([](const PersistentStore& store) {
    for (const char* key : {"a", "b", "c"}) EXPECT_FALSE(store.HasKey(key)) << key;
    EXPECT_EQ(store.GetInt("after"), 4);
  });
}

// Plain equality would not do: it takes -0.0 and 0.0 as equal and a NaN as unequal to itself.
// Comparing the bits tells the zeros apart, while any NaN is accepted for a NaN.
bool SameFloat(float a, float b) {
  return std::isnan(a) ? std::isnan(b)
                       : std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

TEST_F(StoreTest, ReopeningRestoresEveryValueExactly) {
  const int ints[] = {0, -1, kIntMax, kIntMin};
  // These are values that a detour through decimal text or a careless conversion could change:
  // fractions without an exact binary form, negative zero, the smallest denormal, the extremes,
  // the infinities and NaN.
  const float floats[] = {0.1f,
                          -0.0f,
                          1.0f / 3.0f,
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::lowest(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN()};
  // The explicit length of 10 keeps the NUL and the text behind it; built from the bare literal,
  // the string would end after "nul".
  const std::string strings[] = {"", "plain", "ünïcödé ✓", std::string("nul\0inside", 10),
                                 std::string(100'000, 'z')};
  auto store = OpenSave();
  for (size_t i = 0; i < std::size(ints); ++i) store->SetInt("i" + std::to_string(i), ints[i]);
  for (size_t i = 0; i < std::size(floats); ++i) {
    store->SetFloat("f" + std::to_string(i), floats[i]);
  }
  for (size_t i = 0; i < std::size(strings); ++i) {
    store->SetString("s" + std::to_string(i), strings[i]);
  }
  store.reset();

  store = OpenSave();
  for (size_t i = 0; i < std::size(ints); ++i) {
    // None of the stored numbers is 5, so a key that got lost shows up as the fallback and cannot
    // pass for a stored zero.
    EXPECT_EQ(store->GetInt("i" + std::to_string(i), 5), ints[i]);
  }
  for (size_t i = 0; i < std::size(floats); ++i) {
    const float loaded = store->GetFloat("f" + std::to_string(i), 5.0f);
    EXPECT_TRUE(SameFloat(loaded, floats[i])) << i << ": " << loaded << " vs " << floats[i];
  }
  for (size_t i = 0; i < std::size(strings); ++i) {
    EXPECT_EQ(store->GetString("s" + std::to_string(i), "fallback"), strings[i]) << i;
  }
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(StoreTest, WritesSurviveAKilledProcess) {
  // Enough writes for the background checkpointer to run in the middle.
  const int writes = static_cast<int>(SqliteStore::kCheckpointBytes / kNewFileFrameBytes * 3 / 2);
  // The fork comes before any store is opened, because an SQLite connection must not be carried
  // into a child process.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child opens its own store and ends by SIGKILL, so no destructor runs and the store gets no
  // chance to save anything on closing. Whatever the parent finds must have been handed to the
  // system by the writes themselves.
  if (child == 0) {
    DebugLog log;
    log.SetEcho(false);
    auto store = PersistentStore::OpenFile(SavePath(), log);
    for (int i = 0; i < writes; ++i) store->SetInt("k" + std::to_string(i), i);
    store->SetFloat("f", 0.25f);
    store->SetString("s", "last words");
    ::raise(SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Makes sure that the child got as far as killing itself; an earlier crash or a normal exit
  // would make the checks below meaningless.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  auto store = OpenSave();
  for (int i = 0; i < writes; ++i) ASSERT_EQ(store->GetInt("k" + std::to_string(i), -1), i) << i;
  EXPECT_EQ(store->GetFloat("f"), 0.25f);
  EXPECT_EQ(store->GetString("s"), "last words");
}

// The WAL header counts how many times the WAL has been started over.
std::uint32_t WalRestarts(const fs::path& wal) {
  // The count is the big-endian 32-bit number in bytes 12 to 15 of the header. The zeroed buffer
  // makes a WAL that does not exist yet read as 0.
  unsigned char header[16] = {};
  std::ifstream(wal, std::ios::binary).read(reinterpret_cast<char*>(header), sizeof header);
  return std::uint32_t{header[12]} << 24 | std::uint32_t{header[13]} << 16 |
         std::uint32_t{header[14]} << 8 | header[15];
}

TEST_F(StoreTest, TheCheckpointerStartsTheWalOverAfterABurst) {
  // Auto-checkpoints are off, so without the background thread the WAL would
  // only ever grow; each burst here adds more than the threshold to it.
  constexpr int kBursts = 3;
  const fs::path wal = SavePath().string() + "-wal";
  auto store = OpenSave();
  for (int burst = 0; burst < kBursts; ++burst) {
    // Taken before the burst, since the checkpointer may start the WAL over while the writes are
    // still going on.
    const std::uint32_t before = WalRestarts(wal);
    // The 100 extra frames push the burst clearly past the threshold.
    for (int i = 0; i < SqliteStore::kCheckpointBytes / kNewFileFrameBytes + 100; ++i) {
      store->SetInt("k", i);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The checkpointer works on its own thread, so the test polls for up to ten seconds and goes
    // on as soon as the count changes.
    while (WalRestarts(wal) == before && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_NE(WalRestarts(wal), before) << "burst " << burst;
  }
  // Starting over reuses the file from its beginning without shrinking it, so its size shows the
  // furthest the WAL ever got. Three bursts with no restart would have taken it past three
  // thresholds.
  EXPECT_LT(fs::file_size(wal), 2 * SqliteStore::kCheckpointBytes);
}

// Keeps only the permission bits, without the file type. A path that cannot be read fails the test
// and gives 0, as the struct starts zeroed.
mode_t Mode(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 0777;
}

TEST_F(StoreTest, FileAndNewFoldersAreUserOnly) {
  // With this common mask, default creation would leave folders at 0755 and files at 0644, so the
  // stricter modes below must come from the store. The mask belongs to the whole process and is
  // put back afterwards.
  const mode_t old_mask = ::umask(022);
  const fs::path path = dir_ / "a" / "b" / "save.db";
  auto store = PersistentStore::OpenFile(path, log_);
  store->SetInt("k", 1);
  ::umask(old_mask);

  EXPECT_EQ(Mode(dir_ / "a"), 0700u);
  EXPECT_EQ(Mode(dir_ / "a" / "b"), 0700u);
  // SQLite removes the two side files when the last connection closes, so the store has to stay
  // open during this check.
  for (const char* suffix : {"", "-wal", "-shm"}) {
    EXPECT_EQ(Mode(path.string() + suffix), 0600u) << suffix;
  }
}

TEST_F(StoreTest, UnopenableFileServesFromMemoryAndLogsOnce) {
  // /dev/null is a device and not a folder, so nothing can be created below it, whichever user
  // runs the test.
  auto store = PersistentStore::OpenFile("/dev/null/x/save.db", log_);
  store->SetInt("coins", 5);
  store->SetFloat("speed", 1.5f);
  store->DeleteAll();
  store->SetString("name", "ace");
  // The 5 was erased by DeleteAll, so the addition starts from zero; erasure works in memory just
  // as it does on file.
  EXPECT_EQ(store->AddInt("coins", 2), 2);

  EXPECT_EQ(store->GetInt("coins"), 2);
  EXPECT_FALSE(store->HasKey("speed"));
  EXPECT_EQ(store->GetString("name"), "ace");
  // Several writes met the same failure, yet it is reported once.
  ASSERT_EQ(log_.Lines().size(), 1u);
  EXPECT_TRUE(log_.Contains("/dev/null/x/save.db"));
}

TEST_F(StoreTest, OpeningIsRetriedOnLaterWrites) {
  // At first a plain file sits where the save folder should be.
  const fs::path slot = dir_ / "slot";
  std::ofstream(slot) << "not a folder";
  {
    // Prepares a real save in another folder, closed at the end of the block, which can later be
    // moved to where the store expects it.
    auto earlier = PersistentStore::OpenFile(dir_ / "earlier" / "save.db", log_);
    earlier->SetInt("saved", 7);
    earlier->SetInt("coins", 1);
  }
  auto store = PersistentStore::OpenFile(slot / "save.db", log_);
  store->SetInt("coins", 5);
  EXPECT_EQ(log_.Lines().size(), 1u);

  // Once the earlier save can be reached, its keys join the session's, and
  // the session's own writes win.
  fs::remove(slot);
  fs::rename(dir_ / "earlier", slot);
  // This write makes the store try the file again. The saved 7 then appears, while "coins" keeps
  // the session's 5 over the saved 1.
  store->SetInt("gems", 2);
  const auto check = [](const PersistentStore& s) {
    EXPECT_EQ(s.GetInt("saved"), 7);
    EXPECT_EQ(s.GetInt("coins"), 5);
    EXPECT_EQ(s.GetInt("gems"), 2);
  };
  check(*store);
  store.reset();
  check(*PersistentStore::OpenFile(slot / "save.db", log_));
  EXPECT_EQ(log_.Lines().size(), 1u);
}

// Sets (or with null, unsets) an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copies the old value, because setting the variable may invalidate the pointer that getenv
    // returned.
    if (const char* old = std::getenv(name)) old_ = old;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

 private:
  // Only the pointer is kept, so the name must outlive the scope; a string literal does.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(StoreDefaultPath, FollowsXdgDataHomeOnlyWhenAbsolute) {
  struct Case {
    const char* xdg;
    const char* expected;
  } cases[] = {
      {"/data/me", "/data/me/dust-strike/save.db"},
      {nullptr, "/home/pilot/.local/share/dust-strike/save.db"},
      {"", "/home/pilot/.local/share/dust-strike/save.db"},
      {"relative/data", "/home/pilot/.local/share/dust-strike/save.db"},
  };
  const ScopedEnv home("HOME", "/home/pilot");
  for (const Case& c : cases) {
    // Lives for one pass of the loop, so each case starts from the surroundings the test was
    // given.
    const ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(PersistentStore::DefaultPath(), fs::path(c.expected)) << (c.xdg ? c.xdg : "unset");
  }
}

}  // namespace
}  // namespace ds
