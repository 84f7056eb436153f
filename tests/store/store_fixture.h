#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/debug_log.h"
#include "platform/store/persistent_store.h"

namespace ds {

// A fresh folder under the system temp folder for each test, and a quiet log.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log_.SetEcho(false);
    std::string name = (std::filesystem::temp_directory_path() / "ds-store-XXXXXX").string();
    ASSERT_NE(::mkdtemp(name.data()), nullptr);
    dir_ = name;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path SavePath() const { return dir_ / "save.db"; }
  std::unique_ptr<PersistentStore> OpenSave() {
    return PersistentStore::OpenFile(SavePath(), log_);
  }

  DebugLog log_;
  std::filesystem::path dir_;
};

}  // namespace ds
