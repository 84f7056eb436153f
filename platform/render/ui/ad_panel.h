#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>

#include "platform/render/ui/glyph_atlas.h"
#include "platform/render/ui/quad_batch.h"
#include "platform/render/ui/text_painter.h"
#include "platform/sdk/ad_screen.h"
#include "platform/window/play_layer.h"

namespace ds {

class AdNetwork;
class GameWindow;
class Host;

// The local ad network's adverts in the window: a full-screen panel with a
// countdown and a close (interstitial) or skip (video, once it may be
// skipped) control, and banner strips where the game asks for them. It is
// the topmost layer: while a panel shows it takes every pointer event, and
// the advert ends when the player closes it or its countdown runs out.
class AdPanel : public PlayLayer, public AdScreen {
 public:
  AdPanel(Host& host, GameWindow& window);
  ~AdPanel() override;

  // AdScreen
  void Show(const AdShowing& showing, std::function<void(AdEnding)> ended) override;
  void ShowBanner(AdBannerSlot slot, const AdBanner& banner) override;
  void HideBanner(AdBannerSlot slot) override;

  // PlayLayer
  bool OnEvent(const SDL_Event& event, const FrameView& view) override;
  void AfterFrame() override;
  void Draw(const FrameView& view) override;

  bool showing() const { return !queue_.empty(); }
  // Where the close or skip control is, once it may be pressed.
  std::optional<ScreenRect> CloseControl(const CanvasMapping& canvas) const;

 private:
  struct Advert {
    AdShowing showing;
    std::function<void(AdEnding)> ended;
    double startedAt = 0.0;
  };
  double Now() const;
  double Elapsed() const;
  void End(AdEnding ending);
  void DrawAdvert(const FrameView& view);
  void DrawBanner(const AdBanner& banner, const CanvasMapping& canvas);

  Host& host_;
  GameWindow& window_;
  AdNetwork& network_;
  GlyphAtlas atlas_;
  QuadBatch batch_;
  TextPainter text_;
  std::deque<Advert> queue_;  // the front one shows
  std::map<AdBannerSlot, AdBanner> banners_;
  bool pressedOnClose_ = false;
};

}  // namespace ds
