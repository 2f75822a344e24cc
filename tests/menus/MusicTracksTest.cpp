// The synthesized level music: enough tracks of each kind, long enough to loop without
// tiring, audible, never clipped, and quiet at the loop point so it does not click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "content/MusicTracks.h"

using content::MusicList;

TEST(MusicTracks, EachListHasDistinctAudibleUnclippedLoops) {
  struct Case {
    const char* name;
    const MusicList& tracks;
  };
  const Case cases[] = {{"village", content::VillageTracks()}, {"dungeon", content::DungeonTracks()}};
  std::set<std::string> names;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_GE(c.tracks.size(), 2u);
    for (const auto& clip : c.tracks) {
      SCOPED_TRACE(clip->Name());
      EXPECT_TRUE(names.insert(clip->Name()).second) << "every track is its own";
      EXPECT_GE(clip->Length(), 15.f);
      const auto& s = clip->Samples();
      double sum = 0.0;
      float peak = 0.f;
      for (float v : s) {
        sum += static_cast<double>(v) * v;
        peak = std::max(peak, std::fabs(v));
      }
      EXPECT_GT(std::sqrt(sum / static_cast<double>(s.size())), 0.02) << "audible";
      EXPECT_LT(peak, 0.99f) << "the voices' sum stays below clipping";
      EXPECT_LT(std::fabs(s.front()) + std::fabs(s.back()), 0.01f) << "silent at the loop point";
    }
  }
}
