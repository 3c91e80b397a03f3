// The syntax groups of a run as a model/view table: CGroupModel holds the
// rows (their texts decoded once), CGroupFilter filters and sorts them
// without touching a widget per row, so that a table of 200,000 groups
// stays responsive.
//
//   CGroupModel model;  model.SetRows(output.m_Groups);
//   CGroupFilter filter;  filter.setSourceModel(&model);
//   filter.SetFilters({"", "", "", "мыл"});  // one pass over the rows
//
// Columns: the sentence (from 1), the group's number, its type (number and
// name), its words. A filter of a number column is a number or a range
// "A-B"; of a text column a part of the text, in any case.
#pragma once

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "app/run_output.h"

namespace vesk::app {

class CGroupModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { kSentence, kNumber, kType, kWords, kColumns };

  explicit CGroupModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

  void SetRows(const std::vector<SyntaxGroupRow>& rows);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  // Qt::DisplayRole: the text; Qt::UserRole: the sentence (from 0) of the row.
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  const QString& Text(int row, int column) const { return m_Rows[static_cast<size_t>(row)].texts[column]; }
  long long Key(int row, int column) const {
    return m_Rows[static_cast<size_t>(row)].keys[static_cast<size_t>(column)];
  }
  int SentenceOf(int row) const { return static_cast<int>(Key(row, kSentence)) - 1; }
  // Whether `row` sorts before `other` by `column` (numbers as numbers).
  bool Less(int row, int other, int column) const;

 private:
  struct Row {
    std::array<QString, kColumns> texts;
    std::array<long long, 3> keys{};  // sentence, number, type as numbers
  };
  std::vector<Row> m_Rows;
};

class CGroupFilter : public QSortFilterProxyModel {
  Q_OBJECT
 public:
  explicit CGroupFilter(QObject* parent = nullptr);

  // One filter text per column ("" keeps every row); filters the rows once.
  void SetFilters(const QStringList& filters);
  const QStringList& Filters() const { return m_Filters; }
  // Rows tested against the filters so far (each filtering tests every row
  // once).
  long long RowsTested() const { return m_Tested; }
  // "N of M groups".
  QString CountText() const;

 protected:
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override;
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

 private:
  const CGroupModel* Groups() const;

  QStringList m_Filters;
  // A number column's filter as a range (first > last: no row fits).
  std::array<std::pair<long long, long long>, 2> m_Ranges{};
  mutable long long m_Tested = 0;
};

// The rows the filter shows, in its order, as CSV (a header line, then one
// line per row, fields quoted where they need it; UTF-8).
QByteArray GroupsAsCsv(const CGroupFilter& filter);

}  // namespace vesk::app
