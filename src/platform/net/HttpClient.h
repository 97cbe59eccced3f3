#pragma once
// HTTP GET over libcurl on one worker thread, so the main thread never
// blocks. Every transfer has a time-out, a byte cap and at most a few
// redirects, which may only lead to http or https; a status outside 2xx is
// an error. Results are read through the HttpRequest handle.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/HttpRequest.h"

namespace prowl {

class HttpClient {
 public:
  HttpClient();
  // Aborts transfers still running; their handles finish with an error.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts a GET. An address that is not http/https (or file:// with
  // options.allowFile) is refused at once: the handle is already done, with
  // an error, and the refusal is logged.
  std::shared_ptr<HttpRequest> Get(std::string url, const HttpOptions& options = {});

  // Blocks until no request is outstanding or the time (s) is up; true when
  // idle. For headless runs, where a frame waits for its loopback requests.
  bool WaitIdle(double timeoutSeconds);
  size_t Outstanding() const;

 private:
  struct Transfer;

  void Run();
  void StartPending();
  void CollectFinished();
  void AbortAll();
  void Complete(Transfer& transfer, HttpResult result);

  void* multi_ = nullptr;  // CURLM*, touched by the worker only after construction
  mutable std::mutex mutex_;
  std::condition_variable idle_;
  std::vector<std::unique_ptr<Transfer>> pending_;  // guarded by mutex_
  std::vector<std::unique_ptr<Transfer>> active_;   // worker only
  size_t outstanding_ = 0;                          // guarded by mutex_
  bool stopping_ = false;                           // guarded by mutex_
  std::thread worker_;
};

}  // namespace prowl
