/*
 * Checks two services that a host provides. The application part sets and reads back state such as
 * opened URLs, the quit flag and the identifier. The resource part writes templates into a
 * temporary content folder, then loads them into the host's world or watches the load fail.
 */
#include <gtest/gtest.h>

#include "platform/app/application.h"
#include "platform/app/resources.h"
#include "platform/engine/host.h"
#include "platform/standins.h"
#include "platform/ui/text.h"
#include "tests/standins/quiet_host.h"
#include "tests/support/temp_folder.h"

namespace ds::testing {
namespace {

TEST(ApplicationService, RecordsWhatTheGameAsksAndReportsWhatTestsSet) {
  Host host{QuietOptions()};
  Application& app = host.Service<Application>();
  EXPECT_EQ(app.identifier(), "com.duststrike.game");
  EXPECT_EQ(app.internetReachability(), NetworkReachability::ViaLocalArea);
  EXPECT_FALSE(app.quitRequested());

  app.OpenURL("https://example.com/rate");
  app.OpenURL("https://example.com/more");
  app.Quit();
  // Quit raises a flag that can be read back and the test runs on; a second call leaves it raised.
  app.Quit();
  app.SetIdentifier("com.duststrike.beta");
  app.SetInternetReachability(NetworkReachability::NotReachable);

  EXPECT_EQ(app.openedUrls(),
            (std::vector<std::string>{"https://example.com/rate", "https://example.com/more"}));
  EXPECT_TRUE(app.quitRequested());
  EXPECT_EQ(host.Service<Application>().identifier(), "com.duststrike.beta")
      << "one application per host";
  EXPECT_EQ(app.internetReachability(), NetworkReachability::NotReachable);
}

class ResourceLoading : public ::testing::Test {
 protected:
  // This body runs after the members below are built, so the templates reach the folder when the
  // host is already up, and Resources must look for them at the time of the call.
  ResourceLoading() {
    RegisterStandInTypes();
    content.Write("templates/Pop.yaml", "object: {name: Pop, components: [Text: {text: hi}]}\n");
    content.Write("templates/Broken.yaml", "object: {name: Broken, components: [Nope]}\n");
  }

  // Declared before host, which takes its path, and so also destroyed after it.
  TempFolder content;
  Host host{QuietOptions(content.path())};
  Resources& resources = host.Service<Resources>();
};

TEST_F(ResourceLoading, LoadMakesAFreshCopyWhereItIsAsked) {
  GameObject& hud = host.world().CreateObject("Hud");
  hud.transform().SetPosition({10, 0, 0});
  GameObject* first = resources.Load("Pop", {1, 2, 3});
  // The parent stands at x = 10, so a position taken as local would end up at 22 instead of 12.
  GameObject* second = resources.Load("Pop", {12, 0, 0}, glm::quat(1, 0, 0, 0), &hud);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);

  ASSERT_NE(first->GetComponent<Text>(), nullptr);
  EXPECT_EQ(first->GetComponent<Text>()->text, "hi");
  EXPECT_EQ(first->transform().position(), glm::vec3(1, 2, 3));
  EXPECT_EQ(second->parent(), &hud);
  EXPECT_EQ(second->transform().position(), glm::vec3(12, 0, 0)) << "placed in world space";
}

TEST_F(ResourceLoading, MissingOrBrokenTemplatesGiveNothingAndLogALine) {
  EXPECT_TRUE(resources.Exists("Pop"));
  EXPECT_FALSE(resources.Exists("Nothing"));
  // The file is there, but it names an unknown component, so Exists answers whether a template can
  // be loaded, not whether a file is present.
  EXPECT_FALSE(resources.Exists("Broken"));
  EXPECT_FALSE(resources.Exists("../Pop"));
  EXPECT_TRUE(host.log().Lines().empty()) << "asking does not log";

  EXPECT_EQ(resources.Load("Nothing"), nullptr);
  EXPECT_EQ(host.log().Lines().size(), 1u);
  EXPECT_TRUE(host.log().Contains("'Nothing'"));
  EXPECT_EQ(resources.Load("Broken"), nullptr);
  EXPECT_TRUE(host.log().Contains("'Broken'"));
  // Broken.yaml gives its object a name before the component that fails, so zero roots shows that
  // no half-made object stays in the world.
  EXPECT_EQ(host.world().rootCount(), 0u);
}

}  // namespace
}  // namespace ds::testing
