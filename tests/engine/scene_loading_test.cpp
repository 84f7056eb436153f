/*
 * Checks how scene, template and scenario text becomes live objects, and how faulty text is
 * refused. Most tests write files into a temporary content folder, load scene T through the host,
 * then look at Fielded components or at the collected errors. The expected errors give file, line
 * and column, so the layout of the YAML strings is part of each test. Later tests cover very large
 * or deeply nested input, long chains and cycles of templates, and copies that must refer to their
 * own parts. Templates have to be on disk before the load or copy that uses them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/scene_file.h"
#include "platform/engine/scene_manager.h"
#include "platform/scenario/scenario_reader.h"
#include "tests/engine/fielded.h"
#include "tests/engine/recorder.h"
#include "tests/support/temp_folder.h"

namespace ds::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// "k0: 0" ... one key a line, as wide as asked, under `indent`.
std::string WideMapping(int keys, const std::string& indent = "") {
  std::string text;
  for (int i = 0; i < keys; ++i)
    text += indent + "k" + std::to_string(i) + ": " + std::to_string(i) + "\n";
  return text;
}

// Registers the component types that the scene strings name, and gives each test its own folder
// and host.
class SceneFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    TypeRegistry::Global().Add<Fielded>();
    TypeRegistry::Global().Add<Recorder>();
    // The journal outlives a single test, so leftovers are cleared before a test counts on an
    // empty one.
    TakeJournal();
  }
  // Writes T.yaml anew each time, so a second call in one test replaces the first scene's text. It
  // returns the result instead of asserting, because many tests expect a failure.
  bool Load(const std::string& text, std::vector<LoadError>* errors = nullptr) {
    content.Write("scenes/T.yaml", text);
    return host.scenes().LoadSceneNow("T", errors);
  }
  // The path must name an object that has a Fielded. The expectation only reports the path; it
  // does not end the call.
  Fielded& At(const char* path) {
    GameObject* o = host.world().FindByPath(path);
    EXPECT_NE(o, nullptr) << path;
    return *o->GetComponent<Fielded>();
  }

  // Declared before host, which is built from its path and must be destroyed first.
  TempFolder content;
  Host host{QuietHost(content.path())};
};

TEST_F(SceneFiles, ObjectsAndEveryKindOfFieldLoad) {
  // Needed before the load, because a prefab field that names a template which cannot be loaded
  // fails the scene.
  content.Write("templates/Crate.yaml", "object:\n  name: Crate\n");
  // Root refers to Root/Child and Other, both written further down, so references can be bound
  // only once the objects of the whole file are known. The title is quoted because a plain YAML
  // value cannot contain a colon followed by a space.
  ASSERT_TRUE(Load(R"(
objects:
  - name: Root
    tag: Player
    layer: 8
    position: [1, 2, 3]
    rotation: [0, 90, 0]
    scale: [2, 2, 2]
    components:
      - Fielded:
          flag: true
          count: -7
          speed: 2.5
          title: "Level: one"
          offset: [0.5, 0, -1]
          tint: [1, 0, 0, 0.5]
          gait: Run
          target: Root/Child
          peer: Other
          numbers: [1, 2, 3]
          levels: [Root/Child, Other, ~]
          details:
            - {Rewards: 500, Enemies: 12, totalTime: 300, cutSceneInst: Root/Child}
          prefab: Crate
    children:
      - name: Child
        active: false
  - name: Other
    components: [Fielded]
)"));
  GameObject& root = *host.world().FindByPath("Root");
  EXPECT_EQ(root.tag(), "Player");
  EXPECT_EQ(root.layer(), 8);
  EXPECT_EQ(root.transform().position(), glm::vec3(1, 2, 3));
  // The rotation passes through trigonometry, so it is compared within a tolerance, while the
  // position and scale are compared exactly.
  EXPECT_NEAR(root.transform().forward().x, 1.0f, 1e-5f) << "90 degrees about y faces +x";
  EXPECT_EQ(root.transform().localScale(), glm::vec3(2));
  GameObject& child = *host.world().FindByPath("Root/Child");
  EXPECT_FALSE(child.activeSelf());

  Fielded& f = At("Root");
  EXPECT_TRUE(f.flag);
  EXPECT_EQ(f.count, -7);
  EXPECT_FLOAT_EQ(f.speed, 2.5f);
  EXPECT_EQ(f.title, "Level: one");
  EXPECT_EQ(f.offset, glm::vec3(0.5f, 0, -1));
  EXPECT_EQ(f.tint, (Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(f.gait, Gait::Run);
  EXPECT_EQ(f.target.Get(), &child);
  // peer is a typed reference: the file gives an object's path, and the field receives the Fielded
  // on that object.
  EXPECT_EQ(f.peer.Get(), &At("Other"));
  EXPECT_THAT(f.numbers.items(), ElementsAre(1, 2, 3));
  ASSERT_EQ(f.levels.size(), 3u);
  EXPECT_EQ(f.levels[1].Get(), host.world().FindByPath("Other"));
  EXPECT_FALSE(f.levels[2]) << "~ leaves an entry unset";
  ASSERT_EQ(f.details.size(), 1u);
  EXPECT_EQ(f.details[0].Rewards, 500);
  EXPECT_EQ(f.details[0].Enemies, 12);
  EXPECT_FLOAT_EQ(f.details[0].totalTime, 300.0f);
  EXPECT_EQ(f.details[0].cutSceneInst.Get(), &child);
  // A reference inside a record is labelled with its own field name, without the array's name or
  // index.
  EXPECT_EQ(f.details[0].cutSceneInst.Label(), "cutSceneInst");
  EXPECT_TRUE(f.prefab);
  EXPECT_EQ(f.levels.Label(), "levels");
}

TEST_F(SceneFiles, ValuesEncodeBackToWhatTheFileSaid) {
  ASSERT_TRUE(Load(R"(
objects:
  - name: A
    components:
      - Fielded: {count: 3, gait: Run, target: B, numbers: [4, 5], details: [{Rewards: 1}]}
  - name: B
)"));
  Fielded& f = At("A");
  const TypeInfo& type = *f.type();
  auto encode = [&](const char* field) {
    // Goes through the type's field table, as generic code has to, and not through the C++ member.
    return type.FindField(field)->encode(type.self(&f)).Dump();
  };
  EXPECT_EQ(encode("count"), "3");
  EXPECT_EQ(encode("gait"), "Run");
  EXPECT_EQ(encode("target"), "B");
  // An unset reference encodes as the same ~ that a scene file uses for none.
  EXPECT_EQ(encode("peer"), "~");
  EXPECT_EQ(encode("numbers"), "[4, 5]");
  // Looks only for the field that the file set, which leaves open how the record's other fields
  // are written.
  EXPECT_THAT(encode("details"), HasSubstr("Rewards: 1"));
}

TEST_F(SceneFiles, SceneEventsRunTheirCallsInOrderThenTheListeners) {
  ASSERT_TRUE(Load(R"(
objects:
  - name: Button
    components:
      - Fielded:
          onDone:
            - {target: Door, component: Fielded, call: Add, arg: 2}
            - {target: Door, component: Fielded, call: Say, arg: opened}
            - {target: Door, component: Fielded, call: Hide, arg: Lamp}
            - {target: Door, component: Fielded, call: Ping}
  - name: Door
    components: [Fielded]
  - name: Lamp
)"));
  Fielded& button = At("Button");
  Fielded& door = At("Door");
  // Added in code after the calls from the file, and expected to run after all of them.
  button.onDone.AddListener([&] { door.heard.push_back("listener"); });
  button.onDone.Raise();
  // Add raises count from 0 to 2 and Hide switches the lamp off, so neither leaves an entry in
  // heard. The entries of Say, Ping and the listener are enough to show the order.
  EXPECT_EQ(door.count, 2);
  EXPECT_THAT(door.heard, ElementsAre("opened", "ping", "listener"));
  // The argument Lamp was written as a path and reached Hide as the object itself.
  EXPECT_FALSE(host.world().FindByPath("Lamp")->activeSelf());
}

TEST_F(SceneFiles, ASceneEventCallWhoseTargetIsGoneIsSkippedAndLogged) {
  ASSERT_TRUE(Load(R"(
objects:
  - name: Button
    components:
      - Fielded:
          onDone:
            - {target: Door, component: Fielded, call: Ping}
            - {target: Other, component: Fielded, call: Ping}
  - name: Door
    components: [Fielded]
  - name: Other
    components: [Fielded]
)"));
  host.world().Destroy(*host.world().FindByPath("Door"));
  // Destruction waits for the end of the frame; without this frame the door would still be there
  // to receive the call.
  host.Frame(0.016f);
  At("Button").onDone.Raise();
  // The call after the skipped one still runs, so one lost target does not silence the rest of the
  // event.
  EXPECT_THAT(At("Other").heard, ElementsAre("ping"));
  EXPECT_TRUE(
      host.log().Contains("Scene event 'onDone': call Fielded.Ping skipped, target is missing"));
}

// Every broken file fails to load, runs no callback, and says where and why.
struct BrokenCase {
  const char* name;
  const char* text;
  // Part of the first error's text. Cases that begin with T.yaml also pin the line and column.
  const char* error;
  friend void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }
};

// Takes the folder, host and Load from SceneFiles and adds the table's parameter to them.
class BrokenScenes : public SceneFiles, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenScenes, FailWithTheirPlaceAndReason) {
  std::vector<LoadError> errors;
  // The sound object in front carries a Recorder, so any callback run before the fault is found
  // would show in the journal. It also serves cases that need an object without a Fielded.
  std::string text =
      std::string("objects:\n  - name: Watcher\n    components: [Recorder]\n") + GetParam().text;
  EXPECT_FALSE(Load(text, &errors));
  ASSERT_FALSE(errors.empty());
  EXPECT_THAT(errors.front().ToString(), HasSubstr(GetParam().error)) << JoinErrors(errors);
  EXPECT_TRUE(TakeJournal().empty()) << "no callback runs for a scene that fails";
  // Nothing stays in the world, not even the sound object that came before the fault.
  EXPECT_EQ(host.world().rootCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenScenes,
    ::testing::Values(
        BrokenCase{"UnknownType", "  - name: A\n    components: [Nope]\n",
                   "T.yaml:5:18: object 'A': unknown component type 'Nope'"},
        BrokenCase{"UnknownField", "  - name: A\n    components: [Fielded: {cont: 1}]\n",
                   "T.yaml:5:28: object 'A': Fielded has no field 'cont'"},
        BrokenCase{"WrongType", "  - name: A\n    components: [Fielded: {count: ten}]\n",
                   "T.yaml:5:35: object 'A': field 'Fielded.count': expected int, found 'ten'"},
        BrokenCase{"IntTooBig", "  - name: A\n    components: [Fielded: {count: 99999999999}]\n",
                   "expected int, found '99999999999'"},
        BrokenCase{"FloatInfinite", "  - name: A\n    components: [Fielded: {speed: 1e99}]\n",
                   "expected finite float, found '1e99'"},
        BrokenCase{"BoolSpelling", "  - name: A\n    components: [Fielded: {flag: yes}]\n",
                   "expected bool (true or false), found 'yes'"},
        BrokenCase{"VectorLength", "  - name: A\n    components: [Fielded: {offset: [1, 2]}]\n",
                   "expected vector [x, y, z], found a list of 2"},
        BrokenCase{"EnumName", "  - name: A\n    components: [Fielded: {gait: Fly}]\n",
                   "expected one of Walk Run, found 'Fly'"},
        BrokenCase{"RecordField",
                   "  - name: A\n    components: [Fielded: {details: [{Reward: 1}]}]\n",
                   "Details has no field 'Reward'"},
        BrokenCase{"ArrayElement", "  - name: A\n    components: [Fielded: {numbers: [1, x]}]\n",
                   "field 'Fielded.numbers[1]': expected int, found 'x'"},
        BrokenCase{
            "DanglingReference", "  - name: A\n    components: [Fielded: {target: Nowhere}]\n",
            "field 'Fielded.target': expected an object path, found 'Nowhere', which names no "
            "object"},
        BrokenCase{"AmbiguousReference",
                   "  - name: A\n    components: [Fielded: {target: B/C}]\n  - name: B\n    "
                   "children: [{name: C}, {name: C}]\n",
                   "the path 'B/C' is ambiguous: 2 objects have it"},
        BrokenCase{"ComponentMissingOnTarget",
                   "  - name: A\n    components: [Fielded: {peer: Watcher}]\n",
                   "expected an object with a Fielded component, found 'Watcher' without one"},
        BrokenCase{"UnknownOperation",
                   "  - name: A\n    components: [Fielded: {onDone: [{target: A, component: "
                   "Fielded, call: Open}]}]\n",
                   "Fielded has no operation 'Open'"},
        BrokenCase{"ArgumentType",
                   "  - name: A\n    components: [Fielded: {onDone: [{target: A, component: "
                   "Fielded, call: Add, arg: lots}]}]\n",
                   "expected int, found 'lots'"},
        BrokenCase{"ArgumentMissing",
                   "  - name: A\n    components: [Fielded: {onDone: [{target: A, component: "
                   "Fielded, call: Add}]}]\n",
                   "Add needs an argument of type int"},
        BrokenCase{"EventTargetLacksComponent",
                   "  - name: A\n    components: [Fielded: {onDone: [{target: Watcher, component: "
                   "Fielded, call: Ping}]}]\n",
                   "target 'Watcher' has no Fielded component"},
        BrokenCase{"MissingTemplate", "  - name: A\n    components: [Fielded: {prefab: NoSuch}]\n",
                   "template 'NoSuch' cannot be loaded"},
        BrokenCase{"TemplateOutsideTheFolder",
                   "  - name: A\n    components: [Fielded: {prefab: ../../etc/passwd}]\n",
                   "'../../etc/passwd' is not a template name"},
        BrokenCase{"UnknownObjectKey", "  - name: A\n    colour: red\n",
                   "T.yaml:5:5: object 'A': unknown object key 'colour'"},
        BrokenCase{"LayerRange", "  - name: A\n    layer: 40\n", "expected a layer from 0 to 31"},
        BrokenCase{"NoName", "  - tag: x\n", "expected name: a non-empty object name"},
        BrokenCase{"SlashInName", "  - name: A/B\n", "an object name cannot hold '/'"},
        BrokenCase{"NotYaml", "  - name: [A\n", "not valid YAML"},
        BrokenCase{"DuplicateKey", "  - name: A\n    tag: x\n    tag: y\n",
                   "T.yaml:6:5: the key 'tag' appears twice in this mapping"},
        BrokenCase{"UnknownAlias", "  - name: *nowhere\n", "the alias '*nowhere' names no anchor"},
        BrokenCase{"SecondDocument", "---\nobjects: []\n", "a file holds one document"},
        BrokenCase{"UnknownSceneKey", "lights: on\n", "unknown scene key 'lights'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneFiles, HostileFilesFailWithAnErrorInsteadOfExhaustingTheHost) {
  std::vector<LoadError> errors;
  // Five thousand lists opened inside one another on a single line.
  std::string deepFlow = "objects: " + std::string(5000, '[') + std::string(5000, ']');
  EXPECT_FALSE(ParseYaml(deepFlow, "deep.yaml", errors));
  std::string deepBlock;
  // Each key is indented two columns deeper than the one before, which makes 400 nested mappings
  // without any bracket.
  for (int i = 0; i < 400; ++i) deepBlock += std::string(std::size_t(i) * 2, ' ') + "a:\n";
  EXPECT_FALSE(ParseYaml(deepBlock, "block.yaml", errors));
  std::string dashes = "objects:\n";
  // On one line each dash opens a list inside the previous one, a third way to nest.
  for (int i = 0; i < 1000; ++i) dashes += "- ";
  EXPECT_FALSE(ParseYaml(dashes, "dashes.yaml", errors));
  // The first list has 10 values and each of the ten lines after it repeats the previous list ten
  // times, so b stands for 100 and k for 10 to the power 11. The text itself is only about five
  // hundred bytes, so a limit on size alone would let it through.
  std::string aliases = "a: &a [x, x, x, x, x, x, x, x, x, x]\n";
  for (char level = 'b'; level <= 'k'; ++level) {
    std::string prev(1, char(level - 1)), name(1, level);
    aliases += name + ": &" + name + " [*" + prev + ", *" + prev + ", *" + prev + ", *" + prev +
               ", *" + prev + ", *" + prev + ", *" + prev + ", *" + prev + ", *" + prev + ", *" +
               prev + "]\n";
  }
  EXPECT_FALSE(ParseYaml(aliases, "laughs.yaml", errors));
  YamlLimits small;
  small.maxBytes = 64;
  // One byte over the limit of 64. The content is only a comment, so it is the size that is
  // refused.
  EXPECT_FALSE(ParseYaml(std::string(65, '#'), "big.yaml", errors, small));
  EXPECT_FALSE(ParseYaml(WideMapping(100'000) + "k0: again\n", "wide.yaml", errors));
  // All six parses append to the same vector and each adds exactly one error, so the indexes below
  // follow the order of the parses.
  ASSERT_EQ(errors.size(), 6u);
  EXPECT_THAT(errors[0].ToString(), HasSubstr("deep.yaml:1:"));
  EXPECT_THAT(errors[0].message, HasSubstr("nesting too deep"));
  EXPECT_THAT(errors[1].message, HasSubstr("nesting too deep"));
  EXPECT_THAT(errors[2].message, HasSubstr("nesting too deep"));
  EXPECT_THAT(errors[3].message, HasSubstr("too many values"));
  EXPECT_THAT(errors[4].message, HasSubstr("file too large"));
  EXPECT_THAT(errors[5].ToString(),
              HasSubstr("wide.yaml:100001:1: the key 'k0' appears twice in this mapping"));
  std::vector<LoadError> none;
  // Ordinary nesting passes, and brackets within a comment do not count towards the depth.
  EXPECT_TRUE(ParseYaml("a: {b: [c, {d: e}]}  # comment with [[[[ brackets\n", "ok.yaml", none))
      << JoinErrors(none);
}

// Wide files cost what their size does: a key is found, set and checked for a
// twin without a scan of the others.
TEST_F(SceneFiles, WideMappingsKeepEveryKeyInFileOrder) {
  std::vector<LoadError> errors;
  auto wide = ParseYaml(WideMapping(100'000), "wide.yaml", errors);
  ASSERT_TRUE(wide) << JoinErrors(errors);
  ASSERT_EQ(wide->size(), 100'000u);
  // Entries keep file order, so the index equals the number in the key.
  EXPECT_EQ(wide->entries()[54'321].first.Scalar(), "k54321");
  for (const char* key : {"k0", "k15", "k16", "k54321", "k99999"}) {
    // The value is the key without its leading k, so a lookup that landed on another entry would
    // show a different number.
    EXPECT_EQ((*wide)[key].Scalar(), std::string(key).substr(1)) << key;
  }
  // A key that is not there gives a node that tests false.
  EXPECT_FALSE((*wide)["k100000"]);
  // k7 exists, so its value is replaced where it stands; extra is new and goes to the end. That is
  // why the size grows by one and not by two.
  wide->Set("k7", YamlNode::Scalar("seven"));
  wide->Set("extra", YamlNode::Scalar("last"));
  EXPECT_EQ(wide->entries()[7].second.Scalar(), "seven") << "a key set again stays in place";
  EXPECT_EQ(wide->entries().back().first.Scalar(), "extra");
  EXPECT_EQ((*wide)["extra"].Scalar(), "last");
  EXPECT_EQ(wide->size(), 100'001u);

  // A component given 100,000 fields it does not have: every one is named.
  EXPECT_FALSE(Load("objects:\n  - name: A\n    components:\n      - Fielded:\n" +
                        WideMapping(100'000, "          "),
                    &errors));
  ASSERT_EQ(errors.size(), 100'000u);
  EXPECT_THAT(errors.front().ToString(),
              HasSubstr("T.yaml:5:11: object 'A': Fielded has no field 'k0'"));
  EXPECT_THAT(errors.back().ToString(),
              HasSubstr("T.yaml:100004:11: object 'A': Fielded has no field 'k99999'"));
}

// Many roots that each name the next resolve in the time of their number,
// each to its own object, and a name two roots share is still ambiguous.
TEST_F(SceneFiles, ManyRootsEachNamingTheNextResolveToTheirOwn) {
  constexpr int kRoots = 20'000;
  std::string text = "objects:\n";
  for (int i = 0; i < kRoots; ++i) {
    // The remainder closes the ring: R19999 names R0, and every other root names one that comes
    // later in the file.
    text += "  - name: R" + std::to_string(i) + "\n    components:\n      - Fielded: {target: R" +
            std::to_string((i + 1) % kRoots) + "}\n";
  }
  std::vector<LoadError> errors;
  ASSERT_TRUE(Load(text, &errors)) << JoinErrors(errors);
  EXPECT_EQ(At("R0").target.Get(), host.world().FindByPath("R1"));
  EXPECT_EQ(At("R19999").target.Get(), host.world().FindByPath("R0"));

  // R4 already names R5, so a second root of that name leaves its reference with two candidates.
  EXPECT_FALSE(Load(text + "  - name: R5\n", &errors));
  EXPECT_THAT(JoinErrors(errors), HasSubstr("the path 'R5' is ambiguous: 2 objects have it"));
}

TEST(ScenarioFiles, AHundredThousandStoreKeysAreReadInFileOrder) {
  TempFolder folder;
  const std::string steps = "steps:\n  - frames: 1\n";
  std::vector<LoadError> errors;
  // Write returns the path of the file it made, which Read opens. The keys are indented by two
  // spaces to sit under `store keys`, with the steps following as the next top-level key.
  auto scenario = ScenarioReader::Read(
      folder.Write("wide.yaml", "store keys:\n" + WideMapping(100'000, "  ") + steps), errors);
  ASSERT_TRUE(scenario) << JoinErrors(errors);
  ASSERT_EQ(scenario->storeKeys.size(), 100'000u);
  EXPECT_EQ(scenario->storeKeys.front().first, "k0");
  EXPECT_EQ(scenario->storeKeys.back().first, "k99999");
  EXPECT_EQ(scenario->storeKeys.back().second.ToString(), "99999");
}

// Templates named by templates are checked one after another, not one inside
// another: a chain of any length costs no stack, in a scene load and in the
// content check alike.
class TemplateChains : public SceneFiles {
 protected:
  // <prefix>0 names <prefix>1 ... the last names `last` (~ for none).
  void WriteChain(const std::string& prefix, int length, const std::string& last) {
    // With prefix Ping, length 2 and last Ping0, the first file names Ping1 and the second names
    // Ping0, which makes a cycle. With ~ as last, the chain simply ends.
    for (int i = 0; i < length; ++i) {
      const std::string name = prefix + std::to_string(i);
      const std::string next = i + 1 < length ? prefix + std::to_string(i + 1) : last;
      content.Write(
          "templates/" + name + ".yaml",
          "object:\n  name: " + name + "\n  components: [Fielded: {prefab: " + next + "}]\n");
    }
  }
  // The scene names only one template, so whatever happens to the others comes from following the
  // chain.
  std::string SceneNaming(const std::string& name) {
    return "objects:\n  - name: A\n    components: [Fielded: {prefab: " + name + "}]\n";
  }
};

TEST_F(TemplateChains, FiveThousandTemplatesEachNamingTheNextLoad) {
  WriteChain("T", 5'000, "~");
  std::vector<LoadError> errors;
  // The scene names T0 alone, yet a load has to check the chain behind it down to T4999, which
  // names none.
  ASSERT_TRUE(Load(SceneNaming("T0"), &errors)) << JoinErrors(errors);
  TemplateLibrary& templates = host.scenes().templates();
  for (int i = 0; i < 5'000; ++i) {  // as the content check asks
    ASSERT_NE(templates.Find("T" + std::to_string(i), errors), nullptr) << i;
  }
  // Uses the reference held by the scene's component, where other tests pass a name.
  GameObject* copy = templates.Instantiate(At("A").prefab, {}, glm::quat(1, 0, 0, 0));
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->GetComponent<Fielded>()->prefab) << "the copy names T1, checked already";
}

TEST_F(TemplateChains, AFaultAtTheEndOfAChainRefusesEveryLinkWithThatFault) {
  // Only the last link, B4999, has a fault of its own: it names a template with no file.
  WriteChain("B", 5'000, "NoSuch");
  std::vector<LoadError> errors;
  EXPECT_FALSE(Load(SceneNaming("B0"), &errors));
  // One fault gives one error, although 5,000 templates are refused because of it.
  ASSERT_EQ(errors.size(), 1u) << JoinErrors(errors);
  const std::string message = errors[0].ToString();
  // The message keeps the scene's place, the first link and the link with the fault. Column 36 is
  // where B0 starts in the scene; in the templates the line is indented two spaces less, so the
  // name starts at column 34.
  EXPECT_THAT(message, HasSubstr("T.yaml:3:36: object 'A': field 'Fielded.prefab': template 'B0' "
                                 "cannot be loaded: "));
  EXPECT_THAT(message, HasSubstr("B0.yaml:3:34: object 'B0': field 'Fielded.prefab': template "
                                 "'B1' cannot be loaded: "));
  EXPECT_THAT(message, HasSubstr("B4999.yaml:3:34: object 'B4999': field 'Fielded.prefab': "
                                 "template 'NoSuch' cannot be loaded: "));
  EXPECT_THAT(message, HasSubstr("NoSuch.yaml: cannot read the file"));
  // Five thousand links at dozens of characters each would run to far more than this.
  EXPECT_LT(message.size(), 1'000u) << "the reason is the fault, not every link on the way";
  for (const char* name : {"B1", "B2500", "B4999"}) {
    // A fresh vector for each link shows that every Find reports the reason itself, even for a
    // template that an earlier load already refused.
    std::vector<LoadError> linkErrors;
    EXPECT_EQ(host.scenes().templates().Find(name, linkErrors), nullptr) << name;
    ASSERT_EQ(linkErrors.size(), 1u) << JoinErrors(linkErrors);
    EXPECT_THAT(linkErrors[0].message, HasSubstr("NoSuch")) << name;
  }
}

TEST_F(TemplateChains, TemplatesThatNameEachOtherLoadTogetherOrFailTogether) {
  WriteChain("Ping", 2, "Ping0");  // Ping0 -> Ping1 -> Ping0
  content.Write("templates/Pong0.yaml",
                "object:\n  name: Pong0\n  components: [Fielded: {prefab: Pong1}]\n");
  // Only Pong1 has a fault of its own. Pong0 is well formed but names Pong1, so it has to fail as
  // well.
  content.Write("templates/Pong1.yaml",
                "object:\n  name: Pong1\n  components: [Nope, Fielded: {prefab: Pong0}]\n");
  std::vector<LoadError> errors;
  ASSERT_TRUE(Load(SceneNaming("Ping0"), &errors)) << JoinErrors(errors);
  // The scene named only Ping0; its partner in the cycle is usable too.
  EXPECT_NE(host.scenes().templates().Instantiate("Ping1", {}, glm::quat(1, 0, 0, 0)), nullptr);

  EXPECT_FALSE(Load(SceneNaming("Pong0"), &errors));
  ASSERT_EQ(errors.size(), 1u) << JoinErrors(errors);
  EXPECT_THAT(errors[0].message, HasSubstr("template 'Pong1' cannot be loaded"));
  EXPECT_THAT(errors[0].message, HasSubstr("unknown component type 'Nope'"));
  EXPECT_EQ(host.scenes().templates().Instantiate("Pong1", {}, glm::quat(1, 0, 0, 0)), nullptr);
}

TEST_F(SceneFiles, TemplateCopiesHaveTheirOwnInternalReferences) {
  // Paths within a template start at the template's own root name, so Enemy/Gun means the gun of
  // whichever copy is made. The prefab field names the template itself, which must not make the
  // check go round for ever.
  content.Write("templates/Enemy.yaml", R"(
object:
  name: Enemy
  components:
    - Fielded: {target: Enemy/Gun, peer: Enemy/Gun, prefab: Enemy}
    - Recorder: {label: enemy}
  children:
    - name: Gun
      components: [Fielded]
)");
  ASSERT_TRUE(Load("objects:\n  - name: Spawn\n"));
  auto& templates = host.scenes().templates();
  GameObject* first = templates.Instantiate("Enemy", {1, 0, 0}, glm::quat(1, 0, 0, 0));
  // Placed under Spawn while the first copy is a root called Enemy. In the world the path
  // Enemy/Gun now names the first copy's gun, so looking the second copy's references up there
  // would bind them to the wrong object.
  GameObject* second = templates.Instantiate("Enemy", {2, 0, 0}, glm::quat(1, 0, 0, 0),
                                             host.world().FindByPath("Spawn"));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_THAT(TakeJournal(),
              ElementsAre("enemy:created", "enemy:enabled", "enemy:created", "enemy:enabled"))
      << "a copy's lifecycle starts at once";
  Fielded& a = *first->GetComponent<Fielded>();
  Fielded& b = *second->GetComponent<Fielded>();
  EXPECT_EQ(a.target.Get(), first->Find("Gun"));
  EXPECT_EQ(b.target.Get(), second->Find("Gun"));
  EXPECT_EQ(b.peer.Get(), second->Find("Gun")->GetComponent<Fielded>());
  EXPECT_TRUE(a.prefab) << "a template may name itself";
  // Spawn has no position of its own, so this does not tell a world position from a local one.
  EXPECT_EQ(second->transform().position(), glm::vec3(2, 0, 0));
  EXPECT_EQ(second->Path(), "Spawn/Enemy");
  // A copy's own prefab reference can be used to make further copies.
  GameObject* third = templates.Instantiate(a.prefab, {}, glm::quat(1, 0, 0, 0));
  EXPECT_NE(third, nullptr);
}

TEST_F(SceneFiles, ABrokenTemplateIsReportedOnceAndCopiesNothing) {
  content.Write("templates/Bad.yaml", "object:\n  name: Bad\n  components: [Nope]\n");
  // The scene does not name Bad, so it loads; the fault appears only when a copy is asked for.
  ASSERT_TRUE(Load("objects: []\n"));
  EXPECT_EQ(host.scenes().templates().Instantiate("Bad", {}, glm::quat(1, 0, 0, 0)), nullptr);
  EXPECT_TRUE(host.log().Contains("Cannot copy template 'Bad'"));
  EXPECT_TRUE(host.log().Contains("unknown component type 'Nope'"));
  // The refused copy leaves no half-built object behind in the empty world.
  EXPECT_EQ(host.world().rootCount(), 0u);
}

TEST_F(SceneFiles, AScenePlacesTemplatesThatKeepTheirOwnReferences) {
  // The reference is written with the template's root name, Enemy, although the scene below gives
  // both placements other names.
  content.Write("templates/Enemy.yaml", R"(
object:
  name: Enemy
  tag: Enemy
  components:
    - Fielded: {target: Enemy/Gun}
  children:
    - name: Gun
      components: [Fielded]
)");
  // A placement may set the name, position, rotation and active state over the template's own.
  // Boss uses the path as it is after renaming, Level/Right/Gun.
  ASSERT_TRUE(Load(R"(
objects:
  - name: Level
    children:
      - {template: Enemy, name: Left, position: [-2, 0, 5]}
      - {template: Enemy, name: Right, position: [2, 0, 5], rotation: [0, 180, 0], active: false}
  - name: Boss
    components:
      - Fielded: {target: Level/Right/Gun}
)"));
  GameObject* left = host.world().FindByPath("Level/Left");
  GameObject* right = host.world().FindByPath("Level/Right");
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(At("Level/Left").target.Get(), left->Find("Gun")) << "each copy points into itself";
  EXPECT_EQ(At("Level/Right").target.Get(), right->Find("Gun"));
  EXPECT_EQ(At("Boss").target.Get(), right->Find("Gun")) << "the scene reaches in by the new name";
  EXPECT_EQ(left->transform().position(), glm::vec3(-2, 0, 5));
  // The placement gives no tag, so the one from the template stays.
  EXPECT_EQ(left->tag(), "Enemy");
  EXPECT_FALSE(right->activeSelf());
}

TEST_F(SceneFiles, APlacementOfAMissingOrBrokenTemplateNamesItAndTheScene) {
  content.Write("templates/Bad.yaml", "object:\n  name: Bad\n  components: [Nope]\n");
  // Sound except that it places another template, which only a scene may do.
  content.Write("templates/Nested.yaml",
                "object:\n  name: Nested\n  children:\n    - {template: Bad}\n");
  // The last case names the broken template as well, but the key that a placement cannot have is
  // what must be reported.
  const struct {
    const char* scene;
    const char* message;
  } cases[] = {
      {"objects:\n  - {template: NoSuch}\n", "template 'NoSuch' cannot be loaded"},
      {"objects:\n  - {template: Bad}\n", "unknown component type 'Nope'"},
      {"objects:\n  - {template: Nested}\n", "only a scene can place a template"},
      {"objects:\n  - {template: Bad, components: []}\n",
       "unknown key 'components' of a placed template"},
  };
  for (const auto& c : cases) {
    // Prints the scene text with a failure, since the cases share the same lines of code.
    SCOPED_TRACE(c.scene);
    std::vector<LoadError> errors;
    EXPECT_FALSE(Load(c.scene, &errors));
    std::string all;
    // All errors are joined because the reason may stand in any of them; T.yaml must appear too,
    // so that the author is led to the scene and not only to the template.
    for (const LoadError& e : errors) all += e.ToString() + "\n";
    EXPECT_THAT(all, HasSubstr(c.message));
    EXPECT_THAT(all, HasSubstr("T.yaml"));
  }
}

}  // namespace
}  // namespace ds::testing

namespace ds::testing {
namespace {

TEST_F(SceneFiles, ASceneLoadedAtOnceDropsTheSwitchTheSceneItReplacedAskedFor) {
  content.Write("scenes/Other.yaml", "objects: [{name: Elsewhere}]\n");
  ASSERT_TRUE(Load("objects: [{name: Here}]\n"));
  // Succeeds, but only schedules the switch for the end of the frame.
  ASSERT_TRUE(host.scenes().LoadScene("Other"));  // asked for by the scene that goes
  ASSERT_TRUE(host.scenes().LoadSceneNow("T"));
  // Reaches the point where the scheduled switch would take place. If the request had outlived the
  // immediate load, Other would be active and Here gone after this frame.
  host.Frame(1.0f / 60.0f);
  EXPECT_EQ(host.scenes().activeSceneName(), "T");
  EXPECT_NE(host.world().FindByPath("Here"), nullptr);
}

}  // namespace
}  // namespace ds::testing
