/*
 * Shows a panel of flags and applies the language of the one pressed. The table in `languageFlags`
 * supplies each flag's code, pictures, place and confirmation text, and the screen makes one push
 * button per row. A press runs `choose`, which updates the settings, fonts, renderer and stored
 * record, then returns to the start screen. The OK button and the back key return there without
 * changing the language.
 */
#include "language.h"

#include "history.h"
#include "render.h"
#include "screen_parts.h"
#include "settings.h"

namespace lumenary::scenes {

using namespace engine;

namespace {

constexpr float kFlagWidth = 120, kFlagHeight = 80;

// Every holder of the language has to be switched before the scene change, since the start screen
// reads the setting for its texts and its title picture while it is built.
void choose(Engine& engine, const LanguageFlag& flag) {
  // The alert stays open over the start screen; its one button only closes it.
  engine.alerts().show(flag.alertTitle, flag.alertMessage, {"OK"}, [](int) {});
  app::Settings& s = app::settings();
  // The history entry is what `saveHistory` is to store, while `s.language` serves the running
  // app. Setting one without the other would make them disagree.
  s.History["localization"] = flag.code;
  s.language = flag.code;
  engine.fonts().setLanguage(flag.code);
  engine.renderer().setLanguage(flag.code);
  // Must follow the assignment to the history entry, or the former language would be saved.
  app::saveHistory();
  engine.scenes().gotoScene("startscreen");
}

class LanguageScreen : public Scene {
 public:
  void create(Engine& engine, Group& view, const Value&) override {
    const app::Settings& s = app::settings();
    navigation::addBackground(view, "images/menu.jpg");

    // The panel carries the heading and the frame; the screen has no text.
    auto* panel = view.add<ImageObject>("images/language.png", 884, 584);
    panel->anchor = Anchor::Center;
    panel->setPosition(s.W / 2, s.H / 2);

    navigation::addPushButton(view, {790, 560, 58, 32, "images/croku.png", "images/crokd.png"},
                              [&engine] { engine.scenes().gotoScene("startscreen"); });
    // The handlers keep a reference to their flag, which outlives this loop because the table is a
    // function-local static. Were `languageFlags` to return by value, those references would
    // dangle.
    for (const LanguageFlag& flag : languageFlags())
      navigation::addPushButton(
          view, {flag.left, flag.top, kFlagWidth, kFlagHeight, flag.picture, flag.pressedPicture},
          [&engine, &flag] { choose(engine, flag); });
  }

  bool key(Engine& engine, const KeyEvent& key) override {
    return navigation::backKeyToStartScreen(engine, key);
  }
};

}  // namespace

// Built on the first call and then shared, so references to its rows hold until the program ends.
// Positions are content units: columns start 165 apart (95, 260, 425, 590, 755), leaving 45
// between flags 120 wide, and the rows from 220 down are 100 apart, leaving 20 between flags 80
// high. English stands alone above them.
const std::vector<LanguageFlag>& languageFlags() {
  static const std::vector<LanguageFlag> flags{
      {"en", "images/us.png", "images/us_i.png", 95, 80, "Language Settings",
       "Default language set to English."},
      {"es", "images/es.png", "images/es_i.png", 95, 220, "Configuración de idioma",
       "Lenguaje por defecto se establece en Español."},
      {"ja", "images/jp.png", "images/jp_i.png", 260, 220, "言語設定", "日本語にデフォルト言語セット"},
      {"zh", "images/cn.png", "images/cn_i.png", 425, 220, "语言设置", "中国的默认语言设置"},
      {"ko", "images/kr.png", "images/kr_i.png", 590, 220, "언어 설정", "기본 언어를 한국어로 설정합니다."},
      {"ru", "images/ru.png", "images/ru_i.png", 755, 220, "Настройки языка",
       "Язык по умолчанию задан русский"},
      {"pt", "images/pt.png", "images/pt_i.png", 95, 320, "Configurações de Idioma",
       "O idioma padrão agora é o português."},
      {"de", "images/de.png", "images/de_i.png", 260, 320, "Spracheinstellungen ",
       "Standard-Sprache auf Deutsch eingestellt"},
      {"it", "images/it.png", "images/it_i.png", 425, 320, "Impostazioni della lingua",
       "Lingua predefinita impostata su Italiano"},
      {"fr", "images/fr.png", "images/fr_i.png", 590, 320, "Paramètres de langue",
       "La langue par défaut est désormais le français."},
      {"fi", "images/fi.png", "images/fi_i.png", 755, 320, "kieliasetukset",
       "Oletuskieli asetettu suomalainen"},
      {"id", "images/id.png", "images/id_i.png", 95, 420, "Pengaturan Bahasa",
       "Bahasa default diatur ke Indonesia"},
      {"ms", "images/my.png", "images/my_i.png", 260, 420, "Tetapan Bahasa ",
       "Bahasa lalai bersedia untuk Melayu"},
      {"no", "images/no.png", "images/no_i.png", 425, 420, "Språkinnstillinger",
       "Standard språk satt til Norsk"},
  };
  return flags;
}

void registerLanguageScreen(SceneManager& scenes) {
  scenes.registerScene("language", [] { return std::make_unique<LanguageScreen>(); });
}

}  // namespace lumenary::scenes
