/*
 * Holds the one Settings table and fills it at start-up. buildSettings works in a fixed order: the
 * folders come first because the record and the string files are found through them, then the
 * record, which decides the language, then the strings. After that, text() and scaled() follow the
 * `language` field at each call.
 */
#include "settings.h"

#include <algorithm>

#include "engine.h"
#include "handlejson.h"
#include "history.h"

namespace lumenary::app {

Settings& settings() {
  static Settings table;
  return table;
}

float Settings::scaled(float size) const {
  auto it = scale.find(language);
  // A language with no entry keeps the size; at 0.8, as for "es", 20 becomes 16.
  return size * static_cast<float>(it == scale.end() ? 1.0 : it->second);
}

const std::string& Settings::text(const std::string& key, int number) const {
  return translations.get(language, key, number);
}

std::string appLanguageFor(const std::string& deviceLanguage) {
  const auto& codes = languageCodes();
  return std::find(codes.begin(), codes.end(), deviceLanguage) != codes.end() ? deviceLanguage : "en";
}

void chooseFonts(Settings& s, const std::string& platform) {
  const bool simulator = platform == "Win";
  s.TrbFont = simulator ? "Trebuchet MS" : "TrebuchetMS";
  s.cpl = simulator ? "Champagne & Limousines" : "Champagne&Limousines";
  s.dsd = simulator ? "DS-Digital" : "DS-Digital-Italic";
  s.stnr = "Steiner";
}

Deployment parseDeployment(const Value& v) {
  Deployment d;
  if (!v.is_object()) return d;
  auto str = [&v](const char* key) {
    // A missing or non-string field reads as empty instead of throwing.
    return v.contains(key) && v[key].is_string() ? v[key].get<std::string>() : "";
  };
  if (v.contains("analyticsKeys") && v["analyticsKeys"].is_object()) {
    const Value& keys = v["analyticsKeys"];
    d.androidAnalyticsKey = keys.value("Android", "");
    d.iosAnalyticsKey = keys.value("iPhone OS", "");
  }
  d.iosAppId = str("iosAppId");
  d.storePageUrl = str("storePageUrl");
  d.socialPageId = str("socialPageId");
  d.socialPageUrl = str("socialPageUrl");
  return d;
}

void buildSettings(engine::Engine& engine, const std::function<void()>& languageKnown) {
  Settings& s = settings();
  // Replacing the whole table invalidates the string references text() gave out before.
  s = Settings{};
  const engine::Device& device = engine.device();
  s.documentsDir = device.documentsDir;
  s.resourceDir = device.resourceDir;

  const engine::ContentMetrics& m = engine.metrics();
  s.W = m.contentW;
  s.H = m.contentH;
  s.Ox = m.Ox;
  s.Oy = m.Oy;

  std::optional<Value> stored = handlejson::loadTable(kHistoryFile, s.documentsDir);

  s.platform = device.platform;
  chooseFonts(s, s.platform);

  s.ifAnalytics = true;
  s.lastISO = 1;
  s.lastChart = 1;

  const std::string deviceLanguage = appLanguageFor(device.language);
  s.scale = fontScales();

  s.History = readHistory(stored, deviceLanguage);
  // readHistory has left a known code here, so get() finds a string.
  s.language = s.History["localization"].get<std::string>();
  // The strings and the deployment values are still empty here, so the callback must not rely on
  // text().
  if (languageKnown) languageKnown();

  s.translations.load(s.resourceDir);
  s.deployment = parseDeployment(handlejson::loadTable("deployment.json").value_or(Value()));
}

}  // namespace lumenary::app
