/*
 * Shows alerts, carries out link and rating requests, and asks the system for its language, a
 * documents folder and a program to open links. Alerts wait in a queue whose front is the one on
 * show: show() appends, build() draws the front on the overlay layer, and answer() removes it,
 * draws the next and only then runs the callback. Button touches and direct calls both end in
 * answer(), so the two follow the same rules.
 */
#include "services.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#endif

#include "engine.h"

namespace lumenary::engine {

namespace {
const char* kAlertFont = "sans";
const char* kAlertBoldFont = "sans-bold";
}  // namespace

void Alerts::show(const std::string& title, const std::string& message, std::vector<std::string> buttons,
                  AlertCallback onAnswer) {
  if (buttons.size() > 3) buttons.resize(3);
  Pending pending{title, message, std::move(buttons), std::move(onAnswer)};
  if (const Group* view = engine_.scenes().currentView()) {
    // An empty weak_ptr counts as expired, just like one whose view is gone. The flag tells the
    // two apart, so an alert opened with no scene keeps its answer.
    pending.owned = true;
    pending.owner = view->lifeToken();
  }
  queue_.push_back(std::move(pending));
  // Drawn now only if no other alert is open; otherwise answer() draws it when its turn comes.
  if (queue_.size() == 1) build();
}

bool Alerts::has(const std::string& title) const {
  return std::any_of(queue_.begin(), queue_.end(), [&title](const Pending& a) { return a.title == title; });
}

void Alerts::build() {
  if (view_) {
    view_->removeSelf();
    view_ = nullptr;
  }
  if (queue_.empty()) return;
  const Pending& a = queue_.front();
  Stage& st = engine_.stage();
  const ContentMetrics& m = st.metrics();
  Rect screen = m.screenInContent();

  view_ = st.overlayLayer().add<Group>();
  view_->name = "alert";
  // A dimmed veil over the whole screen swallows every touch beneath.
  auto* veil = view_->add<RectObject>(screen.w, screen.h);
  veil->setPosition(screen.x, screen.y);
  veil->fill = Color::rgb(0, 0, 0, 110);
  // The veil is added before the buttons, so hit testing reaches them first. Touches elsewhere, on
  // the panel too, end here.
  veil->onTouch([](DisplayObject&, const TouchEvent&) { return true; });

  const float w = 420, pad = 22;
  float cx = m.contentW / 2;
  Rect titleSize = engine_.measureText(a.title, kAlertBoldFont, 22, w - 2 * pad);
  Rect msgSize = engine_.measureText(a.message, kAlertFont, 18, w - 2 * pad);
  const float buttonH = 50;
  // A title 26 high and a message 44 high give 22 + 26 + 10 + 44 + 22 + 50 = 174. On content 640
  // high, top is 320 - 87 = 233 and the button row starts at 357.
  float h = pad + titleSize.h + 10 + msgSize.h + pad + buttonH;
  float top = m.contentH / 2 - h / 2;

  auto* panel = view_->add<RectObject>(w, h, 14);
  panel->setPosition(cx - w / 2, top);
  panel->fill = Color::rgb(246, 244, 240, 250);
  auto* t = view_->add<TextObject>(a.title, kAlertBoldFont, 22, w - 2 * pad);
  t->align = TextAlign::Center;
  t->color = Color::rgb(20, 20, 24);
  t->setPosition(cx - w / 2 + pad, top + pad);
  auto* msg = view_->add<TextObject>(a.message, kAlertFont, 18, w - 2 * pad);
  msg->align = TextAlign::Center;
  msg->color = Color::rgb(50, 50, 56);
  msg->setPosition(cx - w / 2 + pad, top + pad + titleSize.h + 10);

  float by = top + h - buttonH;
  auto* rule = view_->add<RectObject>(w, 1);
  rule->setPosition(cx - w / 2, by);
  rule->fill = Color::rgb(0, 0, 0, 40);
  // At least 1, to avoid dividing by zero when there are no buttons. On content 960 wide, two
  // buttons are 210 wide and start at 270 and 480.
  size_t n = std::max<size_t>(1, a.buttons.size());
  float bw = w / static_cast<float>(n);
  for (size_t i = 0; i < a.buttons.size(); ++i) {
    float bx = cx - w / 2 + bw * static_cast<float>(i);
    auto* hit = view_->add<RectObject>(bw, buttonH);
    hit->setPosition(bx, by);
    hit->fill = Color::rgb(0, 0, 0, 0);
    hit->hitTestable = true;
    int number = static_cast<int>(i) + 1;
    hit->onTouch([this, number, hit](DisplayObject&, const TouchEvent& ev) {
      if (ev.phase == TouchPhase::Began) {
        hit->fill = Color::rgb(0, 0, 0, 30);
        // Focus keeps the rest of this touch coming here after it leaves the button, so a release
        // outside the bounds can be seen and gives no answer.
        engine_.stage().setFocus(hit, ev.id);
      } else if (ev.phase == TouchPhase::Ended) {
        hit->fill = Color::rgb(0, 0, 0, 0);
        if (hit->contentBounds().contains(ev.pos)) answer(number);
      } else if (ev.phase == TouchPhase::Cancelled) {
        hit->fill = Color::rgb(0, 0, 0, 0);
      }
      return true;
    });
    if (i > 0) {
      auto* sep = view_->add<RectObject>(1, buttonH);
      sep->setPosition(bx, by);
      sep->fill = Color::rgb(0, 0, 0, 40);
    }
    auto* label = view_->add<TextObject>(a.buttons[i], i == 0 ? kAlertBoldFont : kAlertFont, 19);
    label->anchor = Anchor::Center;
    label->color = Color::rgb(20, 110, 200);
    label->setPosition(bx + bw / 2, by + buttonH / 2);
  }
}

void Alerts::answer(int button) {
  if (queue_.empty()) return;
  // Taken off the queue before the callback runs, so the callback can open another alert without
  // meeting this one again.
  Pending a = std::move(queue_.front());
  queue_.erase(queue_.begin());
  build();
  if (view_ == nullptr && queue_.empty()) engine_.stage().invalidate();
  if (a.owned && a.owner.expired()) return;  // its scene is gone
  // A number beyond the buttons counts as a dismissal: with two buttons, 3 becomes 0.
  if (a.callback) a.callback(button < 0 || button > static_cast<int>(a.buttons.size()) ? 0 : button);
}

std::string Alerts::describe() const {
  if (queue_.empty()) return "none";
  const Pending& a = queue_.front();
  std::string s = a.title + " | " + a.message;
  for (const auto& b : a.buttons) s += " | " + b;
  return s;
}

void Device::setVolume(double v) { volume_ = std::clamp(v, 0.0, 1.0); }

bool Device::openURL(const std::string& url) {
  openedLinks.push_back(url);
  // A case-sensitive prefix test. The link is recorded before it, so refused links are listed too,
  // and with no launcher set a web link still returns true.
  bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
  if (!web) return false;  // app-scheme links have no handler on the desktop
  if (launcher) return launcher(url);
  return true;
}

void Device::showRatePopup(const std::string& iosAppId, const std::vector<std::string>& androidStores,
                           const std::string& storePageUrl) {
  // Identifier "7" with stores "a" and "b" gives "ios:7 android:a,b".
  std::string entry = "ios:" + iosAppId + " android:";
  for (size_t i = 0; i < androidStores.size(); ++i) entry += (i ? "," : "") + androidStores[i];
  ratePopups.push_back(entry);
  if (platform == "Win" && !storePageUrl.empty()) openURL(storePageUrl);
}

bool openWithDesktop(const std::string& url, const std::string& opener) {
#if defined(__unix__) || defined(__APPLE__)
  // Forked twice so the opener is never left as a zombie of the app; a pipe
  // closed on exec tells whether the opener could be started.
  int fds[2];
  if (pipe(fds) != 0) return false;
  fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  fcntl(fds[1], F_SETFD, FD_CLOEXEC);
  pid_t child = fork();
  if (child < 0) {
    close(fds[0]);
    close(fds[1]);
    return false;
  }
  if (child == 0) {
    close(fds[0]);
    pid_t grandchild = fork();
    if (grandchild == 0) {
      std::string program = opener, link = url;
      char* argv[] = {program.data(), link.data(), nullptr};
      // Returns only on failure, and then falls through to the write below with errno set.
      execvp(argv[0], argv);
    }
    // _exit() skips the exit handlers and stream buffers copied from the app, which exit() would
    // run and flush a second time.
    if (grandchild > 0) _exit(0);
    // exec or the second fork failed: say so through the pipe.
    int err = errno;
    ssize_t ignored = write(fds[1], &err, sizeof err);
    (void)ignored;
    _exit(127);
  }
  // The parent's own copy of the write end must be closed, or the read below would never reach end
  // of file.
  close(fds[1]);
  int status = 0;
  waitpid(child, &status, 0);
  int err = 0;
  ssize_t got;
  do got = read(fds[0], &err, sizeof err);
  while (got < 0 && errno == EINTR);
  close(fds[0]);
  // End of file without data means the exec succeeded; a stored errno means it or the second fork
  // failed. How the opener fared with the link is not known here.
  return got == 0;
#else
  (void)url;
  (void)opener;
  return false;
#endif
}

std::string systemLanguage() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  std::string out = "en";
  // The list may be null and an entry may lack a country, in which case the language stands alone.
  if (locales && locales[0].language) {
    out = locales[0].language;
    if (locales[0].country) out += std::string("-") + locales[0].country;
  }
  SDL_free(locales);
  return out;
}

std::string defaultDocumentsDir() {
#ifdef __EMSCRIPTEN__
  return "/documents";  // the page mounts the browser's storage there
#endif
  char* pref = SDL_GetPrefPath("Lumenary", "Lumenary");
  // The trailing separator is dropped below because documentPath() adds its own; a lone "/" is
  // kept.
  std::string out = pref ? pref : "./documents";
  SDL_free(pref);
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  std::error_code ec;
  // The error_code overload reports failure without throwing, and the path is returned either way.
  std::filesystem::create_directories(out, ec);
  return out;
}

}  // namespace lumenary::engine
