/*
 * Sends named messages to objects and checks which Recorder handlers run, what the call returns
 * and what gets logged.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"

namespace prowl::test {
namespace {

TEST(Messages, ReachEveryComponentWithAHandler) {
  World world;
  auto& object = world.CreateObject("A");
  auto& first = object.AddComponent<Recorder>();
  auto& second = object.AddComponent<Recorder>();
  // Sending does not stop at the first handler: both recorders count the 3.
  EXPECT_TRUE(object.SendMessage("HitBy", 3));
  EXPECT_EQ(first.hits, 3);
  EXPECT_EQ(second.hits, 3);
  EXPECT_TRUE(object.SendMessage("Flinch", Vec3(0.f, 0.f, 1.f)));
  EXPECT_EQ(first.lastDirection, Vec3(0.f, 0.f, 1.f));
}

TEST(Messages, NoReceiverIsSilentUnlessOneIsRequired) {
  World world;
  auto& object = world.CreateObject("A");
  object.AddComponent<Recorder>();
  LogCapture log;
  EXPECT_FALSE(object.SendMessage("OnExternalVelocity"));
  EXPECT_TRUE(log.Lines().empty());
  // The empty braces stand for no argument and are needed to reach the options. The result is
  // false either way; RequireReceiver adds the error line.
  EXPECT_FALSE(object.SendMessage("OnExternalVelocity", {}, SendOptions::RequireReceiver));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
  EXPECT_TRUE(log.Contains("OnExternalVelocity"));
}

TEST(Messages, ArgumentsMustFitTheHandler) {
  World world;
  auto& object = world.CreateObject("A");
  auto& recorder = object.AddComponent<Recorder>();
  LogCapture log;
  EXPECT_TRUE(object.SendMessage("Hit", 5));  // extra argument ignored by a handler that takes none
  // Hit adds 1, not the 5 that was passed.
  EXPECT_EQ(recorder.hits, 1);
  object.SendMessage("HitBy", std::string("three"));
  // An argument of the wrong type is logged and the handler's effect is absent, so the count stays
  // at 1.
  EXPECT_EQ(recorder.hits, 1);
  EXPECT_TRUE(log.Contains("HitBy takes int, was given string"));
}

TEST(Messages, BroadcastReachesDescendants) {
  World world;
  auto& parent = world.CreateObject("P");
  auto& child = world.CreateObject("C", &parent.GetTransform());
  auto& recorder = child.AddComponent<Recorder>();
  EXPECT_TRUE(parent.BroadcastMessage("Hit"));
  EXPECT_EQ(recorder.hits, 1);
}

}  // namespace
}  // namespace prowl::test
