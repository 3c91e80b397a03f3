/*
 * Holds the syntax groups in a flat table model, filters and sorts them through a proxy, and
 * writes the visible rows as CSV. SetRows prepares a display text per column and numeric keys for
 * the first three columns; sorting and filtering then read these without decoding again.
 * SetFilters parses the number filters into ranges before it invalidates the proxy, because
 * filterAcceptsRow reads the ranges. The proxy casts its source to CGroupModel, so it must not be
 * given another kind of model.
 */
#include "app/group_table.h"

#include <QHash>
#include <QRegularExpression>
#include <cstdlib>

#include "analysis/veskax.h"
#include "app/prompter.h"

namespace vesk::app {

namespace {

// The name comes with its quotes, which are cut off: number 12 with the name "AB" in quotes gives
// 12 AB. A name shorter than two characters leaves the number alone.
QString GroupTypeText(const std::string& number) {
  const std::string name = CVeskax::GroupTypeNameOf(std::atoi(number.c_str()));  // quotes included
  if (name.size() < 2) return QString::fromStdString(number);
  return QStringLiteral("%1 %2").arg(QString::fromStdString(number), FromCp1251(name.substr(1, name.size() - 2)));
}

// Quotes inside a quoted field are doubled: a "b", c becomes "a ""b"", c".
QString CsvField(const QString& text) {
  if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n')) return text;
  QString quoted = text;
  quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
  return u'"' + quoted + u'"';
}

// "N" or "A-B" (numbers may be 0 or below); first > last when the text is
// no range.
std::pair<long long, long long> NumberRange(const QString& text) {
  // At most 18 digits fit a long long, so the conversion cannot overflow. "5" gives 5 to 5, "2-7"
  // gives 2 to 7, "-3--1" gives -3 to -1, and "3-" does not match.
  static const QRegularExpression pattern(QStringLiteral("^(-?\\d{1,18})(?:\\s*-\\s*(-?\\d{1,18}))?$"));
  const QRegularExpressionMatch match = pattern.match(text.trimmed());
  if (!match.hasMatch()) return {1, 0};
  const long long first = match.captured(1).toLongLong();
  return {first, match.captured(2).isEmpty() ? first : match.captured(2).toLongLong()};
}

}  // namespace

void CGroupModel::SetRows(const std::vector<SyntaxGroupRow>& rows) {
  beginResetModel();
  m_Rows.clear();
  m_Rows.reserve(rows.size());
  QHash<QString, QString> types;  // a type's text, made once
  for (const SyntaxGroupRow& group : rows) {
    Row row;
    // The sentence key counts from 1 like its text, so a typed filter compares with it directly;
    // SentenceOf takes the 1 off again. Text without a leading number gets the key 0.
    row.keys = {group.m_Sentence + 1, std::atoll(group.m_Number.c_str()), std::atoll(group.m_Type.c_str())};
    row.texts[kSentence] = QString::number(group.m_Sentence + 1);
    row.texts[kNumber] = FromCp1251(group.m_Number);
    const QString type = QString::fromStdString(group.m_Type);
    auto known = types.find(type);
    if (known == types.end()) known = types.insert(type, GroupTypeText(group.m_Type));
    row.texts[kType] = *known;
    row.texts[kWords] = FromCp1251(group.m_Words);
    m_Rows.push_back(std::move(row));
  }
  endResetModel();
}

int CGroupModel::rowCount(const QModelIndex& parent) const {
  // A table has no child rows, so a valid parent has none.
  return parent.isValid() ? 0 : static_cast<int>(m_Rows.size());
}

int CGroupModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant CGroupModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role == Qt::DisplayRole) return Text(index.row(), index.column());
  if (role == Qt::UserRole) return SentenceOf(index.row());
  if (role == Qt::TextAlignmentRole && index.column() != kWords && index.column() != kType)
    return QVariant(Qt::AlignRight | Qt::AlignVCenter);
  return {};
}

QVariant CGroupModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
    return QAbstractTableModel::headerData(section, orientation, role);
  // The names are stored untranslated and go through tr() at the time of the call.
  static const char* const kNames[kColumns] = {QT_TR_NOOP("Sentence"), QT_TR_NOOP("Group"), QT_TR_NOOP("Type"),
                                               QT_TR_NOOP("Words")};
  return section >= 0 && section < kColumns ? tr(kNames[section]) : QVariant();
}

bool CGroupModel::Less(int row, int other, int column) const {
  const Row& a = m_Rows[static_cast<size_t>(row)];
  const Row& b = m_Rows[static_cast<size_t>(other)];
  // Words have no key, so this column must be dealt with before keys[column] is read.
  if (column == kWords) return QString::compare(a.texts[kWords], b.texts[kWords], Qt::CaseInsensitive) < 0;
  if (a.keys[column] != b.keys[column]) return a.keys[column] < b.keys[column];
  // Types with the same number are ordered by their text.
  return column == kType && a.texts[kType] < b.texts[kType];
}

CGroupFilter::CGroupFilter(QObject* parent) : QSortFilterProxyModel(parent) {
  // Starts with one empty filter per column, since filterAcceptsRow indexes the list by column.
  for (int column = 0; column < CGroupModel::kColumns; ++column) m_Filters.append(QString());
}

const CGroupModel* CGroupFilter::Groups() const { return static_cast<const CGroupModel*>(sourceModel()); }

void CGroupFilter::SetFilters(const QStringList& filters) {
  m_Filters = filters;
  while (m_Filters.size() < CGroupModel::kColumns) m_Filters.append(QString());
  // These two are the number columns, with the same indexes in m_Ranges. Text filters are not
  // trimmed, so spaces in them count.
  for (int column = 0; column < 2; ++column) {
    m_Filters[column] = m_Filters[column].trimmed();
    m_Ranges[static_cast<size_t>(column)] = NumberRange(m_Filters[column]);
  }
  // One change of layout, not a removal per run of rows: over 200,000 rows
  // the views would handle tens of thousands of removals one by one.
  invalidate();
}

bool CGroupFilter::filterAcceptsRow(int row, const QModelIndex&) const {
  ++m_Tested;
  const CGroupModel* groups = Groups();
  for (int column : {CGroupModel::kSentence, CGroupModel::kNumber}) {
    // An empty filter is skipped here because its range is 1 to 0, which no key fits; the same
    // range makes a filter such as "abc" hide the rows.
    if (m_Filters[column].isEmpty()) continue;
    const long long key = groups->Key(row, column);
    if (key < m_Ranges[static_cast<size_t>(column)].first || key > m_Ranges[static_cast<size_t>(column)].second)
      return false;
  }
  // The type's text holds both number and name, so either can be matched.
  for (int column : {CGroupModel::kType, CGroupModel::kWords})
    if (!m_Filters[column].isEmpty() && !groups->Text(row, column).contains(m_Filters[column], Qt::CaseInsensitive))
      return false;
  return true;
}

// The indexes are those of the source model, so their rows can go straight to Less.
bool CGroupFilter::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  return Groups()->Less(left.row(), right.row(), left.column());
}

QString CGroupFilter::CountText() const {
  const int all = sourceModel() ? sourceModel()->rowCount() : 0;
  return tr("%1 of %2 groups").arg(rowCount()).arg(all);
}

// Reads through the proxy, so filtering and sorting carry over. With no rows left the result is
// the header line alone.
QByteArray GroupsAsCsv(const CGroupFilter& filter) {
  QString text = QStringLiteral("sentence,group,type,words\n");
  for (int row = 0; row < filter.rowCount(); ++row) {
    QStringList fields;
    for (int column = 0; column < CGroupModel::kColumns; ++column)
      fields.append(CsvField(filter.index(row, column).data().toString()));
    text += fields.join(u',') + u'\n';
  }
  return text.toUtf8();
}

}  // namespace vesk::app
