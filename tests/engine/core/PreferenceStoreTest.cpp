// The preference store: typed values with defaults, kept in one SQLite file that survives
// reopening; a corrupt file is moved aside and replaced without a crash.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"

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

TEST_F(PreferenceStoreTest, WritesAreOnDiskWhileTheStoreIsStillOpen) {
  PreferenceStore writer(path);
  writer.SetInt("Level", 3);
  PreferenceStore reader(path);  // as a second process would see it after a kill
  EXPECT_EQ(reader.GetInt("Level"), 3);
}

TEST_F(PreferenceStoreTest, FlushTellsItsHookOnceTheFileIsComplete) {
  // The hook is where a browser copies the file to lasting storage: the file must hold
  // everything by then, and a memory store has no file to copy.
  PreferenceStore store(path);
  store.SetInt("Level", 5);
  std::vector<uintmax_t> sizesOfJournal;
  store.SetFlushed([&] { sizesOfJournal.push_back(std::filesystem::file_size(path + "-wal")); });
  store.Flush();
  store.Flush();
  EXPECT_EQ(sizesOfJournal, (std::vector<uintmax_t>{0, 0}));

  PreferenceStore memory;
  int calls = 0;
  memory.SetFlushed([&] { ++calls; });
  memory.Flush();
  EXPECT_EQ(calls, 0);
}

TEST_F(PreferenceStoreTest, CorruptFileIsMovedAsideAndReplaced) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  {
    std::ofstream garbage(path, std::ios::binary);
    garbage << "this is not a database, just forty-odd bytes of junk data......";
  }
  LogCapture log;
  PreferenceStore store(path);
  EXPECT_TRUE(store.WasRecovered());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "moved aside"));
  EXPECT_TRUE(std::filesystem::exists(path + ".corrupt-1"));
  EXPECT_EQ(store.GetInt("Level", 1), 1);
  store.SetInt("Level", 2);
  EXPECT_EQ(store.GetInt("Level"), 2);
  PreferenceStore reopened(path);
  EXPECT_FALSE(reopened.WasRecovered());
  EXPECT_EQ(reopened.GetInt("Level"), 2);
}

TEST_F(PreferenceStoreTest, ADatabaseOfAnotherShapeIsMovedAsideToo) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, "CREATE TABLE prefs(name TEXT)", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  LogCapture log;
  PreferenceStore store(path);
  EXPECT_TRUE(store.WasRecovered());
  store.SetString("k", "v");
  EXPECT_EQ(store.GetString("k"), "v");
}

TEST_F(PreferenceStoreTest, UncreatableFileFallsBackToMemory) {
  std::filesystem::create_directories(dir);
  const std::string blocked = (dir / "file").string();
  { std::ofstream(blocked) << "x"; }
  LogCapture log;
  PreferenceStore store(blocked + "/prefs.db");  // a folder that is a file
  EXPECT_TRUE(store.Path().empty());
  store.SetInt("Level", 4);
  EXPECT_EQ(store.GetInt("Level"), 4);
  EXPECT_GE(log.Count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace lv
