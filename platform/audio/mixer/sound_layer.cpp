/*
 * Plays the game's sounds on the mixer's channels and keeps each one placed while it lasts. The
 * audio system calls OnPlay, OnStop and OnPaused as the game acts; OnPlay asks the clip bank for a
 * chunk, takes a channel and records a voice for it. AfterFrame then clears voices that ended,
 * stops those whose source is gone and places the rest again. The index into voices_ is the
 * mixer's channel number throughout, so the two must change together. When the device did not
 * open, open_ stays false and these callbacks return at once.
 */
#include "platform/audio/mixer/sound_layer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/mixer/clip_bank.h"
#include "platform/camera/camera.h"
#include "platform/engine/host.h"
#include "platform/engine/transform.h"

namespace ds {

namespace {

// The generated clips' own rate: the mixer converts nothing on load.
constexpr int kDeviceRate = 22050;
constexpr int kDeviceChannels = 2;
constexpr int kDeviceFrames = 1024;  // about 46 ms: cheap, and quick enough for shots

// A clip at a point plays fully placed, at a source's default range.
constexpr SpatialSettings kPointSettings{.blend = 1.0f, .minDistance = 1.0f, .maxDistance = 500.0f};

// Shares above 1 are cut to full. A pan of 0.5 sends 128 for the left and 255 for the right, so
// panning only quiets the far side and never boosts the near one.
Uint8 Side(float share) {
  return static_cast<Uint8>(std::lround(std::clamp(share, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

SoundLayer::SoundLayer(Host& host, SoundOptions options) : host_(host), sdl_(SDL_INIT_AUDIO) {
  if (!sdl_.started()) {
    host_.log().Write(std::string("No audio device: the game plays without sound (") +
                      SDL_GetError() + ")");
    return;
  }
  if (Mix_OpenAudio(kDeviceRate, AUDIO_S16SYS, kDeviceChannels, kDeviceFrames) != 0) {
    host_.log().Write(std::string("No audio device: the game plays without sound (") +
                      Mix_GetError() + ")");
    return;
  }
  open_ = true;
  // The mixer returns how many channels it really allocated, and that sets the number of voices.
  voices_.resize(static_cast<std::size_t>(Mix_AllocateChannels(options.channels)));
  std::optional<SoundManifest> manifest = SoundManifest::Read(options.folder);
  if (!manifest) {
    host_.log().Write("No sounds in " + options.folder.string() + ": every clip plays silent");
    manifest.emplace();
  }
  bank_ = std::make_unique<ClipBank>(std::move(*manifest), host_.log());
  AudioSystem& audio = host_.Service<AudioSystem>();
  // Watching starts only once voices_ and bank_ are ready, since OnPlay uses both.
  audio.Watch(this);
  if (audio.paused()) Mix_Pause(-1);
}

SoundLayer::~SoundLayer() {
  if (!open_) return;
  // Unhooking first keeps the audio system from calling a layer that is being torn down, and
  // halting the channels before the bank is reset keeps the mixer from reading freed chunks.
  host_.Service<AudioSystem>().Watch(nullptr);
  Mix_HaltChannel(-1);
  bank_.reset();  // the chunks go before the device does
  Mix_CloseAudio();
}

std::filesystem::path SoundLayer::DefaultFolder() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const std::filesystem::path installed = exe.parent_path() / DS_INSTALLED_SOUNDS;
    if (std::filesystem::exists(installed / "sounds.manifest", ec)) return installed;
  }
  return DS_SOUND_DIR;
}

void SoundLayer::OnPlay(const PlayRecord& play, const AudioSource* source) {
  if (!open_) return;
  const float pitch = source ? source->pitch : 1.0f;
  const ClipBank::Found found = bank_->Chunk(play.clip, pitch);
  if (!found.chunk) return;
  // A source has one clip of its own: playing it again starts it over.
  if (source && !play.oneShot) {
    // One-shots are passed over here, so they can overlap the source's own clip and each other.
    for (std::size_t c = 0; c < voices_.size(); ++c) {
      const auto& voice = voices_[c];
      if (voice && voice->handle == source->handle() && !voice->oneShot) {
        StopChannel(static_cast<int>(c));
      }
    }
  }
  const bool loop = source && !play.oneShot && source->loop;
  const int channel = FreeChannel();
  if (Mix_PlayChannel(channel, found.chunk, loop ? -1 : 0) < 0) return;
  Voice voice{.source = source,
              .handle = source ? source->handle() : Handle{},
              .oneShot = play.oneShot,
              .position = play.position,
              .volume = play.volume,
              .spatial = source ? SpatialSettings{source->spatialBlend, source->minDistance,
                                                  source->maxDistance}
                                : kPointSettings,
              .order = startedCount_++};
  auto& slot = voices_[static_cast<std::size_t>(channel)];
  slot = voice;
  // Placing at once, rather than at the next AfterFrame, keeps the sound from starting at the
  // volume the channel last had.
  const Placement placed = Place(channel, *slot);
  // Plays asked for while paused wait for the resume.
  if (host_.Service<AudioSystem>().paused()) Mix_Pause(channel);
  // At 8192 records the oldest 4096 go in one move, so the costly shift comes once every 4096
  // plays rather than on each.
  if (started_.size() >= kKeptStarts) {
    started_.erase(started_.begin(), started_.begin() + kKeptStarts / 2);
  }
  started_.push_back(StartedSound{.clip = play.clip,
                                  .file = found.file,
                                  .channel = channel,
                                  .volume = std::clamp(play.volume, 0.0f, 1.0f) * placed.gain,
                                  .pan = placed.pan,
                                  .pitch = found.pitch,
                                  .loop = loop,
                                  .oneShot = play.oneShot,
                                  .frame = play.frame});
}

// Unlike a restart in OnPlay, a stop ends the source's one-shots too. Sounds played at a point
// have no source and carry on.
void SoundLayer::OnStop(const AudioSource& source) {
  if (!open_) return;
  for (std::size_t c = 0; c < voices_.size(); ++c) {
    // By handle: a new source may sit where a destroyed one was.
    if (voices_[c] && voices_[c]->source && voices_[c]->handle == source.handle()) {
      StopChannel(static_cast<int>(c));
    }
  }
}

void SoundLayer::OnPaused(bool paused) {
  if (!open_) return;
  if (paused) {
    Mix_Pause(-1);
  } else {
    Mix_Resume(-1);
  }
}

void SoundLayer::AfterFrame() {
  if (!open_) return;
  for (std::size_t c = 0; c < voices_.size(); ++c) {
    auto& voice = voices_[c];
    if (!voice) continue;
    const int channel = static_cast<int>(c);
    // The order matters: a finished voice is dropped first, and the handle is tested before Place,
    // which reads through the source pointer and would otherwise touch a destroyed object.
    if (Mix_Playing(channel) == 0) {
      voice.reset();
    } else if (voice->source && !LifeTable::Get().IsAlive(voice->handle)) {
      StopChannel(channel);  // its object went without stopping it
    } else {
      Place(channel, *voice);
    }
  }
}

// A voice that ended since the last AfterFrame still fills its slot, so the mixer is asked as
// well. Past the loop every slot holds a voice, which lets the comparison read both orders without
// a check.
int SoundLayer::FreeChannel() {
  for (std::size_t c = 0; c < voices_.size(); ++c) {
    if (!voices_[c] || Mix_Playing(static_cast<int>(c)) == 0) return static_cast<int>(c);
  }
  // Every channel is busy: the sound that started longest ago gives way.
  const auto oldest =
      std::min_element(voices_.begin(), voices_.end(),
                       [](const auto& a, const auto& b) { return a->order < b->order; });
  const int channel = static_cast<int>(oldest - voices_.begin());
  StopChannel(channel);
  return channel;
}

void SoundLayer::StopChannel(int channel) {
  Mix_HaltChannel(channel);
  voices_[static_cast<std::size_t>(channel)].reset();
}

Placement SoundLayer::Place(int channel, Voice& voice) {
  if (voice.source) {
    // A source's sounds follow it and its volume (a music slider, a mute).
    voice.position = voice.source->transform().position();
    voice.volume = voice.source->mute ? 0.0f : voice.source->volume;
  }
  const std::optional<Listener> listener = CurrentListener();
  const Placement placed =
      Spatialize(listener ? &*listener : nullptr, voice.position, voice.spatial);
  const float volume = std::clamp(voice.volume, 0.0f, 1.0f) * placed.gain;
  // The mixer's scale ends at 128, so a volume of 0.5 at a gain of 0.5 is sent as 32.
  Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
  // Full on both sides is no effect at all: flat sounds cost nothing.
  Mix_SetPanning(channel, Side(1.0f - placed.pan), Side(1.0f + placed.pan));
  return placed;
}

std::optional<Listener> SoundLayer::CurrentListener() const {
  const Camera* camera = Camera::Main(host_.world());
  if (!camera) return std::nullopt;
  const Transform& view = camera->transform();
  return Listener{view.position(), view.right()};
}

}  // namespace ds
