// What the editor's tests share: the fixtures, small readers and an
// analysis object over a corpus that needs no data set.
#pragma once

#include <QFile>
#include <QListWidget>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/prompter.h"
#include "app/runner.h"
#include "engine/builtin_host.h"

namespace vesk::app {

inline constexpr int kWaitMs = 60000;

inline QString Fixture(const char* name) { return QStringLiteral(VESK_FIXTURES "/") + QLatin1String(name); }

inline QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QStringList Items(const QListWidget* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items.append(list->item(i)->text());
  return items;
}

inline QStringList Lines(const std::vector<std::string>& lines) {
  QStringList out;
  for (const std::string& line : lines) out.append(FromCp1251(line));
  return out;
}

// An analysis object over a corpus of two sentences: loadsent() answers
// "#2" twice (telling the progress), getsent() the corpus up to its first
// full stop, and outveskax() writes the group line "1 2 слово ".
class CorpusHost : public CBuiltinHost {
 public:
  explicit CorpusHost(const VeskaxSetup& host)
      : m_Corpus(*host.corpus_text), m_Out(host.syntax_sink), m_Progress(host.progress) {}
  int Dispatch(std::string name, std::vector<std::string>) override {
    m_Result.clear();
    if (name == "getsent") m_Result = "'" + m_Corpus.substr(0, m_Corpus.find('.')) + "'";
    else if (name == "outveskax") m_Out("1 2 \xf1\xeb\xee\xe2\xee \r\n");
    else if (name == "loadsent") {
      m_Result = m_Loaded < 2 ? "#2" : "#0";
      m_Loaded = std::min(m_Loaded + 1, 2);
      if (m_Progress) m_Progress(m_Loaded, 2);
    } else return 0;
    return 1;
  }
  std::string GetResult() const override { return m_Result; }
  std::string CanonicalLing(const std::string& ling) override { return ling; }
  std::string JoinLing(const std::string& left, const std::string&) override { return left; }

 private:
  std::string m_Corpus, m_Result;
  std::function<void(std::string_view)> m_Out;
  std::function<void(int, int)> m_Progress;
  int m_Loaded = 0;
};

inline HostMaker CorpusHostMaker() {
  return [](const VeskaxSetup& host) -> HostFactory {
    return [host](const std::string&, CMorfology*, const std::string&) {
      return std::unique_ptr<CBuiltinHost>(new CorpusHost(host));
    };
  };
}

}  // namespace vesk::app
