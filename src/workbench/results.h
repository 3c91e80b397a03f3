// The results of a run in the formats other tools read: CoNLL-U and JSON
// Lines, one sentence at a time, from the readings view of a sentence as
// the script left it (analysis/readings_view.h). UTF-8.
//
// Each word of the sentence is a token: its id (counted over all tokens), its form,
// the lemma, part of speech (UPOS, and the data set's own part of speech as
// XPOS) and features of its first admitted reading in Universal
// Dependencies names (analysis/ud_map.h), and every admitted reading in
// MISC (Readings=lemma/UPOS/Feat=Value,...;...). A group with a main word
// attaches its other members to the main word, the group's type the
// relation (HEAD and DEPREL), and its main word to the main word of its
// parent group (so a subject group whose parent is the predicate group
// makes the subject depend on the predicate as `подлежащее`). Every other
// membership is Group=NUMBER:TYPE in MISC. The first word left without a
// head is the root; the other words without one attach to it as `punct`
// (punctuation) or `dep`. An attachment that would close a cycle, or give
// a word a second head, is a membership in MISC instead.
//
// A token of the sentence without a position (it holds letters or digits
// but got no reading: a word the dictionary does not know, a Latin word, a
// number, a mixed token) is written too, in its place: lemma `_`, UPOS X,
// XPOS `_`, the features Universal Dependencies has for its kind
// (Foreign=Yes, NumForm=Digit), attached to the root as `dep`, and in MISC
// NoPosition=Yes and PartOfSpeech= its kind as all words name it
// (analysis/all_words.h); in JSON "no_position": true and
// "part_of_speech". Ids count every token written, and heads and the
// groups' members name tokens by those ids. A sentence without tokens is
// not written.
//
//   ResultsWriter writer(ResultsFormat::kConllu, [&](std::string_view utf8) { return file.WriteLines(utf8); });
//   events.sentence_watcher = &writer;   // every sentence the script leaves
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/readings_view.h"

namespace vesk::workbench {

enum class ResultsFormat { kConllu, kJsonLines };

// By the file's extension: .conllu, .jsonl; nullopt for anything else.
std::optional<ResultsFormat> ResultsFormatOf(std::string_view path);

// One sentence (comments, token lines, the empty line that ends it); empty
// for a sentence without words. `sent_id` is the number in "# sent_id".
std::string ConlluSentence(const SentenceView& view, int sent_id);
// The same as one JSON object on one line.
std::string JsonSentence(const SentenceView& view, int sent_id);
// One word with all its admitted readings, as one JSON object (no line end).
std::string JsonWord(const WordView& word);

// A word form and its readings (all admitted) as a word of a sentence,
// its characteristics named by the types.par of `names`.
WordView ViewWord(const CVeskax& names, const std::string& form, const std::vector<CMorfologyWord>& readings);

// Writes every sentence the script is done with to `sink` (whole lines,
// UTF-8); the sink answers false when it cannot write, and is told nothing
// more.
class ResultsWriter : public SentenceWatcher {
 public:
  using Sink = std::function<bool(std::string_view utf8)>;
  ResultsWriter(ResultsFormat format, Sink sink) : format_(format), sink_(std::move(sink)) {}

  void SentenceLoaded(const CVeskax&, int) override {}
  void SentenceLeft(const CVeskax& veskax, int sentence) override;
  bool Failed() const { return failed_; }

 private:
  ResultsFormat format_;
  Sink sink_;
  bool failed_ = false;
};

}  // namespace vesk::workbench
