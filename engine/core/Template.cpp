#include "engine/core/Template.h"

#include <filesystem>
#include <mutex>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StableHash.h"

namespace lv {
namespace {

std::string KeyOf(const std::string& name, const std::string& source) {
  return source.empty() ? name : name + "@" + source;
}

// The ids of the live templates, with the key (name and source) that holds each.
class LiveIds {
 public:
  /// Takes `wanted` for `key`, or, when a template of another key holds it, the next free
  /// id (`probe` true) or `wanted` anyway (explicit ids); a clash is reported either way.
  int Take(int wanted, const std::string& key, bool probe) {
    std::lock_guard lock(mutex_);
    int id = wanted;
    for (int attempt = 1;; ++attempt) {
      auto it = held_.find(id);
      if (it == held_.end() || it->second.key == key) break;
      if (attempt == 1) {
        Log::Error("template \"" + key + "\" has the id " + std::to_string(wanted) + " of the live template \"" +
                   it->second.key + "\"" + (probe ? "; it takes another id" : "; both keep it"));
      }
      if (!probe) break;
      id = StableHash(key + "#" + std::to_string(attempt)) & 0x7FFFFFFF;
    }
    Entry& entry = held_[id];
    if (entry.count++ == 0) entry.key = key;
    return id;
  }
  void Release(int id) {
    std::lock_guard lock(mutex_);
    auto it = held_.find(id);
    if (it != held_.end() && --it->second.count == 0) held_.erase(it);
  }

 private:
  struct Entry {
    std::string key;
    int count = 0;
  };
  std::mutex mutex_;
  std::unordered_map<int, Entry> held_;
};

LiveIds& Live() {
  // Never destroyed: templates held by statics may go after it at exit.
  static LiveIds* ids = new LiveIds();
  return *ids;
}

}  // namespace

int Template::StableId(const std::string& name, const std::string& source) {
  return StableHash(KeyOf(name, source)) & 0x7FFFFFFF;
}

Template::Template(std::string name, std::string source, Builder builder)
    : id_(Live().Take(StableId(name, source), KeyOf(name, source), true)),
      name_(std::move(name)),
      source_(std::move(source)),
      builder_(std::move(builder)) {}

Template::Template(int id, std::string name, Builder builder)
    : id_(Live().Take(id, KeyOf(name, {}), false)), name_(std::move(name)), builder_(std::move(builder)) {}

Template::~Template() { Live().Release(id_); }

SceneObject& Template::Instantiate(SceneObject* parent, bool worldPositionStays) const {
  Engine& engine = Engine::Current();
  Engine::ConstructionScope scope(engine);
  SceneObject& root = engine.CreateObject(name_);
  if (builder_) builder_(root);
  if (parent) root.SetParent(parent, worldPositionStays);
  return root;
}

SceneObject& Template::Instantiate(const Vec3& position, const Quat& rotation, SceneObject* parent) const {
  Engine& engine = Engine::Current();
  Engine::ConstructionScope scope(engine);
  SceneObject& root = engine.CreateObject(name_);
  if (builder_) builder_(root);
  if (parent) root.SetParent(parent, false);
  root.SetPositionAndRotation(position, rotation);
  return root;
}

TemplateRef MakeTemplate(std::string name, Template::Builder builder, const char* file, int line) {
  // The file name alone, so that the id does not depend on where the checkout lives.
  std::string source = std::filesystem::path(file).filename().string() + ":" + std::to_string(line);
  return MakeTemplate(std::move(name), std::move(source), std::move(builder));
}

TemplateRef MakeTemplate(std::string name, std::string source, Template::Builder builder) {
  return std::make_shared<const Template>(std::move(name), std::move(source), std::move(builder));
}

}  // namespace lv
