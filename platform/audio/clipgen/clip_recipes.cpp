/*
 * Turns a clip name into 16-bit samples with no sound file behind it. KindOf picks a kind from
 * words in the name, RenderClip passes the name to that kind's recipe, and the recipe layers tones
 * and noise on a Synth before Finish sets the peak and takes the samples. The name is the only
 * input: its hash seeds the Synth, and in many recipes Vary also draws lengths or pitches from it.
 * A change to the hash, a salt or a rule therefore changes how existing clips sound.
 */
#include "platform/audio/clipgen/clip_recipes.h"

#include <array>
#include <cctype>
#include <cmath>

#include "platform/audio/clipgen/synth.h"

namespace ds::clipgen {

namespace {

// FNV-1a: the seed and the variation of a clip come from its name alone.
std::uint32_t HashOf(std::string_view text) {
  std::uint32_t hash = 2166136261u;
  for (char c : text) {
    // Going through unsigned char gives bytes above 127 the same hash whether char is signed or
    // not. The 32-bit product wraps, which unsigned arithmetic defines.
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return hash;
}

// A number in [0, 1) drawn from the name, the `salt`th of its kind.
double Vary(std::string_view clip, std::uint32_t salt) {
  // The same name and salt give the same number each time, so a recipe that wants two unrelated
  // amounts must use two salts.
  const std::uint32_t h = HashOf(clip) ^ (salt * 0x9e3779b9u);
  // The product wraps at 32 bits and the shift keeps its upper 24, so dividing by 2^24 (16777216)
  // gives at most 16777215/16777216 and never reaches 1. Callers that scale and truncate rely on
  // that.
  return static_cast<double>((h * 2654435761u) >> 8) / 16777216.0;
}

bool Has(std::string_view clip, std::string_view word) {
  // A plain substring search that minds case, so "Shotgun" does not contain "shotgun".
  return clip.find(word) != std::string_view::npos;
}

double Note(int semitonesFromA4) {
  // Twelve semitones double the frequency: 0 gives 440 Hz, 12 gives 880 and -12 gives 220.
  return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

std::vector<std::int16_t> Finish(Synth& synth, double peak = 0.8) {
  // The peak is set after all layers are in, so the levels within a recipe matter only relative to
  // each other.
  synth.Normalize(peak);
  return synth.Pcm();
}

std::vector<std::int16_t> GunShot(std::string_view clip) {
  const bool heavy = Has(clip, "shotgun") || Has(clip, "double") || Has(clip, "carbine");
  const bool light = Has(clip, "pistol") || Has(clip, "machine");
  // Heavy is tested before light, so it wins if a name has words of both. "shotgun shot" lasts
  // from 0.55 to just under 0.65 seconds, "pistol shot" from 0.22 to just under 0.32.
  const double length = (heavy ? 0.55 : light ? 0.22 : 0.35) + 0.1 * Vary(clip, 1);
  const double thump = (heavy ? 70.0 : 110.0) + 60.0 * Vary(clip, 2);
  Synth synth(length, HashOf(clip));
  synth.Noise(0.0, length, 1.0, heavy ? 9.0 : 16.0, 0.35 + 0.4 * Vary(clip, 3));
  synth.Tone(0.0, length * 0.6, thump * 2.0, thump * 0.6, 0.8, 14.0);
  // The second barrel starts 0.09 seconds late and is shortened by as much, so it ends with the
  // clip.
  if (Has(clip, "double")) synth.Noise(0.09, length - 0.09, 0.8, 12.0, 0.5);
  return Finish(synth, 0.9);
}

std::vector<std::int16_t> Reload(std::string_view clip) {
  // Timings and pitches are fixed here; the name reaches the sound only through the seed.
  Synth synth(0.7, HashOf(clip));
  synth.Noise(0.0, 0.04, 0.8, 60.0, 0.9);  // the magazine out
  synth.Noise(0.15, 0.25, 0.3, 8.0, 0.2);  // sliding in
  synth.Noise(0.45, 0.05, 1.0, 50.0, 0.9);
  synth.Tone(0.45, 0.05, 1800.0, 1200.0, 0.3, 60.0);
  return Finish(synth);
}

std::vector<std::int16_t> Tick(std::string_view clip, double hz, double seconds) {
  Synth synth(seconds, HashOf(clip));
  synth.Noise(0.0, seconds, 0.7, 90.0, 0.95);
  // Serves both the dry fire and the menu click, which differ in pitch and length. The tone drops
  // by a fifth of its pitch: 2400 Hz falls to 1920.
  synth.Tone(0.0, seconds, hz, hz * 0.8, 0.6, 70.0, Wave::kSquare);
  return Finish(synth, 0.6);
}

std::vector<std::int16_t> Explosion(std::string_view clip) {
  // Between 1.3 and just under 1.7 seconds; the rumble and the low tone run the whole length,
  // while the crack covers the first 0.3.
  const double length = 1.3 + 0.4 * Vary(clip, 1);
  Synth synth(length, HashOf(clip));
  synth.Noise(0.0, length, 1.0, 3.0, 0.08);  // the rumble
  synth.Noise(0.0, 0.3, 0.8, 12.0, 0.6);     // the crack
  synth.Tone(0.0, length, 60.0 + 20.0 * Vary(clip, 2), 30.0, 0.9, 3.5);
  return Finish(synth, 0.95);
}

std::vector<std::int16_t> Impact(std::string_view clip) {
  Synth synth(0.6, HashOf(clip));
  synth.Tone(0.0, 0.3, 120.0, 60.0, 1.0, 12.0);
  synth.Noise(0.0, 0.5, 0.7, 8.0, 0.3);
  synth.Noise(0.12, 0.3, 0.4, 14.0, 0.7);  // splinters
  return Finish(synth);
}

std::vector<std::int16_t> Hit(std::string_view clip) {
  Synth synth(0.3, HashOf(clip));
  synth.Noise(0.0, 0.08, 0.8, 40.0, 0.5);
  // This tone and the next keep a ratio of 2 to 3 from start (1500 and 2250 Hz) to end (1400 and
  // 2100), so they ring as one interval while they fall.
  synth.Tone(0.0, 0.3, 1500.0, 1400.0, 0.6, 12.0);
  synth.Tone(0.0, 0.3, 2250.0, 2100.0, 0.3, 15.0);
  return Finish(synth, 0.7);
}

std::vector<std::int16_t> Death(std::string_view clip) {
  // The voice starts between 260 and 340 Hz and falls to 45 percent of that, so 300 Hz ends at
  // 135.
  const double from = 260.0 + 80.0 * Vary(clip, 1);
  Synth synth(0.8, HashOf(clip));
  synth.Tone(0.0, 0.8, from, from * 0.45, 0.8, 2.5, Wave::kSaw);
  synth.Tone(0.0, 0.8, from * 1.5, from * 0.6, 0.3, 3.0, Wave::kTriangle);
  synth.Noise(0.0, 0.2, 0.3, 15.0, 0.3);
  return Finish(synth, 0.7);
}

// Notes one after another, each `step` seconds long: jingles and pick-ups.
std::vector<std::int16_t> Notes(std::string_view clip, const std::vector<int>& notes, double step,
                                Wave wave, double peak = 0.7) {
  // Each note rings 0.4 seconds past its step, over the notes that follow, and the extra 0.4 here
  // makes room for the last one. Four notes of 0.06 give 0.64 seconds: the last starts at 0.18 and
  // lasts 0.46.
  const double length = step * static_cast<double>(notes.size()) + 0.4;
  Synth synth(length, HashOf(clip));
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const double hz = Note(notes[i]);
    synth.Tone(step * static_cast<double>(i), step + 0.4, hz, hz, 0.6, 5.0, wave);
  }
  return Finish(synth, peak);
}

std::vector<std::int16_t> Music(std::string_view clip) {
  // Four bars of four beats at 120 beats a minute: eight seconds that loop
  // without a seam, as every note ends inside them.
  constexpr double kBeat = 0.5;
  // Vary is below 1, so the product truncates to 0 through 4 and the key lies between -2 and 2
  // semitones.
  const int key = static_cast<int>(Vary(clip, 1) * 5.0) - 2;
  // Semitones relative to the key, one chord a bar with its root first: a minor chord, then three
  // major ones. The bass relies on the root being at index 0.
  const std::array<std::array<int, 3>, 4> chords{{{0, 3, 7}, {-4, 0, 3}, {3, 7, 10}, {-2, 2, 5}}};
  Synth synth(16 * kBeat, HashOf(clip));
  for (int bar = 0; bar < 4; ++bar) {
    const auto& chord = chords[static_cast<std::size_t>(bar)];
    const double barStart = bar * 4 * kBeat;
    for (int note : chord) {
      // The held chord sits an octave below the written notes, and the bass further down sits two
      // octaves below.
      const double hz = Note(key + note - 12);
      synth.Tone(barStart, 4 * kBeat, hz, hz, 0.18, 0.4, Wave::kTriangle);
    }
    for (int beat = 0; beat < 4; ++beat) {
      const double at = barStart + beat * kBeat;
      const double bass = Note(key + chord[0] - 24);
      synth.Tone(at, kBeat * 0.9, bass, bass, 0.45, 4.0, Wave::kSine);
      synth.Noise(at + kBeat / 2, 0.06, 0.12, 50.0, 0.9);  // the off-beat hat
      // Steps through the chord from a different note as the bars go by: indices 0, 1, 2, 0 in the
      // first bar and 1, 2, 0, 1 in the second. The 12 added here is taken off again in the next
      // statement, which leaves the melody an octave above the held chord.
      const int melody = chord[static_cast<std::size_t>((beat + bar) % 3)] + 12;
      synth.Tone(at, kBeat * 0.8, Note(key + melody - 12), Note(key + melody - 12), 0.15, 3.0,
                 Wave::kSquare);
    }
  }
  return Finish(synth, 0.6);
}

// Syllables of a made-up voice, for a dialog's story line.
std::vector<std::int16_t> Voice(std::string_view clip) {
  // From 8 to 14 syllables, as the product truncates to 0 through 6.
  const int syllables = 8 + static_cast<int>(Vary(clip, 1) * 7.0);
  const double base = 170.0 + 60.0 * Vary(clip, 2);
  Synth synth(syllables * 0.15 + 0.2, HashOf(clip));
  for (int i = 0; i < syllables; ++i) {
    const double at = i * 0.15;
    // Salts 10 to 23 vary the lengths and 40 to 53 the pitches, clear of 1 and 2 above; more than
    // 30 syllables would make the two ranges overlap. A syllable lasts under 0.13 seconds of its
    // 0.15 slot, which leaves a gap before the next.
    const double length = 0.07 + 0.06 * Vary(clip, 10u + static_cast<std::uint32_t>(i));
    const double hz = base * (0.85 + 0.3 * Vary(clip, 40u + static_cast<std::uint32_t>(i)));
    synth.Tone(at, length, hz, hz * 0.95, 0.5, 6.0, Wave::kSquare);
    synth.Tone(at, length, hz * 3.0, hz * 2.9, 0.15, 10.0);  // a formant of sorts
  }
  return Finish(synth, 0.6);
}

std::vector<std::int16_t> Footstep(std::string_view clip) {
  Synth synth(0.18, HashOf(clip));
  synth.Noise(0.0, 0.18, 1.0, 30.0, 0.15);
  // The low thud ends at 0.1 seconds, and the noise alone fills the rest.
  synth.Tone(0.0, 0.1, 90.0, 60.0, 0.5, 30.0);
  return Finish(synth, 0.6);
}

}  // namespace

// Tries the words in table order and returns the kind of the first one found anywhere in the name,
// so a specific word must stand before a general one. "medkit full" is a refusal because "full"
// precedes "medkit", and "dry fire" is a dry fire because "dry" precedes "fire". "headshot vocal"
// counts as a death since "vocal" leads the table. When adding a rule, raise the array's size with
// it, and check that its word does not occur inside names that now match further down.
ClipKind KindOf(std::string_view clip) {
  struct Rule {
    std::string_view word;
    ClipKind kind;
  };
  // First match wins: "headshot" is a hit before it is a shot.
  static constexpr std::array<Rule, 27> kRules{{
      {"vocal", ClipKind::kDeath},       {"headshot", ClipKind::kHit},
      {"hit", ClipKind::kHit},           {"death", ClipKind::kDeath},
      {"die", ClipKind::kDeath},         {"dry", ClipKind::kDryFire},
      {"empty", ClipKind::kDryFire},     {"reload", ClipKind::kReload},
      {"blast", ClipKind::kExplosion},   {"explosion", ClipKind::kExplosion},
      {"wreck", ClipKind::kExplosion},   {"door", ClipKind::kImpact},
      {"full", ClipKind::kRefusal},      {"pickup", ClipKind::kPickup},
      {"medkit", ClipKind::kPickup},     {"click", ClipKind::kUiClick},
      {"objective", ClipKind::kFanfare}, {"exit", ClipKind::kFanfare},
      {"complete", ClipKind::kFanfare},  {"fail", ClipKind::kFailure},
      {"loser", ClipKind::kFailure},     {"reward", ClipKind::kReward},
      {"music", ClipKind::kMusic},       {"story", ClipKind::kVoice},
      {"step", ClipKind::kFootstep},     {"shot", ClipKind::kGunShot},
      {"fire", ClipKind::kGunShot},
  }};
  for (const Rule& rule : kRules) {
    if (Has(clip, rule.word)) return rule.kind;
  }
  return ClipKind::kFallback;
}

std::vector<std::string> GameClips() {
  std::vector<std::string> clips{
      // guns, the player's and the enemies'
      "pistol shot", "revolver shot", "double gun shot", "qk shot", "rifle shot", "shotgun shot",
      "carbine shot", "machine gun shot", "enemy shot", "pistol reload", "dry fire",
      // the fight
      "headshot", "headshot squish", "headshot vocal", "enemy death", "barrel blast", "truck blast",
      "vehicle wreck", "door break", "footstep",
      // pick-ups and the mission's moments
      "gun pickup", "medkit", "medkit full", "kill reward", "objective complete",
      "objective reached", "exit reached", "level complete", "level failed", "loser",
      // menus
      "click", "menu music", "mission music"};
  // Adds thirty names, "story 1-0" to "story 3-9", which KindOf recognizes by the word "story".
  for (int chapter = 1; chapter <= 3; ++chapter) {
    for (int line = 0; line <= 9; ++line) {
      clips.push_back("story " + std::to_string(chapter) + "-" + std::to_string(line));
    }
  }
  return clips;
}

// The switch has no default, so a compiler that checks enum switches can point out a new kind
// without a recipe. The fallback kind breaks out to the shared sound at the end.
std::vector<std::int16_t> RenderClip(std::string_view clip) {
  switch (KindOf(clip)) {
    case ClipKind::kGunShot:
      return GunShot(clip);
    case ClipKind::kReload:
      return Reload(clip);
    case ClipKind::kDryFire:
      return Tick(clip, 2400.0, 0.05);
    case ClipKind::kExplosion:
      return Explosion(clip);
    case ClipKind::kImpact:
      return Impact(clip);
    case ClipKind::kHit:
      return Hit(clip);
    case ClipKind::kDeath:
      return Death(clip);
    case ClipKind::kPickup:
      return Notes(clip, {3, 7, 10, 15}, 0.06, Wave::kTriangle);
    case ClipKind::kRefusal:
      // The same low note twice, about 196 Hz.
      return Notes(clip, {-14, -14}, 0.12, Wave::kSquare, 0.5);
    case ClipKind::kUiClick:
      return Tick(clip, 1200.0, 0.03);
    case ClipKind::kFanfare: {
      // Raises the whole run by 0 to 4 semitones. The notes are a major chord and its octave, so a
      // lift of 2 plays 2, 6, 9, 14.
      const int lift = static_cast<int>(Vary(clip, 1) * 5.0);
      return Notes(clip, {lift, lift + 4, lift + 7, lift + 12}, 0.12, Wave::kSquare, 0.6);
    }
    case ClipKind::kFailure:
      return Notes(clip, {0, -2, -5, -9}, 0.22, Wave::kSaw, 0.6);
    case ClipKind::kReward:
      return Notes(clip, {14, 19}, 0.07, Wave::kSine);
    case ClipKind::kMusic:
      return Music(clip);
    case ClipKind::kVoice:
      return Voice(clip);
    case ClipKind::kFootstep:
      return Footstep(clip);
    case ClipKind::kFallback:
      break;
  }
  return RenderFallback();
}

std::vector<std::int16_t> RenderFallback() {
  // The seed is fixed and no name is taken, so every unrecognized clip gets the same two falling
  // beeps, with 0.03 seconds of silence between them.
  Synth synth(0.3, 1);
  synth.Tone(0.0, 0.12, 880.0, 880.0, 0.5);
  synth.Tone(0.15, 0.12, 660.0, 660.0, 0.5);
  return Finish(synth, 0.5);
}

std::string FileNameOf(std::string_view clip) {
  std::string file;
  for (char c : clip) {
    // isalnum and tolower are undefined for negative values other than EOF, which a plain char
    // above 127 can be.
    const auto u = static_cast<unsigned char>(c);
    // Hyphens survive, so "story 1-0" becomes "story_1-0.wav". Names that differ only in case or
    // in the replaced characters share one file name: "Dry Fire" and "dry fire" both give
    // "dry_fire.wav".
    file += std::isalnum(u) || c == '-' ? static_cast<char>(std::tolower(u)) : '_';
  }
  return file + ".wav";
}

}  // namespace ds::clipgen
