/*
 * Checks two pieces of the command line: the text printed for a component type and the choice of
 * content folder. The listing is compared whole, so spacing, order and wording all count. The
 * folder choice takes the option, the variable's value and the candidate places as arguments, so
 * the test needs no real environment, only a temporary folder to stand for an installation.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "app/content_folder.h"
#include "app/type_listing.h"
#include "platform/engine/sequence.h"
#include "tests/support/temp_folder.h"

namespace ds::testing {
namespace {

using ::testing::HasSubstr;

// A type with a field of each kind a designer meets, and operations with and
// without an argument.
struct Beacon : Component {
  static constexpr std::string_view kTypeName = "Beacon";
  static void Describe(TypeBuilder<Beacon>& t) {
    t.Field("range", &Beacon::range)
        .Field("label", &Beacon::label)
        .Field("target", &Beacon::target)
        .Op("Flash", &Beacon::Flash)
        .Op("SetRange", &Beacon::SetRange)
        .Op("Fade", &Beacon::Fade);
  }
  float range = 12.5f;
  std::string label = "North";
  // Left empty, so the listing prints its default as ~.
  ObjectRef target;
  void Flash() {}
  void SetRange(float r) { range = r; }
  // Takes one float as SetRange does; the Sequence it returns is what the listing reports as a
  // timed sequence.
  Sequence Fade(float) { co_return; }
};

TEST(TypeListing, ShowsFieldsWithTypeAndDefaultThenOperationsWithArguments) {
  std::ostringstream out;
  cli::ListType(TypeRegistry::Global().Of<Beacon>(), out);
  EXPECT_EQ(out.str(),
            "Beacon\n"
            "  field range: float, default 12.5\n"
            "  field label: string, default \"North\"\n"
            "  field target: object path, default ~\n"
            "  operation Flash\n"
            "  operation SetRange(float)\n"
            "  operation Fade(float), a timed sequence\n");
}

TEST(ContentChoice, TheFirstOfOptionVariableInstalledAndSourceTreeWins) {
  TempFolder bin;
  const std::filesystem::path exe = bin.Write("bin/duststrike", "");
  const cli::ContentPlaces places{
      .executable = exe, .installed = "../share/duststrike/content", .sourceTree = "/src/content"};

  EXPECT_EQ(cli::ChooseContent("mine", "/env", places).origin, "--content");
  const cli::ContentChoice fromEnv = cli::ChooseContent("", "/env", places);
  EXPECT_EQ(fromEnv.folder, "/env");
  EXPECT_EQ(cli::Describe(fromEnv), "'/env' (from $DUSTSTRIKE_CONTENT)");
  // Nothing is installed yet, so the choice falls through to the source tree.
  EXPECT_EQ(cli::ChooseContent("", "", places).origin, "source tree");  // empty reads as unset

  // The installed place is relative to the executable's folder: bin/../share/duststrike/content.
  // Writing a build file there makes it win.
  bin.Write("share/duststrike/content/build.yaml", "scenes: [Demo]\n");
  const cli::ContentChoice installed = cli::ChooseContent("", nullptr, places);
  EXPECT_EQ(installed.origin, "installed");
  // Paths compare element by element, so bin/.. must already be folded away.
  EXPECT_EQ(installed.folder, bin.path() / "share/duststrike/content");
  EXPECT_EQ(cli::Describe(installed), "'" + installed.folder.string() + "'");
}

}  // namespace
}  // namespace ds::testing
