/*
 * Queues full-screen adverts and draws the front one over the banners, which are kept by slot and
 * do not wait in the queue. Show appends an advert, and it leaves through End, called from OnEvent
 * when the close control is released or from AfterFrame when its time is up. End reports the
 * outcome through the advert's callback. Draw gathers banners and panel into one batch and flushes
 * it once, so the order of adding decides what lies on top.
 */
#include "platform/render/ui/ad_panel.h"

#include <SDL.h>

#include <cmath>
#include <string>

#include "platform/engine/host.h"
#include "platform/sdk/ad_network.h"
#include "platform/window/game_window.h"

namespace ds {

namespace {

constexpr glm::vec4 kBackdrop{0.06f, 0.07f, 0.1f, 1.0f};
constexpr glm::vec4 kCard{0.93f, 0.62f, 0.18f, 1.0f};
constexpr glm::vec4 kControl{1.0f, 1.0f, 1.0f, 0.9f};
constexpr glm::vec4 kControlText{0.06f, 0.07f, 0.1f, 1.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kBanner{0.16f, 0.2f, 0.3f, 1.0f};

// A box against a point of the screen, in canvas units: the panel's own
// controls sit in the screen's corners whatever its shape.
ScreenRect CanvasBox(const CanvasMapping& canvas, glm::vec2 anchor, glm::vec2 position,
                     glm::vec2 size) {
  // The anchor runs from 0 to 1 with y up. On a canvas of 1920 by 1080, anchor {1, 1} with
  // position {-170, -80} gives a centre of {790, 460} from the middle of the screen.
  const glm::vec2 center = (anchor - 0.5f) * canvas.canvasExtent() + position;
  // Screen pixels count y downwards, so the canvas's upward y is subtracted.
  const glm::vec2 screen{canvas.screen().x * 0.5f + center.x * canvas.scale(),
                         canvas.screen().y * 0.5f - center.y * canvas.scale()};
  const glm::vec2 half = size * 0.5f * canvas.scale();
  return {screen - half, screen + half};
}

bool Pointer(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      return true;
    default:
      return false;
  }
}

// Rounds up, so 4.2 seconds reads as 5 and 0 appears only once the time is up.
int SecondsLeft(double seconds) {
  return static_cast<int>(std::ceil(std::max(seconds, 0.0)));
}

}  // namespace

// The destructor detaches from the network again, so the network must outlive the panel.
AdPanel::AdPanel(Host& host, GameWindow& window)
    : host_(host), window_(window), network_(host.Service<AdNetwork>()), text_(atlas_) {
  network_.AttachScreen(this);
}

AdPanel::~AdPanel() {
  network_.DetachScreen(this);
}

double AdPanel::Now() const {
  return host_.clock().realtime();
}

double AdPanel::Elapsed() const {
  return queue_.empty() ? 0.0 : Now() - queue_.front().startedAt;
}

// The start time matters only if the advert goes straight to the front; for one that waits, End
// sets it again.
void AdPanel::Show(const AdShowing& showing, std::function<void(AdEnding)> ended) {
  queue_.push_back(Advert{showing, std::move(ended), Now()});
}

// A second banner for the same slot replaces the first.
void AdPanel::ShowBanner(AdBannerSlot slot, const AdBanner& banner) {
  banners_[slot] = banner;
}

void AdPanel::HideBanner(AdBannerSlot slot) {
  banners_.erase(slot);
}

// Needs a non-empty queue. The advert is moved out and popped before its callback runs, so a
// callback that calls Show finds the queue already settled. Clearing the press flag keeps a press
// on this advert from closing the next.
void AdPanel::End(AdEnding ending) {
  Advert advert = std::move(queue_.front());
  queue_.pop_front();
  pressedOnClose_ = false;
  if (!queue_.empty()) queue_.front().startedAt = Now();  // the next one starts now
  if (advert.ended) advert.ended(ending);
}

// OnEvent and DrawAdvert share this rectangle, so the control is pressed where it is drawn. Its
// centre lies 170 units left of and 80 below the top right corner, which leaves margins of 40 and
// 30.
std::optional<ScreenRect> AdPanel::CloseControl(const CanvasMapping& canvas) const {
  if (queue_.empty() || Elapsed() < queue_.front().showing.closableAfter) return std::nullopt;
  return CanvasBox(canvas, {1.0f, 1.0f}, {-170.0f, -80.0f}, {260.0f, 100.0f});
}

bool AdPanel::OnEvent(const SDL_Event& event, const FrameView& view) {
  if (queue_.empty() || !Pointer(event)) return false;
  // A finger also sends a mouse copy of itself: only the finger counts.
  const bool mouse = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP;
  const bool finger = event.type == SDL_FINGERDOWN || event.type == SDL_FINGERUP;
  if ((mouse && event.button.which != SDL_TOUCH_MOUSEID) || finger) {
    // SDL gives finger positions as fractions of the window, so they are scaled by its pixel size;
    // mouse positions go through the window's own conversion.
    const glm::vec2 point =
        mouse ? window_.ToPixels(
                    {static_cast<float>(event.button.x), static_cast<float>(event.button.y)})
              : glm::vec2(event.tfinger.x, event.tfinger.y) * glm::vec2(view.pixels);
    const std::optional<ScreenRect> close = CloseControl(view.canvas);
    const bool onClose = close && close->Contains(point);
    const bool down = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_FINGERDOWN;
    // Closed on release over the control it was pressed on, as buttons are.
    if (down) {
      // A press elsewhere stores false, so sliding onto the control before letting go does not
      // close the advert.
      pressedOnClose_ = onClose;
    } else if (pressedOnClose_ && onClose) {
      End(AdEnding::Closed);
    }
  }
  return true;
}

void AdPanel::AfterFrame() {
  if (!queue_.empty() && Elapsed() >= queue_.front().showing.seconds) End(AdEnding::Watched);
}

// The centre moves inwards by (0.5 - anchor) times the size: at anchor y 0, a height of 100 lifts
// it 50 units and the lower edge meets the screen's. A width of zero or less means the full canvas
// width.
void AdPanel::DrawBanner(const AdBanner& banner, const CanvasMapping& canvas) {
  glm::vec2 size = banner.size;
  if (size.x <= 0.0f) size.x = canvas.canvasExtent().x;
  // Against its point of the screen, inside the screen.
  const ScreenRect rect = CanvasBox(canvas, banner.anchor, (0.5f - banner.anchor) * size, size);
  batch_.AddShape(rect, kBanner);
  text_.Paint(batch_, "Advert", rect, rect.size().y * 0.4f, kWhite);
}

void AdPanel::DrawAdvert(const FrameView& view) {
  const Advert& advert = queue_.front();
  const CanvasMapping& canvas = view.canvas;
  const bool video = advert.showing.format == AdFormat::Video;
  batch_.AddShape({glm::vec2(0.0f), glm::vec2(view.pixels)}, kBackdrop);
  const ScreenRect card = CanvasBox(canvas, {0.5f, 0.5f}, {0.0f, 20.0f}, {1100.0f, 560.0f});
  batch_.AddShape(card, kCard, {QuadShape::kRect, 40.0f * canvas.scale(), 1.0f});
  text_.Paint(batch_, video ? "Video advert" : "Advert",
              CanvasBox(canvas, {0.5f, 0.5f}, {0.0f, 60.0f}, {1000.0f, 200.0f}), 0.0f, kWhite);
  const double elapsed = Elapsed();
  const std::string countdown = (video ? "Ends in " : "Closes in ") +
                                std::to_string(SecondsLeft(advert.showing.seconds - elapsed));
  text_.Paint(batch_, countdown, CanvasBox(canvas, {0.5f, 0.5f}, {0.0f, -130.0f}, {1000.0f, 90.0f}),
              0.0f, kWhite);
  if (const std::optional<ScreenRect> close = CloseControl(canvas)) {
    batch_.AddShape(*close, kControl, {QuadShape::kRect, 20.0f * canvas.scale(), 1.0f});
    text_.Paint(batch_, video ? "Skip" : "Close", *close, 0.0f, kControlText);
  } else {
    const std::string wait =
        "Skip in " + std::to_string(SecondsLeft(advert.showing.closableAfter - elapsed));
    text_.Paint(batch_, wait, CanvasBox(canvas, {1.0f, 1.0f}, {-170.0f, -80.0f}, {260.0f, 70.0f}),
                0.0f, kWhite);
  }
}

void AdPanel::Draw(const FrameView& view) {
  for (const auto& [slot, banner] : banners_) DrawBanner(banner, view.canvas);
  if (!queue_.empty()) DrawAdvert(view);
  batch_.Flush(view.pixels, atlas_.texture());
}

}  // namespace ds
