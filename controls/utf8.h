#pragma once

#include <string_view>

// The dialogue counts characters as the player sees them: code points of
// UTF-8 text, so a typed prefix never ends inside a multi-byte character.
namespace ds::utf8 {

// Code points in `text`. A stray continuation byte at the start counts as one.
int Length(std::string_view text);

// The first `count` code points of `text` (all of it when it has fewer).
std::string_view Prefix(std::string_view text, int count);

}  // namespace ds::utf8
