#pragma once
// CullingGrid: the world boxes of the enabled mesh, skinned-mesh and particle renderers,
// filed in square columns of the ground plane, so that a frame visits only the columns in
// the camera's view instead of every renderer of the level. A long mesh is filed part by
// part (MeshPart), so a road is drawn by the stretches in view. Boxes are kept up to date
// by watching the placements of the renderers' objects: only what moved is filed again.
//
// Renderers join and leave through RenderRegistry; a renderer whose box changes without a
// move (another mesh, other bounds) tells it with Renderer::BoundsChanged.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/render/ViewVolume.h"

namespace lv {

class Mesh;
class Renderer;
class SceneObject;

class CullingGrid {
 public:
  enum class Kind : uint8_t { Mesh, SkinnedMesh, Particles };

  /// One box filed in the grid: a whole renderer, or one part of its mesh.
  struct Piece {
    Renderer* renderer = nullptr;
    Kind kind = Kind::Mesh;
    int part = -1;       ///< index in the mesh's parts; -1 for the whole renderer
    uint64_t order = 0;  ///< when its renderer joined: earlier joins draw first
    Bounds bounds;       ///< world space
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;  ///< the columns it is filed in
    uint32_t seen = 0;   ///< the last query that returned it
  };

  /// Columns `cellSize` world units wide.
  explicit CullingGrid(float cellSize = 32);
  ~CullingGrid();
  CullingGrid(const CullingGrid&) = delete;
  CullingGrid& operator=(const CullingGrid&) = delete;

  void Add(Renderer& renderer, Kind kind);
  void Remove(const Renderer& renderer);
  /// Files the renderer again at the next query (its box changed without a move).
  void Refresh(const Renderer& renderer);

  /// Files again what moved since the last query, then appends to `out` every piece that
  /// `volume` sees with `margin` (each once), in no particular order.
  void Query(const ViewVolume& volume, float margin, std::vector<const Piece*>& out);
  /// Every piece whose box covers the point's x and z (as of the last query).
  template <class F>
  void ForEachAt(const Vec3& point, F&& visit) const;

  /// The column (x, z) that holds a world point.
  std::pair<int, int> CellOf(const Vec3& point) const;
  /// Whether a piece of `renderer` is filed in the column (x, z) as of the last query.
  bool IsFiledIn(const Renderer& renderer, std::pair<int, int> cell) const;
  size_t PieceCount() const { return pieces_.size() - free_.size(); }

 private:
  struct Watch;
  struct Member {
    Renderer* renderer = nullptr;
    Kind kind = Kind::Mesh;
    uint64_t order = 0;
    const Mesh* mesh = nullptr;  // the mesh its pieces were cut from, and its version
    uint64_t meshVersion = 0;
    std::vector<uint32_t> pieces;
    Watch* watch = nullptr;
    bool stale = false;  // queued to be filed again
    bool recut = false;  // and cut into pieces again first
  };

  static uint64_t Key(int x, int z) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(z);
  }
  static const Mesh* MeshOf(const Member& member);
  static bool IsLarge(const Piece& piece);
  void MarkStale(Member& member, bool recut);
  void Cut(Member& member);
  void Place(Member& member);
  void File(uint32_t id);
  void Unfile(uint32_t id);
  void Free(uint32_t id);
  void CatchUp();
  void MakeRoom();

  float cellSize_;
  std::vector<Piece> pieces_;
  std::vector<uint32_t> free_;
  std::unordered_map<uint64_t, std::vector<uint32_t>> cells_;
  // Columns are kept when they empty, with their storage, for what passes through next.
  std::vector<uint32_t> large_;  // pieces over too many columns: tested at every query
  std::unordered_map<const Renderer*, Member> members_;
  std::unordered_map<const SceneObject*, std::unique_ptr<Watch>> watches_;
  // Entries of renderers that left, kept with their storage for the next to join: in play
  // a pick-up taken leaves as a veil part is shown, and neither should allocate.
  std::vector<decltype(members_)::node_type> spareMembers_;
  std::vector<decltype(watches_)::node_type> spareWatches_;
  std::vector<Member*> stale_;
  uint64_t nextOrder_ = 0;
  uint64_t seenGeometryChanges_ = 0;
  uint32_t query_ = 0;
  size_t joined_ = 0;  // renderers joined since room was last made: many mean a level was built
  bool madeRoom_ = false;
};

template <class F>
void CullingGrid::ForEachAt(const Vec3& point, F&& visit) const {
  const auto [x, z] = CellOf(point);
  const auto covers = [&point](const Piece& piece) {
    const Vec3 lo = piece.bounds.Min(), hi = piece.bounds.Max();
    return point.x >= lo.x && point.x <= hi.x && point.z >= lo.z && point.z <= hi.z;
  };
  if (auto it = cells_.find(Key(x, z)); it != cells_.end()) {
    for (uint32_t id : it->second) {
      if (covers(pieces_[id])) visit(pieces_[id]);
    }
  }
  for (uint32_t id : large_) {
    if (covers(pieces_[id])) visit(pieces_[id]);
  }
}

}  // namespace lv
