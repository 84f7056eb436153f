/*
 * Plays the game in a window from start to exit code. The host gets its save and first scene, then
 * the window and the loop are built around it and run. A scene that does not load, a WindowError
 * or a screenshot that cannot be written puts a message on `err` and returns kExitFailed.
 */
#include "platform/window/play_game.h"

#include <ostream>
#include <string>
#include <vector>

#include "platform/audio/mixer/sound_layer.h"
#include "platform/engine/host.h"
#include "platform/engine/load_error.h"
#include "platform/engine/scene_manager.h"
#include "platform/render/gl/world_renderer.h"
#include "platform/render/ui/ad_panel.h"
#include "platform/render/ui/ui_renderer.h"
#include "platform/scenario/exit_code.h"
#include "platform/window/input/device_input.h"
#include "platform/window/play_loop.h"
#include "platform/window/png_file.h"

namespace ds {

void AddPlayLayers(PlayLoop& loop, Host& host, GameWindow& window) {
  // First the layers that draw nothing: they hear events last.
  loop.Emplace<DeviceInput>(host, window);
  loop.Emplace<SoundLayer>(host, SoundOptions{.folder = SoundLayer::DefaultFolder()});
  loop.Emplace<WorldRenderer>(host, host.scenes().contentDir() / "settings" / "rendering.yaml");
  loop.Emplace<UiRenderer>(host);
  loop.Emplace<AdPanel>(host, window);
}

int PlayGame(const PlayOptions& options, std::ostream& err) {
  Host host(HostOptions{.seed = options.seed, .contentDir = options.content, .echoLog = true});
  // The save is set before the scene loads, so components can read it as they are created.
  host.SetStore(PersistentStore::OpenFile(options.store.value_or(PersistentStore::DefaultPath()),
                                          host.log()));
  std::vector<LoadError> errors;
  // Loaded before the window exists, so broken content is reported without one opening.
  if (!host.scenes().LoadSceneNow(0, &errors)) {
    for (const LoadError& e : errors) err << e.ToString() << "\n";
    err << "the build list's first scene does not load\n";
    return kExitFailed;
  }
  try {
    GameWindow window(options.window);
    // Declared after the window, so the loop and its layers are destroyed while the window and
    // host still exist.
    PlayLoop loop(host, window);
    AddPlayLayers(loop, host, window);
    loop.Run(options.frames, options.fixedStep);
    if (options.screenshot) {
      // Step presents what it drew, so the world is drawn once more and read back before another
      // Present.
      loop.Draw();
      std::string why;
      if (!SavePng(*options.screenshot, Picture{window.pixelSize(), window.ReadPixels()}, &why)) {
        err << "cannot write " << options.screenshot->string() << ": " << why << "\n";
        return kExitFailed;
      }
    }
  } catch (const WindowError& e) {
    err << e.what() << "\n";
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace ds
