// CVeskax: the analysis object of a run. It owns the corpus tokenised into
// tokens and sentences (its base), holds the one sentence the script works on (the
// words, all their readings, role flags, the current word position, the
// syntax groups), the parameter type table that names the grammatical
// characteristics, and the word lists; and it carries out every builtin a
// script calls (Dispatch).
//
//   CVeskax veskax(CVeskax::kFromFile, corpus_path, data_dir);
//   veskax.Analyse(&one);
//   veskax.m_NextSentence = 0;
//   veskax.m_Morfology = &morfology;           // borrowed
//   veskax.Dispatch("loadsent", {});           // "#2"
//   veskax.Dispatch("check", {"\"морф падеж=именительный\""});
//
// All texts are code page 1251. The library writes no file of its own: the
// syntax groups of "outveskax" go to m_SyntaxSink, which the front end
// provides.
#pragma once

#include <deque>
#include <array>
#include <climits>
#include <optional>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "analysis/builtin_args.h"
#include "analysis/form_cache.h"
#include "engine/builtin_host.h"
#include "graphematics/graphematyk.h"
#include "graphematics/long_sentences.h"
#include "graphematics/word.h"
#include "morphology/data_file.h"
#include "morphology/type_table.h"

namespace vesk {

class CMorfology;
struct PatternElement;

// One record of types.par: one value of one grammatical characteristic.
struct ParType {
  std::string m_Name;       // the characteristic
  int m_Position = 0;       // 1..14 in m_Gram; 0 for the role pseudo-characteristic
  std::string m_ValueName;  // the value
  int m_Code = 0;           // its code in m_Gram (a role number at position 0)
};

// One loaded word list file.
struct WordList {
  std::vector<std::string> m_Left;   // the entries (the left column)
  std::vector<std::string> m_Right;  // the right column of a two-column list
  int m_Number = 0;                  // first number of the file
  int m_Columns = 0;                 // second number: 2 or more means two columns
  char m_Separator = 0;              // column separator; 0 for one column
};

// A parsed ling value: parallel lists of characteristic positions and codes.
struct Pattern {
  std::vector<int> m_Positions;
  std::vector<int> m_Codes;
  bool Empty() const { return m_Positions.empty(); }
};

// One syntax group of the current sentence.
struct Group {
  static constexpr int kUnset = -1;
  int m_Id = 0;                // from the process-wide group counter
  std::vector<int> m_Members;  // word positions, in the order added
  int m_Type = -1;             // 1..10, or -1
  int m_Main = kUnset;         // main word position
  int m_Parent = kUnset;       // parent group number
};

// Two agreeing analyses found by "sinhro" (indices into m_Analyses).
struct AnalysisPair {
  int m_First = 0;
  int m_Second = 0;
};

class CVeskax;

// A watcher of the sentences a run works on: told when "loadsent" has
// loaded a sentence (before the script has touched it) and when the script
// is done with it (the next "loadsent" is about to replace it, or the run
// has ended). Sentences are numbered from 0 in the corpus.
class SentenceWatcher {
 public:
  virtual ~SentenceWatcher() = default;
  virtual void SentenceLoaded(const CVeskax& veskax, int sentence) = 0;
  virtual void SentenceLeft(const CVeskax& veskax, int sentence) = 0;
};

class BuiltinTracer;
struct BuiltinDetail;
struct RuleCache;
struct RuleSetRef;

class CVeskax : public CGraphematyk, public CBuiltinHost {
 public:
  using Args = std::span<const std::string>;
  // The operation of one builtin (dispatch.cpp, rule_table.cpp).
  using Handler = int (CVeskax::*)(const Args&);
  // Receives the lines one "outveskax" call writes (code page 1251, CR LF
  // line ends; empty when there are no groups).
  using SyntaxSink = std::function<void(std::string_view lines)>;
  // Told after every "loadsent" how many sentences have been asked for, out
  // of all sentences of the corpus.
  using ProgressSink = std::function<void(int loaded, int total)>;

  // The corpus file read whole (not yet analysed); the word lists and
  // types.par from `data_dir`, by paths joined to it.
  CVeskax(FromFileTag, const std::string& corpus_path, const std::string& data_dir);
  // The same over a text in memory.
  CVeskax(std::string_view text, const std::string& data_dir);
  ~CVeskax() override;

  // ---- data members, in this order ----
  int m_PatternRole = -1;  // role named by the last parsed pattern, or -1
  int m_NextSentence = 0;  // the sentence the next "loadsent" loads
  std::string m_Result;    // result text of the last builtin call
  std::vector<ParType> m_ParTypes;
  std::vector<CMorfologyWord> m_Analyses;  // readings of the current sentence
  std::vector<AnalysisPair> m_Pairs;       // pairs of the last "sinhro"
  // The position "find" answers when nothing is found; "find" and "left"
  // take a current position of that value as the number of words.
  static constexpr int kNotFound = 9999;
  int m_Current = 0;                  // current word position
  CMorfology* m_Morfology = nullptr;  // borrowed
  std::vector<Group> m_Groups;
  // The groups' numbers are increasing (as the counter gives them), so a
  // group is found by halving; a counter set back makes them not, and
  // groups are then found by a walk, the first of a number.
  bool m_GroupsOutOfOrder = false;
  std::vector<CVeskaxWord> m_SentenceWords;
  std::vector<WordList> m_Lists;  // predl, vvodn, soyuz, then loadlist's
  // The tokens of the current sentence that hold letters or digits but got
  // no position (no reading, and all words off), in text order, each with
  // the position of the word after it (the number of words before it).
  struct Unplaced {
    int m_Before = 0;
    std::string m_Text;
  };
  std::vector<Unplaced> m_Unplaced;

  // Front-end hooks (none by default).
  SyntaxSink m_SyntaxSink;
  ProgressSink m_Progress;
  SentenceWatcher* m_Watcher = nullptr;  // borrowed; null for none
  BuiltinTracer* m_Tracer = nullptr;     // borrowed; null for none
  // The user's folder of word lists, where "loadlist" looks after the data
  // directory's lists folder; empty for none.
  std::string m_UserListsDir;

  // A corpus read in blocks that end at sentence ends
  // (graphematics/sentence_blocks.h): the base holds one block at a time,
  // and "loadsent" reads the next block when the sentences of this one are
  // used up. Null when the base holds the whole corpus.
  using BlockSource = std::function<bool(std::string& block)>;
  BlockSource m_NextBlock;
  int m_BlockFirstSentence = 0;  // sentences of the corpus before the block held
  // Sentences of the whole corpus before the text this object reads (a
  // shard's first_sentence), for "sentnum".
  int m_CorpusFirstSentence = 0;
  // The text begins after a cut between sentences (VeskaxSetup::continued).
  bool m_Continued = false;
  // All sentences of the corpus, for progress, when it is read in blocks
  // (-1: unknown; progress then counts the sentences read so far).
  int m_TotalSentences = -1;
  // Sentences of more tokens are split into parts of this many (0: never),
  // each told to m_SentenceInParts (numbered in the corpus).
  int m_MaxSentenceTokens = 0;
  std::function<void(const SentenceInParts& split, std::string_view beginning)> m_SentenceInParts;

  // The process-wide group counter; never reset while the program runs.
  inline static int s_GroupCounter = 0;
  // The counter "creategroup" takes numbers from: the process-wide one, or
  // one of a run's own (a run over a shard of a corpus numbers its groups
  // from 0, whatever other runs of the process do at the same time).
  int* m_GroupCounter = &s_GroupCounter;

  // ---- construction helpers ----
  // Data files that could not be opened, as the paths tried.
  const std::vector<std::string>& MissingFiles() const { return m_Notes.missing; }
  // Everything loading found wrong with the word lists and types.par.
  const DataNotes& Notes() const { return m_Notes; }
  bool LoadList(const std::string& path);
  void LoadParTypes(const std::string& path);
  int FindParType(std::string_view key, int start, bool by_value, int position) const;

  // ---- CBuiltinHost ----
  int Dispatch(std::string name, std::vector<std::string> args) override;
  int DispatchEntry(int entry, Args args) override;
  std::string GetResult() const override { return m_Result; }
  std::string FailureCause() const override { return m_FailureCause; }
  void ReadResult(std::string& out) const override { out = m_Result; }
  int DispatchKnown(int entry, KnownCall& call) override;
  void ProgramCompiled() override;
  std::string CanonicalLing(const std::string& ling) override;
  std::string JoinLing(const std::string& left, const std::string& right) override;

  // ---- patterns ----
  Pattern ParsePattern(std::string_view text);
  std::string FormatPattern(const Pattern& pattern) const;
  static int GramAt(const CMorfologyWord& analysis, int position);
  static bool Fits(const CMorfologyWord& analysis, const Pattern& pattern);

  // ---- the corpus ----
  // Runs the graphematic analysis over the text held and splits its long
  // sentences (once per block; `continued` for a block after the first).
  void TokeniseText(bool continued = false);
  // The next block of a corpus read in blocks in place of the one held,
  // tokenised; false after the last.
  bool ReadNextBlock();

  // ---- the current sentence ----
  // Every token that holds letters or digits gets a position: one without
  // readings takes the one reading of its kind (analysis/all_words.h), whose
  // values join the parameter types. Set before the first "loadsent".
  void SetAllWords();
  bool AllWords() const { return m_AllWords; }
  bool LoadSentence();
  bool DeriveRoles(int token_type, CVeskaxWord& word, int& counter, int end);
  bool MoveLeft(long long n);
  std::string SentenceText() const;
  std::string_view SentenceSpan() const;
  // The sentence "loadsent" loaded last, while the script works on it
  // (from 0); -1 before the first and after a "loadsent" past the end.
  int LoadedSentence() const { return m_LoadedSentence; }
  // The run has ended: the watcher is told that the script is done with
  // the sentence it worked on.
  void LeaveSentence();
  bool NamesWord(long long position) const {
    return position >= 0 && position < static_cast<long long>(m_SentenceWords.size());
  }
  int WordCount() const { return static_cast<int>(m_SentenceWords.size()); }

  // ---- questions (w = -1: the current word; the word must exist) ----
  int CheckRole(int w, int role) const;
  int CheckPattern(const Pattern& pattern, int w) const;
  int CheckText(std::string_view text, bool lemma, int w) const;

  // ---- groups ----
  static int GroupTypeCode(std::string_view text);
  static std::string GroupTypeNames();
  // The name of a group type code as a script writes it (quotes included),
  // or empty for a code that is no type.
  static std::string GroupTypeNameOf(int code);
  int CreateGroup(int type);
  bool AddToGroup(int g, int w);
  bool DeleteGroup(int g);
  void UniteGroups(int g1, int g2);
  Group* FindGroup(int g);
  void WriteSyntax();

  // ---- agreement ----
  int Agree(int a, int b, int c, int d);
  void DeleteByPattern(const Pattern& pattern, int w);
  void DeleteByPairs(int a, int b);

  // ---- why a builtin failed (failures.cpp) ----
  // A builtin that fails says why through one of these, each returning 0.
  int Fail(std::string why);
  int FailCount(std::string_view builtin, size_t got, std::string_view takes);
  int FailNumber(std::string_view argument, std::string_view what);
  int FailWord(long long position, bool given);  // a position that names no word
  // An optional word position argument (null: the current word); navigation.cpp.
  bool ReadWordPosition(const std::string* arg, int& w);
  int FailGroup(long long g);  // a number that names no group
  // Why a pattern text reads as the empty pattern (for a failure).
  std::string EmptyPatternCause(std::string_view text);
  // Every element of a pattern text that is not read as written, and where
  // reading stops, as sentences for the user (pattern_check.cpp); empty for
  // a pattern read exactly as written.
  std::vector<std::string> PatternProblems(std::string_view text) const;

  // ---- the trace of a builtin call (trace_detail.cpp) ----
  // What the call of `name` with `a`, just made, looked at; `before` holds
  // the admitted flag of every reading of the sentence before the call.
  BuiltinDetail DescribeCall(const std::string& name, const Args& a, const std::vector<char>& before);

  // ---- builtins: one signature, listed in dispatch.cpp ----
  int BuiltinFind(const Args& a);
  int BuiltinCheck(const Args& a);
  int BuiltinSinhro(const Args& a);
  int BuiltinDel(const Args& a);
  int BuiltinLeft(const Args& a);
  int BuiltinRight(const Args& a);
  int BuiltinPlace(const Args& a);
  int BuiltinGetnow(const Args& a);
  int BuiltinGetword(const Args& a);
  int BuiltinGetsent(const Args& a);
  int BuiltinLoadsent(const Args& a);
  int BuiltinCreategroup(const Args& a);
  int BuiltinAddtogroup(const Args& a);
  int BuiltinSettypegroup(const Args& a);
  int BuiltinDelgroup(const Args& a);
  int BuiltinUnitedgroup(const Args& a);
  int BuiltinSetmaingroup(const Args& a);
  int BuiltinSetpargroup(const Args& a);
  int BuiltinOutveskax(const Args& a);
  int BuiltinLoadlist(const Args& a);
  int BuiltinFindinlist(const Args& a);

  // ---- the library of rule builtins (rule_entries.h, rule_table.cpp) ----
  static Handler RuleHandler(int rule);
  int RuleRemove(const Args& a);  // rule_builtins_readings.cpp
  int RuleSelect(const Args& a);
  int RuleCount(const Args& a);
  int RuleLemma(const Args& a);
  int RuleAt(const Args& a);  // rule_builtins_context.cpp
  int RuleAtall(const Args& a);
  int RuleNearest(const Args& a);
  int RuleFormin(const Args& a);  // rule_builtins_forms.cpp
  int RuleLemmain(const Args& a);
  int RuleMatch(const Args& a);
  int RuleShape(const Args& a);
  int RuleAnd(const Args& a);  // rule_builtins_logic.cpp
  int RuleOr(const Args& a);
  int RuleNot(const Args& a);
  int RuleSentnum(const Args& a);

 private:
  // A question of "check" and "find": a role, a pattern or a text.
  struct Question;
  struct FindRequest;
  bool ReadQuestion(const Args& a, size_t& next, Question& q);
  bool ReadCheck(const Args& a, Question& q, int& w);
  bool ReadFind(const Args& a, FindRequest& f);
  static bool Found(const FindRequest& f, int answer);
  int Ask(const Question& q, int w) const;
  int Resolve(int w) const { return w < 0 ? m_Current : w; }

  // The rule builtins' readings of their arguments (rule_builtins_readings.cpp).
  const Pattern* ReadingPattern(std::string_view builtin, const std::string& arg);
  bool ReadOffset(const std::string& arg, bool nonzero, int& offset);
  bool ReadContextQuestion(const std::string& arg, Question& q);
  int AskContext(const Question& q, int w);  // Ask, and a set of forms (rule_builtins_forms.cpp)
  bool FormIn(std::string_view set_text, int w);
  bool ReadSetOrList(const std::string& arg, std::string_view items, RuleSetRef& out);
  int Withdraw(const Args& a, std::string_view builtin, bool fitting);
  RuleCache& Rules();

  int RunBuiltin(int entry, Args args);
  int DispatchTraced(int entry, Args args);
  void TraceWord(int w, const Question* q, BuiltinDetail& detail);
  static std::string DescribeQuestion(const Question& q, const std::string& first);
  bool CheckElement(const PatternElement& element, std::vector<std::string>& problems) const;
  std::vector<std::string> DistinctNames(int position, bool values) const;
  std::string NearestElement(const std::string& name, const std::string& value, const ParType& read) const;
  void LoadDataFiles(const std::string& data_dir);
  void AnalyseToken(const std::string& form, int token);
  const std::unordered_set<std::string>& ListIndex(size_t list);

  // The sentence the next "loadsent" loads, in the block held (-1: none).
  int SentenceInBlock(int sentence) const;
  // The number in the corpus of token t of the block held (a corpus of more
  // than 2^31 tokens, which only blocks can read, numbers them modulo 2^32).
  int TokenOfCorpus(int t) const {
    return static_cast<int>(static_cast<unsigned>(m_BlockFirstToken) + static_cast<unsigned>(t));
  }
  // All sentences of the corpus as far as they are known, for progress.
  int SentencesForProgress() const;

  int m_LoadedSentence = -1;
  bool m_AllWords = false;
  // The lemmas of the readings of all words of the current sentence (a
  // deque: its texts never move while it grows).
  std::deque<std::string> m_KindLemmas;
  // Gives token `t` (text `form`, no readings) the reading of its kind, or
  // notes it as unplaced; whether it became a word.
  bool PlaceWithoutReading(const CGrWord& token, const std::string& form, int t);
  int m_BlockFirstToken = 0;     // tokens of the corpus before the block held
  int m_BlockFirstOriginal = 0;  // sentences before it, as the text has them before long ones are split
  int m_BlockOriginals = 0;      // sentences of the block held, before long ones are split
  int m_BlocksRead = 0;
  std::string m_Failure;       // why the builtin being run failed
  std::string m_FailureCause;  // the last failed call and why (Dispatch)
  std::string m_DataDir;       // ends with '/' (or is empty)
  DataNotes m_Notes;
  // Parsed patterns by text, with the role each names (or -1).
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  using ParsedPattern = std::pair<Pattern, int>;
  std::unordered_map<std::string, ParsedPattern, TextHash, std::equal_to<>> m_PatternCache;
  // ParsePattern without the copy: valid until the next parse.
  const ParsedPattern& ParseCached(std::string_view text);
  // The same for an argument of the call being run: a compiled literal's
  // (or a variable's that equals one) found by the literal's id, without
  // reading the text.
  const ParsedPattern& ParseArg(const std::string& arg);
  // The patterns asked for by literal id, by a hash of the id; emptied
  // with the cache and when the program is compiled again.
  struct PatternIdSlot {
    const std::string* id = nullptr;
    const ParsedPattern* parsed = nullptr;  // into m_PatternCache
  };
  std::array<PatternIdSlot, 64> m_PatternById;
  void ForgetPatternIds() { m_PatternById.fill({}); }
  // The arguments of the call being run and what the interpreter knows of
  // them (DispatchKnown); no facts outside such a call.
  const std::string* m_ArgTexts = nullptr;
  const ArgFact* m_ArgFacts = nullptr;
  size_t m_ArgCount = 0;
  const ArgFact* FactOf(const std::string& arg) const {
    if (!m_ArgFacts || &arg < m_ArgTexts || &arg >= m_ArgTexts + m_ArgCount) return nullptr;
    return &m_ArgFacts[&arg - m_ArgTexts];
  }
  // args::Number and args::ReadNumber of an argument, from the number the
  // interpreter knows when it knows one.
  // (Inline, so that the optional stays in registers; the reading of the
  // text is out of line.)
  [[gnu::always_inline]] std::optional<int> NumberArg(const std::string& arg) const {
    const ArgFact* fact = FactOf(arg);
    if (fact && fact->has_number && fact->number >= 0 && fact->number <= INT_MAX) return static_cast<int>(fact->number);
    return NumberOfText(arg);
  }
  [[gnu::noinline]] static std::optional<int> NumberOfText(const std::string& arg) { return args::Number(arg); }
  int ReadNumberArg(const std::string& arg) const {
    const ArgFact* fact = FactOf(arg);
    if (fact && fact->has_number && fact->number >= 0 && fact->number <= INT_MAX) return static_cast<int>(fact->number);
    return args::ReadNumber(arg);
  }
  // A number result (0 or more), its text and its number.
  void SetNumberResult(long long n) {
    m_Result = std::to_string(n);
    m_ResultIsNumber = n >= 0;
    m_ResultNumber = n;
  }
  // A three-valued result, "#" and the answer, in the result's own storage.
  void SetThreeResult(int answer) {
    if (answer >= 0 && answer <= 9) args::SetThree(m_Result, answer);
    else m_Result = args::Three(answer);
  }
  bool m_ResultIsNumber = false;
  long long m_ResultNumber = 0;
  const ParsedPattern& ParseUncached(std::string_view text);
  // Before the cache: the patterns asked for last, by a cheap hash of their
  // ends, so that a pattern asked again costs one comparison of its text.
  struct PatternFrontSlot {
    std::string text;
    const ParsedPattern* parsed = nullptr;  // into m_PatternCache; null when empty
  };
  std::array<PatternFrontSlot, 64> m_PatternFront;
  // The readings of the current sentence as the morphology gives them: the
  // analysis object's own, so that analysis objects on several threads can
  // share one morphology.
  std::vector<CMorfologyWord> m_MorfResults;
  // Readings of recent word forms, emptied when another morphology is
  // attached.
  FormCache m_FormCache;
  const CMorfology* m_FormCacheOwner = nullptr;
  // Left columns of the word lists as sets, built on first use.
  std::vector<std::unordered_set<std::string>> m_ListIndex;
  // What the rule builtins keep between calls (sets, regular expressions),
  // made on first use.
  std::unique_ptr<RuleCache> m_RuleCache;
};

// What a front end hands the factory besides the parser's arguments.
struct VeskaxSetup {
  // The corpus already decoded to code page 1251, used instead of reading
  // the corpus path; borrowed, it must live until the factory has run.
  const std::string* corpus_text = nullptr;
  // The corpus in blocks, used instead of both (CVeskax::m_NextBlock), and
  // what counts its sentences (for progress; called once, before the first
  // block is read; none: unknown).
  CVeskax::BlockSource next_block;
  std::function<int()> count_sentences;
  CVeskax::SyntaxSink syntax_sink;
  CVeskax::ProgressSink progress;
  SentenceWatcher* watcher = nullptr;  // borrowed
  // Told the path of every data file (word list, types.par) that could not
  // be opened.
  std::function<void(const std::string& path)> missing_file;
  // The user's folder of word lists (CVeskax::m_UserListsDir).
  std::string user_lists_dir;
  // Told what else loading found wrong with those files (damaged lines,
  // files that cannot be used), when anything.
  std::function<void(const DataNotes& notes)> data_notes;
  // The group counter of the analysis object, when not the process-wide
  // one (borrowed).
  int* group_counter = nullptr;
  // Sentences of more tokens are split into parts of this many (0: never).
  int max_sentence_tokens = 0;
  // Every word gets a position (CVeskax::SetAllWords).
  bool all_words = false;
  // Sentences of the whole corpus before the text (CVeskax::m_CorpusFirstSentence).
  int first_sentence = 0;
  // The text begins where a cut between sentences left the corpus (a shard
  // other than the first): with the spaces that ended the sentence before,
  // which are a token of that sentence, not of its first one.
  bool continued = false;
  // Told each sentence that was split into parts, with the text of its first tokens
  // (code page 1251).
  std::function<void(const SentenceInParts& split, std::string_view beginning)> sentence_in_parts;
  // Told the analysis object once it is made, last (the workbench's run
  // context keeps it typed).
  std::function<void(CVeskax& built)> built;
};

// The factory CParser calls to make its analysis object: builds a CVeskax,
// runs the graphematic analysis, sets the next sentence to 0, attaches the
// morphology and empties its result list.
HostFactory MakeVeskaxFactory(VeskaxSetup setup = {});
// The analysis object that factory makes, typed.
std::unique_ptr<CVeskax> MakeVeskax(const VeskaxSetup& setup, const std::string& corpus_path, CMorfology* morfology,
                                    const std::string& data_dir);

}  // namespace vesk
