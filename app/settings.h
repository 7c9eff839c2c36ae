// The one shared settings table of the app: content metrics, platform and
// fonts, the current language with its font scale, the history record, the
// string tables and the deployment settings. Built once by the start-up and
// reached by every module through settings().
#pragma once

#include <functional>
#include <map>
#include <string>

#include "translations.h"
#include "value.h"

namespace lumenary::engine {
class Engine;
}

namespace lumenary::app {

// Values chosen when the app is published; they ship in deployment.json.
struct Deployment {
  std::string androidAnalyticsKey;
  std::string iosAnalyticsKey;
  std::string iosAppId;      // store identifier for the rate popup
  std::string storePageUrl;  // the store page on the web, for the desktop
  std::string socialPageId;
  std::string socialPageUrl;
};

struct Settings {
  float W = 960, H = 640;
  float Ox = 0, Oy = 0;
  std::string platform = "Win";
  std::string TrbFont = "Trebuchet MS";
  std::string cpl = "Champagne & Limousines";
  std::string dsd = "DS-Digital";
  std::string stnr = "Steiner";
  bool ifAnalytics = true;
  int lastISO = 1;
  int lastChart = 1;
  std::map<std::string, double> scale;
  Value History = Value::object();
  std::string language = "en";

  std::string documentsDir;
  std::string resourceDir;
  Deployment deployment;
  Translations translations;

  // Font size of text boxes and text buttons in the current language.
  float scaled(float size) const;
  // String `number` (from 1) of `key` in the current language.
  const std::string& text(const std::string& key, int number) const;
};

Settings& settings();

// Builds the table from the engine's metrics, the device and the stored
// history record, in the order the start-up relies on.
// `languageKnown` runs as soon as the record names the language, before the
// string tables are read (the start begins decoding its first pictures there).
void buildSettings(engine::Engine& engine, const std::function<void()>& languageKnown = nullptr);

// The device language if it is exactly one of the app's languages, else "en".
std::string appLanguageFor(const std::string& deviceLanguage);

// Fonts go by platform name alone: "Win" takes the names with spaces.
void chooseFonts(Settings& s, const std::string& platform);

Deployment parseDeployment(const Value& v);

}  // namespace lumenary::app
