// Shadows keep leading to their object through every move and rename: of the shadow, of its
// object, and of any folder that holds either, up and down the tree.
#include "tests/wps/wps_fixture.h"

#include "platform/wps/wpshadow.h"

#include <algorithm>
#include <map>

namespace {

namespace fs = std::filesystem;

// The object and its shadows, by key; paths below C:\DESKTOP.
//   Home\Deep\target.txt   the object
//   Home\Deep              shadow "same" beside it
//   Home                   shadow "home"
//   Far\Sub                shadow "sub"
//   (the desktop)          shadow "top"
const std::map<std::string, std::string> kShadowFolders{
    {"same", "Home\\Deep"}, {"home", "Home"}, {"sub", "Far\\Sub"}, {"top", ""}};

struct Change {
  const char* name;
  bool rename;             // else a move
  const char* object;      // below C:\DESKTOP; "target" and the shadow keys name those objects
  const char* where;       // a move's folder below C:\DESKTOP ("" the desktop), or a new title
  std::vector<std::string> unchanged;  // shadows whose link text stays (moved with the object)
};

void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

class ShadowsFollow : public WpsTest, public ::testing::WithParamInterface<Change> {
 protected:
  static std::string Desk(const std::string& below) {
    return below.empty() ? "C:\\DESKTOP" : "C:\\DESKTOP\\" + below;
  }
  WPFolder* FolderAt(const std::string& below) {
    return dynamic_cast<WPFolder*>(At(Desk(below)));
  }
  fs::path HostOf(WPObject* object) {
    std::string host;
    EXPECT_EQ(DosPathToHost(object->realPath().c_str(), &host), NO_ERROR);
    return host;
  }
  std::string LinkText(WPObject* shadow) { return fs::read_symlink(HostOf(shadow)).string(); }

  void MakeTree() {
    WPFolder* home = dynamic_cast<WPFolder*>(New("WPFolder", "Home", Desktop()));
    New("WPFolder", "Deep", home);
    WPFolder* far = dynamic_cast<WPFolder*>(New("WPFolder", "Far", Desktop()));
    New("WPFolder", "Sub", far);
    target_ = New("WPDataFile", "target.txt", FolderAt("Home\\Deep"));
    ASSERT_NE(target_, nullptr);
    for (const auto& [key, folder] : kShadowFolders) {
      WPObject* shadow = target_->wpCreateShadowObject(FolderAt(folder), FALSE);
      ASSERT_NE(shadow, nullptr) << key;
      // A title of its own, so that the shadows beside each other keep apart.
      ASSERT_TRUE(shadow->wpSetTitle(const_cast<PSZ>(("shadow " + key).c_str()))) << key;
      shadows_[key] = shadow;
    }
  }

  WPObject* Named(const std::string& which) {
    if (which == "target") return target_;
    auto shadow = shadows_.find(which);
    return shadow != shadows_.end() ? shadow->second : At(Desk(which));
  }

  WPObject* target_ = nullptr;
  std::map<std::string, WPObject*> shadows_;
};

TEST_P(ShadowsFollow, EveryShadowStillLeadsToItsObjectAlsoAfterARestart) {
  const Change& change = GetParam();
  Start();
  MakeTree();
  ASSERT_FALSE(HasFatalFailure());
  std::map<std::string, std::string> textBefore;
  for (const auto& [key, shadow] : shadows_) textBefore[key] = LinkText(shadow);

  WPObject* object = Named(change.object);
  ASSERT_NE(object, nullptr);
  if (change.rename) {
    ASSERT_TRUE(object->wpSetTitle(const_cast<PSZ>(change.where)));
  } else {
    ASSERT_TRUE(object->wpMoveObject(FolderAt(change.where)));
  }

  std::string targetPath = target_->realPath();
  std::map<std::string, std::string> shadowPaths;
  for (const auto& [key, shadow] : shadows_) {
    shadowPaths[key] = shadow->realPath();
    EXPECT_EQ(dynamic_cast<WPShadow*>(shadow)->wpQueryShadowedObject(FALSE), target_) << key;
    std::error_code error;
    EXPECT_TRUE(fs::equivalent(HostOf(shadow), HostOf(target_), error)) << key;
    if (std::find(change.unchanged.begin(), change.unchanged.end(), key) !=
        change.unchanged.end()) {
      EXPECT_EQ(LinkText(shadow), textBefore[key]) << key;
    }
  }

  // What is on the disk leads there too.
  Restart();
  WPObject* target = At(targetPath);
  ASSERT_NE(target, nullptr) << targetPath;
  for (const auto& [key, path] : shadowPaths) {
    auto* shadow = dynamic_cast<WPShadow*>(At(path));
    ASSERT_NE(shadow, nullptr) << key << " at " << path;
    EXPECT_EQ(shadow->wpQueryShadowedObject(FALSE), target) << key;
  }
}

INSTANTIATE_TEST_SUITE_P(
    MovesAndRenames, ShadowsFollow,
    ::testing::Values(
        // Folders that hold shadows.
        Change{"ShadowFolderUp", false, "Far\\Sub", "", {}},
        Change{"ShadowFolderDown", false, "Far", "Home\\Deep", {}},
        Change{"ShadowFolderIntoTheObjectsTree", false, "Far\\Sub", "Home\\Deep", {}},
        Change{"ShadowFolderRenamed", true, "Far", "Away", {"sub"}},
        // Folders that hold the object (and shadows beside it).
        Change{"ObjectFolderUp", false, "Home\\Deep", "", {"same"}},
        Change{"ObjectFolderDown", false, "Home", "Far\\Sub", {"same", "home"}},
        Change{"ObjectFolderRenamed", true, "Home", "House", {"same", "home"}},
        // The object itself.
        Change{"ObjectMovedUp", false, "target", "", {}},
        Change{"ObjectMovedDown", false, "target", "Far\\Sub", {}},
        Change{"ObjectRenamed", true, "target", "renamed.txt", {}},
        // The shadows themselves.
        Change{"ShadowMovedDown", false, "top", "Far\\Sub", {}},
        Change{"ShadowMovedUp", false, "sub", "", {}},
        Change{"ShadowRenamed", true, "home", "another name", {"home"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
