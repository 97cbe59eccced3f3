/*
 * Runs a real HTTP server on a free loopback port, in a thread of its own, and points the
 * "promo.baseUrl" setting at it, so the code under test downloads over true sockets. The fixture's
 * constructor sets the data folder, package id, reachability and base address before a test body
 * runs. The test then fills in routes while the server's threads read them, and one mutex guards
 * both the routes and the request count. The data folder setting is shared by the whole process,
 * so the fixture's destructor puts the default back.
 */
#pragma once
// The ad sequencer's world with a promotion server on 127.0.0.1: routes are
// set per test (status, body, type), every request is counted, and the app
// data folder (promotion pictures) is a fresh folder of the test's own.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "AdsWorld.h"
#include "platform/net/App.h"
#include "platform/net/Network.h"
#include "platform/net/Picture.h"
#include "platform/prefs/AppDataFolder.h"
#include "platform/scene/Config.h"
#include "support/TempFolder.h"

namespace prowl::test {

// A w × h PNG or JPEG-looking picture of one colour.
inline std::string PictureBytes(int w, int h, unsigned char shade) {
  // Four bytes a pixel, all set to the shade, the fourth channel included: a 2 × 3 picture holds
  // 24 bytes.
  Picture picture{w, h, std::vector<unsigned char>(static_cast<size_t>(w * h * 4), shade)};
  const std::vector<unsigned char> png = EncodePng(picture);
  return std::string(png.begin(), png.end());
}

class PromotionServer {
 public:
  struct Route {
    int status = 200;
    std::string body;
    std::string type = "text/xml";
    std::string redirect;
    double stallSeconds = 0.0;

    static Route Body(std::string body, std::string type = "text/xml") {
      Route route;
      route.body = std::move(body);
      route.type = std::move(type);
      return route;
    }
    static Route Status(int status) {
      Route route;
      route.status = status;
      return route;
    }
    static Route RedirectTo(std::string to) {
      Route route;
      route.redirect = std::move(to);
      return route;
    }
    static Route Stalled(double seconds) {
      // The answer after the wait is a well-formed 200, so only a client that gives up early sees
      // a failure.
      Route route = Body("<p/>");
      route.stallSeconds = seconds;
      return route;
    }
  };

  PromotionServer() {
    server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
      Route route;
      {
        // The lock covers just the count and the copy of the route. The stall below runs without
        // it, so Set and Requests never wait for a slow answer.
        std::lock_guard lock(mutex_);
        // Counted before the lookup, so requests that end in 404 count too.
        ++requests_;
        auto found = routes_.find(req.path);
        if (found == routes_.end()) {
          res.status = 404;
          return;
        }
        route = found->second;
      }
      // Waits in 10 ms slices and looks at stopping_ between them, so ending a test does not sit
      // out the rest of a 3 s stall.
      for (double waited = 0; waited < route.stallSeconds && !stopping_; waited += 0.01) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      // A redirect wins over the route's status and body.
      if (!route.redirect.empty()) {
        res.set_redirect(route.redirect);
        return;
      }
      res.status = route.status;
      res.set_content(route.body, route.type);
    });
    server_.set_keep_alive_max_count(1);  // no idle connection holds up the server's stop
    // Bound before the thread starts, so port_ is known by the time Base() is first called.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~PromotionServer() {
    // Raised before stop() so that stalled handlers return soon; join() can finish only after they
    // do.
    stopping_ = true;
    server_.stop();
    thread_.join();
  }

  void Set(const std::string& path, Route route) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(route);
  }
  int Requests() {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  std::string Url(const std::string& path) const { return Base() + path.substr(1); }

 private:
  httplib::Server server_;
  std::mutex mutex_;
  std::map<std::string, Route> routes_;
  int requests_ = 0;
  // Atomic because the server's threads read it without the mutex.
  std::atomic<bool> stopping_{false};
  int port_ = 0;
  std::thread thread_;
};

class PromotionWorld : public AdsWorld {
 protected:
  static constexpr const char* kDocumentPath = "/AdsXML/com.prowl.spider.xml";

  PromotionWorld() {
    AppDataFolder::Set(data.Path());
    App::Of(world).SetPackageId("com.prowl.spider");
    Network::Of(world).Reach().SetMode(ReachabilityMode::Reachable);
    std::string error;
    Config::Of(world).Set("promo.baseUrl", server.Base(), error);
  }
  ~PromotionWorld() override { AppDataFolder::Set(AppDataFolder::Default()); }

  void Serve(const std::string& document) { server.Set(kDocumentPath, PromotionServer::Route::Body(document)); }
  void ServePicture(const std::string& path, const std::string& bytes, const char* type = "image/png") {
    server.Set(path, PromotionServer::Route::Body(bytes, type));
  }

  PromotionServer server;
  TempFolder data{"prowl-promo"};
};

}  // namespace prowl::test
