#pragma once

#include <string>
#include <string_view>

#include "platform/engine/fields.h"
#include "platform/engine/sequence.h"
#include "platform/engine/type_builder.h"
#include "platform/ui/text.h"

namespace ds {

// The location lookup's reply: the members read from its JSON object.
struct GetJsonData {
  static constexpr std::string_view kTypeName = "GetJsonData";
  std::string status;
  std::string country;
  std::string countryCode;

  static void Describe(Fields<GetJsonData>& f) {
    f.Field("status", &GetJsonData::status)
        .Field("country", &GetJsonData::country)
        .Field("countryCode", &GetJsonData::countryCode);
  }
};

// The location lookup: once when its object is created, one GET for the
// player's location, whose status, country and country code go to the store.
// A failed lookup stores nothing and is not retried.
class JSONData : public Component {
 public:
  static constexpr std::string_view kTypeName = "JSONData";
  static void Describe(TypeBuilder<JSONData>& t);

  // The service's address; empty takes the content's setting
  // (settings/game.yaml, locationLookup).
  std::string JsonURL;
  Ref<Text> data;  // left alone by the lookup

  void OnFirstFrame() override;

  Sequence GetJSON();
  // Stores the reply's members. A reply that is not a JSON object, or has a
  // member of the wrong type, stores nothing; a missing member leaves its
  // key as it was.
  void ProcessJOSN(std::string _url);
};

}  // namespace ds
