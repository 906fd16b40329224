#pragma once
// A headless world for the wall puzzle: the puzzle fixture assets (tile, painter, skins,
// walls) as the resource root, a fresh preference store, scripted input, tweens and the
// recording audio back end, and walls built either from a template or from a picture.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/NullAudioBackend.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Screen.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/platform/Device.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "game/kit/Pluvo.hpp"
#include "game/puzzle/BoardController.hpp"
#include "game/puzzle/HouseObjectInfo.hpp"
#include "game/puzzle/WallController.hpp"
#include "game/puzzle/WallLayout.hpp"
#include "game/scenes/GameComponents.hpp"
#include "support/TestRuntime.hpp"

namespace puzzletest {

// A test name from a case description: letters and digits, the rest as '_'.

// One fixture of a built wall: lower-left cell and footprint; `marker` makes it a start marker.
struct Fixture {
  float x = 0;
  float z = 0;
  int sizeX = 1;
  int sizeZ = 1;
  bool marker = false;
};

struct BuiltWall {
  engine::GameObject* root = nullptr;
  game::WallController* wall = nullptr;
  game::BoardController* board = nullptr;
  engine::GameObject* environment = nullptr;
};

class PuzzleWorld : public ::testing::Test {
 protected:
  explicit PuzzleWorld(engine::RuntimeOptions options = {}) : options_(options) {}

  void SetUp() override {
    game::registerGameComponents();
    engine::Resources::setRoot(testsupport::fixtures() / "assets" / "Puzzle");
    engine::Prefs::open(data_.path() / "prefs.db");
    game::Pluvo::resetRemoteConfig();
    engine::Device::setPlatform(engine::PlatformKind::Desktop);
    rt_ = std::make_unique<engine::Runtime>(options_);
    input = rt_->addSystem(std::make_unique<engine::ScriptedInput>());
    rt_->addSystem(std::make_unique<engine::TweenSystem>());
    audio = rt_->addSystem(engine::AudioSystem::withRecorder());
    engine::Screen::setDpi(320.0f);
    game::BoardController::onSuccessMovement.clear();
    game::BoardController::onFailedMovement.clear();
    game::BoardController::onSuccessMovement.add(this, "success",
                                                 [this](game::MOVE_SIDE s) { successes.push_back(s); });
    game::BoardController::onFailedMovement.add(this, "failed", [this](game::MOVE_SIDE s) { failures.push_back(s); });
  }

  void TearDown() override {
    game::BoardController::onSuccessMovement.clear();
    game::BoardController::onFailedMovement.clear();
    rt_.reset();
    engine::Prefs::close();
    engine::Resources::setRoot(COATWORK_DEFAULT_ASSETS);
    engine::Device::setPlatform(engine::PlatformKind::Desktop);
    game::Pluvo::resetRemoteConfig();
  }

  void step(int frames = 1) { rt_->step(frames); }
  void runFor(double seconds) { rt_->runFor(seconds); }
  engine::Runtime& runtime() { return *rt_; }

  static void setRollerType(int type) {
    game::RemoteConfig doc;
    doc.game_settings.roller_type = type;
    game::Pluvo::setRemoteConfig(doc);
  }

  // A wall as the layouts build it: board of `boardScale`, Tiles and Environment aligned,
  // the fixtures as Environment children (in the order given).
  static BuiltWall makeWall(glm::vec3 boardScale, const std::vector<Fixture>& fixtures,
                            const std::string& name = "TestWall") {
    BuiltWall w;
    w.root = engine::GameObject::create(name);
    engine::GameObject* boardObject = engine::GameObject::create("Board");
    boardObject->transform().setParent(&w.root->transform(), false);
    boardObject->transform().setLocalScale(boardScale);
    engine::GameObject* tiles = engine::GameObject::create("Tiles");
    tiles->transform().setParent(&w.root->transform(), false);
    w.environment = engine::GameObject::create("Environment");
    w.environment->transform().setParent(&w.root->transform(), false);
    const glm::vec3 corner{-boardScale.x * 0.5f, 0.0f, -boardScale.z * 0.5f};
    tiles->transform().setLocalPosition(corner);
    w.environment->transform().setLocalPosition(corner);
    int n = 0;
    for (const Fixture& f : fixtures) {
      engine::GameObject* o = engine::GameObject::create(f.marker ? "StartMarker" : "Fixture" + std::to_string(n++));
      o->transform().setParent(&w.environment->transform(), false);
      o->transform().setLocalPosition({f.x, 0.0f, f.z});
      if (f.marker) o->setTag(game::WallLayout::startMarkerTag);
      auto* info = o->addComponent<game::HouseObjectInfo>();
      info->size_x = f.sizeX;
      info->size_y = f.sizeZ;
    }
    w.board = boardObject->addComponent<game::BoardController>();
    w.board->tilePrefab = engine::PrefabRef("Tiles/Tile");
    w.board->painterPrefab = engine::PrefabRef("Painter/Painter");
    w.board->tilesParent = tiles;
    w.board->environmentParent = w.environment;
    w.wall = w.root->addComponent<game::WallController>();
    w.wall->board = w.board;
    return w;
  }

  // A wall from a picture, top row first: '.' free, '#' a 1 x 1 fixture, 'S' the start
  // marker on a free cell.
  static BuiltWall pictureWall(const std::vector<std::string>& rowsTopFirst) {
    const int h = static_cast<int>(rowsTopFirst.size());
    const int w = h ? static_cast<int>(rowsTopFirst[0].size()) : 0;
    std::vector<Fixture> fixtures;
    for (int r = 0; r < h; ++r) {
      for (int x = 0; x < w; ++x) {
        const char c = rowsTopFirst[static_cast<std::size_t>(r)][static_cast<std::size_t>(x)];
        const float z = static_cast<float>(h - 1 - r);
        if (c == '#') fixtures.push_back({static_cast<float>(x), z});
        if (c == 'S') fixtures.push_back({static_cast<float>(x), z, 1, 1, true});
      }
    }
    return makeWall({static_cast<float>(w), 1.0f, static_cast<float>(h)}, fixtures);
  }

  // A prepared wall from a picture, its painter shown (which paints the start cell).
  BuiltWall playWall(const std::vector<std::string>& rowsTopFirst) {
    BuiltWall w = pictureWall(rowsTopFirst);
    w.wall->prepare();
    EXPECT_TRUE(w.wall->prepared());
    w.wall->showPainter(false);
    return w;
  }

  static BuiltWall instantiateWall(const std::string& path) {
    BuiltWall w;
    const engine::Prefab* prefab = engine::Resources::load(path);
    if (!prefab) return w;
    w.root = engine::instantiate(*prefab);
    w.root->setPrefabSource(path);
    w.wall = w.root->getComponent<game::WallController>();
    w.board = w.wall ? w.wall->board.get() : nullptr;
    w.environment = w.root->find("Environment");
    return w;
  }

  static game::GridCell painterCell(const BuiltWall& w) { return {w.board->painter->x_pos, w.board->painter->z_pos}; }

  // Painted cells drawn as the layout picture with '+' for painted, top row first.
  static std::vector<std::string> paintedPicture(const BuiltWall& w) {
    std::vector<std::string> rows;
    for (int z = w.board->height() - 1; z >= 0; --z) {
      std::string row;
      for (int x = 0; x < w.board->width(); ++x) {
        const game::TileController* t = w.board->GetTile(x, z);
        row += t->isUsed ? '#' : t->isPainted ? '+' : '.';
      }
      rows.push_back(row);
    }
    return rows;
  }

  // A short silent WAV clip with an asset name of our choosing.
  static engine::AudioClipPtr makeClip(const std::string& name, int samples = 441) {
    auto le = [](std::string& out, std::uint32_t v, int bytes) {
      for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    std::string wav = "RIFF";
    le(wav, 36u + 2u * static_cast<std::uint32_t>(samples), 4);
    wav += "WAVEfmt ";
    le(wav, 16, 4);
    le(wav, 1, 2);          // PCM
    le(wav, 1, 2);          // mono
    le(wav, 44100, 4);      // rate
    le(wav, 44100 * 2, 4);  // bytes per second
    le(wav, 2, 2);
    le(wav, 16, 2);
    wav += "data";
    le(wav, 2u * static_cast<std::uint32_t>(samples), 4);
    wav.append(2u * static_cast<std::size_t>(samples), '\0');
    std::string error;
    auto clip = engine::AudioClip::fromWav("Sounds/" + name, std::move(wav), error);
    EXPECT_TRUE(clip) << error;
    return clip;
  }

  std::vector<std::string> playedClips() const {
    std::vector<std::string> names;
    for (const auto& p : audio->recorder()->plays()) names.push_back(p.clip);
    return names;
  }

  engine::ScriptedInput* input = nullptr;
  engine::AudioSystem* audio = nullptr;
  std::vector<game::MOVE_SIDE> successes;
  std::vector<game::MOVE_SIDE> failures;

 private:
  engine::RuntimeOptions options_;
  testsupport::TempDir data_;
  std::unique_ptr<engine::Runtime> rt_;
};

}  // namespace puzzletest
