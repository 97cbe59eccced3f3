/*
 * Runs real downloads against a small HTTP server in the same process and checks the status, body
 * and error each one ends with. Get starts a request and returns a shared handle, WaitIdle drives
 * the client until nothing is outstanding, and the result is read after that. The server runs on
 * its own thread, with a route for each outcome: plain documents, errors, oversized bodies,
 * redirects and a stall. Addresses that break the scheme rules finish inside Get, with no wait.
 */
#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/core/Log.h"
#include "platform/net/Picture.h"
#include "support/TempFolder.h"

namespace prowl {
namespace {

// 2 MiB: twice the cap of the table test and exactly the cap of BodyAtTheCapIsAccepted.
constexpr size_t kHugeBytes = size_t{2} << 20;
constexpr const char* kDocument = "<promo><IDs MainMenu=\"ADMOBINTERSTITIAL\"/></promo>";

// 2 x 2 pixels at 4 bytes each make the 16 bytes. The route and the test each encode their own
// copy, so comparing them relies on the encoder giving the same bytes every time.
std::string SmallPng() {
  Picture picture{2, 2, std::vector<unsigned char>(16, 200)};
  const std::vector<unsigned char> png = EncodePng(picture);
  return std::string(png.begin(), png.end());
}

// A server on 127.0.0.1 with one route per way a download can go.
class LoopbackServer {
 public:
  LoopbackServer() {
    server_.Get("/doc.xml", [](const auto&, auto& res) { res.set_content(kDocument, "text/xml"); });
    // Stalls for up to 1000 x 10 ms, about 10 seconds, but looks at the stop flag in each round so
    // that shutdown needn't sit through it.
    server_.Get("/slow", [this](const auto&, auto& res) {
      for (int i = 0; i < 1000 && !stopping_; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      res.set_content("late", "text/plain");
    });
    server_.Get("/huge", [](const auto&, auto& res) { res.set_content(std::string(kHugeBytes, 'x'), "text/plain"); });
    // Chunked replies carry no Content-Length, so the client can't refuse this one from its
    // headers and has to count bytes as they come. The plain huge route announces its size.
    server_.Get("/huge-chunked", [](const auto&, auto& res) {
      res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
        // 2 MiB in pieces of 64 KiB is 32 pieces, so the body ends at exactly kHugeBytes.
        if (offset >= kHugeBytes) {
          sink.done();
          return true;
        }
        const std::string chunk(64 * 1024, 'y');
        return sink.write(chunk.data(), chunk.size());
      });
    });
    server_.Get("/loop", [](const auto&, auto& res) { res.set_redirect("/loop"); });
    server_.Get("/to-doc", [](const auto&, auto& res) { res.set_redirect("/doc.xml"); });
    server_.Get("/to-file", [](const auto&, auto& res) { res.set_redirect("file:///etc/passwd"); });
    server_.Get("/to-ftp", [](const auto&, auto& res) { res.set_redirect("ftp://127.0.0.1/x"); });
    server_.Get("/missing", [](const auto&, auto& res) { res.status = 404; });
    server_.Get("/broken", [](const auto&, auto& res) { res.status = 500; });
    server_.Get("/pic.png", [](const auto&, auto& res) { res.set_content(SmallPng(), "image/png"); });
    // A correct PNG signature followed by rubbish: it downloads well but can't be decoded.
    server_.Get("/bad.png",
                [](const auto&, auto& res) { res.set_content("\x89PNG\r\n\x1a\nnot really", "image/png"); });
    server_.set_tcp_nodelay(true);
    // Takes whichever port is free, so test runs side by side don't collide. Url needs the number,
    // so it is bound before the thread starts.
    port_ = server_.bind_to_any_port("127.0.0.1");
    // The socket already listens; connections wait in its backlog until accepted.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() before the accept loop runs would be lost and join() would hang.
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackServer() {
    // Set before stop and join, because the server thread waits for running handlers and a stalled
    // one would hold it up.
    stopping_ = true;
    server_.stop();
    thread_.join();
  }

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  httplib::Server server_;
  // Written by the test's thread and read by a server worker, hence atomic.
  std::atomic<bool> stopping_{false};
  int port_ = 0;
  std::thread thread_;
};

class HttpClientTest : public ::testing::Test {
 protected:
  // Runs one GET to the end, as a headless frame loop would.
  HttpResult Fetch(const std::string& url, const HttpOptions& options = {}) {
    // Get only starts the transfer; the result may be read once WaitIdle has brought the client to
    // rest.
    auto request = client_.Get(url, options);
    EXPECT_TRUE(client_.WaitIdle(30.0)) << url;
    EXPECT_TRUE(request->IsDone()) << url;
    return request->Result();
  }

  LoopbackServer server_;
  // Declared after the server and so destroyed first, which ends open requests while the server is
  // still there.
  HttpClient client_;
};

// Expected outcome of one route. A failure keeps the last HTTP status seen, so an oversized body
// still shows 200 and a refused redirect 302.
struct FetchCase {
  const char* path;
  bool ok;
  long status;
  const char* errorPart;  // part of the error text, for failures
};

TEST_F(HttpClientTest, DownloadsSucceedOnlyWithin2xxCapsAndRedirectRules) {
  const FetchCase cases[] = {
      {"/doc.xml", true, 200, ""},
      {"/to-doc", true, 200, ""},
      {"/missing", false, 404, "HTTP status 404"},
      {"/broken", false, 500, "HTTP status 500"},
      {"/huge", false, 200, "larger than"},
      {"/huge-chunked", false, 200, "larger than"},
      {"/loop", false, 302, "redirect"},
      {"/to-file", false, 302, "file"},
      {"/to-ftp", false, 302, "ftp"},
  };
  HttpOptions options;
  // 1 MiB, half the size of the huge bodies, so both of them must fail.
  options.maxBytes = size_t{1} << 20;
  for (const FetchCase& c : cases) {
    const HttpResult result = Fetch(server_.Url(c.path), options);
    EXPECT_EQ(result.ok, c.ok) << c.path << ": " << result.error;
    EXPECT_EQ(result.status, c.status) << c.path;
    if (c.ok) {
      EXPECT_TRUE(result.error.empty()) << c.path;
    } else {
      EXPECT_NE(result.error.find(c.errorPart), std::string::npos) << c.path << ": " << result.error;
      // Even if part of the body had arrived before the failure, callers must not see it.
      EXPECT_TRUE(result.body.empty()) << c.path << ": a failed download hands over no bytes";
    }
  }
}

TEST_F(HttpClientTest, DocumentTextAndPictureBytesArriveWhole) {
  EXPECT_EQ(Fetch(server_.Url("/doc.xml")).Text(), kDocument);
  const HttpResult picture = Fetch(server_.Url("/pic.png"));
  ASSERT_TRUE(picture.ok) << picture.error;
  EXPECT_EQ(picture.Text(), SmallPng());
  const HttpResult broken = Fetch(server_.Url("/bad.png"));
  ASSERT_TRUE(broken.ok) << "a broken picture is a decoding error, not a download error";
  // The decoder, not the client, is what turns these bytes down.
  EXPECT_FALSE(DecodePicture(broken.body.data(), broken.body.size()).picture);
}

TEST_F(HttpClientTest, SlowServerTimesOut) {
  HttpOptions options;
  // Far below the route's 10 seconds, so the client's limit has to end the request.
  options.timeoutSeconds = 0.2;
  const HttpResult result = Fetch(server_.Url("/slow"), options);
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("timed out"), std::string::npos) << result.error;
}

TEST_F(HttpClientTest, BodyAtTheCapIsAccepted) {
  HttpOptions options;
  // The body is exactly this long, so the limit is inclusive; one byte less would refuse it.
  options.maxBytes = kHugeBytes;
  const HttpResult result = Fetch(server_.Url("/huge-chunked"), options);
  EXPECT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.body.size(), kHugeBytes);
}

TEST_F(HttpClientTest, RequestsRunSideBySide) {
  std::vector<std::shared_ptr<HttpRequest>> requests;
  // All eight are started before any waiting, and the client has to keep each body with its own
  // request.
  for (int i = 0; i < 8; ++i) requests.push_back(client_.Get(server_.Url("/doc.xml")));
  ASSERT_TRUE(client_.WaitIdle(30.0));
  EXPECT_EQ(client_.Outstanding(), 0u);
  for (const auto& request : requests) EXPECT_EQ(request->Result().Text(), kDocument);
}

TEST_F(HttpClientTest, AddressesOutsideTheAllowedSchemesAreRefusedAtOnce) {
  const char* refused[] = {"file:///etc/passwd",  "ftp://127.0.0.1/x",     "javascript:alert(1)",
                           "gopher://127.0.0.1/", "http://127.0.0.1/a\nb", "",
                           "127.0.0.1/doc.xml"};
  for (const char* url : refused) {
    LogCapture log;
    auto request = client_.Get(url);
    // Checked without WaitIdle: a refused address is finished by the time Get returns and doesn't
    // count as outstanding.
    ASSERT_TRUE(request->IsDone()) << url;
    EXPECT_FALSE(request->Result().ok) << url;
    EXPECT_TRUE(log.Contains("refused address")) << url;
  }
  EXPECT_EQ(client_.Outstanding(), 0u);
}

TEST_F(HttpClientTest, FileAddressesOnlyWhenAllowed) {
  const TempFolder folder("prowl-http");
  const auto path = folder / "document.xml";
  std::ofstream(path) << kDocument;
  const std::string url = "file://" + path.string();
  LogCapture log;
  // Default options refuse file addresses even though the file exists, so reading local files
  // takes an explicit allowFile.
  EXPECT_FALSE(Fetch(url).ok);
  HttpOptions options;
  options.allowFile = true;
  const HttpResult result = Fetch(url, options);
  EXPECT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.Text(), kDocument);
}

TEST(HttpClientShutdown, OutstandingRequestsFinishWithAnError) {
  LoopbackServer server;
  std::shared_ptr<HttpRequest> request;
  {
    // The inner scope destroys the client while the slow route is still stalling. The shared
    // handle outlives it and must be left finished with an error, or anyone polling IsDone would
    // wait forever.
    HttpClient client;
    request = client.Get(server.Url("/slow"));
    EXPECT_FALSE(request->IsDone());
  }
  ASSERT_TRUE(request->IsDone());
  EXPECT_FALSE(request->Result().ok);
  EXPECT_EQ(request->Result().error, "client shut down");
}

}  // namespace
}  // namespace prowl
