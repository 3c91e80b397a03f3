// Construction from a file read whole as raw bytes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "token_helpers.h"
#include "graphematics/graphematyk.h"

namespace vesk {
namespace {

std::string TempPath(const std::string& name) {
  return ::testing::TempDir() + "vesk_graph_" + std::to_string(::getpid()) + "_" + name;
}

void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

void ExpectEmpty(CGraphematyk& g) {
  EXPECT_EQ(g.m_TextLength, 0);
  ASSERT_NE(g.m_Buffer, nullptr);
  EXPECT_EQ(g.m_Buffer[0], '\0');
  EXPECT_EQ(g.Analyse(nullptr), 1);
  EXPECT_TRUE(g.m_Words.empty());
  EXPECT_TRUE(g.m_Sentences.empty());
}

TEST(FromFile, ReadsRawBytesWithoutLineEndConversion) {
  const std::string path = TempPath("example.txt");
  const std::string bytes = testing::Cp("Мама мыла раму. Папа спит.\r\n");
  WriteFile(path, bytes);
  CGraphematyk g(CGraphematyk::kFromFile, path);
  EXPECT_EQ(g.m_TextLength, static_cast<int>(bytes.size()));
  EXPECT_EQ(std::string(g.m_Buffer, g.m_TextLength), bytes);
  g.Analyse(nullptr);
  testing::ExpectWellFormed(g, path);
  EXPECT_EQ(g.m_Words.size(), 12u);
  EXPECT_EQ(testing::DumpSentences(g), "0-6 6-11");
  std::remove(path.c_str());
}

TEST(FromFile, MissingFileOrDirectoryIsTheEmptyText) {
  CGraphematyk missing(CGraphematyk::kFromFile, TempPath("does_not_exist.txt"));
  ExpectEmpty(missing);
  CGraphematyk directory(CGraphematyk::kFromFile, ::testing::TempDir());
  ExpectEmpty(directory);
  const std::string path = TempPath("empty.txt");
  WriteFile(path, "");
  CGraphematyk empty(CGraphematyk::kFromFile, path);
  ExpectEmpty(empty);
  std::remove(path.c_str());
}

// A file of 2 GiB does not fit the lengths of the records: it is refused as
// the empty text before anything is read (the file is sparse).
TEST(FromFile, TextOf2GiBIsRefused) {
  const std::string path = TempPath("huge.txt");
  const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(1) << 31), 0);
  ::close(fd);
  CGraphematyk g(CGraphematyk::kFromFile, path);
  ExpectEmpty(g);
  std::remove(path.c_str());
}

// A pipe has no size: it is read to its end.
TEST(FromFile, ReadsAPipeToItsEnd) {
  const std::string path = TempPath("fifo");
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  std::string bytes;
  for (int i = 0; i < 20000; ++i) bytes += "ab. ";  // more than one read's worth
  std::thread writer([&] { WriteFile(path, bytes); });
  CGraphematyk g(CGraphematyk::kFromFile, path);
  writer.join();
  EXPECT_EQ(std::string(g.m_Buffer, g.m_TextLength), bytes);
  std::remove(path.c_str());
}

}  // namespace
}  // namespace vesk
