// prowl-promo-server: the promotion server for local play and tests. Serves
// content/promo/AdsXML/*.xml at /AdsXML/ (with "{base}" replaced by its own
// address) and the pictures of content/promo/pictures.json, made from their
// texture recipes, on 127.0.0.1 at a free port (or --port P). Prints its base
// address on the first line of stdout, then serves until stopped.
//
//   prowl-promo-server [--content DIR] [--port P]

#include <httplib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>
#include "platform/net/Picture.h"
#include "platform/render/Texture.h"
#include "platform/scene/AssetRegistry.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  // The search resumes after the inserted text, so a `to` that contains `from` is not replaced
  // again. `from` must not be empty: an empty match is found at every position, and the loop would
  // not end.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// Address → encoded picture, from the recipes the list names.
bool MakePictures(const fs::path& content, std::map<std::string, std::string>& pictures, std::string& error) {
  // Parsing reports errors through its result instead of throwing, and comments in the list are
  // allowed. A missing file reads as empty text, which does not parse, so it ends in the same
  // error as a list of the wrong shape.
  const Json list = Json::parse(ReadFile(content / "promo/pictures.json"), nullptr, false, true);
  if (!list.is_object() || !list.contains("pictures") || !list["pictures"].is_object()) {
    error = (content / "promo/pictures.json").string() + ": no \"pictures\" object";
    return false;
  }
  prowl::AssetRegistry assets(content);
  for (const auto& [address, recipe] : list["pictures"].items()) {
    std::shared_ptr<prowl::Texture> texture = assets.Load<prowl::Texture>(recipe.get<std::string>(), error);
    if (!texture) return false;
    const prowl::Picture picture{texture->Width(), texture->Height(),
                                 std::vector<unsigned char>(texture->Pixels().begin(), texture->Pixels().end())};
    // The length test comes first because `size() - 4` would wrap around for a shorter address.
    // "a.jpg" becomes a JPEG; "a.JPG" or "a.png" becomes a PNG.
    const bool jpeg = address.size() > 4 && address.substr(address.size() - 4) == ".jpg";
    const std::vector<unsigned char> bytes = jpeg ? prowl::EncodeJpeg(picture) : prowl::EncodePng(picture);
    // Keys carry the leading slash, so the handler can look up a request's path as it arrives.
    pictures["/" + address] = std::string(bytes.begin(), bytes.end());
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path content = fs::path(PROWL_GAME_CONTENT);
  int port = 0;
  // Options are read in pairs; the bound keeps `argv[i + 1]` within the arguments.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--content") {
      content = argv[i + 1];
    } else if (option == "--port") {
      port = std::atoi(argv[i + 1]);
    } else {
      std::cerr << "prowl-promo-server: unknown option " << option << " (--content DIR, --port P)\n";
      return 2;
    }
  }
  std::map<std::string, std::string> pictures;
  std::string error;
  // Every picture is encoded before the port is bound, so a bad recipe ends the program with
  // status 3 and no address is printed.
  if (!MakePictures(content, pictures, error)) {
    std::cerr << "prowl-promo-server: " << error << "\n";
    return 3;
  }
  httplib::Server server;
  // Port 0, which `atoi` also gives for text that is no number, takes any free port. Both ways of
  // binding end as the port number, or a value below 1 on failure.
  const int bound =
      port > 0 ? (server.bind_to_port("127.0.0.1", port) ? port : -1) : server.bind_to_any_port("127.0.0.1");
  if (bound <= 0) {
    std::cerr << "prowl-promo-server: cannot listen on 127.0.0.1" << (port > 0 ? ":" + std::to_string(port) : "")
              << "\n";
    return 2;
  }
  const std::string base = "http://127.0.0.1:" + std::to_string(bound) + "/";
  // Handlers are tried in the order they were added, so this one must precede the catch-all. The
  // name pattern admits no slash.
  server.Get(R"(/AdsXML/([A-Za-z0-9._-]+\.xml))", [&](const httplib::Request& req, httplib::Response& res) {
    const fs::path file = content / "promo/AdsXML" / req.matches[1].str();
    if (!fs::is_regular_file(file)) {
      res.status = 404;
      return;
    }
    // Read anew for each request, so an edited XML file shows without a restart, while the
    // pictures stay as made at startup.
    res.set_content(Replaced(ReadFile(file), "{base}", base), "text/xml");
  });
  server.Get(".*", [&](const httplib::Request& req, httplib::Response& res) {
    const auto found = pictures.find(req.path);
    if (found == pictures.end()) {
      res.status = 404;
      return;
    }
    res.set_content(found->second, req.path.ends_with(".jpg") ? "image/jpeg" : "image/png");
  });
  // Printed only once the port is bound, and flushed by `endl`, so a program reading through a
  // pipe gets the address before the next call blocks.
  std::cout << base << std::endl;
  server.listen_after_bind();
  return 0;
}
