#pragma once
// The publisher kit as the game starts it, with the desktop's HTTP backend, a device whose
// facts the test sets, data and assets folders of its own and a headless runtime with
// routines. restart() is a new process: the kit's memory goes, its files stay.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/Log.hpp"
#include "engine/core/RealTimePacing.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/RoutineSystem.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/DeviceFacts.hpp"
#include "engine/platform/Files.hpp"
#include "engine/platform/HttpClient.hpp"
#include "engine/platform/curl/CurlHttpClient.hpp"
#include "game/kit/DeploymentSettings.hpp"
#include "game/kit/Pluvo.hpp"
#include "support/LocalServer.hpp"
#include "support/TestRuntime.hpp"

namespace kittest {

class FakeDevice : public engine::DeviceFacts {
 public:
  std::string version = "7.3.1";
  std::string localeTag = "en_GB.UTF-8";
  bool hasAdvertisingId = false;
  mutable int identifiersMade = 0;
  std::function<void(std::string)> answerAdvertisingId;

  std::string appVersion() const override { return version; }
  std::string model() const override { return "Test Phone 3"; }
  std::string operatingSystem() const override { return "TestOS 14.2"; }
  std::string locale() const override { return localeTag; }
  std::string newDeviceIdentifier() const override { return "device-" + std::to_string(++identifiersMade); }
  bool requestAdvertisingIdentifier(std::function<void(std::string)> onAnswer) override {
    if (!hasAdvertisingId) return false;
    answerAdvertisingId = std::move(onAnswer);
    return true;
  }
};

inline std::optional<std::string> readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void writeFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

class KitWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Files::setDataDir(data.path());
    engine::Resources::setRoot(assets.path());  // nothing shipped unless a test puts it there
    auto facts = std::make_unique<FakeDevice>();
    device = facts.get();
    engine::DeviceFacts::install(std::move(facts));
    engine::HttpClient::install(std::make_unique<engine::CurlHttpClient>());
    game::Pluvo::reset();
    rt.addSystem(std::make_unique<engine::RoutineSystem>());
  }
  void TearDown() override {
    game::Pluvo::reset();
    rt.step();
    engine::DeviceFacts::install(nullptr);
    engine::HttpClient::install(nullptr);
    engine::Files::setDataDir(engine::Files::defaultDataDir());
    engine::Resources::setRoot(COATWORK_DEFAULT_ASSETS);
  }

  // The deployment's configuration address, as a publisher writes it into settings.json.
  void serveFrom(const testsupport::LocalServer& server) {
    writeFile(data.path() / "settings.json", "{\"configUrl\": \"" + server.configBase() + "\"}");
  }
  void start() { game::Pluvo::init(game::PluvoConfig{}); }
  void restart() {
    game::Pluvo::reset();
    rt.step();
  }
  // Frames until the kit is Done, for at most `limit` s of game time; the game time taken.
  // Frames are stepped as fast as they go, so a server that answers at all is given up on:
  // for servers that never answer.
  double runUntilDone(double limit = 10.0) {
    const double t0 = engine::Time::time();
    while (!game::Pluvo::isInitialized() && engine::Time::time() - t0 < limit) rt.step();
    return engine::Time::time() - t0;
  }
  // The same, paced as a headless game run paces itself: each frame takes its 1/60 s of real
  // time while a request is outstanding. For servers that answer.
  double runUntilDoneAsTheGameDoes(double limit = 10.0) {
    const double t0 = engine::Time::time();
    while (!game::Pluvo::isInitialized() && engine::Time::time() - t0 < limit) stepAsTheGameDoes();
    return engine::Time::time() - t0;
  }
  void stepAsTheGameDoes() {
    const auto due = std::chrono::steady_clock::now() + std::chrono::microseconds(16667);
    rt.step();
    if (engine::RealTimePacing::active()) std::this_thread::sleep_until(due);
  }
  // The stored document of this app version (empty app key).
  std::filesystem::path storedDocument() const { return data.path() / ("pluvo__" + device->version); }

  testsupport::TempDir data;
  testsupport::TempDir assets;
  engine::LogCapture log;
  engine::Runtime rt;
  FakeDevice* device = nullptr;
};

}  // namespace kittest
