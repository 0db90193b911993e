// The document's microphone request in the real web view, with WebKit's mock capture device: the
// person is asked once in a native dialog and the answer is kept across launches.
#include <gtest/gtest.h>

#include "support/live_host.h"
#include "support/service_processes.h"

namespace orvel {
namespace {

// The open question dialog, if any.
GtkDialog* open_question() {
  GList* windows = gtk_window_list_toplevels();
  GtkDialog* found = nullptr;
  for (GList* item = windows; item != nullptr; item = item->next) {
    if (GTK_IS_MESSAGE_DIALOG(item->data) && gtk_widget_get_visible(GTK_WIDGET(item->data))) {
      found = GTK_DIALOG(item->data);
    }
  }
  g_list_free(windows);
  return found;
}

std::string request_microphone(testing::LiveHost& host, std::optional<int> answer) {
  host.run("main", R"js(
    window.__media = navigator.mediaDevices.getUserMedia({ audio: true })
      .then((stream) => 'recording ' + stream.getAudioTracks().length, (error) => 'refused ' + error.name);
    return true;
  )js");
  if (answer) {
    EXPECT_TRUE(testing::spin_until([] { return open_question() != nullptr; }));
    if (GtkDialog* dialog = open_question()) gtk_dialog_response(dialog, *answer);
  }
  return host.run("main", "return await window.__media;").value.value_or("").get<std::string>();
}

// A launch of the host with the mock capture device, keeping its answers in `settings_file`.
struct MicrophoneLaunch {
  explicit MicrophoneLaunch(std::optional<std::string> settings_file = std::nullopt) : host(settings_file) {
    EXPECT_TRUE(host.wait_for_document("main"));
    webkit_settings_set_enable_mock_capture_devices(
        webkit_web_view_get_settings(platform::web_view_of(host.shell(), "main")), TRUE);
  }
  testing::LiveHost host;
};

TEST(MediaPermission, TheMicrophoneIsAskedForOnceAndTheAnswerKeptForLaterLaunches) {
  for (const auto& [answer, outcome] : {std::pair{GTK_RESPONSE_ACCEPT, "recording 1"},
                                        std::pair{GTK_RESPONSE_REJECT, "refused NotAllowedError"}}) {
    SCOPED_TRACE(outcome);
    testing::services::TemporaryDirectory folder;
    const std::string settings = (folder.path() / "settings.ini").string();
    {
      MicrophoneLaunch first(settings);
      EXPECT_EQ(request_microphone(first.host, answer), outcome);
      EXPECT_EQ(request_microphone(first.host, std::nullopt), outcome) << "asked a second time";
    }
    MicrophoneLaunch second(settings);
    EXPECT_EQ(request_microphone(second.host, std::nullopt), outcome) << "asked again after a restart";
    EXPECT_EQ(open_question(), nullptr);
  }
}

// The page asks the host to forget a refusal: the next request brings the question back, in this
// document, and the new answer holds.
TEST(MediaPermission, AForgottenRefusalIsAskedForAgain) {
  MicrophoneLaunch launch;
  EXPECT_EQ(request_microphone(launch.host, GTK_RESPONSE_REJECT), "refused NotAllowedError");
  const testing::ScriptResult reset =
      launch.host.run("main", "return await window.__ORVEL_HOST__.invoke('reset_media_access', {}).then(() => 'ok');");
  ASSERT_TRUE(reset.value) << reset.error.value_or("");
  EXPECT_EQ(reset.value->get<std::string>(), "ok");
  EXPECT_EQ(request_microphone(launch.host, GTK_RESPONSE_ACCEPT), "recording 1");
}

// A frame of another origin inside our document (a sandboxed child) is refused without a question.
TEST(MediaPermission, AFrameOfAnotherOriginIsRefusedWithoutAsking) {
  MicrophoneLaunch launch;
  const testing::ScriptResult report = launch.host.report_from_sandboxed_frame("main", "/microphone.html", "microphone");
  ASSERT_TRUE(report.value) << report.error.value_or("");
  EXPECT_EQ(report.value->get<std::string>().rfind("refused", 0), 0u) << *report.value;
  EXPECT_EQ(open_question(), nullptr);
  EXPECT_EQ(request_microphone(launch.host, GTK_RESPONSE_ACCEPT), "recording 1") << "our own document still asks";
}

}  // namespace
}  // namespace orvel
