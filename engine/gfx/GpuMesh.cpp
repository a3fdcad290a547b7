/*
 * Copies CPU triangle geometry into GL buffers once, then draws all of it or a range of its
 * indices. The constructor records the buffers and the attribute layout in a vertex array object,
 * so a draw only has to bind that one object. Construction, drawing and destruction all need the
 * GL context to be current.
 */
#include "engine/gfx/GpuMesh.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace lv {

GpuMesh::GpuMesh(const MeshData& data) : indexCount_(static_cast<int>(data.indices.size())) {
  // Six floats per vertex, matching the stride set below; `normals` needs an entry for each
  // position, as it is read unchecked.
  std::vector<float> interleaved;
  interleaved.reserve(data.positions.size() * 6);
  for (size_t i = 0; i < data.positions.size(); ++i) {
    const Vec3& p = data.positions[i];
    const Vec3& n = data.normals[i];
    interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
  }
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &ibo_);
  // The vertex array object remembers this binding, so it has to be bound at this point.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
  glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
  glDeleteBuffers(1, &ibo_);
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::Draw(int firstIndex, int indexCount) const {
  // The range is cut to what was uploaded: with 36 indices, a request for 12 from index 30 draws
  // 6.
  firstIndex = std::clamp(firstIndex, 0, indexCount_);
  indexCount = indexCount < 0 ? indexCount_ - firstIndex : std::min(indexCount, indexCount_ - firstIndex);
  if (indexCount <= 0) return;
  glBindVertexArray(vao_);
  glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(static_cast<uintptr_t>(firstIndex) * sizeof(uint32_t)));
  glBindVertexArray(0);
}

}  // namespace lv
