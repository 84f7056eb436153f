/*
 * Plays sounds through the game's own AudioSource and AudioSystem and checks what reaches
 * SDL_mixer. The layer records each start in started(), and a test takes the channel from that
 * record and asks the mixer about its volume, pause and playing state. Starting, stopping and
 * pausing are expected to show at once, while a changed mute setting or position shows only after
 * AfterFrame(). The fixture gives each test its own host, camera and layer; the last test builds
 * its own, because it needs the audio device to fail.
 */
#include "platform/audio/mixer/sound_layer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "app/game_types.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/camera/camera.h"
#include "platform/engine/host.h"
#include "platform/engine/transform.h"

namespace ds {
namespace {

// A world with a main camera at the origin looking along +z (its right is
// +x), and the mixer on SDL's dummy audio device.
class SoundLayerTest : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, ahead of the constructor, which runs for each
  // test.
  static void SetUpTestSuite() { RegisterGameTypes(); }

  // With no content folder the world holds only what the test creates. The eye keeps the default
  // transform, which is what puts the listener at the origin.
  SoundLayerTest() : host(HostOptions{.seed = 1, .contentDir = {}, .echoLog = false}) {
    GameObject& eye = host.world().CreateObject("Eye");
    eye.SetTag("MainCamera");
    eye.AddComponent<Camera>();
    camera = &eye.transform();
    layer = std::make_unique<SoundLayer>(host, SoundOptions{.folder = DS_SOUND_DIR});
  }

  // By default the source is flat (blend 0), so distance and direction play no part unless a test
  // asks for them.
  AudioSource& Source(const std::string& name, const std::string& clip, glm::vec3 at = {},
                      float spatialBlend = 0.0f) {
    GameObject& object = host.world().CreateObject(name);
    object.transform().SetPosition(at);
    AudioSource& source = object.AddComponent<AudioSource>();
    source.clip = clip;
    source.spatialBlend = spatialBlend;
    return source;
  }

  // Needs at least one started sound, as back() on an empty vector is undefined. The reference is
  // good only until the next start, which may move the vector's elements.
  const StartedSound& Last() const { return layer->started().back(); }
  AudioSystem& audio() { return host.Service<AudioSystem>(); }

  // Declared before the layer, so it is destroyed after it: the layer works on this host. `camera`
  // points into the host's world and owns nothing.
  Host host;
  Transform* camera = nullptr;
  std::unique_ptr<SoundLayer> layer;
};

TEST_F(SoundLayerTest, PlaysStartTheirClipsInOrderAtTheirVolume) {
  ASSERT_TRUE(layer->open());
  AudioSource& music = Source("Music", "menu music");
  music.loop = true;
  music.volume = 0.5f;
  music.Play();
  // A one-shot of a looping source must not inherit the loop, nor take the channel on which the
  // music is playing.
  music.PlayOneShot("click");
  audio().PlayClipAtPoint("enemy death", {0, 0, 1}, 0.75f);
  Source("Gun", "rifle shot").Play();

  const std::vector<StartedSound>& started = layer->started();
  ASSERT_EQ(started.size(), 4u);
  const std::vector<std::string> clips{started[0].clip, started[1].clip, started[2].clip,
                                       started[3].clip};
  EXPECT_EQ(clips, (std::vector<std::string>{"menu music", "click", "enemy death", "rifle shot"}));
  EXPECT_EQ(started[0].file, "menu_music.wav");
  EXPECT_TRUE(started[0].loop);
  EXPECT_FALSE(started[1].loop);
  EXPECT_TRUE(started[1].oneShot);
  EXPECT_FLOAT_EQ(started[0].volume, 0.5f);
  // A volume of -1 asks without changing anything. The mixer's scale ends at MIX_MAX_VOLUME, 128,
  // so 0.5 is 64.
  EXPECT_EQ(Mix_Volume(started[0].channel, -1), MIX_MAX_VOLUME / 2);
  EXPECT_FLOAT_EQ(started[2].volume, 0.75f);  // within a metre: no roll-off
  for (const StartedSound& sound : started) {
    EXPECT_NE(Mix_Playing(sound.channel), 0) << sound.clip;
    EXPECT_EQ(Mix_Paused(sound.channel), 0) << sound.clip;
  }
}

TEST_F(SoundLayerTest, MutedSourcePlaysAtVolumeZero) {
  AudioSource& source = Source("Muted", "objective complete");
  source.mute = true;
  source.Play();
  // A muted source is started at volume zero and not skipped; otherwise there would be no running
  // sound to bring back when the mute is lifted.
  EXPECT_EQ(Last().volume, 0.0f);
  EXPECT_EQ(Mix_Volume(Last().channel, -1), 0);
  EXPECT_NE(Mix_Playing(Last().channel), 0);
  // Unmuted later (the sound setting), it is heard after the next frame.
  source.mute = false;
  layer->AfterFrame();
  EXPECT_EQ(Mix_Volume(Last().channel, -1), MIX_MAX_VOLUME);
}

TEST_F(SoundLayerTest, PitchResamplesTheClip) {
  Source("Plain", "rifle shot").Play();
  // The chunk's length in bytes. The same clip in the same output format is compared below, so the
  // ratio of lengths shows the resampling.
  const Uint32 plain = Mix_GetChunk(Last().channel)->alen;
  EXPECT_EQ(Last().pitch, 1.0f);
  struct Case {
    float pitch;
    double length;  // of the plain clip's
  };
  // The length is the inverse of the pitch: 1 / 1.25 = 0.8.
  for (const Case c : {Case{2.0f, 0.5}, Case{0.5f, 2.0}, Case{1.25f, 0.8}}) {
    AudioSource& source = Source("Pitched", "rifle shot");
    source.pitch = c.pitch;
    source.Play();
    EXPECT_FLOAT_EQ(Last().pitch, c.pitch);
    EXPECT_NEAR(Mix_GetChunk(Last().channel)->alen / static_cast<double>(plain), c.length, 0.01)
        << c.pitch;
  }
}

TEST_F(SoundLayerTest, PauseHoldsEveryChannelAndResumeGoesOn) {
  AudioSource& music = Source("Music", "menu music");
  music.loop = true;
  music.Play();
  const int musicChannel = Last().channel;
  audio().SetPaused(true);
  EXPECT_EQ(Mix_Paused(musicChannel), 1);
  // A play asked for while paused waits for the resume.
  music.PlayOneShot("click");
  const int clickChannel = Last().channel;
  EXPECT_NE(clickChannel, musicChannel);
  EXPECT_EQ(Mix_Paused(clickChannel), 1);
  audio().SetPaused(false);
  for (int channel : {musicChannel, clickChannel}) {
    EXPECT_EQ(Mix_Paused(channel), 0);
    // The mixer counts a paused channel as playing, so both questions are needed to know that the
    // sound goes on.
    EXPECT_NE(Mix_Playing(channel), 0);
  }
}

TEST_F(SoundLayerTest, StopAndDisablingSilenceTheSourceAlone) {
  AudioSource& music = Source("Music", "menu music");
  music.loop = true;
  music.Play();
  const int musicChannel = Last().channel;
  // A second sound of the same source, on a channel of its own, to show that Stop() ends one-shots
  // along with the main clip.
  music.PlayOneShot("story 1-0");
  const int lineChannel = Last().channel;
  // The same clip from another source: a stop that went by clip name would silence this one too.
  AudioSource& other = Source("Other", "menu music");
  other.loop = true;
  other.Play();
  const int otherChannel = Last().channel;

  music.Stop();
  EXPECT_EQ(Mix_Playing(musicChannel), 0);
  EXPECT_EQ(Mix_Playing(lineChannel), 0);
  EXPECT_NE(Mix_Playing(otherChannel), 0);
  // Hiding the object is enough; neither Stop() nor a frame is needed for the sound to end.
  other.gameObject().SetActive(false);
  EXPECT_EQ(Mix_Playing(otherChannel), 0);
}

TEST_F(SoundLayerTest, PlayingAgainRestartsTheSourcesClipOnOneChannel) {
  AudioSource& music = Source("Music", "menu music");
  music.loop = true;
  music.Play();
  music.Play();
  // Both plays are recorded, though the second takes the place of the first; the count of channels
  // below is what shows the restart.
  EXPECT_EQ(layer->started().size(), 2u);
  int playing = 0;
  // Mix_AllocateChannels(-1) only reports how many channels there are, so the loop looks at each
  // without changing their number.
  for (int c = 0; c < Mix_AllocateChannels(-1); ++c) playing += Mix_Playing(c) != 0 ? 1 : 0;
  EXPECT_EQ(playing, 1);
}

TEST_F(SoundLayerTest, SpatialSourcesArePlacedByTheListenersView) {
  struct Case {
    glm::vec3 at;
    float blend;
    float pan;
    float volume;
  };
  // Volume falls as 1 / distance, with the distance held between 1 and 500 metres, and the blend
  // mixes that with the flat sound. At five metres and blend 0.5 it is 0.5 * 1 + 0.5 * 0.2 = 0.6,
  // and the full pan of 1 is halved to 0.5.
  const std::vector<Case> cases{
      {{5, 0, 0}, 1.0f, 1.0f, 0.2f},             // right, five metres: 1 / 5
      {{-5, 0, 0}, 1.0f, -1.0f, 0.2f},           // left
      {{0, 0, 0.5f}, 1.0f, 0.0f, 1.0f},          // ahead within a metre
      {{0, 0, 20}, 1.0f, 0.0f, 0.05f},           // far ahead: quieter
      {{5, 0, 0}, 0.5f, 0.5f, 0.6f},             // half placed, half flat
      {{5, 0, 0}, 0.0f, 0.0f, 1.0f},             // flat
      {{900, 0, 0}, 1.0f, 1.0f, 1.0f / 500.0f},  // beyond the range: as at its end
  };
  for (const Case& c : cases) {
    Source("Placed", "door break", c.at, c.blend).Play();
    EXPECT_NEAR(Last().pan, c.pan, 1e-4f) << c.at.x << "," << c.at.z << " blend " << c.blend;
    EXPECT_NEAR(Last().volume, c.volume, 1e-4f) << c.at.x << "," << c.at.z << " blend " << c.blend;
  }
  // Turned round, the listener hears the source on its right at its left.
  camera->SetRotation(glm::angleAxis(std::numbers::pi_v<float>, glm::vec3(0, 1, 0)));
  Source("Placed", "door break", {5, 0, 0}, 1.0f).Play();
  EXPECT_NEAR(Last().pan, -1.0f, 1e-4f);
  // No source is involved here: a clip played at a point is placed fully, so four metres give 1 /
  // 4.
  audio().PlayClipAtPoint("barrel blast", {0, 0, -4});
  EXPECT_NEAR(Last().volume, 0.25f, 1e-4f);
}

TEST_F(SoundLayerTest, MovingSourcesFollowAfterEachFrame) {
  AudioSource& truck = Source("Truck", "truck blast", {0, 0, 1}, 1.0f);
  truck.loop = true;
  truck.Play();
  // One metre away is still full volume, which makes the quarter at four metres below easy to
  // tell.
  EXPECT_EQ(Mix_Volume(Last().channel, -1), MIX_MAX_VOLUME);
  truck.transform().SetPosition({0, 0, 4});
  layer->AfterFrame();
  EXPECT_EQ(Mix_Volume(Last().channel, -1), MIX_MAX_VOLUME / 4);
  // Its object destroyed, the sound goes with it.
  host.world().Destroy(truck.gameObject());
  // The frame carries out the destruction, so `truck` must not be used from here on. The channel
  // number comes from the layer's record, which outlives the source.
  host.Frame(1.0f / 60.0f);
  layer->AfterFrame();
  EXPECT_EQ(Mix_Playing(Last().channel), 0);
}

TEST_F(SoundLayerTest, UnknownClipPlaysTheFallbackAndLogsOnce) {
  Source("Odd", "a clip nobody made").Play();
  // A second source with the same unknown name, so the single log line is kept per clip and not
  // per source.
  Source("Odd", "a clip nobody made").Play();
  EXPECT_EQ(Last().file, "fallback.wav");
  EXPECT_NE(Mix_Playing(Last().channel), 0);
  int lines = 0;
  for (const std::string& line : host.log().Lines()) {
    lines += line.find("a clip nobody made") != std::string::npos ? 1 : 0;
  }
  EXPECT_EQ(lines, 1);
}

TEST_F(SoundLayerTest, EveryChannelBusyTheOldestGivesWay) {
  const int channels = Mix_AllocateChannels(-1);
  // One turn more than there are channels. The sources loop, so no channel falls free by itself
  // and the last start has to take one over.
  for (int i = 0; i <= channels; ++i) {
    AudioSource& source = Source("Loop", "menu music");
    source.loop = true;
    source.Play();
  }
  EXPECT_EQ(layer->started().size(), static_cast<std::size_t>(channels + 1));
  // The newest sound sits on the channel of the very first: the longest running one is given up,
  // and the play is not dropped.
  EXPECT_EQ(Last().channel, layer->started().front().channel);
}

TEST(SoundLayerWithoutDevice, TheGamePlaysOnSilent) {
  RegisterGameTypes();
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // Copied at once, because the setenv below may invalidate the pointer getenv returned.
  const std::string kept = before ? before : "";
  // SDL knows no driver of this name, so opening the device fails on whatever machine runs the
  // test.
  setenv("SDL_AUDIODRIVER", "no such driver", 1);
  Host host(HostOptions{.seed = 1, .contentDir = {}, .echoLog = false});
  {
    // The inner block ends the layer while its host is still alive and before the driver setting
    // is changed again.
    SoundLayer layer(host, SoundOptions{.folder = DS_SOUND_DIR});
    EXPECT_FALSE(layer.open());
    GameObject& object = host.world().CreateObject("Gun");
    AudioSource& source = object.AddComponent<AudioSource>();
    source.clip = "rifle shot";
    source.Play();
    source.Stop();
    host.Service<AudioSystem>().SetPaused(true);
    layer.AfterFrame();
    EXPECT_TRUE(layer.started().empty());
    // The audio system records the play although the layer started nothing, so game code and
    // scenarios that ask what was played get the same answer without a device.
    EXPECT_TRUE(host.Service<AudioSystem>().WasPlayed("rifle shot"));
  }
  EXPECT_TRUE(host.log().Contains("No audio device"));
  setenv("SDL_AUDIODRIVER", kept.c_str(), 1);
}

}  // namespace
}  // namespace ds
