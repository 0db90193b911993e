/*
 * Tests the session vault on top of a fake credential store. The fixture's helpers make one call
 * each and return its outcome, while the store's content, open counter and failure flags show how
 * far the call got. A write passes its checks in a fixed order: overall size, caller, opening the
 * store, and then the tighter limit of 1280 UTF-16 units. The error text tells at which of these
 * steps a call stopped.
 */
#include "session_vault/session_vault.h"

#include <gtest/gtest.h>

#include "session_vault/text_measure.h"
#include "support/command_probe.h"
#include "support/host_command_fakes.h"

namespace orvel {
namespace {

using testing::answer_of;
using testing::FakeCredentialStore;

// Counts pieces, not bytes: 640 emoji of four bytes each make 2560 bytes.
std::string repeat(const std::string& piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

const CommandCaller main_window{"main"};
const CommandCaller focus_window{"focus"};

class SessionVaultTest : public ::testing::Test {
 protected:
  CommandOutcome read(const CommandCaller& caller = main_window) {
    return answer_of([&](CommandReply reply) { vault.read(caller, std::move(reply)); });
  }
  CommandOutcome write(std::string value, const CommandCaller& caller = main_window) {
    return answer_of([&](CommandReply reply) { vault.write(caller, std::move(value), std::move(reply)); });
  }
  CommandOutcome remove(const CommandCaller& caller = main_window) {
    return answer_of([&](CommandReply reply) { vault.remove(caller, std::move(reply)); });
  }

  // The vault is built from the store and the pool, so both come before it and outlive it.
  FakeCredentialStore store;
  TaskPool pool{1};
  SessionVault vault{store, pool, session_slot_name("pro.corvanelle.desktop")};
};

TEST_F(SessionVaultTest, UsesTheApplicationsSessionSlot) {
  store.content = "{}";
  read();
  ASSERT_EQ(store.opened_slots.size(), 1u);
  EXPECT_EQ(store.opened_slots[0].service, "pro.corvanelle.desktop");
  EXPECT_EQ(store.opened_slots[0].user, "session");
  EXPECT_EQ(store.opened_slots[0].label, "session.pro.corvanelle.desktop");
}

TEST_F(SessionVaultTest, StoresTextsWithinBothLimitsAndReadsThemBackUnchanged) {
  // The first three texts sit exactly on the limit of 1280 UTF-16 units. The empty text is
  // accepted as well and reads back as an empty text, whereas a store with nothing in it reads as
  // null.
  const std::string accepted[] = {
      repeat("a", 1280),
      repeat("ã", 1280),  // 2560 UTF-8 bytes, 1280 UTF-16 code units
      repeat("😀", 640),   // outside the Basic Multilingual Plane: two code units each
      R"({"token":"t","user":{"user_id":"1","email":"é@x","name":"Zoë 𝄞"}})",
      "",
  };
  for (const auto& text : accepted) {
    EXPECT_COMMAND_ANSWERS(write(text), nullptr);
    EXPECT_COMMAND_ANSWERS(read(), text);
  }
}

TEST_F(SessionVaultTest, RefusedWritesLeaveThePreviousContent) {
  struct Case {
    std::string value;
    CommandCaller caller;
    const char* failure;
    // Tells a refusal made by the vault's early checks from one that comes only after the store
    // was opened.
    bool reaches_store;
  };
  // 16384 is the largest size that passes the first check; it then fails on the tighter limit, as
  // 1281 does. 640 emoji and one letter are 641 characters but 640 * 2 + 1 = 1281 units, one too
  // many.
  const Case cases[] = {
      {repeat("a", 16385), focus_window, "Session too large", false},  // size comes before the caller
      {repeat("a", 16384), main_window, "Could not save session", true},
      {repeat("a", 1281), main_window, "Could not save session", true},
      {repeat("😀", 640) + "a", main_window, "Could not save session", true},
      {"x", focus_window, "Session access denied", false},
  };
  for (const auto& refused : cases) {
    store.content = "previous";
    // The counter runs on through all cases, so each case compares it with its own starting value.
    const int opens_before = store.opens;
    EXPECT_COMMAND_FAILS(write(refused.value, refused.caller), refused.failure) << refused.value.size();
    EXPECT_EQ(store.content, "previous");
    EXPECT_EQ(store.opens > opens_before, refused.reaches_store) << refused.value.size();
  }
}

TEST_F(SessionVaultTest, TheFocusWindowNeverReachesTheStore) {
  store.content = "secret";
  EXPECT_COMMAND_FAILS(read(focus_window), "Session access denied");
  EXPECT_COMMAND_FAILS(write("x", focus_window), "Session access denied");
  EXPECT_COMMAND_FAILS(remove(focus_window), "Session access denied");
  // Labels are compared with their case, so Main is not the main window.
  EXPECT_COMMAND_FAILS(read(CommandCaller{"Main"}), "Session access denied");
  EXPECT_EQ(store.opens, 0);
  EXPECT_EQ(store.content, "secret");
}

TEST_F(SessionVaultTest, NothingStoredReadsAsNullAndDeletesTwice) {
  EXPECT_COMMAND_ANSWERS(read(), nullptr);
  store.content = "s";
  EXPECT_COMMAND_ANSWERS(remove(), nullptr);
  // The second removal finds nothing and still succeeds, so a caller may repeat it.
  EXPECT_COMMAND_ANSWERS(remove(), nullptr);
  EXPECT_COMMAND_ANSWERS(read(), nullptr);
}

TEST_F(SessionVaultTest, AnUnreachableStoreIsReportedAfterTheOwnChecks) {
  store.reachable = false;
  store.content = "previous";
  EXPECT_COMMAND_FAILS(read(), "Credential store unavailable");
  // This text is over the 1280-unit limit, yet the store is blamed: opening comes before that
  // check.
  EXPECT_COMMAND_FAILS(write(repeat("a", 1281)), "Credential store unavailable");
  EXPECT_COMMAND_FAILS(remove(), "Credential store unavailable");
  // The overall size and the caller are checked without the store, so their own texts appear even
  // while it is unreachable.
  EXPECT_COMMAND_FAILS(write(repeat("a", 16385)), "Session too large");
  EXPECT_COMMAND_FAILS(read(focus_window), "Session access denied");

  // The store is made reachable again so that the next failure can come only from the exception.
  store.reachable = true;
  store.throws_on_open = true;  // the background task does not complete
  EXPECT_COMMAND_FAILS(read(), "Credential store unavailable");
  EXPECT_EQ(store.content, "previous");
}

TEST_F(SessionVaultTest, StoreErrorsBecomeTheCommandsOwnTexts) {
  store.content = "previous";
  // Opening still works here; only the operations on the opened slot fail, and each command has
  // its own text for that.
  store.read_fails = store.write_fails = store.remove_fails = true;
  EXPECT_COMMAND_FAILS(read(), "Could not restore session");
  EXPECT_COMMAND_FAILS(write("new"), "Could not save session");
  EXPECT_COMMAND_FAILS(remove(), "Could not remove session");
  EXPECT_EQ(store.content, "previous");
}

TEST(Utf16Length, CountsSurrogatePairsTwice) {
  // Units follow neither bytes nor characters: € has three UTF-8 bytes but one unit, and the last
  // text gives 1 + 2 + 1 + 2 = 6.
  const std::pair<std::string, std::size_t> cases[] = {
      {"", 0}, {"abc", 3}, {"ã", 1}, {"€", 1}, {"😀", 2}, {"a😀ã𝄞", 6},
  };
  for (const auto& [text, units] : cases) EXPECT_EQ(utf16_length(text), units) << text;
}

}  // namespace
}  // namespace orvel
