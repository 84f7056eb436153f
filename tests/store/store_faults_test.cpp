/*
 * Puts the store through locks, read errors, read-only files and full disks, and checks that
 * neither the player's saved values nor the session's writes get lost or mixed up. A typical test
 * makes a fault, writes through it, lifts the fault and writes once more, since a later write is
 * what makes the store try again. It then checks the open store and a reopened one, so that both
 * memory and file are covered. The log and SaveError are followed alongside: one line for each
 * outage, and an error that lasts until everything is saved.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/persistent_store.h"
#include "platform/store/sqlite_store.h"
#include "tests/store/store_fixture.h"
#include "tests/support/failing_vfs.h"

namespace ds {
namespace {

namespace fs = std::filesystem;
using testing::FailingVfs;

constexpr int kIntMax = std::numeric_limits<int>::max();

// A file that cannot be opened gives an empty string and no failure.
std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string AllLines(const DebugLog& log) {
  std::string all;
  for (const std::string& line : log.Lines()) all += line + "\n";
  return all;
}

// The same file through a second connection, as another process would hold it.
class OtherConnection {
 public:
  explicit OtherConnection(const fs::path& path) {
    EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
  }
  ~OtherConnection() { sqlite3_close_v2(db_); }
  void Run(const char* sql) {
    // SQLite allocates the message, so it has to be released with sqlite3_free, which also accepts
    // the null left by a successful call.
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
  }

 private:
  sqlite3* db_ = nullptr;
};

class StoreFaultTest : public StoreTest {
 protected:
  // A player's save from an earlier session.
  void SaveEarlierSession() {
    auto store = OpenSave();
    store->SetInt("Cash", 5000);
    store->SetInt("UnlockedLevel1", 4);
    store->SetString("Scar", "unlocked");
    store->SetInt("TotalMedKits", 2);
  }

  // A test's local stores are destroyed before this member, so they can still use it while they
  // close.
  FailingVfs vfs_;
};

// What keeps the game from the player's save as it starts, and how it passes.
struct Obstacle {
  const char* name;
  // Decides what the session sees meanwhile: either the saved values, or only its own writes on
  // top of nothing.
  bool values_readable;  // the saved values can be read while it lasts
  std::function<void(FailingVfs&, const fs::path&)> put;
  std::function<void(FailingVfs&, const fs::path&)> clear;
};

TEST_F(StoreFaultTest, ASaveThatCannotBeOpenedAtStartIsNeverWrittenOver) {
  // Declared outside the table because one lambda fills it and another empties it, both by
  // reference.
  std::unique_ptr<OtherConnection> other;
  const Obstacle obstacles[] = {
      {"lock_held_by_another_process", false,
       [&](FailingVfs&, const fs::path& save) {
         other = std::make_unique<OtherConnection>(save);
         // In exclusive locking mode the connection keeps its lock after the COMMIT, until it is
         // closed. Resetting the connection is therefore what clears this obstacle.
         other->Run("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;");
       },
       [&](FailingVfs&, const fs::path&) { other.reset(); }},
      {"read_error", false, [](FailingVfs& vfs, const fs::path&) { vfs.FailReads(true); },
       [](FailingVfs& vfs, const fs::path&) { vfs.FailReads(false); }},
      {"read_only_file", true, [](FailingVfs& vfs, const fs::path&) { vfs.OpenReadOnly(true); },
       [](FailingVfs& vfs, const fs::path&) { vfs.OpenReadOnly(false); }},
      {"full_disk", true, [](FailingVfs& vfs, const fs::path&) { vfs.FillDisk(); },
       [](FailingVfs& vfs, const fs::path&) { vfs.FreeDisk(); }},
      // WAL reading needs a -shm file, which a full disk or a folder that
      // cannot be written cannot give.
      {"no_room_for_the_shared_memory_file", true,
       [](FailingVfs&, const fs::path& save) { fs::create_directory(save.string() + "-shm"); },
       [](FailingVfs&, const fs::path& save) { fs::remove(save.string() + "-shm"); }},
  };
  for (const Obstacle& obstacle : obstacles) {
    SCOPED_TRACE(obstacle.name);
    // Each obstacle gets an empty folder and a fresh save, so nothing carries over from the one
    // before.
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    log_.Clear();
    SaveEarlierSession();
    // Taken before the obstacle is put up, to be compared byte for byte after the session's
    // writes.
    const std::string saved_bytes = Bytes(SavePath());

    obstacle.put(vfs_, SavePath());
    auto store = OpenSave();
    // With the saved 5000 readable the sum is 5010; otherwise the addition starts from zero and
    // gives 10.
    EXPECT_EQ(store->AddInt("Cash", 10), obstacle.values_readable ? 5010 : 10);
    store->SetInt("UnlockedLevel1", 5);
    store->SetString("Name", "ace");
    EXPECT_EQ(store->GetInt("TotalMedKits"), obstacle.values_readable ? 2 : 0);
    EXPECT_EQ(log_.Lines().size(), 1u) << AllLines(log_);
    EXPECT_FALSE(store->SaveError().empty());
    EXPECT_EQ(Bytes(SavePath()), saved_bytes) << "the player's file was written meanwhile";

    obstacle.clear(vfs_, SavePath());
    // The first write after the obstacle is gone brings the session and the file together.
    store->SetInt("Medal", 1);
    EXPECT_EQ(store->SaveError(), "");
    const auto check = [](const PersistentStore& s) {
      // Holds for both kinds of obstacle. Where the session had seen only 10, the addition is
      // applied again to the saved 5000; storing the 10 itself would have wiped out the player's
      // cash.
      EXPECT_EQ(s.GetInt("Cash"), 5010);
      EXPECT_EQ(s.GetInt("UnlockedLevel1"), 5);
      EXPECT_EQ(s.GetString("Scar"), "unlocked");
      EXPECT_EQ(s.GetInt("TotalMedKits"), 2);
      EXPECT_EQ(s.GetString("Name"), "ace");
      EXPECT_EQ(s.GetInt("Medal"), 1);
    };
    check(*store);
    store.reset();
    check(*OpenSave());
    EXPECT_EQ(log_.Lines().size(), 1u) << AllLines(log_);
  }
}

// The session's writes before the read go on top of the saved values, in
// the order they were made.
TEST_F(StoreFaultTest, WritesBeforeTheReadGoOnTopOfTheSavedValues) {
  {
    auto store = OpenSave();
    store->SetInt("added", 100);
    store->SetInt("near_top", kIntMax - 5);
    store->SetInt("set_then_added", 7);
    store->SetInt("added_then_set", 7);
    store->SetString("text_added", "12");
    store->SetInt("untouched", 3);
  }
  vfs_.FailReads(true);
  auto store = OpenSave();
  // Additions made before the read are kept as additions: 100 + 5 - 2 gives 103.
  store->AddInt("added", 5);
  store->AddInt("added", -2);
  store->AddInt("near_top", 10);   // saturates at the top on the saved value
  // The steps must not be merged into one sum. Plus 10 and minus 10 would cancel out and leave
  // kIntMax - 5, whereas stopping at the top and then coming down gives kIntMax - 10.
  store->AddInt("near_top", -10);  // then comes down from there
  // A set makes the saved 7 irrelevant, and the addition after it counts from the 1, which gives
  // 2.
  store->SetInt("set_then_added", 1);
  store->AddInt("set_then_added", 1);
  store->AddInt("added_then_set", 1);
  // The later set wins over the addition before it.
  store->SetInt("added_then_set", 40);
  store->AddInt("text_added", 4);
  store->AddInt("new", 6);
  vfs_.FailReads(false);
  // Nothing is read back until this write, which tries the file again and replays the session's
  // writes.
  store->SetInt("trigger", 1);

  const auto check = [](const PersistentStore& s) {
    EXPECT_EQ(s.GetInt("added"), 103);
    EXPECT_EQ(s.GetInt("near_top"), kIntMax - 10);
    EXPECT_EQ(s.GetInt("set_then_added"), 2);
    EXPECT_EQ(s.GetInt("added_then_set"), 40);
    EXPECT_EQ(s.GetInt("text_added"), 4) << "a string counts as zero";
    EXPECT_EQ(s.GetInt("untouched"), 3);
    EXPECT_EQ(s.GetInt("new"), 6);
  };
  check(*store);
  store.reset();
  check(*OpenSave());
}

TEST_F(StoreFaultTest, AnErasureBeforeTheReadErasesTheSaveAndKeepsWhatCameAfter) {
  SaveEarlierSession();
  vfs_.FailReads(true);
  auto store = OpenSave();
  store->AddInt("Cash", 1);
  store->DeleteAll();
  // Counts from zero after the erasure: 10, and not the 5011 that both additions on top of the
  // saved cash would give.
  store->AddInt("Cash", 10);
  vfs_.FailReads(false);
  store->SetInt("Medal", 1);
  const auto check = [](const PersistentStore& s) {
    EXPECT_EQ(s.GetInt("Cash"), 10);
    EXPECT_FALSE(s.HasKey("Scar"));
    EXPECT_EQ(s.GetInt("Medal"), 1);
  };
  check(*store);
  store.reset();
  check(*OpenSave());
}

TEST_F(StoreFaultTest, WhatFitsIsSavedWhenLessRoomComesBack) {
  const std::string big(64 * 1024, 'x');
  auto store = OpenSave();
  store->SetInt("before", 1);
  vfs_.FillDisk();
  store->SetString("big", big);
  store->SetInt("small1", 1);
  store->SetInt("small2", 2);
  // Three writes failed but only the first is reported, with its key and the reason.
  ASSERT_EQ(log_.Lines().size(), 1u);
  EXPECT_TRUE(log_.Contains("\"big\"")) << log_.Lines().front();
  EXPECT_TRUE(log_.Contains("full")) << log_.Lines().front();

  // Room for a few small rows, not for the big one.
  vfs_.SetGrowthBudget(8 * 4120);
  // The new write also retries the ones held back. The budget of 32,960 bytes has room for the
  // small rows, but "big" alone needs 65,536, so it must not stand in the way of the others.
  store->SetInt("small3", 3);
  EXPECT_EQ(log_.Lines().size(), 1u) << "still the same outage";
  // One row is still unsaved, so the error stays even though this write itself got through.
  EXPECT_NE(store->SaveError(), "");
  std::string error;
  // Reads the file apart from the open store, whose own answers would include the row that is not
  // on disk yet.
  const auto saved = SqliteStore::Read(SavePath(), std::chrono::milliseconds(0), error);
  ASSERT_TRUE(saved) << error;
  std::vector<std::string> keys;
  for (const auto& row : saved->rows) keys.push_back(row.first);
  EXPECT_THAT(keys, ::testing::UnorderedElementsAre("before", "small1", "small2", "small3"));

  vfs_.FreeDisk();
  // Now "big" fits as well. With nothing left to save, the error clears and the outage is over.
  store->SetInt("after", 4);
  EXPECT_EQ(store->SaveError(), "");
  // A new failure after everything was saved is news again.
  vfs_.FillDisk();
  store->SetString("big2", big);
  EXPECT_EQ(log_.Lines().size(), 2u);
  EXPECT_TRUE(log_.Contains("\"big2\""));
  vfs_.FreeDisk();
  store->SetInt("last", 5);

  store.reset();
  store = OpenSave();
  EXPECT_EQ(store->GetString("big"), big);
  EXPECT_EQ(store->GetString("big2"), big);
  for (const char* key : {"before", "small1", "small2", "small3", "after", "last"}) {
    EXPECT_TRUE(store->HasKey(key)) << key;
  }
  EXPECT_EQ(log_.Lines().size(), 2u);
}

TEST_F(StoreFaultTest, ClosingSavesWhatTheFullDiskHeldBack) {
  auto store = OpenSave();
  vfs_.FillDisk();
  store->SetInt("Cash", 70);
  store->SetString("Scar", "unlocked");
  vfs_.FreeDisk();
  // No write follows the return of free space, so closing is the last chance to save the two keys.
  store.reset();
  EXPECT_EQ(log_.Lines().size(), 1u);
  store = OpenSave();
  EXPECT_EQ(store->GetInt("Cash"), 70);
  EXPECT_EQ(store->GetString("Scar"), "unlocked");
}

TEST_F(StoreFaultTest, ClosingOnAFullDiskNamesTheKeysItCouldNotSave) {
  auto store = OpenSave();
  store->SetInt("saved", 1);
  vfs_.FillDisk();
  store->SetString("Scar", std::string(64 * 1024, 's'));
  store->SetInt("Cash", 70);
  store.reset();
  // One line for the outage and one for closing, which names what is lost.
  ASSERT_EQ(log_.Lines().size(), 2u);
  EXPECT_EQ(log_.Lines().back(),
            "save store: closing without saving \"Cash\", \"Scar\": database or disk is full");
  vfs_.FreeDisk();
  store = OpenSave();
  // A value saved before the disk filled up is untouched by the failed writes after it.
  EXPECT_EQ(store->GetInt("saved"), 1);
  EXPECT_FALSE(store->HasKey("Cash"));
}

std::uintmax_t SizeOrZero(const fs::path& path) {
  // With an error code a missing WAL does not throw and counts as empty.
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(path, ec);
  return ec ? 0 : size;
}

TEST_F(StoreFaultTest, TheWalStaysBoundedUnderWritesThatNeverPause) {
  constexpr int kFrameBytes = SqliteStore::kNewFilePageSize + SqliteStore::kFrameHeaderBytes;
  const fs::path wal = SavePath().string() + "-wal";
  auto store = OpenSave();
  std::uintmax_t largest = 0;
  // Writes about three times the limit in frames, enough to go well past the bound if the WAL
  // never started over.
  for (int i = 0; i < 3 * SqliteStore::kWalLimitBytes / kFrameBytes; ++i) {
    // The 64 keys are reused, so the database stays small while the WAL takes a frame for each
    // write.
    store->SetInt("stat_" + std::to_string(i % 64), i);
    // Sampling every hundredth write keeps the size checks from slowing down a stream that is
    // meant to have no pauses.
    if (i % 100 == 0) largest = std::max(largest, SizeOrZero(wal));
  }
  largest = std::max(largest, SizeOrZero(wal));
  // At the limit writes wait for the WAL to start over; a checkpointer that
  // cannot do it within the lock wait lets them go on for one more limit.
  EXPECT_LT(largest, 2 * SqliteStore::kWalLimitBytes);
  RecordProperty("largest_wal_bytes", std::to_string(largest));
  EXPECT_TRUE(log_.Lines().empty());
}

}  // namespace
}  // namespace ds
