/*
 * Prints the mission table and keeps running totals as it goes. Line both writes a row and adds it
 * to the totals, so Summary covers just the lines printed before it.
 */
#include "app/bot/table_printer.h"

#include <cstdio>
#include <ostream>
#include <string>

namespace ds::bot {

namespace {

std::string Format(const char* format, auto... values) {
  // Formatted text is cut at 255 characters. The mission's note goes to the stream directly and so
  // is not subject to this limit.
  char text[256];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

}  // namespace

void TablePrinter::Header() {
  out_ << Format("%-7s %-7s %-5s %-11s %9s %5s %9s %7s %10s\n", "mission", "chapter", "level",
                 "outcome", "time", "kills", "headshots", "cash", "wall");
}

void TablePrinter::Line(const MissionLine& line) {
  ++missions_;
  cleared_ += line.result.outcome == Outcome::kCleared;
  kills_ += line.result.kills;
  headshots_ += line.result.headshots;
  gameSeconds_ += line.result.gameSeconds;
  wallSeconds_ += line.wallSeconds;
  const std::string cash = line.cashAfter ? std::to_string(*line.cashAfter) : "-";
  // The widths have to match Header's: time is 8 characters plus "s" for its 9, and wall is 7 plus
  // " ms" for its 10. The outcome name is copied into a string because a string_view need not end
  // in the null that %s requires.
  out_ << Format("%-7d %-7d %-5d %-11s %8.1fs %5d %9d %7s %7.1f ms", line.mission, line.chapter,
                 line.level, std::string(OutcomeName(line.result.outcome)).c_str(),
                 line.result.gameSeconds, line.result.kills, line.result.headshots, cash.c_str(),
                 line.wallSeconds * 1000.0);
  if (line.attempts > 1) out_ << "  (attempts: " << line.attempts << ")";
  if (!line.result.note.empty()) out_ << "  " << line.result.note;
  out_ << "\n";
}

void TablePrinter::Summary(double runSeconds) {
  out_ << Format("cleared %d of %d missions, %d kills, %d headshots, game time %.1f s", cleared_,
                 missions_, kills_, headshots_, gameSeconds_);
  // 600 s of game time played in 3 s of wall time gives 200; with no wall time recorded the factor
  // is 0 rather than a division by zero.
  const double factor = wallSeconds_ > 0.0 ? gameSeconds_ / wallSeconds_ : 0.0;
  out_ << Format("; wall time %.3f s playing (%.0f times real time), %.3f s in all\n", wallSeconds_,
                 factor, runSeconds);
}

}  // namespace ds::bot
