// Contracts of the device services: alerts answer through their callback
// without holding up the loop, links report whether they could be opened, and
// headless runs keep a record of what would have reached the platform.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "test_support.h"

using namespace lumenary::engine;
using lumenary::testing::HeadlessApp;
using lumenary::testing::TempDir;

namespace {

// The centre of the alert's text that reads `label`, or (-1, -1).
Point alertText(Engine& engine, const std::string& label) {
  // Bounds are read after a layout pass, so the point returned is where the label stands now.
  engine.stage().layoutTexts();
  Point found{-1, -1};
  for (const auto& layerChild : engine.stage().overlayLayer().children()) {
    if (layerChild->kind() != NodeKind::Group) continue;
    // Only the direct children of each overlay group are searched, and a later match replaces an
    // earlier one. A label nested deeper leaves the answer at (-1, -1).
    for (const auto& c : static_cast<Group&>(*layerChild).children())
      if (c->kind() == NodeKind::Text && static_cast<TextObject&>(*c).text() == label) {
        Rect b = c->contentBounds();
        found = {b.x + b.w / 2, b.y + b.h / 2};
      }
  }
  return found;
}

// Press and release fall on the same point with no engine time between them, so nothing timed can
// run in the middle of a tap.
void tap(Engine& engine, Point p) {
  engine.touch(TouchPhase::Began, p.x, p.y);
  engine.touch(TouchPhase::Ended, p.x, p.y);
}

TEST(Alerts, EachButtonAnswersWithItsNumberAndDismissAnswersZero) {
  const std::vector<std::string> buttons = {"Sure!", "Maybe Later", "No"};
  struct Case {
    const char* what;
    int button;  // 0: dismiss
    bool byTouch;
  };
  const Case cases[] = {
      {"first by touch", 1, true},   {"second by touch", 2, true}, {"third by touch", 3, true},
      {"third by script", 3, false}, {"dismissed", 0, false},
  };
  // Each case gets its own app, so no alert or answer carries over from the case before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessApp app;
    Engine& e = app.engine();
    std::vector<int> answers;
    e.alerts().show("Rate us!", "Kindly take a minute.", buttons, [&](int b) { answers.push_back(b); });
    EXPECT_EQ(app.run("print alert"), "alert: Rate us! | Kindly take a minute. | Sure! | Maybe Later | No\n");
    if (c.byTouch) {
      // Buttons count from 1 and the list from 0: button 3 reads buttons[2], "No". A label that is
      // not found gives x = -1, which the assertion below catches before the tap.
      Point p = alertText(e, buttons[static_cast<size_t>(c.button - 1)]);
      ASSERT_GE(p.x, 0);
      tap(e, p);
    } else {
      app.run(c.button == 0 ? "alert dismiss" : "alert " + std::to_string(c.button));
    }
    // Comparing the whole list checks the number and also that the callback ran exactly once. A
    // dismissed alert expects one entry, {0}, not an empty list.
    EXPECT_EQ(answers, std::vector<int>{c.button});
    EXPECT_FALSE(e.alerts().open());
    EXPECT_EQ(app.run("print alert"), "alert: none\n");
    EXPECT_EQ(e.stage().overlayLayer().numChildren(), 0u) << "the alert's view is gone";
  }
}

TEST(Alerts, TouchesBeneathAreSwallowedAndAButtonLeftBeforeReleaseDoesNotAnswer) {
  HeadlessApp app;
  Engine& e = app.engine();
  int beneath = 0;
  auto* under = e.stage().sceneLayer().add<RectObject>(960, 640);
  // The comma counts the event and then returns true. Each phase counts by itself, so one tap that
  // gets through adds 2: one for Began, one for Ended.
  under->onTouch([&](DisplayObject&, const TouchEvent&) { return ++beneath, true; });
  std::vector<int> answers;
  e.alerts().show("Exit App?", "Do you want to exit the app?", {"Yes", "No"},
                  [&](int b) { answers.push_back(b); });

  tap(e, {30, 30});    // the dimmed margin
  tap(e, {480, 300});  // the panel's text
  EXPECT_EQ(beneath, 0);
  Point yes = alertText(e, "Yes");
  // The press lands on "Yes" but the release does not, so no answer may come. The alert has to
  // stay open here, because the next step still looks up "No" in it.
  e.touch(TouchPhase::Began, yes.x, yes.y);
  e.touch(TouchPhase::Moved, 30, 30);
  e.touch(TouchPhase::Ended, 30, 30);
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(beneath, 0);

  tap(e, alertText(e, "No"));
  EXPECT_EQ(answers, std::vector<int>{2});
  tap(e, {30, 30});
  EXPECT_EQ(beneath, 2) << "with the alert gone touches reach the scene again";
}

TEST(Alerts, NeverBlockTheLoopAndComeOneAfterAnother) {
  HeadlessApp app;
  Engine& e = app.engine();
  int fired = 0;
  auto* dot = e.stage().sceneLayer().add<RectObject>(10, 10);
  std::vector<std::string> order;
  // "Third" is asked for inside the first answer, when "Second" is already waiting, so it must
  // line up behind it rather than open at once.
  e.alerts().show("First", "", {"OK"}, [&](int) {
    order.push_back("first answered");
    e.alerts().show("Third", "", {"OK"}, [&](int) { order.push_back("third answered"); });
  });
  e.alerts().show("Second", "", {"OK"}, [&](int) { order.push_back("second answered"); });
  // The timer (100 ms) and the tween (200 ms) both end within the 300 ms wait, so a loop held up
  // by the open alert would leave fired at 0 and the dot short of 200.
  e.scheduler().timer(100, [&]() { ++fired; });
  e.scheduler().tween(*dot, {.x = 200.f}, {.time = 200});
  app.run("wait 300");
  EXPECT_EQ(fired, 1) << "a timer fires while the alert is open";
  EXPECT_FLOAT_EQ(dot->x, 200) << "and animations run on";
  EXPECT_TRUE(e.alerts().open());

  // The empty message still has its place between the bars, hence the two blanks.
  EXPECT_EQ(app.run("print alert"), "alert: First |  | OK\n");
  app.run("alert 1");
  EXPECT_EQ(app.run("print alert"), "alert: Second |  | OK\n");
  // The first line answers "Second" and the next one "Third", so the following alert must be open
  // as soon as the one before it is answered, with no wait between.
  app.run("alert 1\nalert 1");
  EXPECT_EQ(order, (std::vector<std::string>{"first answered", "second answered", "third answered"}));
}

TEST(Alerts, KeepAtMostThreeButtons) {
  HeadlessApp app;
  // The fourth label is dropped. With a null callback, answering must still close the alert, which
  // the press on button 3 checks.
  app.engine().alerts().show("T", "M", {"1", "2", "3", "4"}, nullptr);
  EXPECT_EQ(app.run("print alert"), "alert: T | M | 1 | 2 | 3\n");
  app.run("alert 3");
  EXPECT_FALSE(app.engine().alerts().open());
}

TEST(Links, WebLinksOpenAndAppLinksFailSoTheCallerFallsBack) {
  struct Case {
    std::string url;
    bool opened;
  };
  const Case cases[] = {
      {"https://www.example.org/lumenary", true},
      {"http://example.org", true},
      {"fb://page/1234567890", false},
      {"itms-apps://itunes.example/app/id1", false},
  };
  HeadlessApp app;
  Device& d = app.engine().device();
  for (const Case& c : cases) EXPECT_EQ(d.openURL(c.url), c.opened) << c.url;
  // All four links are recorded, the two that failed among them: entry 2 is the fb link that
  // returned false.
  ASSERT_EQ(d.openedLinks.size(), 4u);
  EXPECT_EQ(d.openedLinks[2], "fb://page/1234567890");

  // On a real desktop window the opener decides.
  std::vector<std::string> launched;
  // Once a launcher is set, its result becomes the result for a web link, here false. The fb link
  // is refused before it gets that far, so the launcher sees one link, not two.
  d.launcher = [&](const std::string& url) {
    launched.push_back(url);
    return false;
  };
  EXPECT_FALSE(d.openURL("https://example.org/a"));
  EXPECT_FALSE(d.openURL("fb://page/1"));
  EXPECT_EQ(launched, std::vector<std::string>{"https://example.org/a"});
}

TEST(Links, TheDesktopOpenerGetsTheLinkAsOneArgumentWithoutAShell) {
  TempDir dir;
  std::string out = dir.path() + "/args.txt";
  std::string opener = dir.path() + "/opener.sh";
  {
    // The inner scope closes the stream, so the script is completely on disk before it is started.
    std::ofstream script(opener);
    // The script writes the number of its arguments, a bar and the first argument. A link split at
    // any character would give a count other than 1 or a shorter text.
    script << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << out << "'\n";
  }
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  // The link holds characters a shell acts on. Had a shell read it, the touch command inside would
  // have created the file that is looked for at the end.
  const std::string url = "https://example.org/?a=1&b=$(touch " + dir.path() + "/pwned);c=`id`";
  ASSERT_TRUE(openWithDesktop(url, opener));
  std::string got;
  // The opener runs in its own process, so its output is polled for up to 200 x 10 ms = 2 s. The
  // wait is for content, not for the file, because the redirection creates the file empty before
  // printf fills it.
  for (int i = 0; i < 200 && got.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::stringstream ss;
    ss << in.rdbuf();
    got = ss.str();
  }
  EXPECT_EQ(got, "1|" + url);
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/pwned"));
  EXPECT_FALSE(openWithDesktop(url, dir.path() + "/no-such-opener"));
}

TEST(RatePopup, OnTheDesktopOpensTheStorePageElsewhereOnlyAsksThePlatform) {
  const std::vector<std::string> stores = {"google", "samsung", "amazon", "nook"};
  struct Case {
    const char* platform;
    size_t links;
  };
  for (Case c : {Case{"Win", 1}, Case{"Android", 0}, Case{"iPhone OS", 0}}) {
    SCOPED_TRACE(c.platform);
    HeadlessApp app({.platform = c.platform});
    Device& d = app.engine().device();
    d.showRatePopup("123456789", stores, "https://apps.example/app/id123456789");
    ASSERT_EQ(d.ratePopups.size(), 1u);
    // The record is the same on every platform and names both stores' data; only the number of
    // opened links tells the platforms apart.
    EXPECT_EQ(d.ratePopups[0], "ios:123456789 android:google,samsung,amazon,nook");
    EXPECT_EQ(d.openedLinks.size(), c.links);
  }
}

TEST(Sounds, HeadlessRunsRecordEverySoundInsteadOfPlayingIt) {
  HeadlessApp app;
  app.engine().playSound("tap.caf");
  app.engine().playSound("tap.caf");
  // Playing the same sound twice leaves two entries; repeats are not merged.
  EXPECT_EQ(app.engine().device().soundsPlayed, (std::vector<std::string>{"tap.caf", "tap.caf"}));
}

}  // namespace
