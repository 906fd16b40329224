/*
 * Follows templates from JSON text to live objects and back, and pins down the faults that stop
 * them. Resources finds a file under its root and keeps the result, Prefab checks the text and
 * builds the objects, and ComponentRegistry supplies the component types and fields that the text
 * may name. The registry and the resource root are shared by the whole process, so tests register
 * their component before reading and put the default root back at the end. A rejected file gives
 * no template at all, but each of its faults is reported with its JSON path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "support/CaseName.hpp"
#include "support/TestRuntime.hpp"

using namespace engine;

namespace {

// Has a field of each kind tested here: number, text, vector, references to an object, a component
// and a template, and a list of references.
class TestHolder : public Component {
 public:
  int count = 0;
  std::string label;
  glm::vec4 color{0.0f};
  Ref<GameObject> target;
  Ref<TestHolder> holder;
  PrefabRef prefab;
  std::vector<Ref<GameObject>> list;
  // Not registered as a field, so no template can set it. It records whether target was already
  // filled in when awake ran.
  bool targetSetAtAwake = false;

 protected:
  void awake() override { targetSetAtAwake = static_cast<bool>(target); }
};

class PrefabTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before any template is read, since an unregistered type or field is a fault. The
    // names given here are the keys used in the fixture files and in the expected messages.
    ComponentRegistry::get()
        .add<TestHolder>("TestHolder")
        .field("count", &TestHolder::count)
        .field("label", &TestHolder::label)
        .field("color", &TestHolder::color)
        .field("target", &TestHolder::target)
        .field("holder", &TestHolder::holder)
        .field("prefab", &TestHolder::prefab)
        .field("list", &TestHolder::list);
    Resources::setRoot(testsupport::fixtures() / "assets");
  }
  // The root outlives the test, so without this later tests would look for their files among the
  // fixtures.
  void TearDown() override { Resources::setRoot(COATWORK_DEFAULT_ASSETS); }
  // A member, so it exists before SetUp and until after TearDown, around all the objects a test
  // makes.
  Runtime rt;
};

TEST_F(PrefabTest, InstantiatesTreeWithNestedTemplateAndReferences) {
  const Prefab* tree = Resources::load("Test/Tree");
  ASSERT_NE(tree, nullptr);
  GameObject* root = instantiate(*tree);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name(), "Tree");
  EXPECT_EQ(root->parent(), nullptr);
  EXPECT_EQ(root->transform().localPosition(), glm::vec3(1, 2, 3));
  EXPECT_EQ(root->transform().localScale(), glm::vec3(4, 1, 5));

  auto* h = root->getComponent<TestHolder>();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->count, 7);
  EXPECT_EQ(h->label, "oak");
  EXPECT_EQ(h->color, glm::vec4(1, 0.5f, 0.25f, 1));
  EXPECT_TRUE(h->targetSetAtAwake) << "fields are in place before awake";
  GameObject* leaf = root->find("Branch/Leaf");
  ASSERT_NE(leaf, nullptr);
  // The reference reaches through the nested instance: Tip comes from the Test/Leaf template, not
  // from the tree's own file.
  EXPECT_EQ(h->target.get(), root->find("Branch/Leaf/Tip"));
  EXPECT_EQ(h->holder.get(), leaf->getComponent<TestHolder>());
  // Compared as pointers: the field holds the very template that the store gives out for that
  // path, not a second reading of it.
  EXPECT_EQ(h->prefab.get(), Resources::load("Test/Leaf"));
  ASSERT_EQ(h->list.size(), 3u);
  EXPECT_EQ(h->list[1].get(), root);

  // The nested instance keeps its own references, relative to its own root, and takes the
  // placement of the referencing node.
  EXPECT_EQ(leaf->tag(), "Green");
  EXPECT_EQ(leaf->prefabSource(), "Test/Leaf");
  EXPECT_EQ(leaf->transform().localPosition(), glm::vec3(2, 0, 0));
  EXPECT_EQ(leaf->transform().localScale(), glm::vec3(1, 2, 1));
  EXPECT_EQ(leaf->getComponent<TestHolder>()->target.get(), leaf->find("Tip"));
  // The branch is inactive: the leaf has not woken up.
  EXPECT_FALSE(leaf->activeInHierarchy());
  // The target is set, as the line for target above shows, and yet this is false: fields are
  // filled in when the object is made, but awake waits until the branch is switched on.
  EXPECT_FALSE(leaf->getComponent<TestHolder>()->targetSetAtAwake);
}

TEST_F(PrefabTest, SerializeRoundTripKeepsNestedReferences) {
  GameObject* root = instantiate(*Resources::load("Test/Tree"));
  const Json written = Prefab::serialize(*root);
  // A nested instance is written as the path of its template, without the components that came
  // from it, so later changes to Test/Leaf still reach the tree.
  EXPECT_EQ(written["children"][0]["children"][0]["prefab"], "Test/Leaf");
  EXPECT_FALSE(written["children"][0]["children"][0].contains("components"));
  std::string error;
  auto again = Prefab::fromJson("Test/Tree", written, error);
  ASSERT_NE(again, nullptr) << error;
  GameObject* copy = again->instantiate();
  // Equal texts alone would not show a reference lost in both of them, which is why the references
  // of the copy are followed as well.
  EXPECT_EQ(Prefab::serialize(*copy), written);
  auto* h = copy->getComponent<TestHolder>();
  EXPECT_EQ(h->target.get(), copy->find("Branch/Leaf/Tip"));
  EXPECT_EQ(h->list[0].get(), copy->find("Branch"));
}

// The layout tools write a loaded template back with serialize: a number too large for a
// float must come back as a number, or the file they write would not load.
TEST_F(PrefabTest, NumbersBeyondAFloatsRangeSaturateAndAreWrittenBackAsNumbers) {
  // Values out of range appear in position, scale and a component's field, because each must be
  // limited; the ordinary numbers beside them must come through unchanged.
  const char* text = R"({"position": [1e40, -1e300, 2], "scale": [1, 1e39, 1],
      "components": [{"type": "TestHolder", "color": [1, 1e300, 0, 1]}]})";
  std::string error;
  const auto prefab = Prefab::fromText("Test/Huge", text, error);
  ASSERT_NE(prefab, nullptr) << error;
  GameObject* root = prefab->instantiate();
  // For a float the lowest value is exactly the negative of the largest, so -most serves as the
  // lower limit.
  constexpr float most = std::numeric_limits<float>::max();
  EXPECT_EQ(root->transform().localPosition(), glm::vec3(most, -most, 2.0f));
  EXPECT_EQ(root->transform().localScale(), glm::vec3(1.0f, most, 1.0f));
  EXPECT_EQ(root->getComponent<TestHolder>()->color, glm::vec4(1.0f, most, 0.0f, 1.0f));
  const Json written = Prefab::serialize(*root);
  const auto again = Prefab::fromJson("Test/Huge", written, error);
  EXPECT_NE(again, nullptr) << error << "\n" << written.dump();
}

struct BadCase {
  const char* path;
  const char* expected;  // part of the log line
};

// Adds the parameter to the existing fixture through WithParamInterface, as PrefabTest is already
// a gtest fixture.
class BadPrefab : public PrefabTest, public ::testing::WithParamInterface<BadCase> {};

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& l : lines) text += "\n  " + l;
  return text;
}

TEST_P(BadPrefab, IsRejectedWithOneLineNamingFileAndFault) {
  LogCapture log;
  EXPECT_EQ(Resources::load(GetParam().path), nullptr);
  const auto lines = log.lines();
  // Exactly one line, so a fault is not reported again by the levels the failure passes through.
  // With ASSERT, an empty log ends the test before back() is called on it.
  ASSERT_EQ(lines.size(), 1u) << joined(lines);
  EXPECT_NE(lines.back().find(GetParam().expected), std::string::npos) << lines.back();
}

// The places in the messages count from zero: /children/1/components/0 is the first component of
// the second child. The last rows concern the path alone: climbing out with "..", an absolute path
// and a backslash are refused as unsafe, while "Test", which names a folder, simply has no
// template.
INSTANTIATE_TEST_SUITE_P(
    Files, BadPrefab,
    ::testing::Values(
        BadCase{"Test/Bad/Syntax", "Test/Bad/Syntax.json: does not parse"},
        BadCase{"Test/Bad/UnknownComponent",
                "Test/Bad/UnknownComponent.json: /components/0: unknown component \"NoSuchThing\""},
        BadCase{"Test/Bad/UnknownField",
                "Test/Bad/UnknownField.json: /children/1/components/0: unknown field \"sizex\""},
        BadCase{"Test/Bad/Dangling", "Test/Bad/Dangling.json: /components/0/target: dangling reference \"Nope/Gone\""},
        BadCase{"Test/Bad/WrongType", "Test/Bad/WrongType.json: /components/0/count: wrong value type"},
        BadCase{"Test/Bad/SelfNest",
                "Test/Bad/SelfNest.json: /children/0: nested template \"Test/Bad/SelfNest\" does not load: "
                "it would nest itself (Test/Bad/SelfNest > Test/Bad/SelfNest)"},
        BadCase{"Test/Bad/UnsafeTemplate", "Test/Bad/UnsafeTemplate.json: /components/0/prefab: unsafe template path"},
        BadCase{"Test/Bad/RootInstance",
                "Test/Bad/RootInstance.json: /: the root of a template cannot be an instance of another template"},
        BadCase{"Test/Missing", "no template at \"Test/Missing\""},
        BadCase{"../assets/Test/Leaf", "unsafe template path"}, BadCase{"/etc/passwd", "unsafe template path"},
        BadCase{"Test\\Leaf", "unsafe template path"}, BadCase{"Test", "no template at"}));

// An author fixes a file in one run: every fault is logged, each under its file and at its
// JSON path, and the file still gives no template.
TEST_F(PrefabTest, FileWithThreeFaultsReportsAllThreeAndGivesNoTemplate) {
  // The second round has to read the file again and log the same three lines; had the failure been
  // remembered, its log could be empty.
  for (int attempt = 0; attempt < 2; ++attempt) {  // a rejected file is not kept either
    LogCapture log;
    EXPECT_EQ(Resources::load("Test/Bad/ThreeFaults"), nullptr);
    // The order is that of a walk down the tree: a node's own components first, then its children,
    // each with all that lies below it before the next one.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "prefab: Test/Bad/ThreeFaults.json: /components/0: unknown component \"NoSuchThing\"",
                               "prefab: Test/Bad/ThreeFaults.json: /children/0/children/0/components/0: unknown field "
                               "\"sizex\" of TestHolder",
                               "prefab: Test/Bad/ThreeFaults.json: /children/1/components/0/count: wrong value type",
                           }))
        << joined(log.lines());
  }
}

struct ManyFaultsCase {
  const char* what;
  const char* path;
  // Compared line for line, so a fault that is missing, repeated or in another place fails the
  // case.
  std::vector<std::string> lines;  // the whole log, in order
};

// Found by gtest through its name and used to show the parameter, which would otherwise be printed
// as raw bytes.
void PrintTo(const ManyFaultsCase& c, std::ostream* os) { *os << c.path; }

class PrefabFaults : public PrefabTest, public ::testing::WithParamInterface<ManyFaultsCase> {};

TEST_P(PrefabFaults, EveryFaultIsLoggedOnceWhereItLies) {
  LogCapture log;
  EXPECT_EQ(Resources::load(GetParam().path), nullptr);
  EXPECT_EQ(log.lines(), GetParam().lines) << joined(log.lines());
}

// When a nested template fails, the lines of the inner file come before the line of the file that
// nests it. For the cycle, loading CycleA brings in CycleB, which asks for CycleA again: that
// request is refused under CycleB's name with the whole chain, and CycleA then reports just that
// CycleB does not load.
INSTANTIATE_TEST_SUITE_P(
    Files, PrefabFaults,
    ::testing::Values(
        ManyFaultsCase{"node keys and component entries",
                       "Test/Bad/NodeFaults",
                       {"prefab: Test/Bad/NodeFaults.json: /: unknown key \"colour\"",
                        "prefab: Test/Bad/NodeFaults.json: /: \"name\" must be a text",
                        "prefab: Test/Bad/NodeFaults.json: /children/0: an object must be a JSON object",
                        "prefab: Test/Bad/NodeFaults.json: /children/1: \"active\" must be true or false",
                        "prefab: Test/Bad/NodeFaults.json: /children/1: \"position\" must be an array of three numbers",
                        "prefab: Test/Bad/NodeFaults.json: /children/2: an instance of another template cannot add "
                        "components or children",
                        "prefab: Test/Bad/NodeFaults.json: /children/3/components/0: a component must be a JSON object",
                        "prefab: Test/Bad/NodeFaults.json: /children/3/components/1: a component needs a \"type\"",
                        "prefab: Test/Bad/NodeFaults.json: /children/3/components/2/count: wrong value type"}},
        // The nested file's fault is logged under that file; the references into the instance
        // that cannot load are not judged, the bad entries of a list each are.
        ManyFaultsCase{"a nested template at fault",
                       "Test/Bad/NestsBroken",
                       {"prefab: Test/Bad/Dangling.json: /components/0/target: dangling reference \"Nope/Gone\"",
                        "prefab: Test/Bad/NestsBroken.json: /components/0/list/0: dangling reference \"Nope\"",
                        "prefab: Test/Bad/NestsBroken.json: /components/0/list/2: dangling reference \"Gone\"",
                        "prefab: Test/Bad/NestsBroken.json: /children/0: nested template \"Test/Bad/Dangling\" does "
                        "not load"}},
        ManyFaultsCase{
            "a cycle through two files",
            "Test/Bad/CycleA",
            {"prefab: Test/Bad/CycleB.json: /children/0: nested template \"Test/Bad/CycleA\" does not "
             "load: it would nest itself (Test/Bad/CycleA > Test/Bad/CycleB > Test/Bad/CycleA)",
             "prefab: Test/Bad/CycleA.json: /children/0: nested template \"Test/Bad/CycleB\" does not load"}},
        // A child without a readable name may be the one "Mystery" and "Lost" mean; a component
        // of unknown type may be the one "holder" wants.
        ManyFaultsCase{
            "references that faults elsewhere leave open",
            "Test/Bad/UnknownTargets",
            {"prefab: Test/Bad/UnknownTargets.json: /children/0: \"name\" must be a text",
             "prefab: Test/Bad/UnknownTargets.json: /children/1/components/0: unknown component \"TestHoldr\""}}),
    testsupport::CaseNameOfWhat());

TEST_F(PrefabTest, FaultTextHasOneLinePerFault) {
  std::string error;
  // Both faults come back from one call, joined by a line break. The text has no file name in
  // front, as that is added for the log.
  EXPECT_EQ(Prefab::fromText(
                "Test/Inline",
                R"({ "tag": 1, "children": [ { "components": [ { "type": "TestHolder", "label": 2 } ] } ] })", error),
            nullptr);
  EXPECT_EQ(error, "/: \"tag\" must be a text\n/children/0/components/0/label: wrong value type");
  // The text breaks off after the comma. With no document to walk through, there is a single fault
  // and it has no JSON path.
  EXPECT_EQ(Prefab::fromText("Test/Inline", R"({ "tag": 1, )", error), nullptr);
  EXPECT_EQ(error.rfind("does not parse: ", 0), 0u) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << "a syntax error is the one fault: " << error;
}

TEST_F(PrefabTest, NulInPathIsUnsafe) {
  LogCapture log;
  // The length is given because a NUL would otherwise end the text: 9 characters, the NUL and the
  // x make 11. Cut at the NUL it would be "Test/Leaf", a good path, and the load would succeed.
  EXPECT_EQ(Resources::load(std::string_view("Test/Leaf\0x", 11)), nullptr);
  EXPECT_EQ(log.count("unsafe"), 1u);
}

TEST_F(PrefabTest, FolderListingIsInNaturalOrderWithoutSubfolders) {
  // Sorted by characters, "10" would come before "2". The subfolder "filled" is not in the list
  // although it lies in this folder, and the ending slash makes no difference.
  EXPECT_EQ(Resources::list("Test/Order/"), (std::vector<std::string>{"1", "2", "3", "9", "10", "11", "12"}));
  EXPECT_EQ(Resources::list("Test/Order/filled"), (std::vector<std::string>{"1"}));
  LogCapture log;
  // A folder that does not exist and an unsafe path both give an empty list and one log line each,
  // hence the two lines below.
  EXPECT_TRUE(Resources::list("Test/Nowhere").empty());
  EXPECT_TRUE(Resources::list("../").empty());
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(PrefabTest, TextResources) {
  // The path is written without an extension, and the text comes back whole, with its line end.
  // The two failures below give an empty result and a log line each.
  EXPECT_EQ(Resources::loadText("Test/Greeting"), "hello\n");
  LogCapture log;
  EXPECT_FALSE(Resources::loadText("Test/Nothing"));
  EXPECT_FALSE(Resources::loadText("../secret"));
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST(NaturalOrder, DigitRunsCompareAsNumbers) {
  std::vector<std::string> v{"10", "2", "a10", "a2", "1", "b", "01"};
  // "01" and "1" are equal as numbers, so the order needs a further rule to tell them apart, and
  // "01" goes first. Within "a2" and "a10" the letters match and the numbers decide.
  std::sort(v.begin(), v.end(), Resources::naturalLess);
  EXPECT_EQ(v, (std::vector<std::string>{"01", "1", "2", "10", "a2", "a10", "b"}));
}

}  // namespace

namespace {

// Objects nested `depth` levels under the root, written the way a hostile or broken file would.
std::string nestedText(int depth) {
  std::string text;
  text.reserve(static_cast<std::size_t>(depth) * 20 + 32);
  // One opening part per level, the leaf, then as many closing parts: depth 1 gives
  // {"name":"n","children":[{"name":"leaf"}]}, in which the leaf is one level under the root.
  for (int i = 0; i < depth; ++i) text += R"({"name":"n","children":[)";
  text += R"({"name":"leaf"})";
  for (int i = 0; i < depth; ++i) text += "]}";
  return text;
}

// A component whose object nests `depth` levels: its "label" holds arrays in arrays.
std::string deepComponentText(int depth) {
  // The component object is itself the first level, so depth 32 takes 31 arrays inside it.
  const auto arrays = static_cast<std::size_t>(depth - 1);
  return R"({"components": [{"type": "TestHolder", "label": )" + std::string(arrays, '[') + std::string(arrays, ']') +
         "}]}";
}

TEST_F(PrefabTest, ComponentsNestedTooDeepAreRefusedWithOneFault) {
  // 32 levels is as deep as a component may go: its label is still no text, but that is all.
  std::vector<Prefab::Fault> faults;
  EXPECT_EQ(Prefab::fromText("Test/Deep", deepComponentText(32), faults), nullptr);
  // The fault lies at the label and not at the component: the depth was accepted, and what remains
  // is an array where a text belongs.
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].where, "/components/0/label");
  // 33 is the first depth to be refused. 100000 is deep enough that code calling itself once per
  // level could run out of stack, so the refusal has to come before such a descent.
  for (const int depth : {33, 100000}) {
    // Emptied so that the count below is of this round alone.
    faults.clear();
    EXPECT_EQ(Prefab::fromText("Test/Deep", deepComponentText(depth), faults), nullptr) << depth;
    ASSERT_EQ(faults.size(), 1u) << depth;
    EXPECT_EQ(faults[0].where, "/components/0") << depth;
    EXPECT_EQ(faults[0].what, "a component nested deeper than 32 levels") << depth;
  }
}

TEST(PrefabDepth, FilesNestedTooDeepAreRefusedWithTheirNameAndPath) {
  Runtime rt;
  // 64 levels under the root is as deep as a file may go; one more is refused.
  std::string error;
  EXPECT_NE(Prefab::fromText("Test/Deep64", nestedText(64), error), nullptr) << error;
  // The same pair of depths as for components: one past the limit, and one far beyond what
  // recursion could bear.
  for (const int depth : {65, 100000}) {
    std::vector<Prefab::Fault> faults;
    EXPECT_EQ(Prefab::fromText("Test/Deep", nestedText(depth), faults), nullptr) << depth;
    ASSERT_EQ(faults.size(), 1u) << depth;
    std::string where;
    // The fault is placed at the first object past the limit, 65 levels down, so the path is
    // equally long for a file of 65 levels and for one of 100000.
    for (int i = 0; i < 65; ++i) where += "/children/0";
    EXPECT_EQ(faults[0].where, where);
    EXPECT_NE(faults[0].what.find("nested deeper than 64 levels"), std::string::npos) << faults[0].what;
  }
  // Through the resource store the log line names the file.
  testsupport::TempDir dir;
  // The braces below end the stream's life, and with it the writing, before the store reads the
  // file.
  std::filesystem::create_directories(dir.path() / "Test");
  { std::ofstream(dir.path() / "Test" / "Deep.json") << nestedText(100000); }
  Resources::setRoot(dir.path());
  LogCapture log;
  EXPECT_EQ(Resources::load("Test/Deep"), nullptr);
  // Just the start of the path is looked for, as the whole has 65 parts; for the same reason a
  // failure shows no more than the first 200 characters of the line.
  EXPECT_TRUE(log.contains("prefab: Test/Deep.json: /children/0/children/0"))
      << (log.lines().empty() ? "" : log.lines()[0].substr(0, 200));
  EXPECT_TRUE(log.contains("nested deeper than 64 levels"));
  // This test does not use the PrefabTest fixture, so it puts the root back itself; otherwise the
  // store would go on looking in the temporary folder.
  Resources::setRoot(COATWORK_DEFAULT_ASSETS);
}

// A template loaded uncached is read afresh every time and never enters the store's cache,
// which keeps what load read until the cache is cleared; both log the same faults.
TEST(ResourcesUncached, ReadsAfreshAndKeepsNothing) {
  Runtime rt;
  testsupport::TempDir dir;
  std::filesystem::create_directories(dir.path() / "Test");
  // Replaces the one file of this test with a template of the given name. The stream is a
  // temporary and closes at the end of the statement, so the next read finds the new text.
  const auto write = [&](const char* name) {
    std::ofstream(dir.path() / "Test" / "Thing.json") << R"({"name": ")" << name << R"("})";
  };
  Resources::setRoot(dir.path());
  write("first");
  // This result belongs to the caller, unlike the plain pointer from load further down, which
  // stays with the store.
  auto owned = Resources::loadUncached("Test/Thing");
  ASSERT_NE(owned, nullptr);
  EXPECT_EQ(owned->root().name, "first");
  write("second");
  EXPECT_EQ(Resources::loadUncached("Test/Thing")->root().name, "second");
  // The first cached read of this path. It finds the file as it is by now, with "second" in it.
  const Prefab* kept = Resources::load("Test/Thing");
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->root().name, "second") << "the uncached reads left nothing in the cache";
  write("third");
  // The same pointer as before, although the file says "third" by now: load answers from the
  // cache, while the uncached read below sees the change.
  EXPECT_EQ(Resources::load("Test/Thing"), kept);
  EXPECT_EQ(kept->root().name, "second");
  EXPECT_EQ(Resources::loadUncached("Test/Thing")->root().name, "third");
  EXPECT_EQ(owned->root().name, "first") << "an owned template is the caller's until it lets go";

  LogCapture log;
  // Failures show which part refused: a missing file or an unsafe path is logged by "resources", a
  // fault in the contents by "prefab" with the file's name.
  EXPECT_EQ(Resources::loadUncached("Test/Missing"), nullptr);
  EXPECT_TRUE(log.contains("resources: no template at \"Test/Missing\""));
  EXPECT_EQ(Resources::loadUncached("../Test/Thing"), nullptr);
  EXPECT_TRUE(log.contains("resources: unsafe template path \"../Test/Thing\""));
  { std::ofstream(dir.path() / "Test" / "Bad.json") << R"({"name": 3})"; }
  EXPECT_EQ(Resources::loadUncached("Test/Bad"), nullptr);
  EXPECT_TRUE(log.contains("prefab: Test/Bad.json: "));
  // Done by hand here too, as a plain TEST has no TearDown to do it.
  Resources::setRoot(COATWORK_DEFAULT_ASSETS);
}

}  // namespace
