#include "engine/render/CullingGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace lv {

namespace {
// A piece over more columns than this (a ground plane under the whole level) is kept
// aside and tested at every query instead of being filed column by column.
constexpr int kMostCells = 64;
// Renderers that may join in play before any has left, and renderers moved in one frame,
// that find room made for them.
constexpr size_t kSpareEntries = 32;
constexpr size_t kRoomFor = 256;
// Pieces that may pass through a column on top of those filed in it when a level was built:
// the bride, her veil and the pieces cut off it.
constexpr size_t kPassingRoom = 32;

int Floor(float v, float cell) { return static_cast<int>(std::floor(v / cell)); }
}  // namespace

/// Hears of the moves of one object that carries members, and queues them to be filed again.
struct CullingGrid::Watch final : PlacementObserver {
  CullingGrid* grid = nullptr;
  SceneObject* object = nullptr;
  std::vector<Member*> members;

  void OnPlacementChanged(SceneObject&) override {
    for (Member* member : members) grid->MarkStale(*member, false);
  }
};

CullingGrid::CullingGrid(float cellSize) : cellSize_(cellSize > 0 ? cellSize : 32) {}

void CullingGrid::MakeRoom() {
  // After each filling (a level built): room in every column for what passes through it.
  for (auto& [key, cell] : cells_) cell.reserve(cell.size() + kPassingRoom);
  joined_ = 0;
  if (madeRoom_) return;
  // After the first: room for the renderers that join and move in play (veil parts shown
  // before any pick-up has left), entries and lists made ready. The keys are placeholders,
  // never looked up: each entry is taken out again at once.
  madeRoom_ = true;
  stale_.reserve(kRoomFor);
  spareMembers_.reserve(kRoomFor);
  spareWatches_.reserve(kRoomFor);
  for (size_t i = 0; i < kSpareEntries; ++i) {
    const auto placeholder = reinterpret_cast<const Renderer*>(i + 1);
    members_.try_emplace(placeholder).first->second.pieces.reserve(1);
    spareMembers_.push_back(members_.extract(placeholder));
    const auto object = reinterpret_cast<const SceneObject*>(i + 1);
    watches_.try_emplace(object, std::make_unique<Watch>()).first->second->members.reserve(2);
    spareWatches_.push_back(watches_.extract(object));
  }
}

CullingGrid::~CullingGrid() {
  // What is still watched is still alive (a renderer leaves before its object goes).
  for (const auto& [object, watch] : watches_) {
    if (watch->object->GetPlacementObserver(PlacementWatcher::Drawing) == watch.get()) {
      watch->object->SetPlacementObserver(nullptr, PlacementWatcher::Drawing);
    }
  }
}

void CullingGrid::Add(Renderer& renderer, Kind kind) {
  if (members_.contains(&renderer)) return;
  Member* joined = nullptr;
  if (spareMembers_.empty()) {
    joined = &members_.try_emplace(&renderer).first->second;
  } else {
    auto node = std::move(spareMembers_.back());
    spareMembers_.pop_back();
    node.key() = &renderer;
    joined = &members_.insert(std::move(node)).position->second;
  }
  Member& member = *joined;
  member.renderer = &renderer;
  member.kind = kind;
  member.order = nextOrder_++;
  ++joined_;
  SceneObject& object = renderer.Owner();
  auto at = watches_.find(&object);
  if (at == watches_.end()) {
    if (spareWatches_.empty()) {
      at = watches_.try_emplace(&object, std::make_unique<Watch>()).first;
    } else {
      auto node = std::move(spareWatches_.back());
      spareWatches_.pop_back();
      node.key() = &object;
      at = watches_.insert(std::move(node)).position;
    }
    at->second->grid = this;
    at->second->object = &object;
    object.SetPlacementObserver(at->second.get(), PlacementWatcher::Drawing);
  }
  Watch* watch = at->second.get();
  watch->members.push_back(&member);
  member.watch = watch;
  Cut(member);  // reads the placement, so that the next move is heard of
}

void CullingGrid::Remove(const Renderer& renderer) {
  auto it = members_.find(&renderer);
  if (it == members_.end()) return;
  Member& member = it->second;
  for (uint32_t id : member.pieces) Free(id);
  if (member.stale) std::erase(stale_, &member);
  Watch& watch = *member.watch;
  std::erase(watch.members, &member);
  if (watch.members.empty()) {
    if (watch.object->GetPlacementObserver(PlacementWatcher::Drawing) == &watch) {
      watch.object->SetPlacementObserver(nullptr, PlacementWatcher::Drawing);
    }
    spareWatches_.push_back(watches_.extract(watch.object));
  }
  // Reset for the next renderer, its lists keeping their storage.
  member.pieces.clear();
  member.mesh = nullptr;
  member.meshVersion = 0;
  member.watch = nullptr;
  member.stale = member.recut = false;
  spareMembers_.push_back(members_.extract(it));
}

void CullingGrid::Refresh(const Renderer& renderer) {
  if (auto it = members_.find(&renderer); it != members_.end()) MarkStale(it->second, true);
}

void CullingGrid::MarkStale(Member& member, bool recut) {
  member.recut = member.recut || recut;
  if (member.stale) return;
  member.stale = true;
  stale_.push_back(&member);
}

const Mesh* CullingGrid::MeshOf(const Member& member) {
  switch (member.kind) {
    case Kind::Mesh: return static_cast<const MeshRenderer*>(member.renderer)->GetMesh().get();
    case Kind::SkinnedMesh: return static_cast<const SkinnedMeshRenderer*>(member.renderer)->GetMesh().get();
    case Kind::Particles: break;
  }
  return nullptr;
}

void CullingGrid::Cut(Member& member) {
  for (uint32_t id : member.pieces) Free(id);
  member.pieces.clear();
  const Mesh* mesh = MeshOf(member);
  member.mesh = mesh;
  member.meshVersion = mesh ? mesh->Version() : 0;
  if (!mesh && member.kind != Kind::Particles) return;  // nothing to draw until it gets a mesh
  const auto piece = [&](int part) {
    uint32_t id;
    if (free_.empty()) {
      id = static_cast<uint32_t>(pieces_.size());
      pieces_.emplace_back();
      // Room to free every piece there is, so that leaving never allocates.
      if (free_.capacity() < pieces_.size()) free_.reserve(pieces_.capacity());
    } else {
      id = free_.back();
      free_.pop_back();
    }
    Piece& p = pieces_[id];
    p = Piece{};
    p.renderer = member.renderer;
    p.kind = member.kind;
    p.part = part;
    p.order = member.order;
    member.pieces.push_back(id);
  };
  // Only a plain mesh is drawn part by part; a skinned one bends as a whole.
  const size_t parts = member.kind == Kind::Mesh ? mesh->Parts().size() : 0;
  if (parts > 1) {
    for (size_t i = 0; i < parts; ++i) piece(static_cast<int>(i));
  } else {
    piece(-1);
  }
  Place(member);
}

void CullingGrid::Place(Member& member) {
  const Renderer& renderer = *member.renderer;
  const Mat4& world = renderer.Owner().LocalToWorld();
  for (uint32_t id : member.pieces) {
    Piece& piece = pieces_[id];
    const Bounds bounds = piece.part < 0 ? renderer.WorldBounds() : member.mesh->Parts()[piece.part].bounds.Transformed(world);
    piece.bounds = bounds;
    const Vec3 lo = bounds.Min(), hi = bounds.Max();
    const int x0 = Floor(lo.x, cellSize_), z0 = Floor(lo.z, cellSize_);
    const int x1 = Floor(hi.x, cellSize_), z1 = Floor(hi.z, cellSize_);
    if (x0 == piece.x0 && z0 == piece.z0 && x1 == piece.x1 && z1 == piece.z1) continue;
    Unfile(id);
    piece.x0 = x0, piece.z0 = z0, piece.x1 = x1, piece.z1 = z1;
    File(id);
  }
}

bool CullingGrid::IsLarge(const Piece& piece) {
  return static_cast<int64_t>(piece.x1 - piece.x0 + 1) * (piece.z1 - piece.z0 + 1) > kMostCells;
}

void CullingGrid::File(uint32_t id) {
  const Piece& piece = pieces_[id];
  if (piece.x1 < piece.x0) return;
  if (IsLarge(piece)) {
    large_.push_back(id);
    return;
  }
  for (int x = piece.x0; x <= piece.x1; ++x) {
    for (int z = piece.z0; z <= piece.z1; ++z) {
      const auto [at, made] = cells_.try_emplace(Key(x, z));
      if (made) at->second.reserve(kPassingRoom);
      at->second.push_back(id);
    }
  }
}

void CullingGrid::Unfile(uint32_t id) {
  const Piece& piece = pieces_[id];
  if (piece.x1 < piece.x0) return;
  if (IsLarge(piece)) {
    std::erase(large_, id);
    return;
  }
  for (int x = piece.x0; x <= piece.x1; ++x) {
    for (int z = piece.z0; z <= piece.z1; ++z) {
      auto it = cells_.find(Key(x, z));
      if (it == cells_.end()) continue;
      std::vector<uint32_t>& cell = it->second;
      if (auto at = std::find(cell.begin(), cell.end(), id); at != cell.end()) {
        *at = cell.back();
        cell.pop_back();
      }
    }
  }
}

void CullingGrid::Free(uint32_t id) {
  Unfile(id);
  pieces_[id] = Piece{};
  free_.push_back(id);
}

void CullingGrid::CatchUp() {
  // A mesh given new triangles (rare: while a level is built) may have new parts.
  if (const uint64_t changes = Mesh::GeometryChanges(); changes != seenGeometryChanges_) {
    seenGeometryChanges_ = changes;
    for (auto& [renderer, member] : members_) {
      const Mesh* mesh = MeshOf(member);
      if (mesh != member.mesh || (mesh && mesh->Version() != member.meshVersion)) MarkStale(member, true);
    }
  }
  for (Member* member : stale_) {
    if (member->recut) {
      Cut(*member);
    } else {
      Place(*member);
    }
    member->stale = member->recut = false;
  }
  stale_.clear();
}

void CullingGrid::Query(const ViewVolume& volume, float margin, std::vector<const Piece*>& out) {
  CatchUp();
  if (!madeRoom_ || joined_ > kSpareEntries) MakeRoom();
  ++query_;
  const auto visit = [&](uint32_t id) {
    Piece& piece = pieces_[id];
    if (piece.seen == query_) return;
    piece.seen = query_;
    if (volume.Sees(piece.bounds, margin)) out.push_back(&piece);
  };
  const Vec3 lo = volume.box.Min() - Vec3(margin), hi = volume.box.Max() + Vec3(margin);
  const int x0 = Floor(lo.x, cellSize_), z0 = Floor(lo.z, cellSize_);
  const int x1 = Floor(hi.x, cellSize_), z1 = Floor(hi.z, cellSize_);
  const int64_t columns = static_cast<int64_t>(x1 - x0 + 1) * (z1 - z0 + 1);
  if (columns <= static_cast<int64_t>(cells_.size())) {
    for (int x = x0; x <= x1; ++x) {
      for (int z = z0; z <= z1; ++z) {
        auto it = cells_.find(Key(x, z));
        if (it == cells_.end()) continue;
        for (uint32_t id : it->second) visit(id);
      }
    }
  } else {
    // A view wider than the filled columns (a far-seeing camera over a small scene).
    for (const auto& [key, cell] : cells_) {
      const int x = static_cast<int32_t>(key >> 32), z = static_cast<int32_t>(key & 0xffffffffu);
      if (x < x0 || x > x1 || z < z0 || z > z1) continue;
      for (uint32_t id : cell) visit(id);
    }
  }
  for (uint32_t id : large_) visit(id);
}

std::pair<int, int> CullingGrid::CellOf(const Vec3& point) const {
  return {Floor(point.x, cellSize_), Floor(point.z, cellSize_)};
}

bool CullingGrid::IsFiledIn(const Renderer& renderer, std::pair<int, int> cell) const {
  auto it = cells_.find(Key(cell.first, cell.second));
  if (it == cells_.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(), [&](uint32_t id) { return pieces_[id].renderer == &renderer; });
}

}  // namespace lv
