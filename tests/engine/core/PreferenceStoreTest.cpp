// The preference store: typed values with defaults, kept in one SQLite file that survives
// reopening; a damaged database is moved aside and replaced without a crash; anything
// else that goes wrong with the file leaves it as it is and loses no change.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "tests/engine/core/StoreFiles.h"

namespace lv {
namespace {

class PreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("lv_prefs_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir);
    path = (dir / "sub" / "prefs.db").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
  std::string path;
};

TEST_F(PreferenceStoreTest, TypedValuesWithDefaults) {
  PreferenceStore store;  // memory
  EXPECT_FALSE(store.HasKey("Level"));
  EXPECT_EQ(store.GetInt("Level", 1), 1);
  store.SetInt("Level", 7);
  store.SetFloat("Volume", 0.25f);
  store.SetString("Skin 0", "{\"name\": \"rose\"}");
  EXPECT_TRUE(store.HasKey("Level"));
  EXPECT_EQ(store.GetInt("Level", 1), 7);
  EXPECT_FLOAT_EQ(store.GetFloat("Volume"), 0.25f);
  EXPECT_EQ(store.GetString("Skin 0"), "{\"name\": \"rose\"}");
  EXPECT_EQ(store.GetInt("Skin 0", -1), -1) << "another type reads as missing";
  store.SetInt("Level", 8);
  EXPECT_EQ(store.GetInt("Level"), 8);
  store.DeleteKey("Level");
  EXPECT_FALSE(store.HasKey("Level"));
  store.DeleteKey("Level");  // absent: nothing happens
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("Volume"));
}

TEST_F(PreferenceStoreTest, ValuesSurviveReopeningTheFile) {
  {
    PreferenceStore store(path);
    EXPECT_FALSE(store.WasRecovered());
    store.SetInt("BestScore", 42);
    store.SetString("lastPlayedRandomLevel", "Level 7");
    store.SetFloat("f", -1.5f);
  }
  PreferenceStore again(path);
  EXPECT_EQ(again.GetInt("BestScore"), 42);
  EXPECT_EQ(again.GetString("lastPlayedRandomLevel"), "Level 7");
  EXPECT_FLOAT_EQ(again.GetFloat("f"), -1.5f);
  EXPECT_EQ(again.Path(), path);
}

TEST_F(PreferenceStoreTest, CommittedWritesAreOnDiskWhileTheStoreIsStillOpen) {
  PreferenceStore writer(path);
  writer.SetInt("Level", 3);
  writer.Commit();  // what the game does at the end of a level
  PreferenceStore reader(path);  // as a second process would see it after a kill
  EXPECT_EQ(reader.GetInt("Level"), 3);
}

TEST_F(PreferenceStoreTest, ChangesWrittenBatchAfterBatchKeepTheirKeysAndValues) {
  // Entries of written batches are reused for later changes: each must land under its own
  // key, with its own type, whether the key is new, set again, long or deleted.
  std::map<std::string, std::string> expected;  // key -> "i:<n>", "s:<text>" or absent
  {
    PreferenceStore store(path);
    for (int round = 0; round < 60; ++round) {
      const std::string key = round % 5 == 0 ? "a key long enough to need its own buffer " + std::to_string(round % 7)
                                             : "k" + std::to_string(round % 7);
      if (round % 11 == 10) {
        store.DeleteKey(key);
        expected.erase(key);
      } else if (round % 2) {
        store.SetInt(key, round);
        expected[key] = "i:" + std::to_string(round);
      } else {
        const std::string text = "text of round " + std::to_string(round) + std::string(round % 3 * 20, '.');
        store.SetString(key, text);
        expected[key] = "s:" + text;
      }
      if (round % 4 == 3) store.Commit();
    }
  }
  PreferenceStore again(path);
  for (const std::string key : {"k0", "k1", "k2", "k3", "k4", "k5", "k6"}) {
    for (const std::string& name : {key, "a key long enough to need its own buffer " + key.substr(1)}) {
      const auto it = expected.find(name);
      const std::string stored = again.HasKey(name) ? (again.GetInt(name, -1) != -1 ? "i:" + std::to_string(again.GetInt(name))
                                                                                   : "s:" + again.GetString(name))
                                                    : "";
      EXPECT_EQ(stored, it == expected.end() ? "" : it->second) << name;
    }
  }
}

TEST_F(PreferenceStoreTest, CommitAndFlushTellTheirHookOnceTheFileHoldsTheValues) {
  // The hook is where a browser copies the file to lasting storage: the file must hold
  // what was set by then, and a memory store has no file to copy.
  // Declared before the store: its destructor flushes, and so tells the hook once more.
  std::vector<int> seen;
  PreferenceStore store(path);
  store.SetSaved([&] {
    sqlite3* db = nullptr;
    sqlite3_stmt* read = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'Level'", -1, &read, nullptr);
    seen.push_back(sqlite3_step(read) == SQLITE_ROW ? sqlite3_column_int(read, 0) : -1);
    sqlite3_finalize(read);
    sqlite3_close(db);
  });
  store.SetInt("Level", 5);
  store.Commit();
  store.SetInt("Level", 6);
  store.Flush();
  EXPECT_EQ(seen, (std::vector<int>{5, 6}));

  int calls = 0;
  PreferenceStore memory;
  memory.SetSaved([&] { ++calls; });
  memory.SetInt("Level", 2);
  memory.Commit();
  memory.Flush();
  EXPECT_EQ(calls, 0);
}

TEST_F(PreferenceStoreTest, DamagedDatabaseIsMovedAsideAndReplaced) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  test::WriteDamagedStore(path);
  LogCapture log;
  PreferenceStore store(path);
  EXPECT_TRUE(store.WasRecovered());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "moved aside"));
  EXPECT_TRUE(std::filesystem::exists(path + ".corrupt-1"));
  EXPECT_EQ(store.GetInt("Level", 1), 1);
  store.SetInt("Level", 2);
  EXPECT_EQ(store.GetInt("Level"), 2);
  store.Commit();
  PreferenceStore reopened(path);
  EXPECT_FALSE(reopened.WasRecovered());
  EXPECT_EQ(reopened.GetInt("Level"), 2);
}

// What is not a store of ours is never renamed, replaced or written to.
TEST_F(PreferenceStoreTest, WhatIsNotAStoreIsRefusedAndLeftAsItIs) {
  std::filesystem::create_directories(dir);
  const std::string text = (dir / "notes.txt").string();
  { std::ofstream(text, std::ios::binary) << "this is not a database, just forty-odd bytes of notes......"; }
  const std::string foreign = (dir / "other.db").string();
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(foreign.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE prefs(name TEXT); CREATE TABLE songs(title TEXT)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  const auto bytes = [](const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  struct Case {
    std::string path;
    const char* refusal;  // what RefusalOf says, nothing when only opening finds it
  };
  const Case cases[] = {{text, "not a preference store"}, {foreign, nullptr}, {"/dev/null", "device"},
                        {dir.string(), "folder"}};
  for (const Case& c : cases) {
    const auto refusal = PreferenceStore::RefusalOf(c.path);
    if (c.refusal) {
      ASSERT_TRUE(refusal) << c.path;
      EXPECT_NE(refusal->find(c.refusal), std::string::npos) << *refusal;
    } else {
      EXPECT_FALSE(refusal) << c.path;
    }
    const bool regular = std::filesystem::is_regular_file(c.path);
    const std::string before = regular ? bytes(c.path) : "";
    {
      LogCapture log;
      PreferenceStore store(c.path);
      EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.path;
      EXPECT_FALSE(store.WasRecovered());
      store.SetString("k", "v");
      EXPECT_EQ(store.GetString("k"), "v") << "the run goes on from memory";
      store.Flush();
    }
    if (regular) {
      EXPECT_EQ(bytes(c.path), before) << c.path;
    }
    EXPECT_FALSE(std::filesystem::exists(c.path + ".corrupt-1")) << c.path;
    EXPECT_FALSE(std::filesystem::exists(c.path + "-wal")) << c.path;
  }
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

TEST_F(PreferenceStoreTest, UncreatableFileFallsBackToMemory) {
  std::filesystem::create_directories(dir);
  const std::string blocked = (dir / "file").string();
  { std::ofstream(blocked) << "x"; }
  LogCapture log;
  PreferenceStore store(blocked + "/prefs.db");  // a folder that is a file
  EXPECT_TRUE(store.IsDetached());
  store.SetInt("Level", 4);
  EXPECT_EQ(store.GetInt("Level"), 4);
  EXPECT_GE(log.Count(LogLevel::Error), 1);
}

// A full disk, a failing disk and a read-only folder: the saved level is read, the file
// is left as it is, the change waits in memory and reaches the file once it can.
class PreferenceStoreFaultTest : public PreferenceStoreTest, public ::testing::WithParamInterface<test::DiskFault> {
 protected:
  void SetUp() override {
    PreferenceStoreTest::SetUp();
    test::FaultyDisk::Install();
  }
  void TearDown() override {
    test::FaultyDisk::Fault() = test::DiskFault::None;
    PreferenceStoreTest::TearDown();
  }
};

TEST_P(PreferenceStoreFaultTest, KeepsTheFileReadsItAndWritesOnceItCan) {
  {
    PreferenceStore store(path);
    store.SetInt("Level", 4);
  }
  test::FaultyDisk::Fault() = GetParam();
  {
    LogCapture log;
    PreferenceStore store(path, test::FaultyDisk::kName);
    EXPECT_FALSE(store.WasRecovered());
    EXPECT_EQ(store.GetInt("Level", 1), 4) << "the saved level is read";
    store.SetInt("Level", 5);
    store.SetInt("BestScore", 30);
    EXPECT_FALSE(store.Flush()) << "nothing can be synced yet";
    EXPECT_TRUE(store.IsDetached());
    EXPECT_TRUE(store.HasPendingWrites()) << "the changes are kept, not dropped";
    EXPECT_GE(log.Count(LogLevel::Error), 1);
    EXPECT_LE(log.Count(LogLevel::Error), 2) << "said once, not on every attempt";
    EXPECT_FALSE(std::filesystem::exists(path + ".corrupt-1"));
    test::FaultyDisk::Fault() = test::DiskFault::None;  // space freed, folder writable again
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.IsDetached());
    EXPECT_FALSE(store.HasPendingWrites());
  }
  PreferenceStore again(path);
  EXPECT_EQ(again.GetInt("Level"), 5);
  EXPECT_EQ(again.GetInt("BestScore"), 30);
}

INSTANTIATE_TEST_SUITE_P(Faults, PreferenceStoreFaultTest,
                         ::testing::Values(test::DiskFault::Full, test::DiskFault::Failing, test::DiskFault::ReadOnly),
                         [](const ::testing::TestParamInfo<test::DiskFault>& info) {
                           switch (info.param) {
                             case test::DiskFault::Full: return std::string("FullDisk");
                             case test::DiskFault::Failing: return std::string("FailingDisk");
                             case test::DiskFault::ReadOnly: return std::string("ReadOnlyFolder");
                             case test::DiskFault::None: break;
                           }
                           return std::string("None");
                         });

// Another program holding the file: at launch the store waits for it; during play a
// write is retried off the frame and never dropped.
TEST_F(PreferenceStoreTest, ABusyFileIsWaitedForAndRetriedNotMovedAside) {
  {
    PreferenceStore store(path);
    store.SetInt("Level", 4);
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  std::thread release([other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
  });
  PreferenceStore store(path);  // launched while the other program holds the file
  release.join();
  EXPECT_FALSE(store.WasRecovered());
  EXPECT_EQ(store.GetInt("Level", 1), 4);

  sqlite3* writer = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &writer), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(writer, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  const auto start = std::chrono::steady_clock::now();
  store.SetInt("Level", 5);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100)) << "a set does not wait";
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(store.HasPendingWrites());
  sqlite3_exec(writer, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(writer);
  EXPECT_TRUE(store.Flush());
  PreferenceStore again(path);
  EXPECT_EQ(again.GetInt("Level"), 5);
  EXPECT_FALSE(std::filesystem::exists(path + ".corrupt-1"));
}

TEST_F(PreferenceStoreTest, StoredValuesThatDoNotParseAreReportedAndNotHalfRead) {
  {
    PreferenceStore store(path);
    store.SetInt("ok", 12);
  }
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db,
                 "INSERT INTO prefs VALUES('a', 0, 'abc'), ('b', 0, '99999999999'), ('c', 0, '12abc'), "
                 "('d', 1, '1e99'), ('e', 1, 'nan'), ('f', 0, ' 7'), ('g', 1, '0.5x')",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  LogCapture log;
  PreferenceStore store(path);
  for (const char* key : {"a", "b", "c", "f"}) {
    EXPECT_EQ(store.GetInt(key, -1), -1) << key;
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("\"") + key + "\" holds")) << key;
  }
  for (const char* key : {"d", "e", "g"}) EXPECT_FLOAT_EQ(store.GetFloat(key, -1), -1) << key;
  EXPECT_EQ(log.Count(LogLevel::Error), 7);
  EXPECT_EQ(store.GetInt("ok"), 12);
  EXPECT_EQ(PreferenceStore::DecodeInt("-2147483648"), std::optional<int>(INT32_MIN));
  EXPECT_FALSE(PreferenceStore::DecodeInt("2147483648"));
  EXPECT_EQ(PreferenceStore::DecodeFloat("-1.5"), std::optional<float>(-1.5f));
}

}  // namespace
}  // namespace lv
