// Shell services the interface reaches through the bridge besides the host commands.
#pragma once

#include <string>

#include "main/command_handlers.h"
#include "main/command_outcome.h"
#include "main/media_access.h"
#include "platform/link_opener.h"
#include "platform/shell.h"

namespace orvel {

class ShellServices {
 public:
  virtual ~ShellServices() = default;
  // Answers once the browser was asked (or refused); it never waits on the main loop.
  virtual void open_url(const CommandCaller& caller, const std::string& url, CommandReply reply) = 0;
  virtual CommandOutcome start_dragging(const CommandCaller& caller) = 0;
  // The person's kept answer about the microphone is dropped, so the next use asks again.
  virtual CommandOutcome reset_media_access(const CommandCaller& caller) = 0;
};

class PlatformShellServices final : public ShellServices {
 public:
  PlatformShellServices(platform::LinkOpener& opener, platform::Shell& shell, MediaAccess& media)
      : opener_(opener), shell_(shell), media_(media) {}

  // Only addresses inside the link scope reach the browser.
  void open_url(const CommandCaller& caller, const std::string& url, CommandReply reply) override;
  CommandOutcome start_dragging(const CommandCaller& caller) override;
  CommandOutcome reset_media_access(const CommandCaller& caller) override;

 private:
  platform::LinkOpener& opener_;
  platform::Shell& shell_;
  MediaAccess& media_;
};

}  // namespace orvel
