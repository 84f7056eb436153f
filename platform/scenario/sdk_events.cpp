/*
 * Builds one fixed table that maps a printable SDK event name to a function which decodes scene
 * text into typed arguments and fires the event on a host. The C++ argument types are deduced from
 * each event's or callback's own signature, so one table row yields the argument count, the text
 * for messages and the decoder together. A raise decodes first and looks at the host second, which
 * lets the same function serve as a dry check when the host is null. Mediation events go to an
 * event member of the host's agent, direct ones to the registered listeners. Lookups hand out
 * pointers and views into the table, which is built on first use and then never changes.
 */
#include "platform/scenario/sdk_events.h"

#include <array>
#include <tuple>

#include "platform/engine/fields.h"
#include "platform/engine/host.h"
#include "platform/sdk/local_direct_ads.h"
#include "platform/sdk/mediation_ads.h"

namespace ds {

namespace {

// The SDK's argument structs as records, so scenarios write them as mappings:
// {code: 509, description: no fill}.
struct AdErrorRecord {
  static constexpr std::string_view kTypeName = "AdError";
  int code = 0;
  std::string description;
  static void Describe(Fields<AdErrorRecord>& f) {
    f.Field("code", &AdErrorRecord::code).Field("description", &AdErrorRecord::description);
  }
};

struct AdPlacementRecord {
  static constexpr std::string_view kTypeName = "AdPlacement";
  std::string placementName;
  std::string rewardName;
  int rewardAmount = 0;
  static void Describe(Fields<AdPlacementRecord>& f) {
    f.Field("placementName", &AdPlacementRecord::placementName)
        .Field("rewardName", &AdPlacementRecord::rewardName)
        .Field("rewardAmount", &AdPlacementRecord::rewardAmount);
  }
};

// The position in this list is the numeric value cast to ShowResult, so the order must match the
// enumerators. Reordering it would still compile but would raise the wrong result.
constexpr std::array kShowResults{"Failed", "Skipped", "Finished"};

// How one argument type reads from scene text.
template <class T>
struct Arg {
  static std::string Name() { return Codec<T>::Name(); }
  static void Decode(const YamlNode& n, T& out, DecodeContext& ctx) {
    Codec<T>::Decode(n, out, ctx);
  }
};

// AdError itself is not described for the codec, so the text goes through the record and is copied
// over field by field. The name comes from the record too, which makes messages say what the codec
// really reads.
template <>
struct Arg<AdError> {
  static std::string Name() { return Codec<AdErrorRecord>::Name(); }
  static void Decode(const YamlNode& n, AdError& out, DecodeContext& ctx) {
    AdErrorRecord record;
    Codec<AdErrorRecord>::Decode(n, record, ctx);
    out = {record.code, record.description};
  }
};

template <>
struct Arg<AdPlacement> {
  static std::string Name() { return Codec<AdPlacementRecord>::Name(); }
  static void Decode(const YamlNode& n, AdPlacement& out, DecodeContext& ctx) {
    AdPlacementRecord record;
    Codec<AdPlacementRecord>::Decode(n, record, ctx);
    // The braces fill the SDK struct by position: placement name, reward name, amount. The two
    // strings could be swapped here without a compile error.
    out = {record.placementName, record.rewardName, record.rewardAmount};
  }
};

template <>
struct Arg<ShowResult> {
  static std::string Name() {
    // Gives "one of Failed Skipped Finished", used both for the argument description and for the
    // error below.
    std::string out = "one of";
    for (const char* name : kShowResults) out += std::string(" ") + name;
    return out;
  }
  static void Decode(const YamlNode& n, ShowResult& out, DecodeContext& ctx) {
    // Names are compared exactly, so "Skipped" at index 1 becomes the ShowResult with value 1,
    // while "skipped" matches nothing. Without a match `out` keeps its value and the error lists
    // the accepted names.
    for (std::size_t i = 0; i < kShowResults.size(); ++i) {
      if (n.IsScalar() && n.Scalar() == kShowResults[i]) {
        out = static_cast<ShowResult>(i);
        return;
      }
    }
    ctx.Expected(n, Name());
  }
};

// Describes the arguments in the shape a scenario has to write them: "none" for no arguments, the
// bare type name for one, and a bracketed list for several. This mirrors the three cases of
// DecodeArguments, so a change to one needs the same change in the other.
template <class... Args>
std::string ArgumentNames() {
  if constexpr (sizeof...(Args) == 0) {
    return "none";
  } else if constexpr (sizeof...(Args) == 1) {
    // The pack holds exactly one type here, so the comma fold is just that single call.
    return (Arg<Args>::Name(), ...);
  } else {
    std::string out;
    ((out += (out.empty() ? "" : ", ") + Arg<Args>::Name()), ...);
    return "[" + out + "]";
  }
}

// Reads the arguments: one value as it is, several as a list of that length.
// False (with the problem in `ctx`) when they do not fit.
template <class... Args>
bool DecodeArguments(const YamlNode& node, std::tuple<Args...>& out, DecodeContext& ctx) {
  // Errors already in the context also make the result false, even when these arguments decode
  // well. An event is therefore not raised on top of an earlier problem.
  const bool clean = !ctx.HasErrors();
  if constexpr (sizeof...(Args) == 1) {
    Arg<std::tuple_element_t<0, std::tuple<Args...>>>::Decode(node, std::get<0>(out), ctx);
  } else if constexpr (sizeof...(Args) > 1) {
    // The length is checked before any element is read, so node[i++] below stays within the list.
    // Two arguments written as a list of three are refused as a whole.
    if (!node.IsSequence() || node.size() != sizeof...(Args)) {
      ctx.Expected(node, "a list of " + std::to_string(sizeof...(Args)) +
                             " arguments: " + ArgumentNames<Args...>());
      return false;
    }
    // A comma fold runs left to right, so element 0 goes to the first argument, element 1 to the
    // second, and so on. Decoding carries on after a bad element, so one pass can report several.
    std::size_t i = 0;
    std::apply(
        [&](auto&... arg) {
          ((Arg<std::decay_t<decltype(arg)>>::Decode(node[i++], arg, ctx)), ...);
        },
        out);
  }
  // With no arguments neither branch above runs and the node is not looked at. Whether a value was
  // given at all is for the caller to check against argumentCount.
  return clean && !ctx.HasErrors();
}

// Args is deduced from the type of the event member, so the decoder cannot disagree with what
// Raise accepts.
template <class... Args>
SdkEvent Mediation(std::string name, AdEvent<Args...> MediationAds::*event) {
  SdkEvent e;
  e.name = "MediationAds." + std::move(name);
  e.arguments = ArgumentNames<Args...>();
  e.argumentCount = sizeof...(Args);
  // Only the member pointer is captured. The agent is found from the host at each raise, so the
  // shared table holds no tie to a particular host.
  e.raise = [event](Host* host, const YamlNode& node, DecodeContext& ctx) {
    std::tuple<Args...> args;
    // The order matters: decoding has to come before the null test, or SdkEvent::Check, which
    // passes a null host, would find no errors.
    if (!DecodeArguments(node, args, ctx) || !host) return;
    AdEvent<Args...>& target = MediationAds::Agent(*host).*event;
    std::apply([&](const Args&... a) { target.Raise(a...); }, args);
  };
  return e;
}

// Matches callbacks whose parameters are all const references. One that takes a parameter by value
// does not fit this signature and needs its own builder, as DirectFinish is.
template <class... Args>
SdkEvent Direct(std::string name, void (DirectAdsListener::*callback)(const Args&...)) {
  SdkEvent e;
  e.name = "DirectAds." + std::move(name);
  e.arguments = ArgumentNames<Args...>();
  e.argumentCount = sizeof...(Args);
  e.raise = [callback](Host* host, const YamlNode& node, DecodeContext& ctx) {
    std::tuple<Args...> args;
    if (!DecodeArguments(node, args, ctx) || !host) return;
    // The arguments are decoded once and passed to each listener by const reference, so every
    // listener sees the same values.
    host->Service<LocalDirectAds>().RaiseToListeners([&](DirectAdsListener& listener) {
      std::apply([&](const Args&... a) { (listener.*callback)(a...); }, args);
    });
  };
  return e;
}

// OnDirectAdsDidFinish takes its result by value.
SdkEvent DirectFinish() {
  SdkEvent e;
  e.name = "DirectAds.OnDirectAdsDidFinish";
  e.arguments = ArgumentNames<std::string, ShowResult>();
  // Written by hand here, so it must be kept equal to the number of types in the tuple below.
  e.argumentCount = 2;
  e.raise = [](Host* host, const YamlNode& node, DecodeContext& ctx) {
    std::tuple<std::string, ShowResult> args;
    if (!DecodeArguments(node, args, ctx) || !host) return;
    host->Service<LocalDirectAds>().RaiseToListeners([&](DirectAdsListener& listener) {
      listener.OnDirectAdsDidFinish(std::get<0>(args), std::get<1>(args));
    });
  };
  return e;
}

// Takes the text and the member pointer from the same token, so the name a scenario uses cannot
// drift from the event it raises.
#define DS_MEDIATION(event) Mediation(#event, &MediationAds::event)

// Built on the first call and kept until the program ends. It must stay unchanged after that,
// because FindSdkEvent returns addresses of its elements and SdkEventNames returns views of their
// strings.
const std::vector<SdkEvent>& Events() {
  static const std::vector<SdkEvent> events = [] {
    std::vector<SdkEvent> all{
        DS_MEDIATION(RewardedVideoAvailabilityChangedEvent),
        DS_MEDIATION(RewardedVideoAdOpenedEvent),
        DS_MEDIATION(RewardedVideoAdRewardedEvent),
        DS_MEDIATION(RewardedVideoAdClosedEvent),
        DS_MEDIATION(RewardedVideoAdStartedEvent),
        DS_MEDIATION(RewardedVideoAdEndedEvent),
        DS_MEDIATION(RewardedVideoAdShowFailedEvent),
        DS_MEDIATION(RewardedVideoAdClickedEvent),
        DS_MEDIATION(RewardedVideoAdLoadedDemandOnlyEvent),
        DS_MEDIATION(RewardedVideoAdLoadFailedDemandOnlyEvent),
        DS_MEDIATION(RewardedVideoAdOpenedDemandOnlyEvent),
        DS_MEDIATION(RewardedVideoAdRewardedDemandOnlyEvent),
        DS_MEDIATION(RewardedVideoAdClosedDemandOnlyEvent),
        DS_MEDIATION(RewardedVideoAdShowFailedDemandOnlyEvent),
        DS_MEDIATION(RewardedVideoAdClickedDemandOnlyEvent),
        DS_MEDIATION(InterstitialAdReadyEvent),
        DS_MEDIATION(InterstitialAdLoadFailedEvent),
        DS_MEDIATION(InterstitialAdShowSucceededEvent),
        DS_MEDIATION(InterstitialAdShowFailedEvent),
        DS_MEDIATION(InterstitialAdClickedEvent),
        DS_MEDIATION(InterstitialAdOpenedEvent),
        DS_MEDIATION(InterstitialAdClosedEvent),
        DS_MEDIATION(InterstitialAdReadyDemandOnlyEvent),
        DS_MEDIATION(InterstitialAdLoadFailedDemandOnlyEvent),
        DS_MEDIATION(InterstitialAdShowFailedDemandOnlyEvent),
        DS_MEDIATION(InterstitialAdClickedDemandOnlyEvent),
        DS_MEDIATION(InterstitialAdOpenedDemandOnlyEvent),
        DS_MEDIATION(InterstitialAdClosedDemandOnlyEvent),
        DS_MEDIATION(BannerAdLoadedEvent),
        DS_MEDIATION(BannerAdLoadFailedEvent),
        DS_MEDIATION(BannerAdClickedEvent),
        DS_MEDIATION(BannerAdScreenPresentedEvent),
        DS_MEDIATION(BannerAdScreenDismissedEvent),
        DS_MEDIATION(BannerAdLeftApplicationEvent),
        Direct("OnDirectAdsReady", &DirectAdsListener::OnDirectAdsReady),
        Direct("OnDirectAdsDidError", &DirectAdsListener::OnDirectAdsDidError),
        Direct("OnDirectAdsDidStart", &DirectAdsListener::OnDirectAdsDidStart),
        DirectFinish(),
    };
    return all;
  }();
  return events;
}

#undef DS_MEDIATION

}  // namespace

// Needs the full name with its prefix, such as "MediationAds.BannerAdLoadedEvent", and matches it
// exactly. Returns null when there is no such event; otherwise the pointer may be kept, as a
// parsed step does.
const SdkEvent* FindSdkEvent(std::string_view name) {
  for (const SdkEvent& e : Events()) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

// Lists the names in table order, for suggestions after a failed lookup. The views point into the
// table's own strings and need no copy.
std::vector<std::string_view> SdkEventNames() {
  std::vector<std::string_view> names;
  for (const SdkEvent& e : Events()) names.push_back(e.name);
  return names;
}

}  // namespace ds
