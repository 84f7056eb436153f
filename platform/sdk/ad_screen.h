#pragma once

#include <functional>

#include <glm/vec2.hpp>

namespace ds {

// What a full-screen advert is: an interstitial the player may close at
// once, or a video the player may skip once it has played a while.
enum class AdFormat { Interstitial, Video };

// How a full-screen advert ended: played to the end of its countdown, or
// closed (skipped) by the player before that.
enum class AdEnding { Watched, Closed };

struct AdShowing {
  AdFormat format = AdFormat::Interstitial;
  double seconds = 5.0;        // how long it plays when nobody closes it
  double closableAfter = 0.0;  // when its close or skip control appears
};

// Which SDK a banner belongs to: each shows at most one.
enum class AdBannerSlot { Direct, Mediation };

// A banner strip on the UI canvas: the screen point it sits against (from
// (0, 0) at the bottom left to (1, 1) at the top right) and its size in
// canvas units; a width of 0 spans the screen.
struct AdBanner {
  glm::vec2 anchor{0.5f, 0.0f};
  glm::vec2 size{960.0f, 150.0f};
};

// Where the local ad network shows its adverts when the game runs in a
// window. Without one (the headless host, tests, scenarios, the bot) the
// network plays every advert out on its own timers.
class AdScreen {
 public:
  virtual ~AdScreen() = default;

  // Shows a full-screen advert; `ended` is called once, when the player
  // closes it or its countdown runs out.
  virtual void Show(const AdShowing& showing, std::function<void(AdEnding)> ended) = 0;
  virtual void ShowBanner(AdBannerSlot slot, const AdBanner& banner) = 0;
  virtual void HideBanner(AdBannerSlot slot) = 0;
};

}  // namespace ds
