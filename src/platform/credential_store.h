// The operating system's credential store, seen as named slots holding one text each.
// Every call blocks; callers keep it off the main loop.
#pragma once

#include <memory>
#include <string>

namespace orvel::platform {

struct CredentialSlotName {
  std::string service;
  std::string user;
  std::string label;  // what the user sees in the store's own manager
};

enum class CredentialStatus { done, not_found, failed };

struct CredentialText {
  CredentialStatus status = CredentialStatus::failed;
  std::string text;
};

// One slot of a store that answered when it was opened.
class OpenCredentialSlot {
 public:
  virtual ~OpenCredentialSlot() = default;
  virtual CredentialText read() = 0;
  // Replaces the content as one step: a failed write leaves the previous content.
  virtual CredentialStatus write(const std::string& text) = 0;
  virtual CredentialStatus remove() = 0;
};

class CredentialStore {
 public:
  virtual ~CredentialStore() = default;
  // Nothing when the store cannot be reached.
  virtual std::unique_ptr<OpenCredentialSlot> open(const CredentialSlotName& slot) = 0;
  // Ends the calls waiting on the store (an unanswered unlock prompt, a hung service) and fails
  // later ones; any thread. Used when the host shuts down.
  virtual void cancel() = 0;
};

// The store of the session the program runs in.
std::unique_ptr<CredentialStore> create_system_credential_store();

}  // namespace orvel::platform
