#include "quillery/import/releasekinds.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

// What a derived name stands for among the new methods and the variables, and which kinds
// entries of the release order have taken so far.
struct Named {
  bool method = false;
  bool data = false;
  bool methodTaken = false;
  bool dataTaken = false;
};

// The derived names, in an open-addressed table (linear probing) built once, so that telling
// the kinds costs one look-up per release order entry. A slot holds a name's hash and its
// place in the list of names, so that the table stays small beside the names.
class NameTable {
 public:
  explicit NameTable(std::size_t names) {
    std::size_t capacity = 16;
    while (capacity < 2 * names) capacity *= 2;
    slots_.assign(capacity, Slot{0, kFree});
    mask_ = capacity - 1;
    names_.reserve(names);
  }
  Named& add(std::string_view name) {
    std::uint32_t hash = Hash(name);
    Slot& slot = slots_[place(name, hash)];
    if (slot.index == kFree) {
      slot = {hash, static_cast<std::uint32_t>(names_.size())};
      names_.push_back({name, {}});
    }
    return names_[slot.index].second;
  }
  Named* find(std::string_view name) {
    Slot& slot = slots_[place(name, Hash(name))];
    return slot.index == kFree ? nullptr : &names_[slot.index].second;
  }

 private:
  static constexpr std::uint32_t kFree = ~0u;
  struct Slot {
    std::uint32_t hash;
    std::uint32_t index;  // into names_, or kFree
  };
  static std::uint32_t Hash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
  }
  // The slot that holds the name, or the free one where it would go.
  std::size_t place(std::string_view name, std::uint32_t hash) const {
    std::size_t at = hash & mask_;
    while (slots_[at].index != kFree &&
           (slots_[at].hash != hash || names_[slots_[at].index].first != name))
      at = (at + 1) & mask_;
    return at;
  }

  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  std::vector<std::pair<std::string_view, Named>> names_;
};

// Comment entries ("-- ...") name nothing, as on the Release Order page.
bool IsComment(std::string_view typeName) { return typeName.substr(0, 2) == "--"; }

}  // namespace

void ResolveReleaseKinds(ClassDefinition* d, ImportProblems* problems) {
  if (d->releaseOrder.empty()) return;
  NameTable names(d->methods.size() + d->variables.size());
  for (const ImportedMethod& method : d->methods)
    if (!IsComment(method.typeName)) names.add(DerivedName(method.typeName)).method = true;
  for (const ImportedVariable& variable : d->variables)
    if (!IsComment(variable.typeName)) names.add(DerivedName(variable.typeName)).data = true;
  for (ImportedReleaseName& entry : d->releaseOrder) {
    Named* found = names.find(entry.name);
    if (!found) {
      problems->warning(entry.line, "the release order name " + Quoted(entry.name) +
                                        " is no new method's and no data item's: kept as a "
                                        "method entry");
      continue;
    }
    Named& named = *found;
    entry.method = named.method && (!named.data || !named.methodTaken || named.dataTaken);
    if (named.method && named.data)
      problems->warning(entry.line, "the release order name " + Quoted(entry.name) +
                                        " is a new method's and a data item's: taken as the " +
                                        (entry.method ? "method" : "data item"));
    (entry.method ? named.methodTaken : named.dataTaken) = true;
  }
}
