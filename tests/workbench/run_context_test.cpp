// The run context builds the analysis object of a run over its source and
// keeps it typed: the object the parser owns, its sentences counted over a
// text or over blocks, the sentence left at the end numbered in the corpus,
// and none when a front end's maker makes an object of its own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/parser.h"
#include "morphology/morfology.h"
#include "workbench/corpus_blocks.h"
#include "workbench/data_load.h"
#include "workbench/run_context.h"
#include "workbench/run_steps.h"
#include "workbench/script_input.h"

namespace vesk::workbench {
namespace {

constexpr const char* kData = VESK_SOURCE_DIR "/tests/analysis/fixtures/data/";
// Five sentences, the third of fifteen tokens.
constexpr const char* kCorpus =
    "Мама мыла раму. Рама была чистой. Папа читал книгу и газету и журнал и письма и открытки вчера вечером "
    "дома! Дети играли. Ветер дул.\n";

// An analysis object of the front end's own.
class OwnHost : public CBuiltinHost {
 public:
  int Dispatch(std::string, std::vector<std::string>) override { return 0; }
  std::string GetResult() const override { return ""; }
  std::string CanonicalLing(const std::string& ling) override { return ling; }
  std::string JoinLing(const std::string& left, const std::string&) override { return left; }
};

class RunContext : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = LoadData(kData, DataPart::kMorphology);
    ASSERT_FALSE(data_.error);
    request_.data_dir = kData;
    request_.max_sentence_tokens = 8;
  }

  std::unique_ptr<CParser> Parser(HostFactory factory) {
    const std::string script = "main()\n";
    return std::make_unique<CParser>(script, static_cast<int>(script.size()), "", data_.morfology.get(), kData,
                                     std::move(factory));
  }

  DataLoad data_;
  RunRequest request_;
  RunResult result_;
  RunEvents events_;
  const std::string text_ = Utf8ToCp1251(kCorpus);
};

TEST_F(RunContext, TakesTheSetupOfEveryRunFromTheRequest) {
  request_.all_words = true;
  request_.user_lists_dir = "/lists/";
  CRunContext context(request_);
  EXPECT_EQ(context.Setup().max_sentence_tokens, 8);
  EXPECT_TRUE(context.Setup().all_words);
  EXPECT_EQ(context.Setup().user_lists_dir, "/lists/");
  EXPECT_EQ(context.Analysis(), nullptr);
  EXPECT_EQ(context.Sentences(), 0);
  EXPECT_EQ(context.LeaveSentence(3), 0);
}

// Over the text whole and over it in blocks of a few bytes, the object is
// the parser's, its sentences are those of the text (the long one in
// parts) and the long one is told once either way.
TEST_F(RunContext, BuildsTheParsersObjectOverATextOrItsBlocks) {
  for (const size_t block : {size_t{0}, size_t{24}}) {
    SCOPED_TRACE(block);
    std::unique_ptr<CorpusBlocks> blocks = block ? CorpusBlocks::OfText(text_, block) : nullptr;
    ASSERT_EQ(block != 0, blocks != nullptr);
    RunResult result;
    steps::LongSentenceWarnings cuts(events_, result, 10);
    CRunContext context(request_);
    context.ReadFrom(&text_, blocks.get(), cuts);
    int built = 0;
    std::unique_ptr<CParser> parser = Parser(context.Factory({}, [&built](CVeskax&) { ++built; }));
    cuts.Finish();
    ASSERT_NE(context.Analysis(), nullptr);
    EXPECT_EQ(static_cast<CBuiltinHost*>(context.Analysis()), parser->m_Veskax.get());
    EXPECT_EQ(built, 1);
    EXPECT_EQ(context.Sentences(), 8);  // the long one (words and spaces) in four parts
    ASSERT_EQ(result.warnings.size(), 1u);
    EXPECT_EQ(result.warnings[0].substr(0, 62), "sentence 13 of the corpus has 30 tokens; it is read as 4 parts")
        << result.warnings[0];
  }
}

TEST_F(RunContext, TheSentenceLeftIsNumberedInTheCorpus) {
  RunResult result;
  steps::LongSentenceWarnings cuts(events_, result);
  CRunContext context(request_);
  context.ReadFrom(&text_, nullptr, cuts);
  std::unique_ptr<CParser> parser = Parser(context.Factory());
  ASSERT_NE(context.Analysis(), nullptr);
  EXPECT_EQ(context.LeaveSentence(100), 0);  // none loaded yet
  context.Analysis()->m_NextSentence = 1;
  ASSERT_TRUE(context.Analysis()->Dispatch("loadsent", {}));
  EXPECT_EQ(context.LeaveSentence(100), 102);
  EXPECT_EQ(context.LeaveSentence(100), 0);  // left already
}

// The editor's maker is handed the setup: an object made from it is kept
// typed; one of its own leaves the context without one.
TEST_F(RunContext, AFrontEndsMakerMakesTheObject) {
  struct Case {
    const char* what;
    HostMaker maker;
    bool typed;
  };
  const Case cases[] = {
      {"the workbench's, from the setup", [](const VeskaxSetup& setup) { return MakeVeskaxFactory(setup); }, true},
      {"one of its own",
       [](const VeskaxSetup&) -> HostFactory {
         return [](const std::string&, CMorfology*, const std::string&) { return std::make_unique<OwnHost>(); };
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunResult result;
    steps::LongSentenceWarnings cuts(events_, result);
    CRunContext context(request_);
    context.ReadFrom(&text_, nullptr, cuts);
    std::unique_ptr<CParser> parser = Parser(context.Factory(c.maker));
    ASSERT_NE(parser->m_Veskax, nullptr);
    EXPECT_EQ(context.Analysis() != nullptr, c.typed);
    EXPECT_EQ(context.Sentences(), c.typed ? 8 : 0);
  }
}

}  // namespace
}  // namespace vesk::workbench
