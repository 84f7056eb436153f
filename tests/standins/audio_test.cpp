#include <gtest/gtest.h>

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/host.h"
#include "tests/standins/quiet_host.h"

namespace ds::testing {
namespace {

class Audio : public ::testing::Test {
 protected:
  // Each call adds another source to the same gun, so the sources in one test share a path and a
  // position.
  AudioSource& AddSource(const char* clip, bool loop = false) {
    auto& source = gun.AddComponent<AudioSource>();
    source.clip = clip;
    source.loop = loop;
    return source;
  }

  Host host{QuietOptions()};
  AudioSystem& audio = host.Service<AudioSystem>();
  GameObject& player = host.world().CreateObject("Player");
  GameObject& gun = host.world().CreateObject("Gun", &player);
};

TEST_F(Audio, EveryPlayIsRecordedWithItsFrameSourceAndPlace) {
  gun.transform().SetPosition({1, 2, 3});
  auto& source = AddSource("shot");
  source.volume = 0.5f;
  // Four frames here and two more below give the frame numbers 4 and 6 expected in the records.
  host.RunFrames(4);
  source.Play();
  host.RunFrames(2);
  // Muting is recorded as volume 0, although the source's own volume is still 0.5.
  source.mute = true;
  source.PlayOneShot("shell");
  audio.PlayClipAtPoint("boom", {9, 0, 9}, 0.25f);

  ASSERT_EQ(audio.plays().size(), 3u);
  const PlayRecord& shot = audio.plays()[0];
  EXPECT_EQ(shot.clip, "shot");
  EXPECT_EQ(shot.source, "Player/Gun");
  EXPECT_EQ(shot.position, glm::vec3(1, 2, 3));
  EXPECT_FALSE(shot.oneShot);
  EXPECT_EQ(shot.frame, 4);
  EXPECT_EQ(shot.volume, 0.5f);

  const PlayRecord& shell = audio.plays()[1];
  EXPECT_EQ(shell.clip, "shell");
  EXPECT_TRUE(shell.oneShot);
  EXPECT_EQ(shell.frame, 6);
  EXPECT_EQ(shell.volume, 0.0f) << "muted";

  const PlayRecord& boom = audio.plays()[2];
  EXPECT_EQ(boom.source, "") << "a clip at a point has no source";
  EXPECT_EQ(boom.position, glm::vec3(9, 0, 9));
  EXPECT_TRUE(boom.oneShot);
  EXPECT_EQ(boom.volume, 0.25f);

  EXPECT_TRUE(audio.WasPlayed("boom"));
  EXPECT_FALSE(audio.WasPlayed("reload"));
}

// A long session's record keeps its latest plays, not every play there was.
TEST_F(Audio, TheRecordKeepsTheLatestPlays) {
  // Fills the record exactly to its limit; nothing is dropped until one more play arrives.
  for (std::size_t i = 0; i < AudioSystem::kKeptPlays; ++i) {
    audio.PlayClipAtPoint("step " + std::to_string(i), {0, 0, 0});
  }
  ASSERT_EQ(audio.plays().size(), AudioSystem::kKeptPlays);
  audio.PlayClipAtPoint("last", {0, 0, 0});
  // The play past the limit drops the older half. Were the limit 8, steps 0 to 3 would go, leaving
  // steps 4 to 7 and the new play: 5 records, with step 4 in front.
  EXPECT_EQ(audio.plays().size(), AudioSystem::kKeptPlays / 2 + 1);
  EXPECT_EQ(audio.plays().front().clip, "step " + std::to_string(AudioSystem::kKeptPlays / 2));
  EXPECT_EQ(audio.plays().back().clip, "last");
  EXPECT_FALSE(audio.WasPlayed("step 0"));
}

TEST_F(Audio, APlayedClipLastsTheStandInLengthUnlessItLoops) {
  auto& once = AddSource("shot");
  auto& looped = AddSource("engine", true);
  // This source has no clip of its own, as PlayOneShot brings the name with it.
  auto& oneShot = AddSource("", true);
  EXPECT_FALSE(once.isPlaying());

  once.Play();
  looped.Play();
  oneShot.PlayOneShot("bell");  // a one-shot ignores loop
  host.RunSeconds(AudioSystem::kStandInClipSeconds * 0.9);
  EXPECT_TRUE(once.isPlaying());
  EXPECT_TRUE(looped.isPlaying());
  EXPECT_TRUE(oneShot.isPlaying());

  // 0.9 and 0.2 make 1.1 lengths, just past the end of a clip that plays once.
  host.RunSeconds(AudioSystem::kStandInClipSeconds * 0.2);
  EXPECT_FALSE(once.isPlaying());
  EXPECT_FALSE(oneShot.isPlaying());
  host.RunSeconds(60);
  EXPECT_TRUE(looped.isPlaying());

  looped.Stop();
  EXPECT_FALSE(looped.isPlaying());
}

TEST_F(Audio, PlayAgainRestartsAndStopEndsOneShotsToo) {
  auto& source = AddSource("shot");
  source.Play();
  host.RunSeconds(AudioSystem::kStandInClipSeconds * 0.8);
  source.Play();
  // 1.6 lengths have passed since the first play but 0.8 since the second, so the clip is still
  // going only if Play started it again.
  host.RunSeconds(AudioSystem::kStandInClipSeconds * 0.8);
  EXPECT_TRUE(source.isPlaying()) << "the second play starts from the beginning";

  source.PlayOneShot("shell");
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  // Two calls to Play and one to PlayOneShot.
  EXPECT_EQ(audio.plays().size(), 3u) << "stopping keeps the record";
}

TEST_F(Audio, ClipsRunInRealTimeThroughATimeScaleOfZero) {
  auto& source = AddSource("shot");
  host.clock().SetTimeScale(0.0f);
  source.Play();
  // At time scale zero no game time passes, so a clip measured in game time would still be playing
  // here.
  host.RunSeconds(AudioSystem::kStandInClipSeconds * 1.1);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(Audio, PauseSilencesSourcesAndClipsGoOnFromWhereTheyWere) {
  auto& source = AddSource("music");
  source.Play();
  // Half the clip is used up before the pause. After the resume 0.4 more makes 0.9, still playing,
  // and another 0.2 makes 1.1, which is past the end.
  host.RunSeconds(AudioSystem::kStandInClipSeconds * 0.5);
  audio.SetPaused(true);
  EXPECT_FALSE(source.isPlaying());

  host.RunSeconds(10);
  auto& late = AddSource("click");
  late.Play();
  EXPECT_TRUE(audio.WasPlayed("click")) << "plays while paused are still recorded";
  EXPECT_FALSE(late.isPlaying());
  audio.SetPaused(true);  // pausing twice must not lose the first pause's start

  audio.SetPaused(false);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_TRUE(late.isPlaying()) << "a play asked for while paused starts on resume";
  host.RunSeconds(AudioSystem::kStandInClipSeconds * 0.4);
  EXPECT_TRUE(source.isPlaying()) << "the paused ten seconds did not count";
  host.RunSeconds(AudioSystem::kStandInClipSeconds * 0.2);
  EXPECT_FALSE(source.isPlaying());
  // The late clip began at the resume, so it has used 0.6 of its length by now.
  EXPECT_TRUE(late.isPlaying());
}

TEST_F(Audio, PlayOnAwakeStartsOnEnableAndDisablingSilences) {
  // The object is hidden before the source is added, so the clip and playOnAwake are in place by
  // the time SetActive enables it.
  gun.SetActive(false);
  auto& source = AddSource("idle", true);
  source.playOnAwake = true;
  EXPECT_FALSE(audio.WasPlayed("idle")) << "not while the object is hidden";

  gun.SetActive(true);
  EXPECT_TRUE(source.isPlaying());
  source.SetEnabled(false);
  EXPECT_FALSE(source.isPlaying());
  source.SetEnabled(true);
  // One play came from showing the object and one from enabling the source again.
  EXPECT_EQ(audio.plays().size(), 2u) << "each enable plays again";
}

TEST_F(Audio, SourcesThatCannotPlayRecordNothing) {
  auto& silent = AddSource("");
  silent.Play();
  silent.PlayOneShot("");
  EXPECT_FALSE(silent.isPlaying());

  auto& disabled = AddSource("shot");
  disabled.SetEnabled(false);
  disabled.Play();
  disabled.PlayOneShot("shell");
  EXPECT_FALSE(disabled.isPlaying());

  EXPECT_TRUE(audio.plays().empty());
  // The disabled source also leaves a warning, which names it by the path of its object.
  EXPECT_TRUE(host.log().Contains("Cannot Play on disabled audio source 'Player/Gun'"));
}

}  // namespace
}  // namespace ds::testing
