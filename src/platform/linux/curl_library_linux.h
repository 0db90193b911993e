// libcurl, loaded on the first request instead of with the program: libcurl brings its TLS,
// LDAP, SSH and SASL libraries, and loading them at exec delays the first window for a network
// the program only uses for the update check, well after the window is up.
#pragma once

#include <curl/curl.h>

namespace orvel::platform {

struct CurlLibrary {
  decltype(&curl_easy_init) easy_init;
  decltype(&curl_easy_setopt) easy_setopt;
  decltype(&curl_easy_perform) easy_perform;
  decltype(&curl_easy_getinfo) easy_getinfo;
  decltype(&curl_easy_cleanup) easy_cleanup;
};

// The library, loaded and initialised once, from any thread; nothing when it cannot be loaded
// (the caller treats that as a failed transfer).
const CurlLibrary* curl_library();

}  // namespace orvel::platform
