#!/usr/bin/env python3
"""Checks that the include graph follows the layers of the build.

- A library includes only its own headers and those of the libraries it links, directly
  or through them, as its CMakeLists.txt declares them (SDL, GL ES, Bullet, SQLite
  included through the imported target that brings them).
- No two source folders include each other, directly or round a longer loop.
- Tests of the framework and game code (tests/engine, tests/game) do not include the
  content builders: they build their scenes in the test, so a content change cannot
  break them.
- SDL is called only from the platform layer: engine/gfx (window, input, haptics, the
  frame loop) and the SDL2_mixer form of the audio service in engine/audio/mixer; the
  rest of the game meets the platform through the engine's interfaces. Tests and benchmarks drive the platform through
  SDL's events and may include it.

Prints one line per breach and exits 1 when there is any; 0 and one summary line else.
"""

import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
LAYERS = ("engine", "game", "content", "app")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
TARGET_CALL = re.compile(r"\b(lv_library|lv_test|lv_bench)\s*\(\s*(\w+)([^)]*)\)", re.S)
# The system headers that only an imported target may bring in, by the target.
SYSTEM_HEADERS = {
    "SDL2/": "SDL2::SDL2",
    "GLES": "PkgConfig::GLES",
    "EGL/": "PkgConfig::GLES",
    "btBulletDynamicsCommon.h": "PkgConfig::BULLET",
    "BulletCollision/": "PkgConfig::BULLET",
    "BulletDynamics/": "PkgConfig::BULLET",
    "LinearMath/": "PkgConfig::BULLET",
    "sqlite3.h": "SQLite::SQLite3",
}
SDL_PREFIX = "SDL2/"
SDL_HOMES = ("engine/gfx", "engine/audio/mixer")
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}


def aggregates():
    """The INTERFACE libraries that gather a layer: `engine` (all but gfx) and `game`."""
    result = {}
    engine = [f"engine_{d.name}" for d in sorted((ROOT / "engine").iterdir())
              if d.is_dir() and (d / "CMakeLists.txt").exists() and d.name != "gfx"]
    result["engine"] = engine
    game_cmake = (ROOT / "game" / "CMakeLists.txt").read_text()
    parts = re.search(r"set\(game_parts([^)]*)\)", game_cmake)
    result["game"] = [f"game_{p}" for p in parts.group(1).split()] if parts else []
    return result


def targets():
    """Folder (relative) -> (call, target name, declared dependencies), for every lv_* call."""
    found = {}
    for cmake in ROOT.rglob("CMakeLists.txt"):
        rel = cmake.parent.relative_to(ROOT)
        if rel.parts and rel.parts[0] in ("build", ".git"):
            continue
        for call in TARGET_CALL.finditer(cmake.read_text()):
            words = call.group(3).split()
            deps = words[words.index("DEPS") + 1:] if "DEPS" in words else []
            found[rel.as_posix()] = (call.group(1), call.group(2), deps)
        # A library spelled out by hand (the executable's parts) declares its links itself.
        text = cmake.read_text()
        for name in re.findall(r"add_library\(\s*(\w+)\s+STATIC", text):
            links = re.search(r"target_link_libraries\(\s*%s\s+(?:PUBLIC|PRIVATE|INTERFACE)([^)]*)\)" % name, text)
            deps = [w for w in (links.group(1).split() if links else []) if w not in ("PUBLIC", "PRIVATE", "INTERFACE")]
            found[rel.as_posix()] = ("lv_library", name, deps)
    return found


def closure(name, deps_of, seen=None):
    seen = set() if seen is None else seen
    for dep in deps_of.get(name, []):
        if dep not in seen:
            seen.add(dep)
            closure(dep, deps_of, seen)
    return seen


def sources(folder):
    base = ROOT / folder
    return sorted(p for p in base.iterdir() if p.is_file() and p.suffix in SOURCE_SUFFIXES)


def includes(path):
    for match in INCLUDE.finditer(path.read_text(errors="replace")):
        yield match.group(1) == '"', match.group(2)


def find_cycles(graph):
    """The strongly connected groups of more than one folder (Tarjan)."""
    index, low, on_stack, stack, groups = {}, {}, set(), [], []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for nxt in sorted(graph.get(node, ())):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            group = []
            while True:
                top = stack.pop()
                on_stack.discard(top)
                group.append(top)
                if top == node:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return groups


def main():
    found = targets()
    deps_of = {name: deps for _, name, deps in found.values()}
    deps_of.update(aggregates())
    # Test and benchmark folders may share a helper header without a library between them.
    library_of = {folder: name for folder, (call, name, _) in found.items() if call == "lv_library"}
    breaches = []
    folder_graph = {}
    checked = 0
    for folder, (_, name, _) in sorted(found.items()):
        layer = folder.split("/")[0]
        reachable = closure(name, deps_of) | {name}
        for path in sources(folder):
            rel = path.relative_to(ROOT).as_posix()
            checked += 1
            for quoted, header in includes(path):
                if not quoted:
                    for prefix, target in SYSTEM_HEADERS.items():
                        if header.startswith(prefix) and target not in reachable:
                            breaches.append(f"{rel}: includes <{header}> but {name} does not link {target}")
                    if header.startswith(SDL_PREFIX) and layer in LAYERS and folder not in SDL_HOMES:
                        breaches.append(f"{rel}: includes <{header}>; SDL belongs to {' and '.join(SDL_HOMES)}")
                    continue
                target_folder = str(pathlib.PurePosixPath(header).parent)
                owner = library_of.get(target_folder)
                if owner is None:
                    continue  # a header beside its sources in a folder without a library
                if owner not in reachable:
                    breaches.append(f"{rel}: includes \"{header}\" but {name} does not link {owner}")
                if layer in LAYERS and target_folder != folder:
                    folder_graph.setdefault(folder, set()).add(target_folder)
                if layer == "tests" and folder.split("/")[1:2] in (["engine"], ["game"]) \
                        and target_folder.startswith("content/"):
                    breaches.append(f"{rel}: a test of framework code includes the content builder \"{header}\"")
    for group in find_cycles(folder_graph):
        loop = []
        for folder in group:
            for other in sorted(folder_graph.get(folder, ())):
                if other in group:
                    loop.append(f"{folder} -> {other}")
        breaches.append("folders include each other: " + ", ".join(loop))
    for line in breaches:
        print(line)
    if breaches:
        print(f"include check: {len(breaches)} breach(es) in {checked} files")
        return 1
    print(f"include check: {checked} files follow the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
