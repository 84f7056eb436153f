#pragma once

#include <string>
#include <string_view>

#include "platform/engine/yaml_node.h"

namespace ds {

// How scenario expectations compare values with what the game holds.

// Equal within 1e-4, relative to the larger magnitude once that exceeds 1.
bool NearlyEqual(double expected, double found);

// Compares an expected YAML value with an encoded field. Numbers compare with
// NearlyEqual, other scalars as text; lists item by item; a mapping checks
// only the keys it names, so a record can be checked in part.
bool MatchesYaml(const YamlNode& expected, const YamlNode& found);

// A value on one line for messages: [1, 2.5], {Rewards: 500}, "Taps: 3", ~.
std::string ShowYaml(const YamlNode& node);
// Text in double quotes, with quotes, backslashes and line breaks escaped.
std::string Quote(std::string_view text);
// True for a scalar written in quotes (or tagged !!str): a string for sure.
bool IsQuoted(const YamlNode& node);

}  // namespace ds
