// WebKit's reply objects belong to the main thread: a command that answers from a worker, and a
// worker that holds the last copy of a reply, must still answer and release it there. The three
// reply calls the shell makes are wrapped here to see on which thread they run.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "support/live_host.h"

namespace {

const std::thread::id main_thread = std::this_thread::get_id();  // static start-up runs on the main thread
std::atomic<int> reply_calls{0};
std::atomic<int> reply_calls_elsewhere{0};

template <typename Function>
Function real(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

void note_thread() {
  ++reply_calls;
  if (std::this_thread::get_id() != main_thread) ++reply_calls_elsewhere;
}

}  // namespace

extern "C" {

void webkit_script_message_reply_return_value(WebKitScriptMessageReply* reply, JSCValue* value) {
  note_thread();
  static const auto call = real<void (*)(WebKitScriptMessageReply*, JSCValue*)>(__func__);
  call(reply, value);
}

void webkit_script_message_reply_return_error_message(WebKitScriptMessageReply* reply, const char* message) {
  note_thread();
  static const auto call = real<void (*)(WebKitScriptMessageReply*, const char*)>(__func__);
  call(reply, message);
}

void webkit_script_message_reply_unref(WebKitScriptMessageReply* reply) {
  note_thread();
  static const auto call = real<void (*)(WebKitScriptMessageReply*)>(__func__);
  call(reply);
}

}  // extern "C"

namespace orvel {
namespace {

TEST(ReplyThreadTest, AReplyLeftToAWorkerIsAnsweredAndReleasedOnTheMainThread) {
  testing::LiveHost host;
  ASSERT_TRUE(host.wait_for_document("main"));
  host.handlers().answer_on_workers();
  const int calls_before = reply_calls;

  host.run("main", "window.__answer = window.__ORVEL_HOST__.invoke('read_session'); return true;");
  ASSERT_TRUE(testing::spin_until([&] { return host.handlers().calls().size() == 1; }));
  host.handlers().release_worker_replies();  // the worker drops the last copy of the reply
  EXPECT_EQ(host.run("main", "return await window.__answer;").value,
            nlohmann::json({{"command", "read_session"}, {"window", "main"}}));
  // One answer and one release.
  ASSERT_TRUE(testing::spin_until([&] { return reply_calls - calls_before >= 2; }));
  EXPECT_EQ(reply_calls_elsewhere, 0);
}

}  // namespace
}  // namespace orvel
