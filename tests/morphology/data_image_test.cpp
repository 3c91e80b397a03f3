// The data image (morphology.img): a morphology read from it gives the
// readings the text files give, and an image that is damaged, of another
// version or made from other text files is a warning, the text files being
// read instead.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <random>
#include <regex>
#include <set>

#include "morphology/data_image.h"
#include "morphology/data_image_seal.h"
#include "morphology/morfology.h"
#include "morphology/type_table.h"
#include "test_util.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;
using testing::Cp;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every field of every reading of the forms, one line per reading.
std::string Readings(CMorfology& m, const std::vector<std::string>& forms, bool guess = false) {
  m.SetGuessing(guess);
  std::string out;
  for (size_t i = 0; i < forms.size(); ++i) {
    m.m_Results.clear();
    m.AnalyseWord(forms[i], static_cast<int>(i), 2);
    out += forms[i] + ":\n";
    for (const CMorfologyWord& r : m.m_Results) {
      out += r.Form() + ' ' + std::to_string(r.m_Variant) + '/' + std::to_string(r.m_VariantCount) + ' ' +
             std::to_string(r.m_DicIndex) + ' ' + std::string(r.Lemma()) + ' ' + std::string(r.Stem()) + ' ' +
             std::string(r.EndType()) + ' ' + std::string(r.DicType()) + ' ' + std::to_string(r.m_Index) + ' ' +
             std::to_string(r.m_Type) + ' ' + std::to_string(m.UserLineOf(r.m_DicIndex));
      for (int16_t g : r.m_Gram) out += ' ' + std::to_string(g);
      out += '\n';
    }
  }
  return out;
}

// The text path: a morphology over the three files named, never an image.
std::unique_ptr<CMorfology> FromText(const std::string& dir, const std::string& user_dic = {}) {
  return std::make_unique<CMorfology>(dir + "/main.dic", dir + "/end.mdl", dir + "/types.chn", user_dic);
}

class DataImageTest : public ::testing::Test {
 protected:
  void SetUp() override { ProcessTypeTable().UnloadTypes(); }
  void TearDown() override { ProcessTypeTable().UnloadTypes(); }

  // A copy of a data set with its image; the forms of all its entries and a few more.
  void Prepare(const std::string& source) {
    for (const char* name : {"main.dic", "end.mdl", "types.chn"})
      fs::copy_file(fs::path(source) / name, fs::path(dir_.Path()) / name, fs::copy_options::overwrite_existing);
    ASSERT_EQ(DataImage::WriteFor(dir_.Path()), std::nullopt);
    forms_ = {"", Cp("абв"), "abc", Cp("хвосты"), Cp("онаон")};
    std::unique_ptr<CMorfology> text = FromText(dir_.Path());
    for (const CDicWord& entry : text->Dic())
      for (const CMorfologyWord& form : text->FormsOf(entry)) forms_.push_back(form.Form());
  }
  std::string Image() const { return dir_.File(kDataImageName); }

  // The morphology of the data directory warns once, naming the image and
  // the problem, reads the text files and gives their readings.
  void ExpectFallback(const std::string& problem) {
    ProcessTypeTable().UnloadTypes();
    CMorfology m(dir_.Path());
    EXPECT_FALSE(m.FromImage());
    ASSERT_EQ(m.Notes().warnings.size(), 1u);
    EXPECT_EQ(m.Notes().warnings[0].path, Image());
    EXPECT_NE(m.Notes().warnings[0].text.find(problem), std::string::npos) << m.Notes().warnings[0].text;
    EXPECT_NE(m.Notes().warnings[0].text.find("the text files are read instead"), std::string::npos);
    EXPECT_EQ(Readings(m, forms_), Readings(*FromText(dir_.Path()), forms_));
  }

  testing::TempDir dir_{"image"};
  std::vector<std::string> forms_;
};

TEST_F(DataImageTest, ImageGivesTheReadingsOfTheTextFiles) {
  for (const char* source : {VESK_FIXTURES "/stol", VESK_FIXTURES "/guess"}) {
    SCOPED_TRACE(source);
    Prepare(source);
    CMorfology m(dir_.Path());
    EXPECT_TRUE(m.FromImage());
    EXPECT_TRUE(m.Notes().warnings.empty());
    EXPECT_EQ(m.m_DicCount, FromText(dir_.Path())->m_DicCount);
    for (bool guess : {false, true})
      EXPECT_EQ(Readings(m, forms_, guess), Readings(*FromText(dir_.Path()), forms_, guess));
  }
}

TEST_F(DataImageTest, UserDictionaryJoinsTheImageAsItJoinsTheTextFiles) {
  Prepare(VESK_FIXTURES "/stol");
  const std::string user = dir_.Write("user.dic", Cp("гугл like стол\nкотик = котик 3 мс\n"));
  CMorfology m(dir_.Path(), user);
  EXPECT_TRUE(m.FromImage());
  EXPECT_EQ(m.UserEntryCount(), 2);
  forms_.insert(forms_.end(), {Cp("гугла"), Cp("котика"), Cp("котику")});
  EXPECT_EQ(Readings(m, forms_), Readings(*FromText(dir_.Path(), user), forms_));
}

// A text file changed after the image was made, even to the same size and
// time stamp, makes the image stale.
TEST_F(DataImageTest, ChangedTextFileMakesTheImageStale) {
  for (const char* name : {"main.dic", "end.mdl"}) {
    SCOPED_TRACE(name);
    Prepare(VESK_FIXTURES "/stol");
    const std::string path = dir_.File(name);
    const fs::file_time_type stamp = fs::last_write_time(path);
    std::string text = ReadAll(path);
    text[text.find(Cp("а"))] = Cp("у")[0];
    dir_.Write(name, text);
    fs::last_write_time(path, stamp);
    ExpectFallback(std::string("the image was made from another ") + name);
  }
  fs::remove(dir_.File("main.dic"));
  ProcessTypeTable().UnloadTypes();
  CMorfology m(dir_.Path());
  EXPECT_FALSE(m.FromImage());
  EXPECT_EQ(m.MissingFiles(), std::vector<std::string>{dir_.File("main.dic")});
}

TEST_F(DataImageTest, DamagedOrForeignImageIsReadNever) {
  Prepare(VESK_FIXTURES "/stol");
  const std::string sound = ReadAll(Image());
  std::string other_version = sound;
  other_version[8] = 99;
  std::string flipped = sound;
  flipped[sound.size() - 3] ^= 0x10;
  const struct {
    std::string bytes;
    std::string problem;
  } cases[] = {
      {sound.substr(0, sound.size() / 2), "it is cut short"},
      {sound.substr(0, 20), "it is cut short"},
      {sound + "more", "it is too long"},
      {flipped, "its checksum fails"},
      {other_version, "the image has format version 99, this vesk reads version 4"},
      {"main.dic 0 мс\n", "it is no data image"},
      {"", "it is empty"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.problem);
    dir_.Write(kDataImageName, c.bytes);
    ExpectFallback(c.problem);
  }
  fs::remove(Image());
  fs::create_directory(Image());
  ExpectFallback("not a regular file");
}

// Cut short at any byte, the image is refused with one warning and the
// text files give the readings.
TEST_F(DataImageTest, ImageCutShortAtAnyByteIsReadNever) {
  Prepare(VESK_FIXTURES "/stol");
  const std::string sound = ReadAll(Image());
  const std::string expected = Readings(*FromText(dir_.Path()), forms_);
  for (size_t size = 0; size < sound.size(); ++size) {
    dir_.Write(kDataImageName, sound.substr(0, size));
    ProcessTypeTable().UnloadTypes();
    CMorfology m(dir_.Path());
    ASSERT_FALSE(m.FromImage()) << size;
    ASSERT_EQ(m.Notes().warnings.size(), 1u) << size;
    ASSERT_EQ(Readings(m, forms_), expected) << size;
  }
}

// A copy of the data directory (other inodes and times, the same bytes)
// still uses its image; so does a directory whose types.chn changed after
// the image was made, its readings following the new types.chn.
TEST_F(DataImageTest, CopiedDirectoryUsesItsImageAndTypesFollowTypesChn) {
  Prepare(VESK_FIXTURES "/stol");
  testing::TempDir copy("image_copy");
  for (const char* name : {"main.dic", "end.mdl", "types.chn", kDataImageName})
    fs::copy_file(dir_.File(name), copy.File(name), fs::copy_options::overwrite_existing);
  ProcessTypeTable().UnloadTypes();
  {
    CMorfology m(copy.Path());
    EXPECT_TRUE(m.FromImage());
    EXPECT_TRUE(m.Notes().warnings.empty());
    EXPECT_EQ(Readings(m, forms_), Readings(*FromText(dir_.Path()), forms_));
  }
  const std::string before = Readings(*FromText(copy.Path()), forms_);
  std::string types = ReadAll(copy.File("types.chn"));
  for (size_t code = types.find('x'); code != std::string::npos && code + 3 < types.size();
       code = types.find('x', code + 1))
    types[code + 3] = types[code + 3] == '7' ? '8' : '7';
  copy.Write("types.chn", types);
  ProcessTypeTable().UnloadTypes();
  CMorfology m(copy.Path());
  EXPECT_TRUE(m.FromImage());
  EXPECT_TRUE(m.Notes().warnings.empty());
  const std::string changed = Readings(m, forms_);
  EXPECT_NE(changed, before);
  ProcessTypeTable().UnloadTypes();
  EXPECT_EQ(changed, Readings(*FromText(copy.Path()), forms_));
}

// The seal beside an image that `build-data` wrote spares its checksum
// while no write touched the file; the same bytes written again, a damaged
// or missing seal, a seal of another image or one older than the image:
// the checksum is taken.
TEST_F(DataImageTest, SealSparesTheChecksumOfAnImageNoWriteTouched) {
  Prepare(VESK_FIXTURES "/stol");
  const std::string seal = Image() + kDataImageSealSuffix;
  const std::string sound = ReadAll(Image()), sound_seal = ReadAll(seal);
  testing::TempDir other("image_other");
  for (const char* name : {"main.dic", "end.mdl", "types.chn"}) fs::copy_file(dir_.File(name), other.File(name));
  other.Write("main.dic", ReadAll(other.File("main.dic")) + Cp("хвост 0 мс\n"));
  ASSERT_EQ(DataImage::WriteFor(other.Path()), std::nullopt);
  std::string flipped = sound_seal;
  flipped[12] ^= 1;
  const struct {
    const char* what;
    std::function<void()> change;
    bool taken;
  } cases[] = {
      {"as written", [] {}, false},
      {"the image written again", [&] { dir_.Write(kDataImageName, sound); }, true},
      {"a damaged seal", [&] { dir_.Write(seal.substr(seal.rfind('/') + 1), flipped); }, true},
      {"a seal of another image",
       [&] { fs::copy_file(other.File(fs::path(seal).filename()), seal, fs::copy_options::overwrite_existing); }, true},
      {"no seal", [&] { fs::remove(seal); }, true},
      // Not written after the image's last change: a write in the same step
      // of the file system's clock could have kept the image's stamp.
      {"a seal older than the image",
       [&] { fs::last_write_time(seal, fs::last_write_time(Image()) - std::chrono::seconds(1)); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(DataImage::WriteFor(dir_.Path()), std::nullopt);
    c.change();
    ProcessTypeTable().UnloadTypes();
    CMorfology m(dir_.Path() + "/main.dic", dir_.Path() + "/end.mdl", dir_.Path() + "/types.chn");
    const DataImage::Outcome outcome = DataImage::Load(Image(), dir_.File("end.mdl"), dir_.File("main.dic"), m);
    EXPECT_EQ(outcome.verdict, DataImage::Verdict::kLoaded) << outcome.problem;
    EXPECT_EQ(outcome.checksum_taken, c.taken);
  }
}

// Bytes changed anywhere, with a checksum that fits them: the image is read
// or refused as damaged, never trusted beyond its arrays.
TEST_F(DataImageTest, ChangedBytesWithAFittingChecksumAreCheckedAgainstTheArrays) {
  Prepare(VESK_FIXTURES "/stol");
  const std::string sound = ReadAll(Image());
  std::mt19937 random(7);
  int refused = 0;
  for (int round = 0; round < 100; ++round) {
    std::string image = sound;
    for (int k = 0; k < 1 + round % 4; ++k) image[32 + random() % (image.size() - 32)] = static_cast<char>(random());
    DataImage::Reseal(image);
    dir_.Write(kDataImageName, image);
    ProcessTypeTable().UnloadTypes();
    CMorfology m(dir_.Path());
    refused += !m.FromImage();
    Readings(m, forms_);  // stays inside the arrays, whatever it gives
  }
  EXPECT_GT(refused, 0);
}

// The real data set, when it is built: the image gives the readings of the
// text files for every word of the real corpus.
TEST_F(DataImageTest, RealDataSetGivesTheSameReadingsFromItsImage) {
  if (!fs::exists(VESK_REAL_DATA "/main.dic") || !fs::exists(VESK_REAL_CORPUS))
    GTEST_SKIP() << "no real data set or corpus";
  for (const char* name : {"main.dic", "end.mdl", "types.chn"})
    fs::copy_file(fs::path(VESK_REAL_DATA) / name, fs::path(dir_.Path()) / name);
  ASSERT_EQ(DataImage::WriteFor(dir_.Path()), std::nullopt);
  std::set<std::string> words;
  const std::string corpus = workbench::Utf8ToCp1251(ReadAll(VESK_REAL_CORPUS));
  for (size_t i = 0; i < corpus.size();) {
    size_t end = i;
    while (end < corpus.size() && static_cast<unsigned char>(corpus[end]) >= 0xC0) ++end;
    if (end > i) words.insert(corpus.substr(i, end - i));
    i = end + 1;
  }
  const std::vector<std::string> forms(words.begin(), words.end());
  CMorfology image(dir_.Path());
  ASSERT_TRUE(image.FromImage());
  EXPECT_EQ(Readings(image, forms), Readings(*FromText(dir_.Path()), forms));
}

}  // namespace
}  // namespace vesk
