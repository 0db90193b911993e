/*
 * Builds the whole HostCommands object from fakes and checks what shows only at that level:
 * destroying it ends a running transfer, the commands refuse the wrong window before touching any
 * service, and the session slot is derived from the application's identity. The constructor moves
 * the fakes into the commands but keeps raw pointers to the store and the transport, through which
 * the tests steer and inspect them while the commands live.
 */
#include "commands/host_commands.h"

#include <gtest/gtest.h>

#include "support/command_probe.h"
#include "support/host_command_fakes.h"
#include "support/service_processes.h"

#include <future>

namespace orvel {
namespace {

using testing::answer_of;

class HostCommandsTest : public ::testing::Test {
 protected:
  HostCommandsTest() {
    auto store = std::make_unique<testing::FakeCredentialStore>();
    // The pointer is taken before the move below, which leaves the local unique_ptr empty. The
    // local also hides the member of the same name, hence this->.
    this->store = store.get();
    auto transport = std::make_unique<testing::FakeHttpTransport>();
    this->transport = transport.get();
    commands = std::make_unique<HostCommands>(
        windows, alert,
        HostServices{std::move(store), std::make_shared<testing::FakeNotifier>(), std::move(transport),
                     std::make_unique<testing::FakeProgramInstaller>(),
                     std::make_shared<testing::FakeProcessRestarter>(), std::make_unique<testing::FakeWallClock>(),
                     std::make_unique<testing::FakeSleeper>()},
        HostIdentity{"pro.corvanelle.desktop", "orvel", {{"https://updates.example/api/desktop-updates"}, "", "1.0.14"}});
  }

  testing::FakeWindowControl windows;
  FocusAlert alert;
  // Neither pointer owns its object: both fakes belong to the commands, so the pointers must not
  // be used once commands has been reset.
  testing::FakeCredentialStore* store = nullptr;
  testing::FakeHttpTransport* transport = nullptr;
  // Declared after windows and alert, which it is built on, so it is destroyed before them. The
  // unique_ptr lets a test end the commands early.
  std::unique_ptr<HostCommands> commands;
};

TEST_F(HostCommandsTest, ShuttingDownEndsTransfersInFlightInsteadOfWaitingForThem) {
  transport->hangs = true;
  auto probe = std::make_shared<testing::CommandProbe>();
  commands->update_check({"main"}, probe->reply());
  // Without this wait the reset could run before the transfer has begun, and the test would pass
  // without ending anything.
  ASSERT_TRUE(testing::services::wait_until([&] { return transport->hanging.load(); }));

  // The destruction runs on its own thread so that this one can time it and step in if it blocks.
  auto ended = std::async(std::launch::async, [&] { commands.reset(); });
  const bool prompt = ended.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  // The transport may be touched only when the wait ran out, as a finished reset has destroyed it.
  // Without the cancel, ended.wait() could block for good.
  if (!prompt) transport->cancel();  // let the test end either way
  ended.wait();
  EXPECT_TRUE(prompt) << "the host waited for the transfer to finish by itself";
}

TEST_F(HostCommandsTest, EveryCommandChecksItsCallerItself) {
  const CommandCaller focus{"focus"}, main{"main"};
  HostCommands& c = *commands;
  // Each command gets the window it must refuse: main for focus_widget_action, focus for the
  // others. The session commands have their own denial text.
  const std::pair<std::function<void(CommandReply)>, const char*> cases[] = {
      {[&](CommandReply r) { c.read_session(focus, std::move(r)); }, "Session access denied"},
      {[&](CommandReply r) { c.write_session(focus, "{}", std::move(r)); }, "Session access denied"},
      {[&](CommandReply r) { c.delete_session(focus, std::move(r)); }, "Session access denied"},
      {[&](CommandReply r) { c.set_focus_widget(focus, true, std::move(r)); }, "Denied"},
      {[&](CommandReply r) { c.focus_widget_action(main, "seal", std::move(r)); }, "Denied"},
      {[&](CommandReply r) { c.schedule_focus(focus, std::nullopt, std::move(r)); }, "Denied"},
      {[&](CommandReply r) { c.restart_app(focus, std::move(r)); }, "Denied"},
      {[&](CommandReply r) { c.notification_permission(focus, std::move(r)); }, "Denied"},
      {[&](CommandReply r) { c.notification_request(focus, std::move(r)); }, "Denied"},
      {[&](CommandReply r) { c.notification_show(focus, "t", "b", std::move(r)); }, "Denied"},
      {[&](CommandReply r) { c.update_check(focus, std::move(r)); }, "Denied"},
      {[&](CommandReply r) { c.update_download_and_install(focus, 1, std::move(r)); }, "Denied"},
  };
  for (const auto& [invoke, denial] : cases) EXPECT_COMMAND_FAILS(answer_of(invoke), denial);
  EXPECT_EQ(store->opens, 0);
  EXPECT_TRUE(windows.log.empty());
  // A generation still at zero shows that the refused schedule_focus did not touch the alert.
  EXPECT_EQ(alert.generation.load(), 0u);
}

TEST_F(HostCommandsTest, TheSessionVaultUsesTheApplicationsSlot) {
  EXPECT_COMMAND_ANSWERS(answer_of([&](CommandReply r) { commands->write_session({"main"}, "{}", std::move(r)); }),
                         nullptr);
  ASSERT_EQ(store->opened_slots.size(), 1u);
  EXPECT_EQ(store->opened_slots[0].label, "session.pro.corvanelle.desktop");
  EXPECT_EQ(store->content, "{}");
}

}  // namespace
}  // namespace orvel
