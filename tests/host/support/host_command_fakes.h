// In-memory stand-ins for the platform services behind the host commands (unit tests only).
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "main/window_control.h"
#include "platform/credential_store.h"
#include "platform/http_transport.h"
#include "platform/notifier.h"
#include "platform/process_restarter.h"
#include "platform/program_installer.h"
#include "runtime/detached_sleeper.h"
#include "runtime/wall_clock.h"

namespace orvel::testing {

// Records every window operation as a line; runs main-loop work at once.
class FakeWindowControl final : public WindowControl {
 public:
  // The main window counts as open from the start, as it would in a running program.
  std::set<std::string> open_windows{"main"};
  bool creation_fails = false;
  bool closing_fails = false;
  bool reopening_fails = false;
  bool delivery_fails = false;
  std::vector<std::string> log;
  // Holds what quit() was given. A test calls it to play the moment after the event loop has
  // ended.
  std::function<void()> after_loop;

  void run_on_main(std::function<void()> task) override {
    // Logged before the task runs, so the operations the task performs follow this line in the
    // log.
    log.push_back("run_on_main");
    task();
  }
  bool window_exists(const std::string& label) override { return open_windows.count(label) > 0; }
  std::optional<std::string> create_focus_window(const std::string& reference_label) override {
    // Attempts are logged before the failure switch is looked at, so a test sees the failed ones
    // too.
    log.push_back("create focus from " + reference_label);
    if (creation_fails) return "no display";
    open_windows.insert("focus");
    return std::nullopt;
  }
  void close_window(const std::string& label) override {
    log.push_back("close " + label);
    // With closing_fails set the request is logged but the window stays open.
    if (!closing_fails) open_windows.erase(label);
  }
  std::optional<std::string> bring_main_window_forward() override {
    log.push_back("bring main forward");
    if (reopening_fails) return "no display";
    open_windows.insert("main");
    return std::nullopt;
  }
  bool emit_to(const std::string& label, const std::string& event, const nlohmann::json& payload) override {
    // An event "tick" with the payload {"n":1} for "focus" is logged as: emit tick {"n":1} to
    // focus. The line is written even when delivery is set to fail.
    log.push_back("emit " + event + " " + payload.dump() + " to " + label);
    return !delivery_fails;
  }
  void quit(std::function<void()> then) override {
    log.push_back("quit");
    after_loop = std::move(then);
  }
};

// One slot's content; every call is counted so tests can see the store was never reached.
class FakeCredentialStore final : public platform::CredentialStore {
 public:
  // No value means an empty slot, which is different from an empty text. All slot names share this
  // one content.
  std::optional<std::string> content;
  bool reachable = true;
  bool throws_on_open = false;
  bool read_fails = false;
  bool write_fails = false;
  bool remove_fails = false;
  std::atomic<int> opens{0};
  std::vector<platform::CredentialSlotName> opened_slots;

  void cancel() override { cancelled = true; }
  std::atomic<bool> cancelled{false};

  std::unique_ptr<platform::OpenCredentialSlot> open(const platform::CredentialSlotName& slot) override {
    // Counted and noted first, so an open that then throws or returns null is still seen by the
    // test.
    ++opens;
    opened_slots.push_back(slot);
    if (throws_on_open) throw std::runtime_error("worker died");
    if (!reachable) return nullptr;
    return std::make_unique<Slot>(*this);
  }

 private:
  // Works directly on the store's content through a reference, so a text written through one slot
  // is seen by the next one opened. The store must outlive its slots.
  struct Slot final : platform::OpenCredentialSlot {
    explicit Slot(FakeCredentialStore& store) : store(store) {}
    platform::CredentialText read() override {
      // The failure switch comes before the content, so a test can tell a broken store from an
      // empty one.
      if (store.read_fails) return {platform::CredentialStatus::failed, {}};
      if (!store.content) return {platform::CredentialStatus::not_found, {}};
      return {platform::CredentialStatus::done, *store.content};
    }
    platform::CredentialStatus write(const std::string& text) override {
      if (store.write_fails) return platform::CredentialStatus::failed;
      store.content = text;
      return platform::CredentialStatus::done;
    }
    platform::CredentialStatus remove() override {
      if (store.remove_fails) return platform::CredentialStatus::failed;
      // Removing from an empty slot reports not_found, so a second removal answers differently
      // from the first.
      if (!store.content) return platform::CredentialStatus::not_found;
      store.content.reset();
      return platform::CredentialStatus::done;
    }
    FakeCredentialStore& store;
  };
};

class FakeNotifier final : public platform::Notifier {
 public:
  bool available = true;
  std::vector<platform::DesktopNotification> shown;

  bool server_available() override { return available; }
  bool show(const platform::DesktopNotification& notification) override {
    // Lets notifications from several threads be recorded one at a time.
    std::lock_guard lock(mutex_);
    shown.push_back(notification);
    // A notification is recorded even when the server is set as unavailable; the return value
    // alone reports that.
    return available;
  }

 private:
  std::mutex mutex_;
};

class FakeWallClock final : public WallClock {
 public:
  // Time stands still until a test changes this value, so results that depend on it can be
  // compared exactly.
  std::uint64_t now = 1'700'000'000'000;
  std::uint64_t now_ms() override { return now; }
};

// Keeps the sleepers instead of running them; a test wakes them when it wants.
class FakeSleeper final : public Sleeper {
 public:
  struct Pending {
    std::chrono::milliseconds delay;
    std::function<void()> task;
  };
  std::vector<Pending> pending;

  void after(std::chrono::milliseconds delay, std::function<void()> task) override {
    pending.push_back({delay, std::move(task)});
  }
  void wake_all() {
    // The tasks stay in the list after they run, so waking a second time runs them again. The
    // delays are kept for tests to read and are not waited for.
    for (auto& sleeper : pending) sleeper.task();
  }
};

// Answers by address; an address without an answer is a transport failure.
class FakeHttpTransport final : public platform::HttpTransport {
 public:
  std::map<std::string, platform::HttpResponse> answers;
  std::vector<platform::HttpRequest> requests;

  // When set, a request waits until cancel(), like a download that would take minutes.
  bool hangs = false;
  // Turns true once a request has entered the hanging branch, so a test can wait for that before
  // it cancels.
  std::atomic<bool> hanging{false};

  std::optional<platform::HttpResponse> get(const platform::HttpRequest& request) override {
    if (hangs) {
      hanging = true;
      std::unique_lock lock(cancel_mutex_);
      // The condition also covers a cancel() that came before the wait. The flag is not reset, so
      // later hanging requests return at once.
      cancelled_changed_.wait(lock, [this] { return cancelled_; });
      return std::nullopt;
    }
    // Recorded before the lookup, so asked() also lists addresses that had no answer. Hanging
    // requests return earlier and are not listed.
    requests.push_back(request);
    auto found = answers.find(request.url);
    if (found == answers.end()) return std::nullopt;
    return found->second;
  }
  std::vector<std::string> asked() const {
    std::vector<std::string> urls;
    for (const auto& request : requests) urls.push_back(request.url);
    return urls;
  }
  void cancel() override {
    // Changing the flag under the same mutex keeps a request from missing the signal between
    // testing the condition and going to sleep.
    std::lock_guard lock(cancel_mutex_);
    cancelled_ = true;
    cancelled_changed_.notify_all();
  }

 private:
  std::mutex cancel_mutex_;
  std::condition_variable cancelled_changed_;
  bool cancelled_ = false;
};

class FakeProgramInstaller final : public platform::ProgramInstaller {
 public:
  std::optional<std::string> installed;
  bool fails = false;

  std::optional<std::string> install(const std::string& bytes) override {
    // A failing install leaves the recorded bytes as they were, as a program that was not
    // replaced.
    if (fails) return "disk full";
    installed = bytes;
    return std::nullopt;
  }
};

class FakeProcessRestarter final : public platform::ProcessRestarter {
 public:
  int starts = 0;
  bool fails = false;
  bool start_again() override {
    // Counts attempts, including those that are set to fail.
    ++starts;
    return !fails;
  }
};

}  // namespace orvel::testing
