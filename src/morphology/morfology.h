// CMorfology: the morphological processor. It owns the dictionary of stems,
// the endings models and the stem index, and gives every word form its
// readings (AnalyseWord), appended to m_Results or to a list of the caller's.
// The texts of the readings are views into the morphology (word.h): they
// stay valid while it lives and its data are not changed.
//
// Once built, a morphology is only read by the analysis of a word into a
// caller's own list: threads may share one (each with its own list), as the workers of a run over shards of a corpus
// do.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_store.h"
#include "graphematics/lingvo.h"
#include "graphematics/word.h"
#include "morphology/data_file.h"
#include "morphology/endings_model.h"

namespace vesk {

class CGuesser;
struct AnalysisInto;
struct MorfologyTables;  // morfology_tables.h, internal to the morphology

class CMorfology : public CLingvo {
 public:
  std::vector<CMorfologyWord> m_Results;  // readings appended by AnalyseWord
  int m_DicCount = 0;                     // the number of dictionary entries

  // Loads the type table of the process (if it is still empty), the endings
  // models, the dictionary, and builds the index. A data directory's image
  // (data_image.h) stands in for main.dic, end.mdl and the index when it was
  // made from the files as they are; an image that is damaged, of another
  // format version or older than the files is a warning, and the files are
  // read. A file that is not there
  // gives an empty table; it is noted in MissingFiles(). Damaged lines are
  // noted as warnings, a file that cannot be used at all (a directory, a
  // FIFO, a device) as an error: Notes(). With a user dictionary
  // (user_dictionary.h), its entries join the dictionary before the index
  // is built, each after the entries of main.dic with its stem; a user
  // dictionary that cannot be read adds nothing (UserDicFound()), and one
  // that is there but no regular file (or unreadable) is an error of
  // Notes() as well.
  CMorfology(const std::string& dic_path, const std::string& model_path, const std::string& types_path,
             const std::string& user_dic_path = {});
  // The same with main.dic, end.mdl and types.chn of a data directory.
  explicit CMorfology(const std::string& data_dir);
  CMorfology(const std::string& data_dir, const std::string& user_dic_path);
  ~CMorfology() override;

  // The dictionary entries, sorted by stem. A morphology read from a data
  // image makes them on first use (the analysis of a word in the
  // dictionary needs none of them); several threads may ask at once.
  const std::vector<CDicWord>& Dic() const;

  // The data files that could not be opened, as the paths given.
  const std::vector<std::string>& MissingFiles() const { return m_Notes.missing; }
  // Everything loading found wrong with the data files.
  const DataNotes& Notes() const { return m_Notes; }
  // Whether the dictionary, models and index came from the data image.
  bool FromImage() const { return m_FromImage; }

  // ---- the user dictionary ----
  const std::string& UserDicPath() const { return m_UserDicPath; }
  bool UserDicFound() const { return m_UserDicFound; }
  // Its lines that were skipped, with the reasons.
  const std::vector<DataWarning>& UserDicWarnings() const { return m_UserDicWarnings; }
  // The user dictionary's line that gave entry x (from 1), 0 for main.dic.
  int UserLineOf(int x) const { return m_UserLines.empty() ? 0 : m_UserLines[x]; }
  int UserEntryCount() const { return m_UserEntryCount; }

  // ---- guessing ----
  // With guessing on, a form that gets no reading from the dictionary gets
  // the readings the guesser predicts from its final letters (guesser.h),
  // with the dictionary type kGuessTypeName and, in m_DicIndex, the
  // dictionary entry whose paradigm it follows. Off by default.
  void SetGuessing(bool on) { m_Guessing = on; }
  bool Guessing() const { return m_Guessing; }

  // ---- where a reading came from ----
  struct Origin {
    enum class Source { kMain, kUser, kGuess };
    Source source = Source::kMain;
    int model = 0;          // the endings model
    std::string ending;     // what follows the stem in the (lower-cased) form
    int user_line = 0;      // kUser: its line in the user dictionary
    std::string like;       // kGuess: the normal form of the entry whose paradigm it follows
    std::string like_type;  // kGuess: that entry's dictionary type
  };
  // For a reading this morphology gave (its m_DicIndex names an entry).
  Origin OriginOf(const CMorfologyWord& reading) const;

  // ---- the paradigm of an entry ----
  // One record per entry of the model of a dictionary entry: the form
  // (stem and ending, in m_Text), its lemma and characteristics, as the
  // analysis would give them; m_Variant is the model entry's index.
  std::vector<CMorfologyWord> FormsOf(const CDicWord& entry);

  // Builds the stem index over m_Dic[0, m_DicCount) and ends
  // with PrepareReadings. Readings given before it are no longer valid.
  void BuildIndex();
  // Works out what the readings of the loaded dictionary and models take
  // from them once (reading_tables.h, and the first entry of each ending
  // of a model): the end of BuildIndex, and what a load that restores the
  // index without building it must call unless the image held them too.
  // Readings given before it are no longer valid.
  void PrepareReadings();
  // The normal form of dictionary entry x (after PrepareReadings).
  std::string_view LemmaOf(int x) const;

  // Appends one record per reading of form to m_Results (none for a form
  // holding a lower-case Latin letter or matching nothing). token_index goes
  // to m_Index and graph_type to m_Type of every record.
  void AnalyseWord(std::string form, int token_index, int graph_type);

  // AnalyseWord into the caller's list: nothing of the morphology changes
  // (the guesser, made on first use, is shared under a lock), so several
  // threads may call it at once.
  void AnalyseWord(std::string form, int token_index, int graph_type, std::vector<CMorfologyWord>& results) const;

  // The model of a dictionary entry; an empty model for a number with no line.
  // From a data image the models are made on first use, as Dic() is.
  const EndingsModel& ModelOf(int number) const;
  const std::vector<EndingsModel>& Models() const;

 private:
  friend class DataImage;  // writes and reads the dictionary, models, index and tables of the readings whole

  // A text file of the data directory as read: its bytes (none when it
  // could not be read) and what reading it noted.
  struct TextFile {
    std::string path;
    std::optional<std::string> bytes;
    DataNotes notes;
  };
  static TextFile ReadText(const std::string& path);
  void AddNotes(const DataNotes& notes);

  CMorfology();
  void Load(const std::string& dic_path, const std::string& model_path, const std::string& types_path,
            const std::string& user_dic_path, const std::string& image_path);
  // The notes of reading the file, then the parse of its bytes.
  void ParseModels(const TextFile& file);
  void ParseDictionary(const TextFile& file);

  // The entries; from an image, m_DicFromImage fills them on first use.
  mutable std::vector<CDicWord> m_Dic;
  mutable std::once_flag m_DicOnce;
  std::function<void(std::vector<CDicWord>&)> m_DicFromImage;
  std::vector<CDicWord>& WholeDic();  // the entries made, to be changed
  // The endings models (model k is line k of end.mdl), made as the entries are.
  mutable std::vector<EndingsModel> m_Models;
  mutable std::once_flag m_ModelsOnce;
  std::function<void(std::vector<EndingsModel>&)> m_ModelsFromImage;

  DataNotes m_Notes;
  std::string m_UserDicPath;
  bool m_UserDicFound = false;
  std::vector<DataWarning> m_UserDicWarnings;
  std::vector<int> m_UserLines;  // per entry: its user dictionary line, 0 for main.dic; empty without user entries
  int m_UserEntryCount = 0;
  std::shared_ptr<const void> m_ImageHold;
  bool m_FromImage = false;  // a data image that the index, the runs and the tables read, kept mapped
  // The index, the runs and the tables of the readings, which the analysis
  // of a form walks; never null.
  std::unique_ptr<MorfologyTables> m_Tables;
  // Texts of readings that neither the dictionary nor the models hold
  // (guessed stems and lemmas, FormsOf): kept while the morphology lives.
  mutable TextStore m_Texts;

  void MergeUserDictionary(const std::string& path);
  void AnalyseInto(std::string form, int token_index, int graph_type, std::vector<CMorfologyWord>& results) const;
  void AppendGuesses(const std::string& form, const AnalysisInto& into) const;

  bool m_Guessing = false;
  // The guesser and its characteristics (in m_Tables), shared by all
  // callers under the lock: made on first use, dropped when the index is
  // built again.
  mutable std::mutex m_GuessLock;
  mutable std::unique_ptr<CGuesser> m_Guesser;
};

// Leaves a morphology to the end of the process: it is never destroyed, so
// a command about to exit does not free its tables piece by piece (the
// system takes the memory back at once); it stays reachable, so leak
// checkers do not count it.
CMorfology& KeepToExit(std::unique_ptr<CMorfology> morfology);

// Lower-cases a word form as the analysis does: bytes 0xC0..0xDF (А..Я) become
// 0xE0..0xFF (а..я); nothing else changes. Returns false when the result holds
// a lower-case Latin letter.
bool LowerCaseForm(std::string& form);

}  // namespace vesk
