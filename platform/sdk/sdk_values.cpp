/*
 * Publishes the state of the ad services, the application and the review service as named values
 * that are read, written and checked as YAML. RegisterSdkValues fills the global NamedValues table
 * through one function for each group. The entries are mostly small lambdas that look up their
 * service from the host passed to them, so the table itself holds no host. Helpers above them
 * handle enums by name, read-only values, string lists and the ad delays; a check decodes into a
 * scratch value, so it changes nothing.
 */
#include "platform/sdk/sdk_values.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/app/application.h"
#include "platform/engine/named_values.h"
#include "platform/sdk/ad_network.h"
#include "platform/sdk/local_direct_ads.h"
#include "platform/sdk/local_mediation_ads.h"
#include "platform/sdk/review_service.h"

namespace ds {

namespace {

// The SDKs' own enums, as scenarios write them (the SDK headers give them no
// scene names).
constexpr std::array kBannerPositions{"Top", "Bottom"};
// The name tables are indexed by the enum's numeric value, so their order must match the order of
// the enumerators.
constexpr std::array kBannerSizes{"Banner", "Large", "Rectangle", "Smart"};
// Follows ReviewErrorCode: index 3 is InvalidRequest in both. An enumerator inserted there needs
// its name inserted at the same place here, or the later names shift by one.
constexpr std::array kReviewErrors{"NoError", "ApiNotAvailable", "PlayStoreNotFound",
                                   "InvalidRequest", "InternalError"};
constexpr std::array kDirectBannerPositions{"TopLeft",    "TopCenter",    "TopRight",   "Center",
                                            "BottomLeft", "BottomCenter", "BottomRight"};

template <class E, std::size_t N>
YamlNode EnumName(E value, const std::array<const char*, N>& names) {
  // A negative value turns into a huge index, so it reads as "?" just like one past the end of the
  // table.
  const auto i = static_cast<std::size_t>(value);
  return YamlNode::Scalar(i < N ? names[i] : "?");
}

template <std::size_t N>
std::string OneOf(const std::array<const char*, N>& names) {
  // For the banner positions this gives "one of Top Bottom". The text serves both as the type name
  // of a value and as the expectation reported for a wrong name.
  std::string out = "one of";
  for (const char* name : names) out += std::string(" ") + name;
  return out;
}

// An SDK enum that scenarios set and read by its names.
template <class E, std::size_t N>
void AddEnum(NamedValues& values, std::string name, const std::array<const char*, N>& names,
             std::function<E(Host&)> read, std::function<void(Host&, E)> write) {
  // The lambdas keep a reference to the names and outlive this call, so the array needs static
  // storage, as the tables above have.
  auto decode = [&names](const YamlNode& node, E& out, DecodeContext& ctx) {
    for (std::size_t i = 0; i < N; ++i) {
      if (node.IsScalar() && node.Scalar() == names[i]) {
        out = static_cast<E>(i);
        return true;
      }
    }
    // Reached for a node that is not a scalar as well as for an unknown name; `out` keeps its
    // value.
    ctx.Expected(node, OneOf(names));
    return false;
  };
  NamedValue value;
  value.name = std::move(name);
  value.typeName = OneOf(names);
  value.get = [read, &names](Host& h) { return EnumName(read(h), names); };
  value.set = [write, decode](Host& h, const YamlNode& node, DecodeContext& ctx) {
    E decoded{};
    // A name that fails to decode is reported in ctx and the host's setting stays as it was.
    if (decode(node, decoded, ctx)) write(h, decoded);
  };
  // Shares the decoder with `set`, so a check accepts exactly the names that a write accepts,
  // without needing a host.
  value.check = [decode](const YamlNode& node, DecodeContext& ctx) {
    E scratch{};
    decode(node, scratch, ctx);
  };
  values.Add(std::move(value));
}

template <class T>
void AddRead(NamedValues& values, std::string name, std::function<T(Host&)> read) {
  // The type's Codec supplies both the displayed type name and the encoding, so T needs a Codec;
  // enums without one go through EnumName and AddReadOnly instead.
  values.AddReadOnly(std::move(name), Codec<T>::Name() + " (read only)",
                     [read](Host& host) { return Codec<T>::Encode(read(host)); });
}

// This and the similar helpers below are called at each access rather than once at registration,
// because the host is known only then.
LocalMediationAds& Mediation(Host& host) {
  return host.Service<LocalMediationAds>();
}
LocalDirectAds& Direct(Host& host) {
  return host.Service<LocalDirectAds>();
}
AdNetwork& Network(Host& host) {
  return host.Service<AdNetwork>();
}

YamlNode StringList(const std::vector<std::string>& items) {
  YamlNode list = YamlNode::Sequence();
  for (const std::string& item : items) list.push_back(YamlNode::Scalar(item, true));
  return list;
}

// Decodes delays into `delays` (a mapping sets only the keys it names) and
// refuses negative ones, as settings/ads.yaml does.
bool DecodeDelays(const YamlNode& node, AdDelays& delays, DecodeContext& ctx) {
  // Errors from before this call also make the result false, so a caller writes nothing once its
  // context has failed. The node is decoded all the same, which lets its own errors be reported
  // too.
  const bool clean = !ctx.HasErrors();
  Codec<AdDelays>::Decode(node, delays, ctx);
  for (float seconds : {delays.init, delays.load, delays.open, delays.video, delays.skip,
                        delays.interstitial, delays.banner}) {
    // The negated comparison also catches NaN, which would pass a test for less than zero. The
    // loop stops at the first bad delay, so one mapping gets one such message.
    if (!(seconds >= 0.0f)) {
      ctx.Error(node, "delays must be zero or more seconds");
      break;
    }
  }
  return clean && !ctx.HasErrors();
}

void AddDelays(NamedValues& values) {
  NamedValue delays;
  delays.name = "AdNetwork.delays";
  delays.typeName = Codec<AdDelays>::Name();
  delays.get = [](Host& h) { return Codec<AdDelays>::Encode(Network(h).settings().delays); };
  delays.set = [](Host& h, const YamlNode& node, DecodeContext& ctx) {
    // Starts from the delays in force, so a mapping that names only one of them leaves the others
    // as they are.
    AdDelays next = Network(h).settings().delays;
    // The copy is handed over only after all of it has passed: one bad delay in a mapping means
    // that none of its delays are applied.
    if (DecodeDelays(node, next, ctx)) Network(h).SetDelays(next);
  };
  delays.check = [](const YamlNode& node, DecodeContext& ctx) {
    // Starts from the type's defaults, as a check has no host to read the current delays from.
    AdDelays scratch;
    DecodeDelays(node, scratch, ctx);
  };
  values.Add(std::move(delays));
}

// Covers the application as well as the ad network. Reachability, developer mode and location
// lookup can be set, while the quit request and the opened URLs can only be read.
void AddNetworkValues(NamedValues& values) {
  values.Add<bool>(
      "AdNetwork.fill", [](Host& h) { return Network(h).settings().fill; },
      [](Host& h, bool v) { Network(h).SetFill(v); });
  values.Add<bool>(
      "AdNetwork.bannerFill", [](Host& h) { return Network(h).settings().bannerFill; },
      [](Host& h, bool v) { Network(h).SetBannerFill(v); });
  values.Add<VideoOutcome>(
      "AdNetwork.videoOutcome", [](Host& h) { return Network(h).settings().videoOutcome; },
      [](Host& h, VideoOutcome v) { Network(h).SetVideoOutcome(v); });
  AddDelays(values);
  values.Add<NetworkReachability>(
      "Application.internetReachability",
      [](Host& h) { return h.Service<Application>().internetReachability(); },
      [](Host& h, NetworkReachability v) { h.Service<Application>().SetInternetReachability(v); });
  values.Add<bool>(
      "Application.developerMode", [](Host& h) { return h.Service<Application>().developerMode(); },
      [](Host& h, bool v) { h.Service<Application>().SetDeveloperMode(v); });
  values.Add<std::string>(
      "Application.locationLookup",
      [](Host& h) { return h.Service<Application>().locationLookup(); },
      [](Host& h, std::string v) { h.Service<Application>().SetLocationLookup(std::move(v)); });
  AddRead<bool>(values, "Application.quitRequested",
                [](Host& h) { return h.Service<Application>().quitRequested(); });
  values.AddReadOnly("Application.openedUrls", "list of string (read only)",
                     [](Host& h) { return StringList(h.Service<Application>().openedUrls()); });
}

// Every entry here is read-only. Position and size are encoded through the name tables, the rest
// through AddRead.
void AddMediationValues(NamedValues& values) {
  AddRead<bool>(values, "MediationAds.initialised",
                [](Host& h) { return Mediation(h).initialised(); });
  AddRead<std::string>(values, "MediationAds.appKey",
                       [](Host& h) { return Mediation(h).appKey(); });
  AddRead<bool>(values, "MediationAds.integrationValidated",
                [](Host& h) { return Mediation(h).integrationValidated(); });
  AddRead<bool>(values, "MediationAds.bannerShown",
                [](Host& h) { return Mediation(h).bannerShown(); });
  AddRead<int>(values, "MediationAds.bannerRequests",
               [](Host& h) { return Mediation(h).bannerRequests(); });
  values.AddReadOnly(
      "MediationAds.bannerPosition", OneOf(kBannerPositions) + " (read only)",
      [](Host& h) { return EnumName(Mediation(h).bannerPosition(), kBannerPositions); });
  values.AddReadOnly("MediationAds.bannerSize", OneOf(kBannerSizes) + " (read only)",
                     [](Host& h) { return EnumName(Mediation(h).bannerSize(), kBannerSizes); });
  AddRead<bool>(values, "MediationAds.interstitialReady",
                [](Host& h) { return Mediation(h).IsInterstitialReady(); });
  AddRead<bool>(values, "MediationAds.rewardedVideoAvailable",
                [](Host& h) { return Mediation(h).IsRewardedVideoAvailable(); });
  AddRead<int>(values, "MediationAds.interstitialsShown",
               [](Host& h) { return Mediation(h).interstitialsShown(); });
  AddRead<int>(values, "MediationAds.rewardedVideosShown",
               [](Host& h) { return Mediation(h).rewardedVideosShown(); });
}

// Every consent and other metadata record given so far, the latest value of
// each key: {gdpr: {consent: "true"}}.
YamlNode MetaData(Host& host) {
  // Holds one record for each category, in the order in which the categories first appear.
  std::vector<AdMetaData> merged;
  for (const AdMetaData& record : Direct(host).metaData()) {
    auto it = std::find_if(merged.begin(), merged.end(),
                           [&](const AdMetaData& m) { return m.category == record.category; });
    // Taking the iterator that insert returns matters: growing the vector may move its elements
    // and leave older iterators invalid.
    if (it == merged.end()) it = merged.insert(merged.end(), AdMetaData(record.category));
    // Later records overwrite earlier keys: consent "true" followed by consent "false" under gdpr
    // leaves a single gdpr entry with "false". Keys that the later record does not name are kept.
    for (const auto& [key, value] : record.values) it->Set(key, value);
  }
  YamlNode out = YamlNode::Map();
  for (const AdMetaData& category : merged) {
    YamlNode keys = YamlNode::Map();
    for (const auto& [key, value] : category.values) keys.Set(key, YamlNode::Scalar(value, true));
    out.Set(category.category, keys);
  }
  return out;
}

// Only DirectAds.supported can be written; the other entries report state.
void AddDirectValues(NamedValues& values) {
  values.Add<bool>(
      "DirectAds.supported", [](Host& h) { return Direct(h).IsSupported(); },
      [](Host& h, bool v) { Direct(h).SetSupported(v); });
  AddRead<bool>(values, "DirectAds.initialised", [](Host& h) { return Direct(h).IsInitialized(); });
  AddRead<std::string>(values, "DirectAds.gameId", [](Host& h) { return Direct(h).gameId(); });
  AddRead<bool>(values, "DirectAds.testMode", [](Host& h) { return Direct(h).testMode(); });
  AddRead<bool>(values, "DirectAds.ready", [](Host& h) { return Direct(h).IsReady(); });
  AddRead<bool>(values, "DirectAds.bannerShown", [](Host& h) { return Direct(h).bannerShown(); });
  AddRead<std::string>(values, "DirectAds.bannerPlacement",
                       [](Host& h) { return Direct(h).bannerPlacement(); });
  values.AddReadOnly(
      "DirectAds.bannerPosition", OneOf(kDirectBannerPositions) + " (read only)",
      [](Host& h) { return EnumName(Direct(h).bannerPosition(), kDirectBannerPositions); });
  // MetaData already takes a host and returns a node, so it serves as the getter without a lambda.
  values.AddReadOnly("DirectAds.metaData", "mapping of categories to keys and values (read only)",
                     MetaData);
  values.AddReadOnly("DirectAds.shown", "list of string (read only)",
                     [](Host& h) { return StringList(Direct(h).shown()); });
}

ReviewService& Review(Host& host) {
  return host.Service<ReviewService>();
}

// A changed outcome or delay affects only later calls: ReviewService copies the outcome and queues
// the answer with the current delay when a request or launch is made.
void AddReviewValues(NamedValues& values) {
  AddEnum<ReviewErrorCode>(
      values, "ReviewService.requestOutcome", kReviewErrors,
      [](Host& h) { return Review(h).requestOutcome(); },
      [](Host& h, ReviewErrorCode e) { Review(h).SetRequestOutcome(e); });
  AddEnum<ReviewErrorCode>(
      values, "ReviewService.launchOutcome", kReviewErrors,
      [](Host& h) { return Review(h).launchOutcome(); },
      [](Host& h, ReviewErrorCode e) { Review(h).SetLaunchOutcome(e); });
  // The service keeps a double, so a value read here is rounded to float. No range is checked at
  // this point; RealTimeQueue::After counts a negative delay as 0.
  values.Add<float>(
      "ReviewService.delay", [](Host& h) { return static_cast<float>(Review(h).delay()); },
      [](Host& h, float seconds) { Review(h).SetDelay(seconds); });
  AddRead<int>(values, "ReviewService.requests",
               [](Host& h) { return h.Service<ReviewService>().requests(); });
  // Gives the number of dialogs, not their tokens. A launch that ends in an error adds nothing to
  // it.
  AddRead<int>(values, "ReviewService.dialogsShown", [](Host& h) {
    return static_cast<int>(h.Service<ReviewService>().dialogsShown().size());
  });
}

}  // namespace

void RegisterSdkValues() {
  NamedValues& values = NamedValues::Global();
  AddNetworkValues(values);
  AddMediationValues(values);
  AddDirectValues(values);
  AddReviewValues(values);
}

}  // namespace ds
