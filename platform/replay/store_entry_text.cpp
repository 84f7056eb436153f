/*
 * Turns a store entry into three words of text and back. Write picks the type word from what the
 * variant holds, and Read uses that word to choose the parser. WriteTo then puts the typed entry
 * into a store through the setter for its type.
 */
#include "platform/replay/store_entry_text.h"

#include <limits>

#include "platform/replay/line_tokens.h"

namespace ds {

std::string StoreEntryText::Write(const PersistentStore::Entry& entry) {
  const std::string key = LineTokens::Word(entry.first);
  if (const int* i = std::get_if<int>(&entry.second)) return key + " int " + std::to_string(*i);
  if (const float* f = std::get_if<float>(&entry.second)) {
    return key + " float " + LineTokens::Float(*f);
  }
  return key + " string " + LineTokens::Word(std::get<std::string>(entry.second));
}

std::optional<PersistentStore::Entry> StoreEntryText::Read(const std::vector<std::string>& words,
                                                           std::size_t first, std::string& why) {
  // The entry has to be the end of the line: with first at 1 there must be exactly 4 words, which
  // also keeps the three lookups below in range.
  if (words.size() != first + 3) {
    why = "a store key needs its name, type and value";
    return std::nullopt;
  }
  const std::string& key = words[first];
  const std::string& type = words[first + 1];
  const std::string& text = words[first + 2];
  if (type == "int") {
    // Read as 64 bits first, so that with a 32-bit int 2147483648 is refused here instead of being
    // cut to another number.
    std::int64_t value = 0;
    if (LineTokens::ReadInt(text, value) && value >= std::numeric_limits<int>::min() &&
        value <= std::numeric_limits<int>::max()) {
      return PersistentStore::Entry{key, static_cast<int>(value)};
    }
    why = "'" + text + "' is no int";
  } else if (type == "float") {
    float value = 0.0f;
    if (LineTokens::ReadFloat(text, value)) return PersistentStore::Entry{key, value};
    why = "'" + text + "' is no float";
  } else if (type == "string") {
    return PersistentStore::Entry{key, text};
  } else {
    why = "'" + type + "' is no store type (int, float or string)";
  }
  return std::nullopt;
}

void StoreEntryText::WriteTo(const PersistentStore::Entry& entry, PersistentStore& store) {
  if (const int* i = std::get_if<int>(&entry.second)) return store.SetInt(entry.first, *i);
  if (const float* f = std::get_if<float>(&entry.second)) return store.SetFloat(entry.first, *f);
  store.SetString(entry.first, std::get<std::string>(entry.second));
}

}  // namespace ds
