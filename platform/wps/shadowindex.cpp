// The index of a drive's shadows.
#include "platform/wps/shadowindex.h"

#include "platform/wps/hostfs.h"

namespace {

// The first key after every path inside `root` ("root/..."): '/' is followed by '0'.
std::string PastInside(const std::string& root) { return root + static_cast<char>('/' + 1); }

}  // namespace

// Keeps both maps in step: a link has one entry in targetOf and one matching pair in byTarget.
// emplace leaves a known link untouched, so when fresh is false the link may now lead elsewhere.
void WpsShadowIndex::insert(Drive& drive, const std::string& link, const std::string& target) {
  auto [it, fresh] = drive.targetOf.emplace(link, target);
  if (!fresh) {
    // The old target is needed to form the old pair, so the erase comes before the overwrite; a
    // pair left behind would list the link under both targets.
    drive.byTarget.erase({it->second, link});
    it->second = target;
  }
  drive.byTarget.emplace(target, link);
}

void WpsShadowIndex::adopt(const std::string& driveRoot, const std::vector<Link>& links) {
  Drive& drive = drives_[driveRoot];
  drive = Drive{};
  for (const Link& link : links) insert(drive, link.link, link.target);
}

WpsShadowIndex::Drive& WpsShadowIndex::drive(const std::string& driveRoot) {
  auto known = drives_.find(driveRoot);
  if (known != drives_.end()) return known->second;
  // The entry exists from here on even if the walk finds no link, so a drive without links is
  // walked once.
  Drive& drive = drives_[driveRoot];
  WpsWalkTree(driveRoot, [&](const std::string& path, bool isLink) {
    if (isLink) insert(drive, path, WpsLinkTarget(path));
  });
  return drive;
}

std::vector<WpsShadowIndex::Link> WpsShadowIndex::leadingInto(const std::string& driveRoot,
                                                              const std::string& hostPath) {
  const Drive& d = drive(driveRoot);
  std::vector<Link> links;
  // The empty link sorts before every other, so this lands on the first pair with exactly this
  // target.
  for (auto it = d.byTarget.lower_bound({hostPath, std::string()});
       it != d.byTarget.end() && it->first == hostPath; ++it)
    links.push_back({it->second, it->first});
  // For "/c/A" the inner targets run from "/c/A/" up to "/c/A0". "/c/A-x" sorts between "/c/A" and
  // "/c/A/", so the exact target and the inside are two separate ranges.
  auto end = d.byTarget.lower_bound({PastInside(hostPath), std::string()});
  for (auto it = d.byTarget.lower_bound({hostPath + "/", std::string()}); it != end; ++it)
    links.push_back({it->second, it->first});
  return links;
}

std::vector<WpsShadowIndex::Link> WpsShadowIndex::inside(const std::string& driveRoot,
                                                         const std::string& hostPath) {
  const Drive& d = drive(driveRoot);
  std::vector<Link> links;
  if (auto exact = d.targetOf.find(hostPath); exact != d.targetOf.end())
    links.push_back({exact->first, exact->second});
  auto end = d.targetOf.lower_bound(PastInside(hostPath));
  for (auto it = d.targetOf.lower_bound(hostPath + "/"); it != end; ++it)
    links.push_back({it->first, it->second});
  return links;
}

void WpsShadowIndex::added(const std::string& driveRoot, const std::string& link,
                           const std::string& target) {
  auto known = drives_.find(driveRoot);
  if (known != drives_.end()) insert(known->second, link, target);
}

void WpsShadowIndex::removed(const std::string& driveRoot, const std::string& link) {
  auto known = drives_.find(driveRoot);
  if (known == drives_.end()) return;
  auto it = known->second.targetOf.find(link);
  if (it == known->second.targetOf.end()) return;
  // The pair is built from the target held in the entry, so it goes before the entry does.
  known->second.byTarget.erase({it->second, link});
  known->second.targetOf.erase(it);
}
