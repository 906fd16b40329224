#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "support/TestRuntime.hpp"

using namespace engine;

namespace {

class TestHolder : public Component {
 public:
  int count = 0;
  std::string label;
  glm::vec4 color{0.0f};
  Ref<GameObject> target;
  Ref<TestHolder> holder;
  PrefabRef prefab;
  std::vector<Ref<GameObject>> list;
  bool targetSetAtAwake = false;

 protected:
  void awake() override { targetSetAtAwake = static_cast<bool>(target); }
};

class PrefabTest : public ::testing::Test {
 protected:
  void SetUp() override {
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
  void TearDown() override { Resources::setRoot(COATWORK_DEFAULT_ASSETS); }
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
  EXPECT_EQ(h->target.get(), root->find("Branch/Leaf/Tip"));
  EXPECT_EQ(h->holder.get(), leaf->getComponent<TestHolder>());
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
  EXPECT_FALSE(leaf->getComponent<TestHolder>()->targetSetAtAwake);
}

TEST_F(PrefabTest, SerializeRoundTripKeepsNestedReferences) {
  GameObject* root = instantiate(*Resources::load("Test/Tree"));
  const Json written = Prefab::serialize(*root);
  EXPECT_EQ(written["children"][0]["children"][0]["prefab"], "Test/Leaf");
  EXPECT_FALSE(written["children"][0]["children"][0].contains("components"));
  std::string error;
  auto again = Prefab::fromJson("Test/Tree", written, error);
  ASSERT_NE(again, nullptr) << error;
  GameObject* copy = again->instantiate();
  EXPECT_EQ(Prefab::serialize(*copy), written);
  auto* h = copy->getComponent<TestHolder>();
  EXPECT_EQ(h->target.get(), copy->find("Branch/Leaf/Tip"));
  EXPECT_EQ(h->list[0].get(), copy->find("Branch"));
}

struct BadCase {
  const char* path;
  const char* expected;  // part of the log line
};

class BadPrefab : public PrefabTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadPrefab, IsRejectedWithOneLineNamingFileAndFault) {
  LogCapture log;
  EXPECT_EQ(Resources::load(GetParam().path), nullptr);
  const auto lines = log.lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find(GetParam().expected), std::string::npos) << lines.back();
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadPrefab,
    ::testing::Values(BadCase{"Test/Bad/Syntax", "Test/Bad/Syntax.json: does not parse"},
                      BadCase{"Test/Bad/UnknownComponent", "Test/Bad/UnknownComponent.json: /components/0: unknown component \"NoSuchThing\""},
                      BadCase{"Test/Bad/UnknownField", "Test/Bad/UnknownField.json: /children/1/components/0: unknown field \"sizex\""},
                      BadCase{"Test/Bad/Dangling", "/components/0/target: dangling reference \"Nope/Gone\""},
                      BadCase{"Test/Bad/WrongType", "/components/0/count: wrong value type"},
                      BadCase{"Test/Bad/SelfNest", "nested template \"Test/Bad/SelfNest\" does not load"},
                      BadCase{"Test/Bad/UnsafeTemplate", "unsafe template path"},
                      BadCase{"Test/Missing", "no template at \"Test/Missing\""},
                      BadCase{"../assets/Test/Leaf", "unsafe template path"},
                      BadCase{"/etc/passwd", "unsafe template path"},
                      BadCase{"Test\\Leaf", "unsafe template path"},
                      BadCase{"Test", "no template at"}));

TEST_F(PrefabTest, NulInPathIsUnsafe) {
  LogCapture log;
  EXPECT_EQ(Resources::load(std::string_view("Test/Leaf\0x", 11)), nullptr);
  EXPECT_EQ(log.count("unsafe"), 1u);
}

TEST_F(PrefabTest, FolderListingIsInNaturalOrderWithoutSubfolders) {
  EXPECT_EQ(Resources::list("Test/Order/"), (std::vector<std::string>{"1", "2", "3", "9", "10", "11", "12"}));
  EXPECT_EQ(Resources::list("Test/Order/filled"), (std::vector<std::string>{"1"}));
  LogCapture log;
  EXPECT_TRUE(Resources::list("Test/Nowhere").empty());
  EXPECT_TRUE(Resources::list("../").empty());
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(PrefabTest, TextResources) {
  EXPECT_EQ(Resources::loadText("Test/Greeting"), "hello\n");
  LogCapture log;
  EXPECT_FALSE(Resources::loadText("Test/Nothing"));
  EXPECT_FALSE(Resources::loadText("../secret"));
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST(NaturalOrder, DigitRunsCompareAsNumbers) {
  std::vector<std::string> v{"10", "2", "a10", "a2", "1", "b", "01"};
  std::sort(v.begin(), v.end(), Resources::naturalLess);
  EXPECT_EQ(v, (std::vector<std::string>{"01", "1", "2", "10", "a2", "a10", "b"}));
}

}  // namespace
