#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ds::clipgen {

// What a clip sounds like, told by words in its name.
enum class ClipKind {
  kGunShot,
  kReload,
  kDryFire,
  kExplosion,
  kImpact,
  kHit,
  kDeath,
  kPickup,
  kRefusal,
  kUiClick,
  kFanfare,
  kFailure,
  kReward,
  kMusic,
  kVoice,
  kFootstep,
  kFallback,
};

ClipKind KindOf(std::string_view clip);

// Every clip name the content plays, and a few the game's kinds may want.
std::vector<std::string> GameClips();

// The manifest's name of the sound a clip without a file of its own plays.
inline constexpr std::string_view kFallbackEntry = "*";

// The clip's samples: mono 16-bit at kSampleRate, the same on every build.
// Names of one kind differ in pitch and length by a hash of the name, so
// every gun sounds like its own.
std::vector<std::int16_t> RenderClip(std::string_view clip);
std::vector<std::int16_t> RenderFallback();

// "rifle shot" -> "rifle_shot.wav"
std::string FileNameOf(std::string_view clip);

}  // namespace ds::clipgen
