/*
 * Resolves each deployment setting from its sources and checks the ones the kit depends on. The
 * helpers give an empty text for whatever is absent or of the wrong type, so callers need one
 * test, empty or not, to move on to the next source. Nothing is cached: read() parses
 * settings.json once for all its settings, while webPage() reads it anew on each call, as does
 * packageIdentifier() when the environment gives no value.
 */
#include "game/kit/DeploymentSettings.hpp"

#include <cstdlib>
#include <optional>

#include "engine/core/Json.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Files.hpp"
#include "engine/platform/HttpAddress.hpp"
#include "engine/platform/UrlOpener.hpp"

namespace game {
namespace {

// getenv returns null for an unset variable, which must not reach std::string. Unset and
// set-but-empty become the same here, so an empty variable does not hide the file's value.
std::string fromEnvironment(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// settings.json as an object; none (and a log line when it is there but does not read).
std::optional<engine::Json> settingsFile(const std::string& path) {
  const auto text = engine::Files::readText(path);
  if (!text) return std::nullopt;
  auto doc = engine::parseJson(*text);
  if (!doc || !doc->is_object()) {
    engine::Log::warning("config", path + " is not a JSON object; deployment settings ignored");
    return std::nullopt;
  }
  return doc;
}

// A value that is not a string counts as absent: for {"configUrl": 5} a warning is logged and the
// result is empty. A missing key is silent.
std::string textSetting(const std::optional<engine::Json>& doc, const std::string& path, const char* key) {
  if (!doc) return "";
  const auto it = doc->find(key);
  if (it == doc->end()) return "";
  if (!it->is_string()) {
    engine::Log::warning("config", path + ": \"" + key + "\" must be a text; ignored");
    return "";
  }
  return it->get<std::string>();
}

// The string_view parameter makes these comparisons go by content, not by pointer. A key without a
// variable gives null, and webPageFrom then looks in the file alone.
const char* environmentOf(std::string_view key) {
  if (key == "privacyPolicyUrl") return "COATWORK_PRIVACY_POLICY_URL";
  if (key == "moreGamesUrl") return "COATWORK_MORE_GAMES_URL";
  return nullptr;
}

std::string webPageFrom(const std::optional<engine::Json>& doc, const std::string& path, const char* key) {
  if (const char* env = environmentOf(key)) {
    const std::string v = fromEnvironment(env);
    if (!v.empty()) return v;
  }
  return textSetting(doc, path, key);
}

}  // namespace

std::string DeploymentSettings::webPage(const char* key) {
  const std::string path = (engine::Files::dataDir() / "settings.json").string();
  return webPageFrom(settingsFile(path), path, key);
}

std::string DeploymentSettings::packageIdentifier() {
  std::string id = fromEnvironment("COATWORK_PACKAGE_ID");
  // Kept in step with id, so that the warning below names the source that held the bad value.
  std::string from = "COATWORK_PACKAGE_ID";
  if (id.empty()) {
    const std::string path = (engine::Files::dataDir() / "settings.json").string();
    id = textSetting(settingsFile(path), path, "packageId");
    from = path + ": \"packageId\"";
  }
  if (id.empty()) return defaultPackageIdentifier;
  if (!engine::UrlOpener::isPackageIdentifier(id)) {
    engine::Log::warning("config", from + " is not a package identifier; using " + defaultPackageIdentifier);
    return defaultPackageIdentifier;
  }
  return id;
}

// The general address check runs first and fills in why itself; the test here adds the kit's own
// rule. A base ending in "cfg?v=1" parses but is refused.
bool DeploymentSettings::usableConfigUrl(std::string_view url, std::string* why) {
  if (!engine::HttpAddress::parse(url, why)) return false;
  if (url.find_first_of("?#") != std::string_view::npos) {
    if (why) *why = "the address must not hold a query or a fragment: the kit adds its own query";
    return false;
  }
  return true;
}

DeploymentSettings DeploymentSettings::read() {
  const std::string path = (engine::Files::dataDir() / "settings.json").string();
  const auto doc = settingsFile(path);
  DeploymentSettings s;

  s.attributionKey = fromEnvironment("COATWORK_ATTRIBUTION_KEY");
  if (s.attributionKey.empty()) s.attributionKey = textSetting(doc, path, "attributionKey");

  // The first source that is not empty wins even if its address proves unusable: a bad
  // --config-url is cleared below, without falling back to the environment or the file.
  std::string from = "--config-url";
  s.configUrl = commandLineConfigUrl;
  if (s.configUrl.empty()) {
    from = "COATWORK_CONFIG_URL";
    s.configUrl = fromEnvironment("COATWORK_CONFIG_URL");
  }
  if (s.configUrl.empty()) {
    from = path + ": \"configUrl\"";
    s.configUrl = textSetting(doc, path, "configUrl");
  }
  s.privacyPolicyUrl = webPageFrom(doc, path, "privacyPolicyUrl");
  s.moreGamesUrl = webPageFrom(doc, path, "moreGamesUrl");
  std::string why;
  if (!s.configUrl.empty() && !usableConfigUrl(s.configUrl, &why)) {
    engine::Log::warning("config", from + " is not usable (" + why + "); no configuration is downloaded");
    s.configUrl.clear();
  }
  return s;
}

}  // namespace game
