/*
 * Exercises adding to and spending from the cash balance held in a PersistentStore. Most rows
 * write a starting balance, perform one operation, then check both the returned value and the
 * balance read back, with several rows placed at the limits of int.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "core/cash.h"
#include "core/save_keys.h"
#include "platform/engine/debug_log.h"

namespace ds::testing {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

class CashTest : public ::testing::Test {
 protected:
  DebugLog log;
  std::unique_ptr<PersistentStore> store = PersistentStore::InMemory(log);
};

TEST_F(CashTest, AddingSaturatesAtBothEndsOfTheIntRange) {
  struct Case {
    int start;
    int amount;
    int expected;
  };
  // All rows share one store, so the loop overwrites the balance before it adds. kMax - 10 plus
  // 100 would pass the top by 90 and stops at kMax instead of wrapping to a negative balance.
  const Case cases[] = {
      {0, 250, 250},      {kMax - 10, 100, kMax}, {kMax, kMax, kMax}, {kMin + 5, -100, kMin},
      {kMin, kMin, kMin}, {-20, 50, 30},  // a negative balance is used as it is
  };
  for (const Case& c : cases) {
    Set(*store, keys::Cash, c.start);
    EXPECT_EQ(Cash::Add(*store, c.amount), c.expected) << c.start << " + " << c.amount;
    EXPECT_EQ(Cash::Of(*store), c.expected);
  }
}

TEST_F(CashTest, SpendingPaysOnlyWhatTheBalanceCovers) {
  struct Case {
    int start;
    int price;
    bool paid;
    int after;
  };
  // Spending kMin from -5 gives 2^31 - 5, which is kMax - 4 and still fits; from 0 it gives 2^31,
  // one too many, and is capped.
  const Case cases[] = {
      {5000, 300, true, 4700},
      {300, 300, true, 0},
      {299, 300, false, 299},
      {0, 0, true, 0},
      {kMin, 1, false, kMin},
      // Prices come from scenes; a negative one pays out and still saturates.
      {kMax - 1, -10, true, kMax},
      {0, kMin, true, kMax},
      {-5, kMin, true, kMax - 4},
  };
  for (const Case& c : cases) {
    Set(*store, keys::Cash, c.start);
    EXPECT_EQ(Cash::Spend(*store, c.price), c.paid) << c.start << " - " << c.price;
    EXPECT_EQ(Cash::Of(*store), c.after) << c.start << " - " << c.price;
  }
}

TEST_F(CashTest, AnEmptyStoreHasNothingToSpend) {
  EXPECT_EQ(Cash::Of(*store), 0);
  EXPECT_FALSE(Cash::Spend(*store, 1));
  EXPECT_FALSE(Has(*store, keys::Cash)) << "a refused purchase writes nothing";
}

}  // namespace
}  // namespace ds::testing
