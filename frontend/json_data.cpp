/*
 * Fetches the location reply once, checks it in full and then writes its members to the store.
 * OnFirstFrame starts GetJSON, which picks the address, waits for the request and hands the text
 * to ProcessJOSN.
 */
#include "frontend/json_data.h"

#include <vector>

#include "core/save_keys.h"
#include "platform/app/application.h"
#include "platform/engine/host.h"
#include "platform/sdk/json_record.h"
#include "platform/sdk/web_requests.h"

namespace ds {

void JSONData::Describe(TypeBuilder<JSONData>& t) {
  t.Field("JsonURL", &JSONData::JsonURL)
      .Field("data", &JSONData::data)
      .Op("GetJSON", &JSONData::GetJSON)
      .Op("ProcessJOSN", &JSONData::ProcessJOSN);
}

void JSONData::OnFirstFrame() {
  StartSequence(GetJSON(), "GetJSON");
}

Sequence JSONData::GetJSON() {
  const std::string url =
      JsonURL.empty() ? host().Service<Application>().locationLookup() : JsonURL;
  if (url.empty()) {
    log().Write(
        "Location lookup: no address is set (JsonURL, or locationLookup in "
        "settings/game.yaml)");
    co_return;
  }
  auto request = host().Service<WebRequests>().Get(url);
  co_await WaitUntil(request);
  if (!request->error().empty()) {
    log().Write("Location lookup failed: " + request->error());
    co_return;
  }
  ProcessJOSN(request->text());
}

// Despite its name, _url holds the reply's text and not an address.
void JSONData::ProcessJOSN(std::string _url) {
  std::vector<LoadError> errors;
  const std::vector<FieldInfo>& fields = RecordFields<GetJsonData>();
  const YamlNode object = JsonObjectForFields(_url, fields, errors);
  GetJsonData reply;
  if (object) {
    DecodeContext ctx("JSON reply", errors);
    DecodeFields(fields, &reply, object, ctx, GetJsonData::kTypeName);
  }
  // All members are decoded into a local record before anything is stored, so one bad member keeps
  // the good ones out too.
  if (!object || !errors.empty()) {
    std::string why;
    for (const LoadError& e : errors) why += (why.empty() ? "" : "; ") + e.message;
    log().Write("Location lookup: the reply is not usable, nothing stored: " + why);
    return;
  }
  std::string missing;
  auto keep = [&](std::string_view member, const StringKey& key, const std::string& value) {
    // Asks the parsed object and not reply, where a missing member is an empty string just like
    // one sent empty. A reply with country alone stores country and logs that status and
    // countryCode are missing.
    if (object[member]) {
      Set(store(), key, value);
    } else {
      missing += (missing.empty() ? "" : ", ") + std::string(member);
    }
  };
  keep("status", keys::status, reply.status);
  keep("country", keys::country, reply.country);
  keep("countryCode", keys::countryCode, reply.countryCode);
  if (!missing.empty()) {
    log().Write("Location lookup: the reply has no " + missing + "; kept what was stored");
  }
}

}  // namespace ds
