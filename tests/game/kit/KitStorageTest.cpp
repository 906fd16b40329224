// The kit's store (pluvo.json) across restarts: the device identifier made once, the rate
// offer once per installation, the consent flags, a damaged file, and a second start.

#include <filesystem>

#include "engine/core/Json.hpp"
#include "engine/core/SceneManager.hpp"
#include "game/kit/KitWorld.hpp"

using game::Pluvo;
using kittest::KitWorld;
using kittest::readFile;
using kittest::writeFile;

namespace {

// A missing file and text that does not parse both come back as a default Json, so a caller cannot
// tell them apart. Each call reads the disk again and so sees what has been saved by then, not
// what the kit holds in memory.
engine::Json storedStore(const std::filesystem::path& data) {
  const auto text = readFile(data / "pluvo.json");
  if (!text) return engine::Json();
  return engine::parseJson(*text).value_or(engine::Json());
}

TEST_F(KitWorld, TheDeviceIdentifierIsMadeOnceAndKept) {
  start();
  runUntilDone();
  EXPECT_EQ(Pluvo::runtimeInfo().idfv, "device-1");
  EXPECT_EQ(storedStore(data.path())["idfv"], "device-1");
  restart();
  start();
  runUntilDone();
  EXPECT_EQ(Pluvo::runtimeInfo().idfv, "device-1");
  // restart() resets the kit but leaves the fixture's device in place, so this count spans both
  // runs. A second request would have given "device-2".
  EXPECT_EQ(device->identifiersMade, 1);
}

TEST_F(KitWorld, TheRateOfferIsMadeOnceAnInstallationAcrossRestarts) {
  start();
  EXPECT_TRUE(Pluvo::showCustomRateAppPopup());
  EXPECT_FALSE(Pluvo::showCustomRateAppPopup());
  EXPECT_FALSE(Pluvo::showRateAppPopup());
  // Read before restart(), so the flag must reach the disk when the offer is made, not when the
  // kit goes away.
  EXPECT_EQ(storedStore(data.path())["rateAppPopupWasShowed"], true);
  restart();
  start();
  EXPECT_FALSE(Pluvo::showCustomRateAppPopup());
  EXPECT_FALSE(Pluvo::showRateAppPopup());
}

TEST_F(KitWorld, ConsentIsGrantedAndRevokedInTheStore) {
  start();
  Pluvo::grantGdprConsent();
  EXPECT_EQ(storedStore(data.path())["consetWasGranted"], true);
  restart();
  Pluvo::revokeGdprConsent();  // the store loads at its first use, kit started or not
  EXPECT_EQ(storedStore(data.path())["consetWasGranted"], false);
  EXPECT_TRUE(log.contains("Saving Pluvo storage config to " + (data.path() / "pluvo.json").string()));
}

TEST_F(KitWorld, ADamagedStoreGivesTheDefaultsIsKeptAsideAndIsRewrittenAtTheNextSave) {
  // The text breaks off inside `true`, so the whole document fails to parse. The readable "old"
  // identifier is not salvaged: "device-1" is expected below.
  writeFile(data.path() / "pluvo.json", R"({"idfv": "old", "rateAppPopupWasShowed": tr)");
  start();
  EXPECT_TRUE(log.contains("pluvo.json does not read"));
  bool keptAside = false;
  // The name is matched by its prefix alone, since rfind from position 0 succeeds only at the
  // start; whatever follows "damaged-" is free.
  for (const auto& e : std::filesystem::directory_iterator(data.path()))
    if (e.path().filename().string().rfind("pluvo.json.damaged-", 0) == 0)
      keptAside = readFile(e.path()) == R"({"idfv": "old", "rateAppPopupWasShowed": tr)";
  EXPECT_TRUE(keptAside);
  // A fresh identifier, saved at once: the file reads again.
  EXPECT_EQ(storedStore(data.path())["idfv"], "device-1");
  EXPECT_TRUE(Pluvo::showCustomRateAppPopup());
  const engine::Json rewritten = storedStore(data.path());
  EXPECT_EQ(rewritten["rateAppPopupWasShowed"], true);
  // Nothing here touches consent, so this shows that a save also writes the flags still at their
  // defaults.
  EXPECT_EQ(rewritten["consetWasGranted"], false);
}

TEST_F(KitWorld, ASecondStartChangesNothing) {
  game::PluvoConfig first;
  first.tenjinApiKey = "FIRSTKEY";
  // start() passes a default configuration, so init is called directly to give each attempt its
  // own key.
  game::Pluvo::init(first);
  Pluvo* kit = Pluvo::instance.get();
  game::PluvoConfig second;
  second.tenjinApiKey = "SECONDKEY";
  game::Pluvo::init(second);
  EXPECT_TRUE(log.contains("Pluvo init was started earlier."));
  EXPECT_EQ(Pluvo::instance.get(), kit);
  EXPECT_EQ(Pluvo::config().tenjinApiKey, "FIRSTKEY");
  int kits = 0;
  // Counted by name because an unchanged instance pointer would not reveal a stray second object
  // in the scene.
  for (const auto& o : engine::SceneManager::get().objects()) kits += o->name() == "[Pluvo]" ? 1 : 0;
  EXPECT_EQ(kits, 1);
}

TEST_F(KitWorld, TheKitOutlivesSceneChanges) {
  engine::SceneManager::get().registerScene("Empty", [] {});
  start();
  // No frame has run since start(), so the first scene change comes before the kit's first step.
  engine::SceneManager::get().loadSceneNow("Empty");
  rt.step();
  engine::SceneManager::get().loadScene("Empty");
  runUntilDone();
  // runUntilDone() also returns after 10 s of game time, so its return alone does not prove the
  // kit finished.
  EXPECT_TRUE(Pluvo::isInitialized());
  ASSERT_TRUE(Pluvo::instance);
  EXPECT_EQ(Pluvo::instance->gameObject().name(), "[Pluvo]");
}

}  // namespace
