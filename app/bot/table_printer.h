#pragma once

#include <iosfwd>
#include <optional>

#include "app/bot/mission_player.h"

namespace ds::bot {

// One mission's line of the table.
struct MissionLine {
  int mission = 1;
  int chapter = 1;
  int level = 0;
  MissionResult result;
  int attempts = 1;
  std::optional<int> cashAfter;
  double wallSeconds = 0.0;
};

// The bot's table: a header, one line per mission as it ends, a summary.
// Everything but the wall times follows from the seed and the save alone.
class TablePrinter {
 public:
  explicit TablePrinter(std::ostream& out) : out_(out) {}

  void Header();
  void Line(const MissionLine& line);
  // Totals of the lines printed; the real-time factor compares the game
  // time played with the wall time the playing took. `runSeconds` is the
  // whole run's wall time, screens included.
  void Summary(double runSeconds);

 private:
  std::ostream& out_;
  int missions_ = 0;
  int cleared_ = 0;
  int kills_ = 0;
  int headshots_ = 0;
  double gameSeconds_ = 0.0;
  double wallSeconds_ = 0.0;
};

}  // namespace ds::bot
