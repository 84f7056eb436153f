/*
 * Checks that a registry keeps one type per name. Adding the same type again hands back the first
 * entry, while a different type with that name throws and leaves the first in place. Each test
 * fills its own local registry, so nothing carries over from one to the next.
 */
#include "platform/engine/type_registry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ds::testing {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;

struct Lantern : Component {
  static constexpr std::string_view kTypeName = "Lantern";
  static void Describe(TypeBuilder<Lantern>&) {}
};

// Another class that claims the name: two plugins, one name.
struct OtherLantern : Component {
  static constexpr std::string_view kTypeName = "Lantern";
  static void Describe(TypeBuilder<OtherLantern>&) {}
};

TEST(TypeRegistry, TwoTypesUnderOneNameAreAnErrorNamingBoth) {
  TypeRegistry registry;
  const TypeInfo& first = registry.Add<Lantern>();
  EXPECT_EQ(&registry.Add<Lantern>(), &first);  // the same type again is no error

  try {
    registry.Add<OtherLantern>();
    FAIL() << "the second Lantern was accepted";
  } catch (const RegistrationError& e) {
    // The two qualified names need separate checks: "::Lantern" with its namespace in front is not
    // part of "::OtherLantern", so one match cannot stand in for the other.
    EXPECT_THAT(e.what(), AllOf(HasSubstr("'Lantern' is registered twice"),
                                HasSubstr("ds::testing::(anonymous namespace)::Lantern"),
                                HasSubstr("ds::testing::(anonymous namespace)::OtherLantern")));
  }
  // The refused type leaves no trace, by name or by type.
  EXPECT_EQ(registry.Find("Lantern"), &first);
  EXPECT_EQ(registry.Find(std::type_index(typeid(OtherLantern))), nullptr);
}

TEST(TypeRegistry, AnUnknownTypeAsksWhetherItIsRegisteredAndSuggestsACloseOne) {
  TypeRegistry registry;
  registry.Add<Lantern>();
  EXPECT_EQ(registry.UnknownType("Lantren"),
            "unknown component type 'Lantren' (is it registered?) (did you mean 'Lantern'?)");
  EXPECT_EQ(registry.UnknownType("Rigidbody"),
            "unknown component type 'Rigidbody' (is it registered?)");
}

}  // namespace
}  // namespace ds::testing
