// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/table/item_table_model.h"

#include <QColor>
#include <QCoreApplication>
#include <algorithm>

#include "core/attach/relation_tables.h"
#include "core/exe/list_entries.h"
#include "core/game/document.h"
#include "core/gamedata/item_texts.h"
#include "gui/frame/edit_host.h"
#include "gui/frame/table_host.h"
#include "gui/widgets/cp1251_text.h"

namespace tarvex {

namespace {

const QColor kChangedTint(255, 236, 170);
const QColor kNoRecordTint(236, 236, 236);

// What reading the field returns after `value` has been written into it.
std::int64_t AsStored(FieldType type, std::int64_t value) {
  // The cast wraps as the field's width does: 300 in a kU8 field reads back as 44, and 200 in a
  // kI8 field as -56.
  switch (type) {
    case FieldType::kU8: return static_cast<std::uint8_t>(value);
    case FieldType::kI8: return static_cast<std::int8_t>(value);
    case FieldType::kU16: return static_cast<std::uint16_t>(value);
    case FieldType::kI16: return static_cast<std::int16_t>(value);
    case FieldType::kU32: return static_cast<std::uint32_t>(value);
  }
  return value;
}

// A description on one line: each line break shown as a mark.
QString OnOneLine(QString text) {
  // CR LF is replaced before a lone CR; the other way round one line break would turn into two and
  // show two marks.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text.replace(QLatin1Char('\n'), QStringLiteral(" ↵ "));
}

// What a name box or memo makes of a text put into it whole: a memo stores CR LF line breaks;
// the text is cut to what the control takes (the field's writer cuts further).
QString AsControlTakesIt(const ItemText which, QString text) {
  const bool memo = InfoOf(which).memo;
  if (memo) {
    // Line breaks are first brought down to LF and then widened, so that a text already holding CR
    // LF does not end up with CR CR LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  }
  const int limit = memo ? kMemoMaxChars : kNameMaxChars;
  // The length is measured after the widening: "a", LF, "b" counts as four characters in a memo,
  // not three.
  if (text.size() > limit) text.truncate(limit);
  return text;
}

std::optional<bool> FlagOfText(const QString& text) {
  // Case and outer blanks do not matter. Any other text, an empty one included, gives no value,
  // which Check reports as an error rather than reading it as unticked.
  const QString t = text.trimmed().toLower();
  for (const char* yes : {"1", "true", "истина", "да"})
    if (t == QString::fromUtf8(yes)) return true;
  for (const char* no : {"0", "false", "ложь", "нет"})
    if (t == QString::fromUtf8(no)) return false;
  return std::nullopt;
}

// The entry a pasted text names: the exact text first, then the text without its blanks at
// either end (" Жилет" is pasted back as "Жилет" by some spreadsheets).
std::optional<int> EntryOfText(const QStringList& entries, const QString& text) {
  // With duplicate entries the first one wins, here and in the trimmed search below.
  const int exact = static_cast<int>(entries.indexOf(text));
  if (exact >= 0) return exact;
  const QString trimmed = text.trimmed();
  // A text of blanks alone names no entry. An empty text can still match an empty entry, such as
  // the first one of the ammunition lists, through the exact search above.
  if (trimmed.isEmpty()) return std::nullopt;
  for (int i = 0; i < entries.size(); ++i)
    if (entries[i].trimmed() == trimmed) return i;
  return std::nullopt;
}

QString Quoted(const QString& text) { return QStringLiteral("«") + text + QStringLiteral("»"); }

}  // namespace

ItemTableModel::ItemTableModel(EditHost& edits, TableHost& host, QObject* parent)
    : QAbstractTableModel(parent), edits_(edits), host_(host), rules_(edits) {
  bold_.setBold(true);
  const auto columns = TableColumns();
  // Sized before the two readers run, as both index entries_ by column. They share the lists
  // between them: ReadEntries fills the translated ones, ReadNames the ammunition ones.
  entries_.resize(columns.size());
  ReadEntries();
  ReadNames();
  rows_ = Doc() != nullptr ? kItemCount : 0;
}

const GameDocument* ItemTableModel::Doc() const { return edits_.Document(); }

// The lists' own entries in the interface language; the ammunition names are game data.
void ItemTableModel::ReadEntries() {
  const auto columns = TableColumns();
  // The ammunition lists are passed over before the clear, so a change of language leaves the
  // names that ReadNames put there.
  for (std::size_t c = 0; c < columns.size(); ++c) {
    if (columns[c].kind != TableColumnKind::kList || ListEntriesOf(columns[c].field->name).ammo_types)
      continue;
    entries_[c].clear();
    for (const char* text : ListEntriesOf(columns[c].field->name).texts)
      entries_[c].append(QCoreApplication::translate("ListEntries", text));
  }
}

// Cells have to be announced along with the headers because list cells show translated entries.
// The names and descriptions are not read again, as they do not depend on the language.
void ItemTableModel::Retranslate() {
  ReadEntries();
  if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
  if (rows_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
}

// For a change in whether there is a document: the row count moves between 0 and kItemCount, which
// must happen between the begin and end calls so that views drop their old indexes.
void ItemTableModel::Reset() {
  beginResetModel();
  ReadNames();
  rows_ = Doc() != nullptr ? kItemCount : 0;
  endResetModel();
}

// For changed contents with the same rows: rows_ is left alone and the cells are announced as
// changed, so views keep their selection, which a reset would lose.
void ItemTableModel::Refresh() {
  ReadNames();
  if (rows_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
}

// The names decoded once per change rather than at every paint and comparison; the
// ammunition-type names are the entries of the two ammunition lists.
void ItemTableModel::ReadNames() {
  const GameDocument* doc = Doc();
  // The list opens with an empty entry, so ammunition type k stands at index k + 1: type 0 at 1,
  // type 1 at 2.
  QStringList ammo{QString()};
  for (int t = 0; t < kItemTextCount; ++t) {
    // Both are set up before the check for a document. Without a text source texts_ stays empty,
    // which makes Editable refuse the cell, while text_differs_ still has kItemCount entries,
    // which Differs relies on when it checks the item against that count alone.
    texts_[t].clear();
    text_differs_[t].assign(kItemCount, false);
    const auto which = static_cast<ItemText>(t);
    const bool shop = InfoOf(which).shop_file;
    if (doc == nullptr || (shop && doc->NoShopTexts)) continue;
    const Bytes& buffer = shop ? doc->ShopDescBuffer : doc->ItemDescBuffer;
    const DocumentBytes* base = host_.Baseline();
    const DocBuffer kind = shop ? DocBuffer::kShopDesc : DocBuffer::kItemDesc;
    // A baseline buffer of another size is not compared, and the texts then count as unchanged.
    const bool compare = base != nullptr && (*base)[kind].size() == buffer.size();
    for (int item = 0; item < kItemCount; ++item) {
      const std::string text = ReadItemText(buffer, item, which);
      texts_[t].append(Cp1251ToQString(text));
      // The texts are compared as read from the buffers, before decoding.
      if (compare) text_differs_[t][static_cast<std::size_t>(item)] = ReadItemText((*base)[kind], item, which) != text;
    }
  }
  // With no document the ammunition lists shrink to the single empty entry.
  if (doc != nullptr) {
    for (int k = 0; k < AmmoTypeCount(doc->Build()); ++k) {
      ammo.append(Cp1251ToQString(
          ReadAmmoTypeName(doc->ExeImage, doc->Build(), RelationTable::kAmmoTypeLongNames, k)));
    }
  }
  const auto columns = TableColumns();
  for (std::size_t c = 0; c < columns.size(); ++c) {
    if (columns[c].kind == TableColumnKind::kList && ListEntriesOf(columns[c].field->name).ammo_types)
      entries_[c] = ammo;
  }
}

std::optional<std::int64_t> ItemTableModel::Stored(int item, const ItemField& f) const {
  const GameDocument* doc = Doc();
  // No value means that the item has no such cell. Editable, Check, StoredAfter and data all take
  // read-only or blank cells from this answer, so it must stay distinct from a stored 0.
  if (doc == nullptr || !ItemHasRecord(f.table, item)) return std::nullopt;
  return doc->ReadField(f.table, item, f.offset, f.type);
}

std::optional<std::int64_t> ItemTableModel::BaselineStored(int item, const ItemField& f) const {
  const GameDocument* doc = Doc();
  const DocumentBytes* base = host_.Baseline();
  if (doc == nullptr || base == nullptr || !ItemHasRecord(f.table, item)) return std::nullopt;
  const Bytes& exe = (*base)[DocBuffer::kExe];
  if (exe.size() != doc->ExeImage.size()) return std::nullopt;  // another game's bytes
  // The offset comes from the document's build and is applied to the baseline's bytes, which is
  // why the sizes had to agree first.
  const std::size_t record = RecordOffset(doc->Build(), f.table, item);
  if (record == kNoRecord) return std::nullopt;
  return ReadFieldAt(exe, record + static_cast<std::size_t>(f.offset), f.type);
}

QString ItemTableModel::TextOfStored(int column, std::int64_t stored) const {
  const TableColumn& col = Column(column);
  // For columns with a field only, since col.field is used unchecked; CellText handles the item
  // number and the texts before it gets here.
  const std::optional<std::int64_t> shown = ShownFromStored(*col.field, stored);
  if (col.kind != TableColumnKind::kList) return QString::number(shown.value_or(0));
  const QStringList& entries = entries_[static_cast<std::size_t>(column)];
  if (shown && *shown >= 0 && *shown < entries.size()) return entries[static_cast<int>(*shown)];
  // A list value with no entry is shown as the raw stored number, so the cell still tells what the
  // field holds.
  return QString::number(stored);
}

QString ItemTableModel::CellText(int item, int column) const {
  const TableColumn& col = Column(column);
  switch (col.kind) {
    case TableColumnKind::kItem:
      return QString::number(item);
    case TableColumnKind::kText: {
      const QStringList& texts = texts_[static_cast<std::size_t>(col.text)];
      // An item outside the texts read gives an empty string, as does a field cell without a
      // record below.
      return item >= 0 && item < texts.size() ? texts[item] : QString();
    }
    default: {
      const std::optional<std::int64_t> stored = Stored(item, *col.field);
      return stored ? TextOfStored(column, *stored) : QString();
    }
  }
}

bool ItemTableModel::Editable(int item, int column) const {
  const TableColumn& col = Column(column);
  if (col.kind == TableColumnKind::kText)
    return item >= 0 && item < texts_[static_cast<std::size_t>(col.text)].size();
  // The item number column has a null field and so comes out read-only.
  return col.field != nullptr && Stored(item, *col.field).has_value();
}

bool ItemTableModel::Differs(int item, int column) const {
  const TableColumn& col = Column(column);
  if (col.kind == TableColumnKind::kText) {
    const std::vector<bool>& differs = text_differs_[static_cast<std::size_t>(col.text)];
    return item >= 0 && item < kItemCount && differs[static_cast<std::size_t>(item)];
  }
  if (col.field == nullptr) return false;
  const std::optional<std::int64_t> now = Stored(item, *col.field);
  const std::optional<std::int64_t> then = BaselineStored(item, *col.field);
  if (!now || !then) return false;
  // Flags can share one stored value, so just this flag's bit is compared: 6 now against 2 then
  // gives an XOR of 4, which marks the flag at bit 2 and not the one at bit 1.
  if (col.kind == TableColumnKind::kFlag) return ((*now ^ *then) >> col.field->bit) & 1;
  return *now != *then;
}

QStringList ItemTableModel::Entries(int column) const {
  return entries_[static_cast<std::size_t>(column)];
}

bool ItemTableModel::NameContains(int item, const QString& text) const {
  // The short and the long name are searched; the descriptions are not.
  for (ItemText name : {ItemText::kShortName, ItemText::kLongName}) {
    const QStringList& names = texts_[static_cast<std::size_t>(name)];
    if (item >= 0 && item < names.size() && names[item].contains(text, Qt::CaseInsensitive)) return true;
  }
  return false;
}

std::optional<std::int64_t> ItemTableModel::StoredAfter(int item, int column,
                                                        const QVariant& value) const {
  const ItemField* f = Column(column).field;
  // Text and item number columns have no field and so no stored value to predict.
  if (f == nullptr) return std::nullopt;
  const std::optional<std::int64_t> now = Stored(item, *f);
  if (!now) return std::nullopt;
  std::int64_t shown = 0;
  switch (Column(column).kind) {
    case TableColumnKind::kNumber: {
      const std::optional<std::int32_t> n = BoxNumber(value.toString());
      if (!n) return std::nullopt;
      shown = *n;
      break;
    }
    case TableColumnKind::kList: shown = value.toInt(); break;
    default: shown = value.toBool() ? 1 : 0; break;
  }
  // The current value goes in as well because the field may hold more than this cell shows, as
  // with flags. The result is narrowed to the field's type so that it can be compared with Stored:
  // 255 for a kI8 field becomes -1, equal to a stored -1.
  return AsStored(f->type, StoredFromShown(*f, shown, *now));
}

ItemTableModel::CellCheck ItemTableModel::Check(int item, int column, const QString& text) const {
  CellCheck check;
  // Tested before anything that can refuse: a copied block pasted back over itself passes through
  // read-only cells. In the item number column of item 12 the text "12" is accepted and "13" is an
  // error; a cell without a record accepts an empty text.
  if (text == CellText(item, column)) return check;
  const TableColumn& col = Column(column);
  auto fail = [&check](QString error) {
    check.outcome = CellCheck::kError;
    check.error = std::move(error);
    return check;
  };
  if (col.kind == TableColumnKind::kItem) return fail(tr("ячейка только для чтения"));
  if (!Editable(item, column))
    return fail(tr("у этого предмета нет такого поля, ячейка только для чтения"));
  if (col.kind == TableColumnKind::kText) {
    // A NUL would end the text there.
    if (text.contains(QChar(0))) return fail(tr("в тексте есть символ NUL"));
    const QString taken = AsControlTakesIt(col.text, text);
    // Compared again in the form the control would store. A text that differs from the cell in its
    // line breaks alone, LF against CR LF, or in a tail beyond the limit, asks for no write.
    if (taken != CellText(item, column)) {
      check.outcome = CellCheck::kWrite;
      check.value = taken;
    }
    return check;
  }
  switch (col.kind) {
    case TableColumnKind::kNumber: {
      const std::optional<std::int32_t> n = BoxNumber(text);
      if (!n) return fail(QLatin1Char('\'') + text + QLatin1String("' is not a valid integer value"));
      const NumberRange r = RangeOf(*col.field);
      // The range is checked on the number as typed, before StoredAfter narrows it; after the
      // narrowing a number too large would look like a valid smaller one.
      if (!r.Holds(*n)) {
        return fail(tr("%1 не помещается в поле (%2..%3)").arg(*n).arg(r.low).arg(r.high));
      }
      // Kept as text, since WriteCell hands a number column's value on as a string.
      check.value = text;
      break;
    }
    case TableColumnKind::kList: {
      // The entries as shown, else as the other language names them (a copy made before a switch).
      std::optional<int> entry = EntryOfText(entries_[static_cast<std::size_t>(column)], text);
      const ListEntries sources = ListEntriesOf(col.field->name);
      // The ammunition lists are left out, as their entries come from the document and not from
      // source texts.
      if (!entry && !sources.ammo_types) {
        QStringList written;
        for (const char* source : sources.texts) written.append(QString::fromUtf8(source));
        // The index found here is good for entries_ too, because ReadEntries appends the
        // translations in the order of the source texts.
        entry = EntryOfText(written, text);
      }
      if (!entry) return fail(tr("в списке нет значения %1").arg(Quoted(text)));
      check.value = *entry;
      break;
    }
    default: {
      const std::optional<bool> ticked = FlagOfText(text);
      if (!ticked) return fail(tr("флаг бывает 1 или 0, а не %1").arg(Quoted(text)));
      check.value = *ticked;
      break;
    }
  }
  // The decision is made on stored values, not on spelling: "true" pasted on a flag shown as "1"
  // fails the text comparison at the top, yet leaves the field as it is and is not written.
  if (StoredAfter(item, column, check.value) != Stored(item, *col.field)) check.outcome = CellCheck::kWrite;
  return check;
}

QString ItemTableModel::CellProblem(int item, int column, const QString& text, const QString& error) {
  // The last three texts go in through one arg call, so a "%4" inside the pasted text is kept as
  // it is and not taken for a place to fill.
  return QCoreApplication::translate("tarvex::ItemTableWindow", "предмет %1, столбец %2, значение %3: %4")
      .arg(item)
      .arg(ColumnTitle(Column(column)), Quoted(text), error);
}

bool ItemTableModel::WriteCell(int item, int column, const QVariant& value) {
  const TableColumn& col = Column(column);
  // The type of the value follows the column: a string for numbers and texts, an int entry index
  // for lists, a bool for flags. Check and setData both produce it in this form. The item number
  // column takes no write.
  switch (col.kind) {
    case TableColumnKind::kNumber: return rules_.EditNumber(*col.field, item, value.toString());
    case TableColumnKind::kList: return rules_.ChooseEntry(*col.field, item, value.toInt());
    case TableColumnKind::kFlag: return rules_.SetFlag(*col.field, item, value.toBool());
    case TableColumnKind::kText: return rules_.EditText(col.text, item, value.toString());
    default: return false;
  }
}

bool ItemTableModel::Apply(const std::vector<CellWrite>& writes) {
  // With no writes there is no edit to open, and writes.front() below would have no element to
  // read.
  if (writes.empty() || Doc() == nullptr) return true;
  // editing_ stays set from before BeginTableEdit until after EndTableEdit, so that whatever the
  // host calls back in between runs with it on.
  editing_ = true;
  host_.BeginTableEdit();
  bool all = true;
  std::vector<int> items;
  for (const CellWrite& w : writes) {
    // WriteCell stands left of the && so that the remaining cells are still written after one
    // fails; the other way round the first failure would skip the rest.
    all = WriteCell(w.item, w.column, w.value) && all;
    // Each item is listed once, in the order of its first write, however many of its cells change.
    if (std::find(items.begin(), items.end(), w.item) == items.end()) items.push_back(w.item);
  }
  // The host gets one column name for the whole batch, that of the first write.
  host_.EndTableEdit(items, Column(writes.front().column).name);
  editing_ = false;
  // Tables overlap in some builds: a write can change other items' cells too.
  Refresh();
  return all;
}

int ItemTableModel::rowCount(const QModelIndex& parent) const {
  // The table is flat: a valid parent is a cell, and cells have no children.
  return parent.isValid() ? 0 : rows_;
}

int ItemTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(TableColumns().size());
}

QVariant ItemTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || Doc() == nullptr) return {};
  const int item = ItemOfRow(index.row());
  const int column = index.column();
  const TableColumn& col = Column(column);
  const std::optional<std::int64_t> stored = col.field != nullptr ? Stored(item, *col.field) : std::nullopt;
  // Tells a cell that exists from one that is blank for this item. The item number has neither
  // text nor field and counts as present.
  const bool present = col.kind == TableColumnKind::kText ? Editable(item, column)
                                                          : col.field == nullptr || stored.has_value();
  // The 0 for a missing value is a filler; the roles below that use v return on !present first.
  const std::int64_t v = stored.value_or(0);
  switch (role) {
    case Qt::DisplayRole:
      // A flag cell shows its check box and no text; under kSortRole it still gives its number to
      // order by.
      if (col.kind == TableColumnKind::kFlag) return {};
      if (col.kind == TableColumnKind::kText) return OnOneLine(CellText(item, column));
      [[fallthrough]];
    case kSortRole:
      if (!present) return {};
      if (col.kind == TableColumnKind::kItem) return item;
      // A number goes out as a number, not as text, so that 9 sorts before 10.
      if (col.kind == TableColumnKind::kNumber) return QVariant::fromValue<qlonglong>(*ShownFromStored(*col.field, v));
      if (col.kind == TableColumnKind::kFlag) return static_cast<int>(ShownFromStored(*col.field, v).value_or(0));
      return CellText(item, column);
    case Qt::EditRole:
      if (!present) return {};
      if (col.kind == TableColumnKind::kList) {
        const std::optional<std::int64_t> entry = ShownFromStored(*col.field, v);
        const int count = static_cast<int>(entries_[static_cast<std::size_t>(column)].size());
        // An entry outside the list becomes -1, which the delegate's drop-down shows as no choice
        // and does not write back.
        return entry && *entry >= 0 && *entry < count ? static_cast<int>(*entry) : -1;
      }
      if (col.kind == TableColumnKind::kFlag) return ShownFromStored(*col.field, v).value_or(0) != 0;
      return CellText(item, column);
    case Qt::CheckStateRole:
      // An invalid value here keeps Qt from drawing a check box, so other columns, and flags the
      // item does not have, get none.
      if (col.kind != TableColumnKind::kFlag || !present) return {};
      return ShownFromStored(*col.field, v).value_or(0) != 0 ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
      if (col.kind == TableColumnKind::kNumber || col.kind == TableColumnKind::kItem)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
      return {};
    case Qt::FontRole:
      return Differs(item, column) ? QVariant(bold_) : QVariant();
    case Qt::BackgroundRole:
      if (!present) return kNoRecordTint;
      return Differs(item, column) ? QVariant(kChangedTint) : QVariant();
    case Qt::ToolTipRole: {
      // A description is shown whole, with its lines.
      const bool memo = col.kind == TableColumnKind::kText && InfoOf(col.text).memo && present;
      const QString whole = memo ? CellText(item, column) : QString();
      // Text columns have no field, so a changed description also returns here with its whole
      // text; the former value is shown for number, list and flag cells.
      if (!Differs(item, column) || col.field == nullptr) return whole.isEmpty() ? QVariant() : QVariant(whole);
      const std::optional<std::int64_t> then = BaselineStored(item, *col.field);
      return tr("Было: %1").arg(then ? TextOfStored(column, *then) : QString());
    }
    default:
      return {};
  }
}

QVariant ItemTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Row headers go to the base class, which numbers them by section from 1.
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) {
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  const TableColumn& col = Column(section);
  if (role == Qt::DisplayRole) return ShownLabel(col);
  // The name a copied block's header row and the command line use.
  if (role == Qt::ToolTipRole) return col.name;
  return {};
}

Qt::ItemFlags ItemTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // Read-only cells stay enabled and selectable, so they can be part of a copied block.
  Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
  if (!Editable(ItemOfRow(index.row()), index.column())) return f;
  // A flag is made checkable and not editable: it is ticked in place, through Qt::CheckStateRole
  // in setData, and opens no editor.
  return f | (Column(index.column()).kind == TableColumnKind::kFlag ? Qt::ItemIsUserCheckable
                                                                    : Qt::ItemIsEditable);
}

bool ItemTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid()) return false;
  const int item = ItemOfRow(index.row());
  const int column = index.column();
  const TableColumn& col = Column(column);
  if (!Editable(item, column)) return false;
  QVariant given;
  if (col.kind == TableColumnKind::kFlag && role == Qt::CheckStateRole) {
    given = value.toInt() == Qt::Checked;
  } else if ((col.kind == TableColumnKind::kNumber || col.kind == TableColumnKind::kText) &&
             role == Qt::EditRole) {
    // Typed text passes the paste's checks: a number the field cannot hold is refused, not
    // cut to its low bits.
    const CellCheck check = Check(item, column, value.toString());
    if (check.outcome == CellCheck::kError) {
      emit EditRefused(CellProblem(item, column, value.toString(), check.error));
      return false;
    }
    // An unchanged text counts as success and does not reach the host. A changed one is applied as
    // a batch of one cell, with the value from Check rather than the text as typed.
    return check.outcome == CellCheck::kSame || Apply({{item, column, check.value}});
  } else if (col.kind == TableColumnKind::kList && role == Qt::EditRole) {
    given = value;
  } else {
    // Other pairs of kind and role are refused, such as Qt::EditRole on a flag or a tick on a
    // number.
    return false;
  }
  // An editor closed without a change writes and counts nothing.
  const std::optional<std::int64_t> after = StoredAfter(item, column, given);
  // Just flags and lists get this far, and Editable has confirmed their field, so col.field is not
  // null here.
  if (after && after == Stored(item, *col.field)) return true;
  return Apply({{item, column, given}});
}

}  // namespace tarvex
