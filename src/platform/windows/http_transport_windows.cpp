// HTTPS over WinHTTP in asynchronous mode, so that the deadline and cancel end a transfer at
// any step; certificate checks stay on. Extra trust anchors (tests only) replace the "unknown
// authority" check alone: the server's certificate must then be issued and signed by one of
// them, while WinHTTP still checks its name and dates.
#include <windows.h>
#include <wincrypt.h>
#include <winhttp.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/http_transport.h"
#include "platform/windows/wide_text_windows.h"

namespace orvel::platform {
namespace {

using Clock = std::chrono::steady_clock;

// Closes the session and connection handles at scope end. The request handle is closed by hand in
// get instead, because that close also hands over its Completion.
struct Handle {
  HINTERNET value = nullptr;
  ~Handle() {
    if (value != nullptr) WinHttpCloseHandle(value);
  }
};

// The certificates of a PEM file, as CryptoAPI contexts.
class TrustAnchors {
 public:
  // A file that cannot be read leaves the list empty. The transport then refuses every server
  // instead of falling back to the system's authorities.
  explicit TrustAnchors(const std::string& pem_file) {
    const auto path = to_wide(pem_file);
    if (!path) return;
    std::ifstream in(path->c_str(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    constexpr std::string_view begin = "-----BEGIN CERTIFICATE-----", end = "-----END CERTIFICATE-----";
    for (std::size_t at = text.find(begin); at != std::string::npos; at = text.find(begin, at + 1)) {
      const std::size_t stop = text.find(end, at);
      // A block without its end line stops the scan; the certificates found before it are kept.
      if (stop == std::string::npos) break;
      const std::string block = text.substr(at, stop + end.size() - at);
      DWORD size = 0;
      // The first call only measures the decoded size and the second fills the buffer. A block
      // that does not decode is skipped and the scan goes on.
      if (!CryptStringToBinaryA(block.c_str(), static_cast<DWORD>(block.size()), CRYPT_STRING_BASE64HEADER, nullptr,
                                &size, nullptr, nullptr)) {
        continue;
      }
      std::vector<BYTE> der(size);
      if (!CryptStringToBinaryA(block.c_str(), static_cast<DWORD>(block.size()), CRYPT_STRING_BASE64HEADER, der.data(),
                                &size, nullptr, nullptr)) {
        continue;
      }
      if (PCCERT_CONTEXT anchor = CertCreateCertificateContext(X509_ASN_ENCODING, der.data(), size)) {
        anchors_.push_back(anchor);
      }
    }
  }
  ~TrustAnchors() {
    for (PCCERT_CONTEXT anchor : anchors_) CertFreeCertificateContext(anchor);
  }
  // The list owns raw certificate contexts, so a copy would free each of them twice.
  TrustAnchors(const TrustAnchors&) = delete;
  TrustAnchors& operator=(const TrustAnchors&) = delete;

  // Looks one level up only: a certificate signed by an intermediate of an anchor is not accepted,
  // while a self-signed one that is itself an anchor is.
  bool issued(PCCERT_CONTEXT certificate) const {
    for (PCCERT_CONTEXT anchor : anchors_) {
      if (!CertCompareCertificateName(X509_ASN_ENCODING, &certificate->pCertInfo->Issuer,
                                      &anchor->pCertInfo->Subject)) {
        continue;
      }
      // The name comparison only picks candidates, since anyone can write an issuer name; the
      // signature made with the anchor's key is the proof.
      if (CryptVerifyCertificateSignatureEx(0, X509_ASN_ENCODING, CRYPT_VERIFY_CERT_SIGN_SUBJECT_CERT,
                                            const_cast<CERT_CONTEXT*>(certificate),
                                            CRYPT_VERIFY_CERT_SIGN_ISSUER_CERT, const_cast<CERT_CONTEXT*>(anchor), 0,
                                            nullptr)) {
        return true;
      }
    }
    return false;
  }

 private:
  std::vector<PCCERT_CONTEXT> anchors_;
};

// One request's completions, signalled by WinHTTP's callback on its own threads. The callback
// deletes it when WinHTTP reports the request handle closed, its last word on that request: a
// transfer given up (time, cancel) may finish its step later than the caller returns.
struct Completion {
  // Resets itself, so each wait uses up exactly one completion and the next step starts
  // unsignalled.
  HANDLE step = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  bool failed = false;
  DWORD bytes_read = 0;
  ~Completion() { CloseHandle(step); }
};

void CALLBACK on_status(HINTERNET, DWORD_PTR context, DWORD status, LPVOID, DWORD info_length) {
  auto* completion = reinterpret_cast<Completion*>(context);
  if (completion == nullptr) return;
  switch (status) {
    // Returns without reaching SetEvent below, as the event is gone with the object.
    case WINHTTP_CALLBACK_STATUS_HANDLE_CLOSING:
      delete completion;
      return;
    case WINHTTP_CALLBACK_STATUS_REQUEST_ERROR:
      // Never cleared again: one failed step ends the whole transfer.
      completion->failed = true;
      break;
    case WINHTTP_CALLBACK_STATUS_READ_COMPLETE:
      completion->bytes_read = info_length;
      break;
    default:
      break;
  }
  SetEvent(completion->step);
}

class WinHttpTransport final : public HttpTransport {
 public:
  // The session is shared by all requests, and the options set on it here apply to each of them.
  // If it could not be opened, every get returns nothing.
  explicit WinHttpTransport(HttpTransportSettings settings)
      : cancelled_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
        session_{WinHttpOpen(L"orvel", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                             WINHTTP_NO_PROXY_BYPASS, WINHTTP_FLAG_ASYNC)} {
    if (settings.ca_bundle_path) anchors_ = std::make_unique<TrustAnchors>(*settings.ca_bundle_path);
    // Redirects are followed up to five times and never from https to plain http.
    DWORD redirects = 5, policy = WINHTTP_OPTION_REDIRECT_POLICY_DISALLOW_HTTPS_TO_HTTP;
    WinHttpSetOption(session_.value, WINHTTP_OPTION_MAX_HTTP_AUTOMATIC_REDIRECTS, &redirects, sizeof(redirects));
    WinHttpSetOption(session_.value, WINHTTP_OPTION_REDIRECT_POLICY, &policy, sizeof(policy));
  }
  // No get may still be running here, because its waits use this event.
  ~WinHttpTransport() override { CloseHandle(cancelled_); }

  // Blocks the calling thread until the body is complete or the transfer is given up. An HTTP
  // error such as 404 is still a response; nothing is returned when no complete one arrived.
  std::optional<HttpResponse> get(const HttpRequest& request) override {
    if (session_.value == nullptr || is_cancelled()) return std::nullopt;
    const auto url = to_wide(request.url);
    if (!url) return std::nullopt;
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof(parts);
    // A length of -1 asks for pointers into `url` instead of copies. The parts are not
    // null-terminated, so the strings below are built with their lengths.
    parts.dwHostNameLength = parts.dwUrlPathLength = parts.dwExtraInfoLength = static_cast<DWORD>(-1);
    if (!WinHttpCrackUrl(url->c_str(), 0, 0, &parts) || parts.nScheme != INTERNET_SCHEME_HTTPS) return std::nullopt;
    const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
    // The query comes as a separate part: "/a?b=1" is split into "/a" and "?b=1" and joined again
    // here.
    const std::wstring path = std::wstring(parts.lpszUrlPath, parts.dwUrlPathLength) +
                              std::wstring(parts.lpszExtraInfo, parts.dwExtraInfoLength);

    Handle connection{WinHttpConnect(session_.value, host.c_str(), parts.nPort, 0)};
    if (connection.value == nullptr) return std::nullopt;
    HINTERNET transfer = WinHttpOpenRequest(connection.value, L"GET", path.c_str(), nullptr, WINHTTP_NO_REFERER,
                                            WINHTTP_DEFAULT_ACCEPT_TYPES, WINHTTP_FLAG_SECURE);
    if (transfer == nullptr) return std::nullopt;
    auto* completion = new Completion;
    auto context = reinterpret_cast<DWORD_PTR>(completion);
    // Set before the callback and before sending, so that the closing notice carries the pointer,
    // and the object is freed, even if the send never starts.
    WinHttpSetOption(transfer, WINHTTP_OPTION_CONTEXT_VALUE, &context, sizeof(context));
    // Asks for completions and handle notices only. Progress notices such as name resolution would
    // also set the event and be taken for a finished step.
    WinHttpSetStatusCallback(transfer, on_status,
                             WINHTTP_CALLBACK_FLAG_ALL_COMPLETIONS | WINHTTP_CALLBACK_FLAG_HANDLES, 0);
    if (anchors_) {
      DWORD flags = SECURITY_FLAG_IGNORE_UNKNOWN_CA;
      WinHttpSetOption(transfer, WINHTTP_OPTION_SECURITY_FLAGS, &flags, sizeof(flags));
    }
    // One deadline is fixed here for the whole transfer, not one for each step.
    auto response = exchange(transfer, *completion, request, Clock::now() + request.timeout);
    WinHttpCloseHandle(transfer);  // `completion` belongs to the callback from here on
    return response;
  }

  // Wakes a waiting get from another thread. The event is never reset, so later requests fail too.
  void cancel() override { SetEvent(cancelled_); }

 private:
  std::optional<HttpResponse> exchange(HINTERNET transfer, Completion& completion, const HttpRequest& request,
                                       Clock::time_point deadline) {
    const auto context = reinterpret_cast<DWORD_PTR>(&completion);
    // In asynchronous mode success here only means that the step has started; step_done tells how
    // it ended. The later steps follow the same pattern.
    if (!WinHttpSendRequest(transfer, WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0, context) ||
        !step_done(completion, deadline)) {
      return std::nullopt;
    }
    if (!WinHttpReceiveResponse(transfer, nullptr) || !step_done(completion, deadline)) return std::nullopt;
    // Makes up for the authority check that get switched off, before any status or body is taken
    // from the response.
    if (anchors_ && !server_trusted(transfer)) return std::nullopt;

    DWORD status = 0, size = sizeof(status);
    if (!WinHttpQueryHeaders(transfer, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                             WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX)) {
      return std::nullopt;
    }
    HttpResponse response{static_cast<long>(status), {}};
    std::vector<char> buffer(16384);
    for (;;) {
      completion.bytes_read = 0;
      // The byte count must be null in asynchronous mode; the callback delivers it in
      // `bytes_read`, where zero marks the end of the body.
      if (!WinHttpReadData(transfer, buffer.data(), static_cast<DWORD>(buffer.size()), nullptr) ||
          !step_done(completion, deadline)) {
        return std::nullopt;
      }
      if (completion.bytes_read == 0) return response;
      // Checked before appending. With a limit of 20000, a read of 4000 after 16384 bytes would
      // make 20384, so the whole response is dropped, not cut short.
      if (response.body.size() + completion.bytes_read > request.max_body_bytes) return std::nullopt;
      response.body.append(buffer.data(), completion.bytes_read);
    }
  }

  // Waits for the step WinHTTP is doing; false when it failed, the time is up or cancel came.
  bool step_done(Completion& completion, Clock::time_point deadline) const {
    // If sending took 4 of 10 seconds, the next wait gets at most 6. Less than a millisecond
    // rounds down to zero and counts as time up.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    HANDLE events[] = {completion.step, cancelled_};
    const DWORD woken = WaitForMultipleObjects(2, events, FALSE, static_cast<DWORD>(left));
    return woken == WAIT_OBJECT_0 && !completion.failed;
  }

  // A zero timeout only looks at the event without waiting.
  bool is_cancelled() const { return WaitForSingleObject(cancelled_, 0) == WAIT_OBJECT_0; }

  bool server_trusted(HINTERNET transfer) const {
    PCCERT_CONTEXT certificate = nullptr;
    DWORD size = sizeof(certificate);
    if (!WinHttpQueryOption(transfer, WINHTTP_OPTION_SERVER_CERT_CONTEXT, &certificate, &size) ||
        certificate == nullptr) {
      return false;
    }
    const bool trusted = anchors_->issued(certificate);
    // The query handed over a context of its own, which must be freed whatever the verdict.
    CertFreeCertificateContext(certificate);
    return trusted;
  }

  HANDLE cancelled_;
  Handle session_;
  std::unique_ptr<TrustAnchors> anchors_;
};

}  // namespace

std::unique_ptr<HttpTransport> create_https_transport(HttpTransportSettings settings) {
  return std::make_unique<WinHttpTransport>(std::move(settings));
}

}  // namespace orvel::platform
