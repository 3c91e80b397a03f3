// The results of a sentence in CoNLL-U and JSON Lines: lemma, part of
// speech and features of the first admitted reading, every admitted reading
// in MISC, and the groups as heads and relations; what cannot be a head
// (a second head, a cycle, a group without a main word) as memberships in
// MISC; the tokens without a position in their places. Over hand-made
// readings named by the small data set of the analysis tests; every text
// checked by the CoNLL-U validator of the tests.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "analysis/veskax.h"
#include "support/conllu_check.h"
#include "workbench/encoding.h"
#include "workbench/results.h"

namespace vesk::testing {
namespace {

using workbench::Cp1251ToUtf8;
using workbench::Utf8ToCp1251;

const std::string kData = VESK_SOURCE_DIR "/tests/analysis/fixtures/data/";

// gram is copied by index without a length check, so it must fit m_Gram. For the nouns below the
// fourth number is the case: {1, 2, 1, 1} is expected as Case=Nom, {1, 2, 1, 4} as Case=Acc.
CMorfologyWord Reading(const std::string& lemma, std::vector<int> gram, bool active = true) {
  CMorfologyWord r;
  r.SetText(CMorfologyWord::kLemma, Utf8ToCp1251(lemma));
  for (size_t i = 0; i < gram.size(); ++i) r.m_Gram[i] = static_cast<int16_t>(gram[i]);
  r.m_Active = active;
  return r;
}

// members and main are word positions counted from 0; main is a position in the sentence, not an
// index into members. parent is the id of another group.
Group MakeGroup(int id, int type, std::vector<int> members, int main = Group::kUnset, int parent = Group::kUnset) {
  return Group{id, std::move(members), type, main, parent};
}

// The token lines of a CoNLL-U sentence as "ID FORM HEAD DEPREL".
std::vector<std::string> Relations(const std::string& conllu) {
  std::vector<std::string> rows;
  std::istringstream lines(conllu);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, '\t');) f.push_back(cell);
    rows.push_back(f.at(0) + " " + f.at(1) + " " + f.at(6) + " " + f.at(7));
  }
  return rows;
}

class Results : public ::testing::Test {
 protected:
  // "Мама мыла раму ." with the given groups.
  SentenceView Sentence(std::vector<Group> groups) {
    SentenceView view;
    view.sentence = 1;
    // The doubled blank, the line break and the blank at the end must be folded: the tests expect
    // "Мама мыла раму."
    view.text = Utf8ToCp1251("Мама  мыла\r\nраму. ");
    auto add = [&](const std::string& form, std::vector<CMorfologyWord> readings) {
      WordView word = workbench::ViewWord(names_, Utf8ToCp1251(form), readings);
      // The flags are copied by index, which relies on ViewWord returning the readings one for one
      // in input order.
      for (size_t i = 0; i < readings.size(); ++i) word.readings[i].active = readings[i].m_Active;
      word.position = static_cast<int>(view.words.size());
      view.words.push_back(word);
    };
    add("Мама", {Reading("мама", {1, 2, 1, 1})});
    // The first reading is not admitted, so lemma and features must come from the second, and мыло
    // must be missing from MISC.
    add("мыла", {Reading("мыло", {1, 3, 1, 2}, false), Reading("мыть", {5, 2, 1, 0, 0, 2, 0, 0, 0, 1})});
    add("раму", {Reading("рама", {1, 2, 1, 4})});
    add(".", {});
    view.words.back().roles = {8};
    view.groups = std::move(groups);
    return view;
  }
  CVeskax names_{std::string_view(), kData};
};

TEST_F(Results, ASubjectAndItsPredicateAsConllu) {
  // Group 5 is word 0 alone, its own main word, so its relation runs through parent 6 to that
  // group's main word, position 1: HEAD 2, подлежащее. Position 2 hangs on the same word as
  // сказуемое. The main word is the root, with no relation to carry its group, so MISC keeps
  // Group=6:сказуемое.
  const SentenceView view = Sentence({MakeGroup(5, 1, {0}, 0, 6), MakeGroup(6, 2, {1, 2}, 1)});
  // The second argument becomes sent_id; view.sentence is 1, so a number taken from the view would
  // fail here.
  const std::string text = workbench::ConlluSentence(view, 2);
  EXPECT_EQ(text,
            "# sent_id = 2\n# text = Мама мыла раму.\n"
            "1\tМама\tмама\tNOUN\tсуществительное\tCase=Nom|Gender=Fem|Number=Sing\t2\tподлежащее\t_\t"
            "Readings=мама/NOUN/Case=Nom,Gender=Fem,Number=Sing\n"
            "2\tмыла\tмыть\tVERB\tглагол\tGender=Fem|Mood=Ind|Number=Sing|Tense=Past|VerbForm=Fin\t0\troot\t_\t"
            "Group=6:сказуемое|Readings=мыть/VERB/Gender=Fem,Mood=Ind,Number=Sing,Tense=Past,VerbForm=Fin\n"
            "3\tраму\tрама\tNOUN\tсуществительное\tCase=Acc|Gender=Fem|Number=Sing\t2\tсказуемое\t_\t"
            "Readings=рама/NOUN/Case=Acc,Gender=Fem,Number=Sing\n"
            "4\t.\t.\tPUNCT\t_\t_\t2\tpunct\t_\t_\n\n");
  EXPECT_EQ(ConlluProblems(text), std::vector<std::string>{});
}

// Group configurations that cannot all be heads; the result stays a tree.
TEST_F(Results, WhatCannotBeAHeadGoesToMisc) {
  struct Case {
    const char* what;
    std::vector<Group> groups;
    std::vector<int> heads;                // HEAD of words 1 to 4
    std::vector<std::string> misc_groups;  // the Group= items of words 1 to 4, joined
  };
  const std::vector<Case> cases = {
      {"no groups", {}, {0, 1, 1, 1}, {"", "", "", ""}},
      {"no main word", {MakeGroup(1, 3, {1, 2})}, {0, 1, 1, 1}, {"", "1:дополнение", "1:дополнение", ""}},
      {"a cycle",
       {MakeGroup(1, 1, {0, 1}, 0), MakeGroup(2, 2, {1, 0}, 1)},
       {0, 1, 1, 1},
       {"1:подлежащее,2:сказуемое", "2:сказуемое", "", ""}},
      {"a second head", {MakeGroup(1, 4, {2}, 0), MakeGroup(2, 3, {2}, 1)}, {0, 1, 1, 1}, {"", "", "2:дополнение", ""}},
      {"a member twice, one beyond the sentence", {MakeGroup(1, -1, {2, 2, 9}, 1)}, {0, 1, 2, 1}, {"", "", "", ""}},
  };
  for (const Case& c : cases) {
    const std::string text = workbench::ConlluSentence(Sentence(c.groups), 1);
    EXPECT_EQ(ConlluProblems(text), std::vector<std::string>{}) << c.what << "\n" << text;
    const nlohmann::json json = nlohmann::json::parse(workbench::JsonSentence(Sentence(c.groups), 1));
    for (size_t w = 0; w < 4; ++w) {
      const nlohmann::json& token = json["tokens"][w];
      EXPECT_EQ(token["head"], c.heads[w]) << c.what << " word " << w + 1;
      std::string groups;
      for (const auto& g : token["groups"]) groups += (groups.empty() ? "" : ",") + g.get<std::string>();
      EXPECT_EQ(groups, c.misc_groups[w]) << c.what << " word " << w + 1;
    }
  }
}

// The JSON line of a sentence says what its CoNLL-U says.
TEST_F(Results, JsonLinesHoldTheSameAsConllu) {
  const SentenceView view = Sentence({MakeGroup(5, 1, {0}, 0, 6), MakeGroup(6, 2, {1, 2}, 1)});
  const std::string line = workbench::JsonSentence(view, 2);
  ASSERT_EQ(line.back(), '\n');
  const nlohmann::json json = nlohmann::json::parse(line);
  EXPECT_EQ(json["sent_id"], 2);
  EXPECT_EQ(json["text"], "Мама мыла раму.");
  std::vector<std::string> rows;
  for (const auto& t : json["tokens"]) {
    std::string feats;
    for (const auto& [name, value] : t["feats"].items())
      feats += (feats.empty() ? "" : "|") + name + "=" + value.get<std::string>();
    rows.push_back(std::to_string(t["id"].get<int>()) + " " + t["lemma"].get<std::string>() + " " +
                   t["upos"].get<std::string>() + " " + feats + " " + std::to_string(t["head"].get<int>()) + " " +
                   t["deprel"].get<std::string>() + " " + std::to_string(t["readings"].size()));
  }
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "1 мама NOUN Case=Nom|Gender=Fem|Number=Sing 2 подлежащее 1",
                      "2 мыть VERB Gender=Fem|Mood=Ind|Number=Sing|Tense=Past|VerbForm=Fin 0 root 1",
                      "3 рама NOUN Case=Acc|Gender=Fem|Number=Sing 2 сказуемое 1", "4 . PUNCT  2 punct 0"}));
  EXPECT_EQ(json["tokens"][0]["readings"][0]["characteristics"]["падеж"], "именительный");
  EXPECT_EQ(json["groups"][0].dump(), R"({"group":5,"main":1,"members":[1],"parent":6,"type":"подлежащее"})");
  EXPECT_EQ(workbench::ConlluSentence(SentenceView{}, 1), "");
  EXPECT_EQ(workbench::JsonSentence(SentenceView{}, 1), "");
}

// Tokens without a position stand in their places: ids count every token,
// heads and the groups' members follow the new ids, and a sentence of such
// tokens only has the first of them as its root.
TEST_F(Results, TokensWithoutAPositionAreWrittenInTheirPlaces) {
  SentenceView view = Sentence({MakeGroup(5, 1, {0}, 0, 6), MakeGroup(6, 2, {1, 2}, 1)});
  view.unplaced = {{1, "dpatch", Utf8ToCp1251("латинское_слово")}, {3, "24", Utf8ToCp1251("число_цифрами")}};
  const std::string text = workbench::ConlluSentence(view, 2);
  EXPECT_EQ(ConlluProblems(text), std::vector<std::string>{}) << text;
  EXPECT_EQ(Relations(text), (std::vector<std::string>{"1 Мама 3 подлежащее", "2 dpatch 3 dep", "3 мыла 0 root",
                                                       "4 раму 3 сказуемое", "5 24 3 dep", "6 . 3 punct"}));
  EXPECT_NE(text.find("\n2\tdpatch\t_\tX\t_\tForeign=Yes\t3\tdep\t_\tNoPosition=Yes|PartOfSpeech=латинское_слово\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\n5\t24\t_\tX\t_\tNumForm=Digit\t3\tdep\t_\tNoPosition=Yes|PartOfSpeech=число_цифрами\n"),
            std::string::npos)
      << text;

  const nlohmann::json json = nlohmann::json::parse(workbench::JsonSentence(view, 2));
  ASSERT_EQ(json["tokens"].size(), 6u);
  EXPECT_EQ(json["tokens"][1].dump(),
            R"({"deprel":"dep","feats":{"Foreign":"Yes"},"form":"dpatch","groups":[],"head":3,"id":2,"lemma":"_",)"
            R"("no_position":true,"part_of_speech":"латинское_слово","readings":[],"upos":"X","xpos":"_"})");
  EXPECT_EQ(json["tokens"][2]["head"], 0);
  EXPECT_EQ(json["groups"][1].dump(), R"({"group":6,"main":3,"members":[3,4],"parent":null,"type":"сказуемое"})");

  SentenceView only;
  only.text = "dpatch 24";
  only.unplaced = {{0, "dpatch", Utf8ToCp1251("латинское_слово")}, {0, "24", Utf8ToCp1251("число_цифрами")}};
  const std::string alone = workbench::ConlluSentence(only, 3);
  EXPECT_EQ(ConlluProblems(alone), std::vector<std::string>{}) << alone;
  EXPECT_EQ(Relations(alone), (std::vector<std::string>{"1 dpatch 0 root", "2 24 1 dep"}));
  EXPECT_EQ(nlohmann::json::parse(workbench::JsonSentence(only, 3))["tokens"][0]["deprel"], "root");
}

// The validator itself: each of these breaks one rule of the format.
TEST(ConlluValidator, FindsWhatBreaksTheFormat) {
  const std::string head = "# sent_id = 1\n# text = а б\n";
  const std::string a = "1\tа\tа\tNOUN\t_\t_\t0\troot\t_\t_\n";
  // The valid text comes first: it shows that head and a are sound, so a problem found below comes
  // from the row or line changed there.
  EXPECT_EQ(ConlluProblems(head + a + "2\tб\tб\tNOUN\t_\tCase=Nom\t1\tdep\t_\tX=1\n\n"), std::vector<std::string>{});
  // In the cycle, words 2 and 3 head each other while word 1 is a proper single root, so only
  // following the heads can find it.
  const std::vector<std::pair<const char*, std::string>> broken = {
      {"nine fields", head + "1\tа\tа\tNOUN\t_\t_\t0\troot\t_\n\n"},
      {"ids out of sequence", head + a + "3\tб\tб\tNOUN\t_\t_\t1\tdep\t_\t_\n\n"},
      {"a head beyond the sentence", head + a + "2\tб\tб\tNOUN\t_\t_\t5\tdep\t_\t_\n\n"},
      {"two roots", head + a + "2\tб\tб\tNOUN\t_\t_\t0\troot\t_\t_\n\n"},
      {"a cycle", head + a + "2\tб\tб\tNOUN\t_\t_\t3\tdep\t_\t_\n3\tв\tв\tNOUN\t_\t_\t2\tdep\t_\t_\n\n"},
      {"features out of order", head + "1\tа\tа\tNOUN\t_\tNumber=Sing|Case=Nom\t0\troot\t_\t_\n\n"},
      {"an empty field", head + "1\tа\t\tNOUN\t_\t_\t0\troot\t_\t_\n\n"},
      {"no sent_id", "# text = а\n" + a + "\n"},
      {"no empty line at the end", head + a},
  };
  // Only some problem is asked for, not which one, so a new case should break a single rule.
  for (const auto& [what, text] : broken) EXPECT_FALSE(ConlluProblems(text).empty()) << what;
}

}  // namespace
}  // namespace vesk::testing
